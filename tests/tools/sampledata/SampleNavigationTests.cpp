// The project's navigation layers as the sample data tool writes them with
// the global managers, read back through the player engine's persistent
// manager and awake queue.
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/sampledata/AuthoredLevel.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/SampleNavigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
int CountContaining(const std::vector<std::string>& messages, const std::string& text)
{
    int count = 0;
    for (const std::string& message : messages)
        count += message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

TEST(SampleNavigation, TheGlobalManagersCarryTheNavigationLayers_ReadBackAsANewProjectHasThem)
{
    AuthoredLevel level;
    std::string error;
    const auto addLayers = [](std::vector<Object*>& layers)
    {
        std::vector<Object*> authored;
        ASSERT_TRUE(AddGlobalManagers("test", authored, "Assembly-CSharp.dll", "level0"));
        // Only the layers are written: waking the script manager would start the scripting runtime.
        for (Object* object : authored)
        {
            if (object->GetClassID() == NavMeshLayers::kClassID)
                layers.push_back(object);
            else
            {
                ObjectRegistryLock lock;
                Object::DeleteObject(object);
            }
        }
        ASSERT_EQ(layers.size(), 1u);
    };
    ASSERT_TRUE(WriteAndLoadLevel("sample-navigation", addLayers, level, error)) << error;
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(NavMeshLayers::kClassID, &found, false);
    ASSERT_EQ(found.size(), 1u);
    const auto& layers = *static_cast<NavMeshLayers*>(found[0]);
    EXPECT_EQ(layers.GetLayer(0).name, "Default");
    EXPECT_EQ(layers.GetLayer(1).name, "Not Walkable");
    EXPECT_EQ(layers.GetLayerCost(2), 2.0f);
    EXPECT_EQ(layers.GetLayer(2).name, "Jump");
    EXPECT_EQ(layers.GetLayer(20).editType, 3);
    EXPECT_EQ(CountContaining(level.loadMessages, "NavMeshLayers"), 0);
    RemoveAuthoredLevel(level);
}

// The town's baked mesh and settings, read back through the loader: the
// settings' awakening builds the mesh from the stored tiles and hands it to
// the manager, whose query plans a path across the tiles.
TEST(SampleNavigation, TheTownsMeshReadBack_AnswersAPathAcrossItsTiles)
{
    StartAuthoringEngine();
    ASSERT_NE(GetNavMeshManager(), nullptr);
    EXPECT_EQ(GetNavMeshManager()->GetCrowdQuery(), nullptr);
    AuthoredLevel level;
    std::string error;
    ASSERT_TRUE(WriteAndLoadLevel("sample-navmesh", &SampleNavigation::Add, level, error)) << error;
    EXPECT_EQ(CountContaining(level.loadMessages, "NavMesh"), 0);
    LogCapture log;

    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(NavMeshSettings::kClassID, &found, false);
    ASSERT_EQ(found.size(), 1u);
    const auto& settings = *static_cast<NavMeshSettings*>(found[0]);
    const NavMesh* asset = settings.GetNavMesh();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(std::string(asset->GetName()), SampleNavigation::kMeshName);
    const dtNavMesh* mesh = settings.GetRuntimeMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->tileCount(), SampleNavigation::kTiles * SampleNavigation::kTiles);

    dtNavMeshQuery* query = GetNavMeshManager()->GetCrowdQuery();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(GetNavMeshManager()->GetRuntimeMesh(), mesh);
    dtQueryFilter filter;
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    // From the first tile's corner cell to the far tile's opposite corner cell.
    const float far = SampleNavigation::kTiles * SampleNavigation::kTileSize - 1.0f;
    const float from[] = {1.0f, 0.0f, 1.0f};
    const float to[] = {far, 0.0f, far};
    const float extents[] = {0.5f, 1.0f, 0.5f};
    dtPolyRef start = 0;
    dtPolyRef goal = 0;
    float point[3];
    ASSERT_EQ(query->findNearestPoly(from, extents, filter, &start, point), dtResultDone);
    ASSERT_EQ(query->findNearestPoly(to, extents, filter, &goal, point), dtResultDone);
    ASSERT_FALSE(dtFailed(query->beginPathSearch(start, goal, from, to, filter)));
    query->continuePathSearch(100000, nullptr);
    dtPolyRef route[64];
    int count = 0;
    ASSERT_EQ(query->finishPathSearch(route, &count, 64), dtResultDone);
    // Eight cells a side: the diagonal walk crosses at least 8 and at most 15 of them.
    EXPECT_GE(count, 8);
    EXPECT_LE(count, 15);
    EXPECT_EQ(route[0], start);
    EXPECT_EQ(route[count - 1], goal);
    float corners[3 * 16];
    int cornerCount = 0;
    ASSERT_FALSE(dtFailed(query->buildStraightPath(from, to, route, count, corners, nullptr, nullptr,
                                                   &cornerCount, 16)));
    // Open ground: the straight path is the two end points.
    ASSERT_EQ(cornerCount, 2);
    EXPECT_EQ(corners[3], to[0]);
    EXPECT_EQ(corners[5], to[2]);
    EXPECT_EQ(log.CountContaining("NavMesh"), 0);

    // Unloading the scene's objects unloads the manager.
    {
        ObjectRegistryLock lock;
        Object::DeleteObject(found[0]);
    }
    EXPECT_EQ(GetNavMeshManager()->GetCrowdQuery(), nullptr);
    RemoveAuthoredLevel(level);
}
} // namespace
