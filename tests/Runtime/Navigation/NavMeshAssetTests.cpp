// The baked mesh asset, the scene's settings and the navigation manager
// together, over tile sets the tile writer made.
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/navigation/NavMeshTileWriter.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

namespace
{
// DeleteObjectLocked expects the registry lock to be held, so the lock lives until the end of this
// scope.
void Delete(Object* object)
{
    ObjectRegistryLock lock;
    DeleteObjectLocked(object);
}

// Gives each test the navigation classes registered and a live manager. The meshes it makes belong
// to the test, which must delete them.
class NavMeshAssetTest : public ManagerFixture
{
protected:
    // The order matters: the class list has to be called before the registered classes are set up,
    // and initialising them is what creates the manager the tests then fetch.
    void SetUp() override
    {
        ManagerFixture::SetUp();
        // The module's class list; the settings' class set-up creates the manager.
        NavMeshModuleClassList();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    // Only stores the bytes. No runtime mesh exists until Create runs, either called by the test
    // or through the settings' AwakeAfterLoad.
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
    // Forty bytes keep the start of the set but cut it off before its tiles are complete.
    std::vector<unsigned char> truncated(grid.begin(), grid.begin() + 40);
    navtest::TileSetDescription noTiles;
    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
        bool built;
        // Expected number of logged failures. Having no bytes or no tiles is a quiet way to end up
        // without a mesh; only damaged data is logged.
        int failures;
    } cases[] = {{"no bytes", {}, false, 0},
                 {"a tile set", grid, true, 0},
                 {"a set without tiles", navtest::WriteTileSet(noTiles), false, 0},
                 {"a cut-off set", truncated, false, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Made anew for each case so that a message from one case is not counted in the next.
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

TEST_F(NavMeshAssetTest, TheManagerComesAndGoesWithItsClass)
{
    EXPECT_NE(GetNavMeshManager(), nullptr);
    CleanupNavMeshManager();
    EXPECT_EQ(GetNavMeshManager(), nullptr);
    // The cleanup twice does nothing.
    CleanupNavMeshManager();
    // Puts a manager back in place, the state SetUp had left.
    InitializeNavMeshManager();
    EXPECT_NE(GetNavMeshManager(), nullptr);
}

// The registry is global and may already hold modules from elsewhere, so the test compares with
// the count before the call and finds its own record at that index.
TEST(NavMeshModule, TheModuleRecordsItsClassListButItsRunOperationRegistersNothing)
{
    ModuleRegistry& global = GetModuleRegistry();
    const int before = global.GetModuleCount();
    RegisterNavMeshModule();
    ASSERT_EQ(global.GetModuleCount(), before + 1);
    const ModuleRecord& record = global.GetModule(before);
    EXPECT_EQ(record.registerClasses, &NavMeshModuleClassList);
    ASSERT_NE(record.initialize, nullptr);
    // Other tests in the same process may or may not have registered the class already, so the ID
    // is only compared with itself before and after initialize.
    const int registered = Object::StringToClassID("NavMesh");
    record.initialize();
    EXPECT_EQ(Object::StringToClassID("NavMesh"), registered);
}

// Follows one manager through a chain of bindings, each step starting from the state the last one
// left, so the order of the blocks matters. A null crowd query stands for nothing loaded.
TEST_F(NavMeshAssetTest, SettingsHandTheMeshToTheManager_AndEachWayOfLosingItUnloads)
{
    NavMeshManager& manager = *GetNavMeshManager();
    NavMesh* first = MeshOf(navtest::GridTileSet(1, 1, 8.0f, 2));
    NavMesh* second = MeshOf(navtest::GridTileSet(2, 2, 8.0f, 2));
    auto* settings = NewObject<NavMeshSettings>();
    settings->SetNavMesh(first);
    // Builds the mesh as well as binding it: the test has not called Create on this one.
    settings->AwakeAfterLoad(0);
    ASSERT_NE(manager.GetCrowdQuery(), nullptr);
    EXPECT_EQ(manager.GetRuntimeMesh(), first->GetRuntimeMesh());
    EXPECT_EQ(settings->GetRuntimeMesh(), first->GetRuntimeMesh());

    // A second load binds the new mesh; forgetting a mesh not bound changes nothing.
    second->Create();
    manager.LoadNavMesh(second->GetRuntimeMesh(), nullptr);
    EXPECT_EQ(manager.GetRuntimeMesh(), second->GetRuntimeMesh());
    // The first mesh lost its place to the second just above, so forgetting it must not unload the
    // second.
    manager.ForgetNavMesh(first->GetRuntimeMesh());
    EXPECT_EQ(manager.GetRuntimeMesh(), second->GetRuntimeMesh());
    // Rebuilding the bound mesh binds the rebuilt one; cutting its bytes off unloads.
    second->Create();
    ASSERT_NE(second->GetRuntimeMesh(), nullptr);
    EXPECT_EQ(manager.GetRuntimeMesh(), second->GetRuntimeMesh());
    // Create with empty data leaves no runtime mesh, and the manager has to let go of the one it
    // had bound.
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
    // Without a mesh there is nothing to forward to: the user ID call reports false and the other
    // two return zero rather than touching a null mesh.
    EXPECT_FALSE(settings->SetOffMeshUserID(1, 7));
    EXPECT_EQ(settings->SetOffMeshCostOverride(1, 2.0f), 0u);
    EXPECT_EQ(settings->SetOffMeshActivated(1, false), 0u);

    // Destroying the settings unloads; so does destroying the bound mesh.
    settings->SetNavMesh(first);
    settings->AwakeAfterLoad(0);
    ASSERT_NE(manager.GetCrowdQuery(), nullptr);
    // The mesh outlives the settings that referred to it, which is why it can be loaded directly
    // in the next lines.
    Delete(settings);
    EXPECT_EQ(manager.GetCrowdQuery(), nullptr);
    manager.LoadNavMesh(first->GetRuntimeMesh(), nullptr);
    // Destroyed while bound, so the manager must drop it during the deletion itself.
    Delete(first);
    EXPECT_EQ(manager.GetCrowdQuery(), nullptr);
    Delete(second);
}

TEST_F(NavMeshAssetTest, TheManagersCrowd_IsBoundOnceWithItsExtentsAndAvoidanceSets)
{
    NavMeshManager& manager = *GetNavMeshManager();
    NavMesh* mesh = MeshOf(navtest::GridTileSet(2, 2, 8.0f, 2));
    mesh->Create();
    manager.LoadNavMesh(mesh->GetRuntimeMesh(), nullptr);
    dtAgentCrowd* crowd = manager.GetCrowd();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(manager.GetCrowdQuery(), crowd->getQuery());
    // Ten agent radii (0.5) as the extent base.
    EXPECT_EQ(crowd->getQueryExtents()[0], 10.0f);
    EXPECT_EQ(crowd->getQueryExtents()[1], 7.5f);
    EXPECT_EQ(crowd->getQueryExtents()[2], 10.0f);
    // Serves as the reference for sampleBias: the manager's sets change only the sampling pattern
    // checked here and leave this value as constructed.
    const dtAvoidanceParams defaults;
    const struct
    {
        int divisions, rings, depth;
    } sets[] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 5; ++i)
    {
        const dtAvoidanceParams& params = crowd->getAvoidanceType(i);
        EXPECT_EQ(params.ringDivisions, sets[i].divisions) << i;
        EXPECT_EQ(params.ringCount, sets[i].rings) << i;
        EXPECT_EQ(params.refineDepth, sets[i].depth) << i;
        EXPECT_EQ(params.sampleBias, defaults.sampleBias) << i;
    }
    // A second load re-binds the same crowd.
    manager.LoadNavMesh(mesh->GetRuntimeMesh(), nullptr);
    EXPECT_EQ(manager.GetCrowd(), crowd);
    manager.UnloadNavMesh();
    EXPECT_EQ(manager.GetCrowd(), nullptr);
    Delete(mesh);
}

// The agents are kept densely packed, so removing one from the middle costs a single move. The
// moved agent has to be told its new index, or its later removal would take out the wrong one.
TEST_F(NavMeshAssetTest, UnregisteringAnAgent_MovesTheLastIntoTheGap)
{
    NavMeshManager& manager = *GetNavMeshManager();
    NavMeshAgent* agents[3];
    int indices[3];
    for (int i = 0; i < 3; ++i)
    {
        agents[i] = NewObject<NavMeshAgent>();
        manager.RegisterAgent(*agents[i], indices[i]);
        // RegisterAgent writes the index into the caller's integer, here a local one, so the test
        // passes it on to the agent by hand.
        agents[i]->SetManagerIndex(indices[i]);
        EXPECT_EQ(indices[i], i);
    }
    manager.UnregisterAgent(indices[0]);
    EXPECT_EQ(indices[0], -1);
    ASSERT_EQ(manager.GetAgentCount(), 2);
    // Agent 2 was last and now fills slot 0. The local indices[2] still says 2, so the agent's own
    // index is what gets checked.
    EXPECT_EQ(manager.GetAgent(0), agents[2]);
    EXPECT_EQ(agents[2]->GetManagerIndex(), 0);
    // The last one leaves without moving anything.
    manager.UnregisterAgent(indices[1]);
    EXPECT_EQ(manager.GetAgent(0), agents[2]);
    EXPECT_EQ(agents[2]->GetManagerIndex(), 0);
    EXPECT_EQ(manager.GetAgentCount(), 1);
    // Slot 0 is where agent 2 sits now; its old local index would be out of range.
    int last = 0;
    manager.UnregisterAgent(last);
    EXPECT_EQ(manager.GetAgentCount(), 0);
    for (NavMeshAgent* agent : agents)
    {
        // The removals above cleared the test's own integers, not those in the agents, so each is
        // marked as unregistered before it is deleted.
        agent->SetManagerIndex(-1);
        Delete(agent);
    }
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
    // A connector is stored as a polygon of its tile. The tile's handle has polygon index 0, so
    // combining it with the connector's polygon number gives the full reference.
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

// A triangle polygon over (0..4, 0..4) at height 0 whose detail mesh also
// holds a copy of it at height 2: two detail triangles under every point.
std::vector<unsigned char> TwoStoreyTile(bool heightMesh)
{
    // Both storeys lie inside the bounds of -1 to 3, and the ground polygon itself stays at height
    // 0; only the detail mesh knows about the upper copy.
    navtest::TileDescription tile;
    tile.boundsMin = {0, -1, 0};
    tile.boundsMax = {8, 3, 8};
    tile.heightMesh = heightMesh;
    navtest::TilePolygon polygon;
    polygon.vertices = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}};
    polygon.detailVertices = {{0, 2, 0}, {0, 2, 4}, {4, 2, 0}};
    // Indices 0 to 2 are the polygon's own corners and 3 to 5 the detail vertices added after
    // them, so the second triangle is the copy at height 2.
    polygon.detailTriangles = {{0, 1, 2}, {3, 4, 5}};
    tile.polygons.push_back(polygon);
    navtest::TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = 8.0f;
    set.tiles.push_back({0, navtest::WriteTile(tile)});
    return navtest::WriteTileSet(set);
}

// A height query is made when either source of finer heights is present, and the mesh query must
// then point to the same object. In the first case both pointers are null.
TEST_F(NavMeshAssetTest, AHeightQueryComesWithAHeightMeshTileOrTerrains)
{
    const struct
    {
        const char* what;
        bool heightMeshTile;
        bool terrain;
        bool expected;
    } cases[] = {{"neither", false, false, false},
                 {"a height-mesh tile", true, false, true},
                 {"a terrain", false, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        NavMesh* mesh = MeshOf(TwoStoreyTile(c.heightMeshTile));
        // An empty record with no terrain data is enough: the choice depends on the list having an
        // entry, not on what it holds.
        if (c.terrain)
            mesh->GetHeightmaps().push_back(HeightmapData());
        mesh->Create();
        ASSERT_NE(mesh->GetMeshQuery(), nullptr);
        EXPECT_EQ(mesh->GetHeightQuery() != nullptr, c.expected);
        EXPECT_EQ(mesh->GetMeshQuery()->heightQuery(), mesh->GetHeightQuery());
        if (c.expected)
        {
            // 1.05 × the tile's climb of 0.4.
            EXPECT_FLOAT_EQ(static_cast<HeightMeshQuery*>(mesh->GetHeightQuery())->GetVerticalOffset(), 0.42f);
        }
        Delete(mesh);
    }
}

// The real terrain data and its manager beside the mesh asset.
class HeightQueryTest : public ObjectModelFixture
{
protected:
    // The fixture's set-up leaves these two classes out so that the real ones can be registered in
    // their place before the classes are initialised.
    void SetUp() override
    {
        SetUpWithout({NavMesh::kClassID, TerrainData::kClassID});
        NavMesh::ClassRegistrationStub();
        TerrainData::ClassRegistrationStub();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
    }
};

TEST_F(HeightQueryTest, TheHeightIsTheNearerOfTheDetailMeshAndTheTerrains)
{
    auto* mesh = NewObject<NavMesh>();
    const std::vector<unsigned char> bytes = TwoStoreyTile(true);
    mesh->SetMeshData(bytes.data(), bytes.size());
    // A flat terrain 4 × 4 units square, 1 unit high, placed at height 0.5.
    auto* terrainData = NewObject<TerrainData>();
    // Samples of 1 with a height scale of 1, placed at 0.5, make the terrain answer 1.5 wherever
    // it is asked within its square.
    terrain_assets::FillHeightmap(terrainData->GetHeightmap(), 0, Vector3f(0.25f, 1.0f, 0.25f),
                                  [](float, float) { return 1.0f; });
    HeightmapData record;
    record.position = Vector3f(0.0f, 0.5f, 0.0f);
    record.terrainData = terrainData;
    mesh->GetHeightmaps().push_back(record);
    mesh->Create();
    const HeightMeshQuery& query = *static_cast<HeightMeshQuery*>(mesh->GetHeightQuery());
    const dtMeshTile& tile = *mesh->GetRuntimeMesh()->tileAtIndex(0);
    const dtMeshPoly* polygon = &tile.polygons[0];

    // Without the terrain module the detail triangle nearer the raised point answers.
    TerrainData::CleanupClass();
    ASSERT_EQ(GetITerrainManager(), nullptr);
    const struct
    {
        float x, y, z;
        dtResult result;
        float height;
    } detailOnly[] = {{1, 0.2f, 1, dtResultDone, 0.0f},
                      {1, 1.3f, 1, dtResultDone, 2.0f},
                      {1, 2.5f, 1, dtResultDone, 2.0f},
                      // Beside every triangle: failure with the height as given.
                      {3.5f, 0.7f, 3.5f, dtResultFailed, 0.7f}};
    for (const auto& c : detailOnly)
    {
        SCOPED_TRACE(c.y);
        const float position[] = {c.x, c.y, c.z};
        // A value that no case expects, so a call that leaves the height unwritten shows up, in
        // the failing case too.
        float height = -99.0f;
        EXPECT_EQ(query.getHeight(&tile, polygon, position, &height), c.result);
        EXPECT_FLOAT_EQ(height, c.height);
    }

    // With the terrain module the terrain answers 1.5 over 0..4: nearer wins,
    // and a tie goes to the terrain.
    TerrainData::InitializeClass();
    ASSERT_NE(GetITerrainManager(), nullptr);
    const struct
    {
        float x, y, z;
        dtResult result;
        float height;
    } withTerrain[] = {{1, 0.0f, 1, dtResultDone, 0.0f},
                       {1, 1.0f - 0.42f, 1, dtResultDone, 1.5f},
                       {1, 1.75f - 0.42f, 1, dtResultDone, 1.5f},
                       {1, 2.2f, 1, dtResultDone, 2.0f},
                       {3.5f, 0.7f, 3.5f, dtResultDone, 1.5f},
                       {5.0f, 0.7f, 5.0f, dtResultFailed, 0.7f}};
    for (const auto& c : withTerrain)
    {
        SCOPED_TRACE(c.y);
        const float position[] = {c.x, c.y, c.z};
        float height = -99.0f;
        EXPECT_EQ(query.getHeight(&tile, polygon, position, &height), c.result);
        EXPECT_FLOAT_EQ(height, c.height);
    }
    // The mesh goes first because its heightmap record still refers to the terrain data.
    Delete(mesh);
    Delete(terrainData);
}
} // namespace
