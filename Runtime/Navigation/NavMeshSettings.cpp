/*
 * Connects the scene's baked mesh to the navigation manager: waking builds the runtime mesh and
 * loads it, and destruction unloads it. The connector setters look the runtime mesh up on each
 * call, so they hold no pointer that a rebuild could leave stale. Class set-up and clean-up bound
 * the manager's lifetime, and the code here tolerates its absence.
 */
#include "Runtime/Navigation/NavMeshSettings.h"

#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

NavMeshSettings::NavMeshSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

NavMeshSettings::~NavMeshSettings()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnloadNavMesh();
}

void NavMeshSettings::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    NavMeshManager* manager = GetNavMeshManager();
    if (NavMesh* mesh = m_NavMesh)
    {
        // Every scene load rebuilds the runtime mesh from the asset's bytes.
        mesh->Create();
        // Create must come first, because the runtime mesh and height query passed on here belong
        // to what it builds.
        if (manager != nullptr)
            manager->LoadNavMesh(mesh->GetRuntimeMesh(), mesh->GetHeightQuery());
    }
    else if (manager != nullptr)
    {
        manager->UnloadNavMesh();
        // Loading null is not redundant after the unload: the manager's first load call makes the
        // carving even when there is no mesh.
        manager->LoadNavMesh(nullptr, nullptr);
    }
}

void NavMeshSettings::InitializeClass()
{
    InitializeNavMeshManager();
}

void NavMeshSettings::CleanupClass()
{
    CleanupNavMeshManager();
}

dtNavMesh* NavMeshSettings::GetRuntimeMesh() const
{
    const NavMesh* mesh = m_NavMesh;
    return mesh != nullptr ? mesh->GetRuntimeMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshUserID(dtPolyRef reference, int userID)
{
    dtNavMesh* mesh = GetRuntimeMesh();
    // The cast keeps the bit pattern, so a user ID of -1 is stored as 4294967295.
    return mesh != nullptr && !dtFailed(mesh->setConnectorUserValue(reference, uint32_t(userID)));
}

dtResult NavMeshSettings::SetOffMeshCostOverride(dtPolyRef reference, float cost)
{
    dtNavMesh* mesh = GetRuntimeMesh();
    return mesh != nullptr ? mesh->setConnectorCost(reference, cost) : 0;
}

dtResult NavMeshSettings::SetOffMeshActivated(dtPolyRef reference, bool activated)
{
    dtNavMesh* mesh = GetRuntimeMesh();
    return mesh != nullptr ? mesh->setConnectorActive(reference, activated) : 0;
}

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerFromSlotIfExists(ManagerContext::kNavMeshSettings));
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(NavMeshSettings)
