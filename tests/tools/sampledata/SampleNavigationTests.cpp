// The project's navigation layers as the sample data tool writes them with
// the global managers, read back through the player engine's persistent
// manager and awake queue.
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/sampledata/AuthoredLevel.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/SampleNavigation.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The clock the time manager reads while the test drives the frames.
double s_FrameClock = 0.0;
double ReadFrameClock()
{
    return s_FrameClock;
}

// The town's walker, read back with the level, enters the crowd on the
// loaded mesh; frames of the player's navigation step then walk it across
// the two tiles to its destination.
TEST(SampleNavigation, TheTownsWalkerWalksToItsDestinationOverThePlayersFrames)
{
    AuthoredLevel level;
    std::string error;
    ASSERT_TRUE(WriteAndLoadLevel("sample-walker", &SampleNavigation::Add, level, error)) << error;
    EXPECT_EQ(CountContaining(level.loadMessages, "agent"), 0);
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(NavMeshAgent::kClassID, &found, false);
    ASSERT_EQ(found.size(), 1u);
    auto& agent = *static_cast<NavMeshAgent*>(found[0]);
    ASSERT_TRUE(agent.IsInCrowd());
    EXPECT_EQ(agent.m_Speed, 4.0f);
    Transform& transform = *agent.GetGameObject()->GetTransform();
    EXPECT_NEAR(transform.GetPosition().x, SampleNavigation::kWalkerStart[0], 1e-5f);

    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
    {
        time = static_cast<TimeManager*>(ProduceByClassName("TimeManager"));
        time->Reset();
        SetManagerInSlot(ManagerContext::kTimeManager, time);
    }
    s_FrameClock = 0.0;
    const MonotonicClockFunction previous = SetMonotonicClock(&ReadFrameClock);
    time->SetTimeScale(1.0f);
    time->ResetTime();
    time->Update();
    time->Update();

    const float far = SampleNavigation::kTiles * SampleNavigation::kTileSize - 1.0f;
    ASSERT_TRUE(agent.SetDestination(Vector3f(far, 0.0f, far - 4.0f)));
    float lastRemaining = 1e30f;
    int rises = 0, frames = 0;
    for (; frames < 600; ++frames)
    {
        s_FrameClock += 1.0 / 60.0;
        time->Update();
        CallPlayerLoopHook(kHookNavigationUpdate);
        const float remaining = agent.GetRemainingDistance();
        rises += remaining > lastRemaining + 0.01f ? 1 : 0;
        lastRemaining = remaining;
        if ((agent.GetStateFlags() & NavMeshAgent::kWithinStoppingDistance) != 0)
            break;
    }
    SetMonotonicClock(previous);
    EXPECT_LT(frames, 600);
    EXPECT_EQ(rises, 0) << "the remaining distance only falls";
    const Vector3f position = transform.GetPosition();
    EXPECT_LT(std::hypot(position.x - far, position.z - (far - 4.0f)), agent.m_StoppingDistance + 0.05f);
    // The walker faces the way it last moved: towards +x and +z.
    const float yaw = QuaternionToEuler(transform.GetRotation()).y;
    EXPECT_GT(std::sin(yaw), 0.2f);
    EXPECT_GT(std::cos(yaw), 0.2f);
    {
        ObjectRegistryLock lock;
        Object::FindAllDerivedObjectPointers(NavMeshSettings::kClassID, &found, false);
        for (Object* settings : found)
            if (settings->GetClassID() == NavMeshSettings::kClassID)
                Object::DeleteObject(settings);
    }
    EXPECT_FALSE(agent.IsInCrowd()) << "unloading the mesh takes the walker out of the crowd";
    RemoveAuthoredLevel(level);
}
} // namespace
