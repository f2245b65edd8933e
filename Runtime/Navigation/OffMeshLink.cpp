/*
 * Keeps a link's connector in the navigation mesh in step with the link's transforms and settings.
 * A dynamic link is flagged through m_NeedsUpdate on load or by MarkForRebuild; UpdatePositions
 * acts on that flag, or on HasMoved, and Rebuild swaps the old run-time connector for a new one. A
 * baked link mostly passes its cost and activation to the settings object. An m_ConnectionRef of 0
 * stands for no run-time connector and an m_ManagerIndex of -1 for not registered, so Register and
 * RemoveConnection can be called repeatedly.
 */
#include "Runtime/Navigation/OffMeshLink.h"

#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
dtNavMesh* SceneMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetRuntimeMesh() : nullptr;
}

void SetBuiltInActivated(dtPolyRef reference, bool activated)
{
    if (NavMeshSettings* settings = GetNavMeshSettings(); settings != nullptr && reference != 0)
        settings->SetOffMeshActivated(reference, activated);
}
} // namespace

OffMeshLink::OffMeshLink(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

OffMeshLink::~OffMeshLink()
{
    RemoveConnection(true);
}

void OffMeshLink::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &OffMeshLink::RegisterClass, nullptr, nullptr, nullptr);
}

void OffMeshLink::Register()
{
    // The -1 test matters because CreateConnection calls this on every rebuild; without it a link
    // would be registered again each time.
    if (NavMeshManager* manager = GetNavMeshManager(); manager != nullptr && m_ManagerIndex == -1)
        manager->RegisterOffMeshLink(*this, m_ManagerIndex);
}

void OffMeshLink::RemoveConnection(bool unregister)
{
    if (unregister && m_ManagerIndex != -1)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterOffMeshLink(m_ManagerIndex);
    if (m_ConnectionRef == 0)
        return;
    if (dtNavMesh* mesh = SceneMesh())
        mesh->removeRuntimeConnector(m_ConnectionRef);
    // Cleared even when the mesh is gone, because CreateConnection refuses to connect while a
    // reference is held.
    m_ConnectionRef = 0;
}

void OffMeshLink::CreateConnection()
{
    // Registering comes before the checks, so a link that cannot connect yet is still known to the
    // manager.
    Register();
    const Transform* start = m_Start;
    const Transform* end = m_End;
    dtNavMesh* mesh = SceneMesh();
    if (m_ConnectionRef != 0 || !m_Activated || start == nullptr || end == nullptr ||
        m_NavMeshLayer == kNotWalkableLayer || mesh == nullptr)
        return;
    m_ConnectionRef =
        mesh->addRuntimeConnector(start->GetPosition().GetPtr(), end->GetPosition().GetPtr(), uint32_t(GetInstanceID()),
                                  m_BiDirectional ? 1 : 0, uint8_t(m_NavMeshLayer & 0xFF));
    // The settings exist here, since a non-null mesh came from them.
    if (m_ConnectionRef != 0)
        GetNavMeshSettings()->SetOffMeshCostOverride(m_ConnectionRef, m_CostOverride);
}

void OffMeshLink::Rebuild()
{
    GameObject* gameObject = GetGameObject();
    // m_NeedsUpdate stays as it was on this early return, so a flagged link is tried again by a
    // later UpdatePositions.
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // A baked link that follows its transforms hands over to a run-time connector.
    SetBuiltInActivated(m_DtPolyRef, false);
    RemoveConnection(false);
    CreateConnection();
    m_NeedsUpdate = false;
}

bool OffMeshLink::HasMoved() const
{
    const Transform* start = m_Start;
    const Transform* end = m_End;
    if (start == nullptr || end == nullptr)
        return false;
    // A missing connector counts as moved, so a link that follows its transforms tries to connect
    // again on each check.
    if (m_ConnectionRef == 0)
        return true;
    const dtNavMesh* mesh = SceneMesh();
    if (mesh == nullptr)
        return false;
    const dtRuntimeConnector* connector = mesh->runtimeConnectorOf(m_ConnectionRef);
    if (connector == nullptr)
        return true;
    // The connector's radius is the tolerance: with 0.5 the limit is 0.25, so an end that moved
    // 0.4 (0.16) stays and one that moved 0.5 triggers a rebuild.
    const float r2 = connector->radius * connector->radius;
    return distanceSquared(start->GetPosition().GetPtr(), connector->start) >= r2 ||
           distanceSquared(end->GetPosition().GetPtr(), connector->end) >= r2;
}

void OffMeshLink::UpdatePositions()
{
    if (!m_NeedsUpdate)
    {
        if (!m_AutoUpdatePositions)
            return;
        m_NeedsUpdate = HasMoved();
        if (!m_NeedsUpdate)
            return;
    }
    Rebuild();
}

void OffMeshLink::MarkForRebuild()
{
    // Forgets the reference without touching the mesh; RemoveConnection is the one that takes a
    // connector out.
    m_ConnectionRef = 0;
    m_NeedsUpdate = true;
}

void OffMeshLink::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        m_NeedsUpdate = true;
        Register();
        return;
    }
    RemoveConnection(true);
    NavMeshSettings* settings = GetNavMeshSettings();
    if (settings != nullptr && settings->SetOffMeshUserID(m_DtPolyRef, GetInstanceID()))
    {
        settings->SetOffMeshCostOverride(m_DtPolyRef, m_CostOverride);
        settings->SetOffMeshActivated(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::AddToManager()
{
    if (m_DtPolyRef != 0)
        SetBuiltInActivated(m_DtPolyRef, m_Activated);
    else
        Rebuild();
}

void OffMeshLink::RemoveFromManager()
{
    if (m_DtPolyRef != 0)
        SetBuiltInActivated(m_DtPolyRef, m_Activated);
    RemoveConnection(true);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(OffMeshLink)
