// The baked mesh asset, the scene's settings and the navigation manager
// together, over tile sets the tile writer made.
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <gtest/gtest.h>

namespace
{
void Delete(Object* object)
{
    ObjectRegistryLock lock;
    DeleteObjectLocked(object);
}

class NavMeshAssetTest : public ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        // The module's class list; the settings' class set-up creates the manager.
        NavMeshModuleClassList();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    NavMesh* MeshOf(const std::vector<unsigned char>& bytes)
    {
        auto* mesh = NewObject<NavMesh>();
        mesh->SetMeshData(bytes.data(), bytes.size());
        return mesh;
    }
};

TEST_F(NavMeshAssetTest, Create_BuildsTheMeshAndQueryOrFailsAsTheBytesSay)
{
    const std::vector<unsigned char> grid = navtest::GridTileSet(2, 1, 8.0f, 2);
    std::vector<unsigned char> truncated(grid.begin(), grid.begin() + 40);
    navtest::TileSetDescription noTiles;
    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
        bool built;
        int failures;
    } cases[] = {{"no bytes", {}, false, 0},
                 {"a tile set", grid, true, 0},
                 {"a set without tiles", navtest::WriteTileSet(noTiles), false, 0},
                 {"a cut-off set", truncated, false, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        NavMesh* mesh = MeshOf(c.bytes);
        mesh->Create();
        EXPECT_EQ(mesh->GetRuntimeMesh() != nullptr, c.built);
        EXPECT_EQ(mesh->GetMeshQuery() != nullptr, c.built);
        EXPECT_EQ(log.CountContaining("Creating NavMesh failed"), c.failures);
        // The agent's size comes from tile 0's header; an empty mesh keeps the construction value.
        const Vector3f expected = c.built ? Vector3f(0.5f, 2.0f, 0.5f) : Vector3f(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(mesh->GetAgentExtents().x, expected.x);
        EXPECT_EQ(mesh->GetAgentExtents().y, expected.y);
        EXPECT_EQ(mesh->GetAgentExtents().z, expected.z);
        if (c.built)
        {
            EXPECT_EQ(mesh->GetRuntimeMesh()->tileCount(), 2);
        }
        Delete(mesh);
    }
}

TEST_F(NavMeshAssetTest, TheManagerHookComesAndGoesWithTheManager)
{
    EXPECT_NE(GetNavMeshManager(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().hooks[kHookNavigationUpdate], &NavMeshManagerHook);
    CleanupNavMeshManager();
    EXPECT_EQ(GetNavMeshManager(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().hooks[kHookNavigationUpdate], nullptr);
    // The hook with no manager, and the cleanup twice, do nothing.
    NavMeshManagerHook();
    CleanupNavMeshManager();
    InitializeNavMeshManager();
}

TEST_F(NavMeshAssetTest, SettingsHandTheMeshToTheManager_AndEachWayOfLosingItUnloads)
{
    NavMeshManager& manager = *GetNavMeshManager();
    NavMesh* first = MeshOf(navtest::GridTileSet(1, 1, 8.0f, 2));
    NavMesh* second = MeshOf(navtest::GridTileSet(2, 2, 8.0f, 2));
    auto* settings = NewObject<NavMeshSettings>();
    settings->SetNavMesh(first);
    settings->AwakeAfterLoad(0);
    ASSERT_NE(manager.GetCrowdQuery(), nullptr);
    EXPECT_EQ(manager.GetRuntimeMesh(), first->GetRuntimeMesh());
    EXPECT_EQ(settings->GetRuntimeMesh(), first->GetRuntimeMesh());

    // A second load binds the new mesh; forgetting a mesh not bound changes nothing.
    second->Create();
    manager.LoadNavMesh(second->GetRuntimeMesh(), nullptr);
    EXPECT_EQ(manager.GetRuntimeMesh(), second->GetRuntimeMesh());
    manager.ForgetNavMesh(first->GetRuntimeMesh());
    EXPECT_EQ(manager.GetRuntimeMesh(), second->GetRuntimeMesh());
    // Rebuilding the bound mesh binds the rebuilt one; cutting its bytes off unloads.
    second->Create();
    ASSERT_NE(second->GetRuntimeMesh(), nullptr);
    EXPECT_EQ(manager.GetRuntimeMesh(), second->GetRuntimeMesh());
    second->SetMeshData(nullptr, 0);
    second->Create();
    EXPECT_EQ(manager.GetCrowdQuery(), nullptr);

    // A scene load rebuilds the referenced mesh and binds it again.
    settings->AwakeAfterLoad(0);
    EXPECT_EQ(manager.GetRuntimeMesh(), first->GetRuntimeMesh());
    // Reset keeps the reference; a scene without a mesh unloads.
    settings->Reset();
    EXPECT_EQ(settings->GetNavMesh(), first);
    settings->SetNavMesh(nullptr);
    settings->AwakeAfterLoad(0);
    EXPECT_EQ(manager.GetCrowdQuery(), nullptr);
    EXPECT_EQ(settings->GetRuntimeMesh(), nullptr);
    EXPECT_FALSE(settings->SetOffMeshUserID(1, 7));
    EXPECT_EQ(settings->SetOffMeshCostOverride(1, 2.0f), 0u);
    EXPECT_EQ(settings->SetOffMeshActivated(1, false), 0u);

    // Destroying the settings unloads; so does destroying the bound mesh.
    settings->SetNavMesh(first);
    settings->AwakeAfterLoad(0);
    ASSERT_NE(manager.GetCrowdQuery(), nullptr);
    Delete(settings);
    EXPECT_EQ(manager.GetCrowdQuery(), nullptr);
    manager.LoadNavMesh(first->GetRuntimeMesh(), nullptr);
    Delete(first);
    EXPECT_EQ(manager.GetCrowdQuery(), nullptr);
    Delete(second);
}

TEST_F(NavMeshAssetTest, SettingsForwardToTheBuiltInConnectors)
{
    navtest::TileDescription tile = navtest::GridTile(0, 0, 8.0f, 2);
    navtest::TileConnector connector;
    connector.start = {1, 0, 1};
    connector.end = {7, 0, 7};
    tile.connectors.push_back(connector);
    navtest::TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = 8.0f;
    set.tiles.push_back({0, navtest::WriteTile(tile)});
    NavMesh* mesh = MeshOf(navtest::WriteTileSet(set));
    auto* settings = NewObject<NavMeshSettings>();
    settings->SetNavMesh(mesh);
    settings->AwakeAfterLoad(0);
    dtNavMesh& runtime = *settings->GetRuntimeMesh();
    const dtMeshTile& loaded = *runtime.tileAtIndex(0);
    const dtPolyRef reference = runtime.handleOfTile(&loaded) | uint32_t(loaded.offMeshConnectors[0].polygon);
    EXPECT_TRUE(settings->SetOffMeshUserID(reference, 42));
    EXPECT_FALSE(dtFailed(settings->SetOffMeshActivated(reference, false)));
    EXPECT_FALSE(dtFailed(settings->SetOffMeshCostOverride(reference, 3.0f)));
    uint32_t value = 0;
    ASSERT_FALSE(dtFailed(runtime.connectorUserValue(reference, value)));
    EXPECT_EQ(value, 42u);
    // A reference that names no connector is refused.
    EXPECT_FALSE(settings->SetOffMeshUserID(runtime.handleOfTile(&loaded), 42));
    Delete(settings);
    Delete(mesh);
}
} // namespace
