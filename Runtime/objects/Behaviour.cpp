/*
 * Turns a behaviour's enabled flag and its game object's active state into membership of the
 * update managers. SetEnabled, AwakeAfterLoad and Deactivate all go through UpdateEnabledState,
 * which calls AddToManager or RemoveFromManager only when the membership has to change.
 */
#include "Runtime/objects/Behaviour.h"

#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

Behaviour::Behaviour(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Behaviour::~Behaviour() = default;

bool Behaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void Behaviour::UpdateEnabledState(bool active)
{
    if (!active)
    {
        if (m_IsAddedToManager != 0)
        {
            // Cleared before the virtual call, so a nested UpdateEnabledState(false) finds nothing
            // left to remove.
            m_IsAddedToManager = 0;
            RemoveFromManager();
        }
        return;
    }
    bool enabled = m_Enabled != 0;
    if (enabled == (m_IsAddedToManager != 0))
        return;
    m_IsAddedToManager = enabled ? 1 : 0;
    if (enabled)
        AddToManager();
    else
        RemoveFromManager();
}

void Behaviour::SetEnabled(bool enabled)
{
    if ((m_Enabled != 0) == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::Deactivate(int operation)
{
    // Passes false whatever m_Enabled holds. The flag itself is untouched, so a later
    // AwakeAfterLoad on an active object can join again.
    UpdateEnabledState(false);
    Super::Deactivate(operation);
}

void RegisterBehaviourClassCallbacks()
{
    Object::RegisterClassCallbacks(Behaviour::kClassID, &Behaviour::RegisterClass, &Behaviour::CreateBehaviourManagers,
                                   nullptr, &Behaviour::DestroyBehaviourManagers);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Behaviour)
