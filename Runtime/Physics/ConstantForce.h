#pragma once

#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/serialize/MathTransfers.h"

// Pushes its game object's Rigidbody with the same four forces every fixed
// step (a continuous force, scaled by the step in the kit), while it is
// enabled and its game object active. A kinematic body ignores them.
class ConstantForce : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(ConstantForce, Behaviour, 75, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The fixed behaviour manager's order for the forces: before the scripts' FixedUpdate.
    static constexpr int kExecutionOrder = -1;

    ConstantForce(MemoryLabel label, ObjectCreationMode mode);
    ~ConstantForce() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetForce(const Vector3f& force) { m_Force = force; }
    void SetRelativeForce(const Vector3f& force) { m_RelativeForce = force; }
    void SetTorque(const Vector3f& torque) { m_Torque = torque; }
    void SetRelativeTorque(const Vector3f& torque) { m_RelativeTorque = torque; }
    const Vector3f& GetForce() const { return m_Force; }
    const Vector3f& GetRelativeForce() const { return m_RelativeForce; }
    const Vector3f& GetTorque() const { return m_Torque; }
    const Vector3f& GetRelativeTorque() const { return m_RelativeTorque; }
    bool IsInFixedUpdateList() const { return m_FixedUpdateNode.IsInList(); }

private:
    Vector3f m_Force = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_RelativeForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Torque = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_RelativeTorque = Vector3f(0.0f, 0.0f, 0.0f);
    BehaviourListNode m_FixedUpdateNode{this};
};

template <class TransferFunction> void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Force, "m_Force");
    transfer.Transfer(m_RelativeForce, "m_RelativeForce");
    transfer.Transfer(m_Torque, "m_Torque");
    transfer.Transfer(m_RelativeTorque, "m_RelativeTorque");
}
