#pragma once

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/PathFinding/NavMeshFormat.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"

// The scene's navigation settings: the one reference to its baked mesh. After
// load it rebuilds the mesh's runtime objects and hands them to the navigation
// manager; a scene without a mesh leaves the manager with none.
class NavMeshSettings : public LevelGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(NavMeshSettings, LevelGameManager, 196, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    NavMeshSettings(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshSettings() override;

    void AwakeAfterLoad(int awakeMode) override;
    // The reference is kept.
    void Reset() override {}

    // The class set-up creates the navigation manager and removes it.
    static void InitializeClass();
    static void CleanupClass();

    void SetNavMesh(NavMesh* mesh) { m_NavMesh = mesh; }
    NavMesh* GetNavMesh() const { return m_NavMesh; }
    const PPtr<NavMesh>& GetNavMeshReference() const { return m_NavMesh; }

    // The referenced mesh's runtime mesh, or null.
    dtNavMesh* GetRuntimeMesh() const;
    // The built-in connector forwards; false or 0 without a runtime mesh.
    bool SetOffMeshUserID(dtPolyRef reference, int userID);
    dtResult SetOffMeshCostOverride(dtPolyRef reference, float cost);
    dtResult SetOffMeshActivated(dtPolyRef reference, bool activated);

private:
    PPtr<NavMesh> m_NavMesh;
};

// The loaded scene's navigation settings, or null.
NavMeshSettings* GetNavMeshSettings();

template <class TransferFunction> void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}
