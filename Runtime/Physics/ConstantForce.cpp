/*
 * Applies four stored vectors to the Rigidbody on the same game object each time FixedUpdate runs.
 * AddToManager and RemoveFromManager link and unlink the list node through which the manager
 * reaches this behaviour.
 */
#include "Runtime/Physics/ConstantForce.h"

#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

ConstantForce::ConstantForce(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

ConstantForce::~ConstantForce()
{
    // The node is part of this object, so a list that still held it would point into freed memory.
    m_FixedUpdateNode.RemoveFromList();
}

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = Vector3f(0.0f, 0.0f, 0.0f);
    m_RelativeForce = Vector3f(0.0f, 0.0f, 0.0f);
    m_Torque = Vector3f(0.0f, 0.0f, 0.0f);
    m_RelativeTorque = Vector3f(0.0f, 0.0f, 0.0f);
}

void ConstantForce::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kExecutionOrder);
}

void ConstantForce::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

void ConstantForce::FixedUpdate()
{
    GameObject* gameObject = GetGameObject();
    auto* body = gameObject != nullptr
                     ? static_cast<Rigidbody*>(gameObject->QueryComponentDerived(Rigidbody::kClassID))
                     : nullptr;
    // The body is looked up anew on each call, so without one the error repeats every step until a
    // body is added or the behaviour leaves the list.
    if (body == nullptr)
    {
        // The message's words are the system's own.
        LogString("ConstantForce requires a Rigidbody component, but non is present.", 0, "", 0, kLogModeError,
                  GetInstanceID());
        return;
    }
    body->AddForce(m_Force, kKitForce);
    body->AddLocalForce(m_RelativeForce, kKitForce);
    body->AddTorque(m_Torque, kKitForce);
    body->AddLocalTorque(m_RelativeTorque, kKitForce);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ConstantForce)
