// The project's navigation layers as the sample data tool writes them with
// the global managers, read back through the player engine's persistent
// manager and awake queue.
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/ObstacleCarving.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/sampledata/AuthoredLevel.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/SampleNavigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Searches the loaded obstacles by class and gives the first whose game object bears the name, or
// null when none does, so a caller checks the result before it dereferences it. The pointer is
// borrowed: it dies with the level that holds the obstacle.
NavMeshObstacle* ObstacleNamed(const char* name)
{
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(NavMeshObstacle::kClassID, &found, false);
    for (Object* object : found)
    {
        auto* obstacle = static_cast<NavMeshObstacle*>(object);
        if (std::string(obstacle->GetGameObject()->GetName()) == name)
            return obstacle;
    }
    return nullptr;
}

// Counts messages, not occurrences: a message that holds the text twice still adds 1. The match is
// case-sensitive and may lie anywhere in the message.
int CountContaining(const std::vector<std::string>& messages, const std::string& text)
{
    int count = 0;
    for (const std::string& message : messages)
        count += message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// Goes the whole way round: the managers are authored, the layers alone are written as a level and
// loaded again, and the loaded object is compared with the names, costs and edit types of a new
// project.
TEST(SampleNavigation, TheGlobalManagersCarryTheNavigationLayers_ReadBackAsANewProjectHasThem)
{
    AuthoredLevel level;
    std::string error;
    // Handed to the level writer to fill its object list. It returns nothing, as the ASSERT macros
    // need, and a failed one leaves only this lambda, not the test around it.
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
                // Objects that are not written have no other owner here, so they are deleted on
                // the spot. The lock is taken for each deletion and released before the next
                // object is looked at.
                ObjectRegistryLock lock;
                Object::DeleteObject(object);
            }
        }
        ASSERT_EQ(layers.size(), 1u);
    };
    ASSERT_TRUE(WriteAndLoadLevel("sample-navigation", addLayers, level, error)) << error;
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(NavMeshLayers::kClassID, &found, false);
    // Exactly one: the authored original must not be found beside the one that was read back, or
    // the checks below could be made on the wrong object.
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
    // Started by hand because the manager is looked at before any level is written. The null query
    // below shows that the query found later comes from this level's load.
    StartAuthoringEngine();
    ASSERT_NE(GetNavMeshManager(), nullptr);
    EXPECT_EQ(GetNavMeshManager()->GetCrowdQuery(), nullptr);
    AuthoredLevel level;
    std::string error;
    ASSERT_TRUE(WriteAndLoadLevel("sample-navmesh", &SampleNavigation::Add, level, error)) << error;
    EXPECT_EQ(CountContaining(level.loadMessages, "NavMesh"), 0);
    // Begins after the load, whose messages are checked through the level's own list. What it
    // counts at the end therefore belongs to the queries alone.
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
    // The same pointer, not an equal mesh: the manager works on the very mesh the settings hold,
    // so a change made through one is seen through the other.
    EXPECT_EQ(GetNavMeshManager()->GetRuntimeMesh(), mesh);
    dtQueryFilter filter;
    // With every area costing 1 the search weighs plain distance, and with every bit of the mask
    // set no flag keeps a polygon out. The route then depends on the mesh's shape alone.
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    // From the first tile's corner cell to the far tile's opposite corner cell.
    const float far = SampleNavigation::kTiles * SampleNavigation::kTileSize - 1.0f;
    const float from[] = {1.0f, 0.0f, 1.0f};
    const float to[] = {far, 0.0f, far};
    // Half sizes: the search box reaches this far to either side of the point, so it is 1 wide, 2
    // high and 1 deep.
    const float extents[] = {0.5f, 1.0f, 0.5f};
    dtPolyRef start = 0;
    dtPolyRef goal = 0;
    float point[3];
    ASSERT_EQ(query->findNearestPoly(from, extents, filter, &start, point), dtResultDone);
    ASSERT_EQ(query->findNearestPoly(to, extents, filter, &goal, point), dtResultDone);
    ASSERT_FALSE(dtFailed(query->beginPathSearch(start, goal, from, to, filter)));
    // The search is made in slices, and this one slice has a step limit far above what so small a
    // mesh needs. Its result is not looked at here, since finishing the search below reports
    // whether it succeeded.
    query->continuePathSearch(100000, nullptr);
    dtPolyRef route[64];
    int count = 0;
    ASSERT_EQ(query->finishPathSearch(route, &count, 64), dtResultDone);
    // Eight cells a side: the diagonal walk crosses at least 8 and at most 15 of them.
    EXPECT_GE(count, 8);
    // The upper bound is the staircase: from corner to corner over shared edges takes 7 steps
    // along x and 7 along z, which with the starting cell makes 15. The 64 places of the route
    // hold that easily.
    EXPECT_LE(count, 15);
    EXPECT_EQ(route[0], start);
    EXPECT_EQ(route[count - 1], goal);
    // Room for 16 points of three floats each, matching the limit passed to the call. The second
    // point therefore begins at index 3, with its x at 3 and its z at 5.
    float corners[3 * 16];
    int cornerCount = 0;
    ASSERT_FALSE(
        dtFailed(query->buildStraightPath(from, to, route, count, corners, nullptr, nullptr, &cornerCount, 16)));
    // Open ground: the straight path is the two end points.
    ASSERT_EQ(cornerCount, 2);
    EXPECT_EQ(corners[3], to[0]);
    EXPECT_EQ(corners[5], to[2]);
    EXPECT_EQ(log.CountContaining("NavMesh"), 0);

    // Unloading the scene's objects unloads the manager.
    {
        // Deletion needs the registry lock, which is released before the manager is asked again.
        // From here on the settings reference above names a deleted object and must not be used.
        ObjectRegistryLock lock;
        Object::DeleteObject(found[0]);
    }
    EXPECT_EQ(GetNavMeshManager()->GetCrowdQuery(), nullptr);
    RemoveAuthoredLevel(level);
}

// The clock the time manager reads while the test drives the frames.
double s_FrameClock = 0.0;
// Gives back the test's own variable, so time stands still until the test adds to it and the
// frames do not depend on how fast the machine runs.
double ReadFrameClock()
{
    return s_FrameClock;
}

// The town's walker, read back with the level, enters the crowd on the
// loaded mesh; frames of the player's navigation step then walk it across
// the two tiles to its destination, round the well that stands in its way.
TEST(SampleNavigation, TheTownsWalkerWalksToItsDestinationOverThePlayersFrames)
{
    // The level is the same one the mesh test loads. The walker must already be in the crowd when
    // loading ends, before any frame has been run.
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
    // A time manager already in the slot is used again, and only an empty slot gets a new one. The
    // new one stays there after the test, so the clock and the scale are set below in either case.
    if (time == nullptr)
    {
        time = static_cast<TimeManager*>(ProduceByClassName("TimeManager"));
        time->Reset();
        SetManagerInSlot(ManagerContext::kTimeManager, time);
    }
    // Set to 0 before the clock is installed, so that the reset and the two updates below all read
    // 0 and no clock time passes before the first walked frame. The earlier clock function is kept
    // and put back after the loop.
    s_FrameClock = 0.0;
    const MonotonicClockFunction previous = SetMonotonicClock(&ReadFrameClock);
    time->SetTimeScale(1.0f);
    time->ResetTime();
    time->Update();
    time->Update();

    const float far = SampleNavigation::kTiles * SampleNavigation::kTileSize - 1.0f;
    ASSERT_TRUE(agent.SetDestination(Vector3f(far, 0.0f, far - 4.0f)));
    found.clear();
    ASSERT_NE(ObstacleNamed(SampleNavigation::kWellName), nullptr);
    const auto& well = *ObstacleNamed(SampleNavigation::kWellName);
    ASSERT_TRUE(well.IsInCrowd());
    // The height is dropped because distances to the well are measured on the ground plane, over x
    // and z only.
    const Vector3f wellAt(SampleNavigation::kWellPosition[0], 0.0f, SampleNavigation::kWellPosition[2]);
    float closest = 1e30f;
    // Starts huge so that the first finite distance read cannot count as a rise.
    float lastRemaining = 1e30f;
    int rises = 0, frames = 0;
    // At most 600 frames of a sixtieth of a second, which is 10 seconds, or 40 units at the
    // walker's speed of 4. Arrival breaks out before the count goes up, so a count of 600 means
    // that it never arrived.
    for (; frames < 600; ++frames)
    {
        // The order matters: the clock moves first, the time manager reads it next, and only then
        // does the navigation step run, so that the step works with this frame's time.
        s_FrameClock += 1.0 / 60.0;
        time->Update();
        GetNavMeshManager()->Update();
        const Vector3f at = transform.GetPosition();
        // Measured from centre to centre at the end of each frame. The bound checked after the
        // loop lies 0.4 outside the well's own radius, so merely staying out of the well is not
        // enough.
        closest = std::min(closest, std::hypot(at.x - wellAt.x, at.z - wellAt.z));
        const float remaining = agent.GetRemainingDistance();
        // A rise counts only past a slack of 0.01: from 5.00 to 5.005 is taken as noise, from 5.00
        // to 5.02 as a rise.
        rises += remaining > lastRemaining + 0.01f ? 1 : 0;
        lastRemaining = remaining;
        if ((agent.GetStateFlags() & NavMeshAgent::kWithinStoppingDistance) != 0)
            break;
    }
    SetMonotonicClock(previous);
    EXPECT_LT(frames, 600);
    // The walker went round the well, not through it.
    EXPECT_GT(closest, SampleNavigation::kWellRadius + 0.5f - 0.1f);
    EXPECT_LE(rises, 3) << "the remaining distance falls, but for the turns round the well";
    const Vector3f position = transform.GetPosition();
    // Read from the agent itself, so the bound follows the level if its stopping distance is
    // changed. The extra 0.05 is room for rounding.
    EXPECT_LT(std::hypot(position.x - far, position.z - (far - 4.0f)), agent.m_StoppingDistance + 0.05f);
    // The walker faces the way it last moved: towards +x and +z.
    const float yaw = QuaternionToEuler(transform.GetRotation()).y;
    // The sine of the yaw is the x part of the facing and the cosine its z part. Both above 0.2
    // puts the heading between about 12 and 78 degrees, which is clearly neither along x alone nor
    // along z alone.
    EXPECT_GT(std::sin(yaw), 0.2f);
    EXPECT_GT(std::cos(yaw), 0.2f);
    {
        // One lock is held over both the search and the deletions. Only the settings go: the
        // walker and the well live on until the level is removed, so both can still be asked
        // whether they are in the crowd.
        ObjectRegistryLock lock;
        Object::FindAllDerivedObjectPointers(NavMeshSettings::kClassID, &found, false);
        for (Object* settings : found)
            if (settings->GetClassID() == NavMeshSettings::kClassID)
                Object::DeleteObject(settings);
    }
    EXPECT_FALSE(agent.IsInCrowd()) << "unloading the mesh takes the walker out of the crowd";
    EXPECT_FALSE(well.IsInCrowd());
    RemoveAuthoredLevel(level);
}

// The walker of the town as the loader leaves it, in the crowd.
class TownWalker : public testing::Test
{
protected:
    // Loads the level, finds the walker and then does by hand what the player would do around a
    // load. A failed ASSERT here keeps the test's body from running, so the tests use the agent
    // and its transform without checking them for null.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(WriteAndLoadLevel("sample-walker", &SampleNavigation::Add, level, error)) << error;
        std::vector<Object*> found;
        Object::FindAllDerivedObjectPointers(NavMeshAgent::kClassID, &found, false);
        ASSERT_EQ(found.size(), 1u);
        agent = static_cast<NavMeshAgent*>(found[0]);
        ASSERT_TRUE(agent->IsInCrowd());
        transform = agent->GetGameObject()->GetTransform();
        // The player's level load puts the scene's settings in their manager slot.
        std::vector<Object*> settings;
        Object::FindAllDerivedObjectPointers(NavMeshSettings::kClassID, &settings, false);
        ASSERT_EQ(settings.size(), 1u);
        // The carving test fetches the settings back out of this slot, and the teardown empties it
        // again.
        SetManagerInSlot(ManagerContext::kNavMeshSettings, settings[0]);
        // The player builds the message tables with its graphics; the authoring engine has none.
        GetMessageHandler().Initialize();
        // Comes after the tables are built, because the objects were loaded before them. Each game
        // object works out again which messages it takes, and the tests that move a transform or
        // report a velocity rely on those messages arriving.
        std::vector<Object*> gameObjects;
        Object::FindAllDerivedObjectPointers(GameObject::kClassID, &gameObjects, false);
        for (Object* gameObject : gameObjects)
            static_cast<GameObject*>(gameObject)->UpdateSupportedMessages();
    }
    void TearDown() override
    {
        // Emptied before the level goes, so that the slot never points to deleted settings.
        SetManagerInSlot(ManagerContext::kNavMeshSettings, nullptr);
        RemoveAuthoredLevel(level);
    }
    // Looks the record up by the agent's present handle at each call, so it is only for use while
    // the agent is in the crowd. It refers to the crowd's own record, not to a copy.
    const dtCrowdMember& Member() const { return GetNavMeshManager()->GetCrowd()->getMember(agent->GetCrowdHandle()); }
    AuthoredLevel level;
    // Borrowed from the loaded level, like the transform below. Both are set in SetUp and must not
    // be used once the level is removed.
    NavMeshAgent* agent = nullptr;
    Transform* transform = nullptr;
};

TEST_F(TownWalker, ParametersAreClampedAndPushedToTheMember)
{
    // The fields are written directly and nothing happens until PushParameters, which first brings
    // them into range on the component and then copies them to the member. The values lie outside
    // the ranges on purpose, except for the mask.
    agent->m_Radius = -1.0f;
    agent->avoidancePriority = 120;
    agent->m_Speed = -3.0f;
    agent->m_ObstacleAvoidanceType = 0;
    agent->m_WalkableMask = 5;
    agent->PushParameters();
    // A negative radius becomes a tiny positive one, not zero, whereas a negative speed does
    // become zero.
    EXPECT_EQ(agent->m_Radius, 0.00001f);
    EXPECT_EQ(agent->avoidancePriority, 99);
    EXPECT_EQ(agent->m_Speed, 0.0f);
    const dtCrowdMember& member = Member();
    EXPECT_EQ(member.params.radius, 0.00001f);
    // The component's 99 arrives at the member as 0: the two numbers are not on the same scale, so
    // one must not be compared with the other.
    EXPECT_EQ(member.params.priority, 0);
    // Compared whole, not bit by bit: with the avoidance type at 0, any flag beyond these two
    // would fail the test.
    EXPECT_EQ(member.params.updateFlags, kCrowdTraverseLinks | kCrowdBraking);
    EXPECT_EQ(GetNavMeshManager()->GetCrowd()->getMemberFilter(agent->GetCrowdHandle()).includeMask, 5u);
}

TEST_F(TownWalker, ItsOwnTransformWriteIsNoTeleport_AnotherMoveIs)
{
    ASSERT_TRUE(agent->SetDestination(Vector3f(9.0f, 0.0f, 1.0f)));
    for (int i = 0; i < 30; ++i)
        GetNavMeshManager()->Update(1.0f / 60.0f);
    // After half a second of steps the member has moved and the transform shows the same place, so
    // the manager's update writes the transform as well as moving the crowd.
    const float x = Member().position[0];
    EXPECT_GT(x, SampleNavigation::kWalkerStart[0]);
    EXPECT_FLOAT_EQ(transform->GetPosition().x, x);
    // The agent's own write went out with the change message switched off for it.
    agent->UpdateTransform(1.0f / 60.0f);
    // No crowd step has run since the position was read, so it must match exactly. Any difference
    // would come from the transform write finding its way back to the member.
    EXPECT_EQ(Member().position[0], x);
    // A teleport would have dropped the member's remaining distance to "not computed".
    EXPECT_GE(Member().remainingDistance, 0.0f);
    // A move from outside does send the change message, and it takes effect at once: the member
    // stands at the new place without an update in between.
    transform->SetPosition(Vector3f(3.0f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(Member().position[0], 3.0f);
    EXPECT_FLOAT_EQ(Member().position[2], 3.0f);
    EXPECT_EQ(Member().remainingDistance, -1.0f);
}

TEST_F(TownWalker, AStoppingDistanceOfZeroNeverStops_ASlowWalkerKeepsItsHeading)
{
    agent->m_StoppingDistance = 0.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3f(1.5f, 0.0f, 1.0f)));
    for (int i = 0; i < 120; ++i)
    {
        GetNavMeshManager()->Update(1.0f / 60.0f);
        // Checked in every one of the 120 frames, since a flag that came on only for a moment
        // would be missed by a check after the loop.
        EXPECT_EQ(agent->GetStateFlags() & NavMeshAgent::kWithinStoppingDistance, 0);
    }
    // Standing: the heading stays what it last was.
    const float yaw = agent->GetCurrentYaw();
    // A squared speed, so 0.001 means about 0.03 units a second. The walker must be this slow for
    // the next check to mean anything, because that check turns on a heading kept while hardly
    // moving.
    EXPECT_LT(Member().velocity[0] * Member().velocity[0] + Member().velocity[2] * Member().velocity[2], 0.001f);
    agent->UpdateTransform(1.0f / 60.0f);
    EXPECT_EQ(agent->GetCurrentYaw(), yaw);
}

TEST_F(TownWalker, OutOfTheCrowd_TheCallsSayWhy)
{
    LogCapture log;
    // A destination on the target's polygon only shifts the target.
    const Vector3f start(SampleNavigation::kWalkerStart[0], 0.0f, SampleNavigation::kWalkerStart[2]);
    ASSERT_TRUE(agent->SetDestination(start + Vector3f(0.3f, 0.0f, 0.2f)));
    const dtAgentCrowd& crowd = *GetNavMeshManager()->GetCrowd();
    // No update has run since the call, so the request still waits in the crowd and its state can
    // be read.
    ASSERT_EQ(crowd.getMoveRequestCount(), 1);
    EXPECT_EQ(crowd.getMoveRequest(0).state, kMoveShiftOnly);

    // Far from the mesh the agent cannot enter the crowd again.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsInCrowd());
    // Moved while out of the crowd, so the move is no teleport of a member. The new place counts
    // only when the agent is enabled and tries to enter again.
    transform->SetPosition(Vector3f(500.0f, 0.0f, 500.0f));
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->IsInCrowd());
    const std::vector<LogCapture::Entry> entries = log.Entries();
    // The one entry since the capture began: neither setting the destination nor leaving the crowd
    // may log anything.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Failed to create agent because it is not close enough to the NavMesh");
    EXPECT_EQ(entries[0].instanceID, agent->GetInstanceID());

    EXPECT_FALSE(agent->SetDestination(start));
    // Infinity rather than 0, so that code which compares the distance with a limit does not take
    // an agent off the mesh for one that has arrived.
    EXPECT_TRUE(std::isinf(agent->GetRemainingDistance()));
    EXPECT_EQ(log.CountOf("\"SetDestination\" can only be called on an active agent that has been placed on a "
                          "NavMesh."),
              1);
    EXPECT_EQ(log.CountOf("\"GetRemainingDistance\" can only be called on an active agent that has been placed "
                          "on a NavMesh."),
              1);

    // Without a mesh at all the warning says so.
    GetNavMeshManager()->UnloadNavMesh();
    // The agent is still enabled although it never got in, so it is switched off and on again to
    // make it try once more, this time without a mesh.
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    EXPECT_EQ(log.CountOf("Failed to create agent because there is no valid NavMesh"), 1);
}

TEST_F(TownWalker, TheWellFollowsItsTransformAndItsReportedVelocity)
{
    ASSERT_NE(ObstacleNamed(SampleNavigation::kWellName), nullptr);
    auto& well = *ObstacleNamed(SampleNavigation::kWellName);
    ASSERT_TRUE(well.IsInCrowd());
    EXPECT_EQ(well.ListHandledMessages(), 32u);
    const dtAgentCrowd& crowd = *GetNavMeshManager()->GetCrowd();
    EXPECT_FLOAT_EQ(crowd.getObstacle(well.GetCrowdHandle()).radius, SampleNavigation::kWellRadius);
    Transform& at = *well.GetGameObject()->GetTransform();
    // Uneven on purpose. The radius follows the larger of the x and z scales, here 3 rather than
    // 2, while the height follows y, which at 1 leaves it at 2.
    at.SetLocalScale(Vector3f(2.0f, 1.0f, 3.0f));
    EXPECT_FLOAT_EQ(crowd.getObstacle(well.GetCrowdHandle()).radius, 3.0f * SampleNavigation::kWellRadius);
    EXPECT_FLOAT_EQ(crowd.getObstacle(well.GetCrowdHandle()).height, 2.0f);
    // The crowd's record has the new place straight after the call: the obstacle follows the
    // change message and does not wait for the next update.
    at.SetPosition(Vector3f(4.0f, 0.0f, 4.0f));
    EXPECT_EQ(crowd.getObstacle(well.GetCrowdHandle()).position[0], 4.0f);
    MessageData data;
    Vector3f velocity(1.0f, 0.0f, -2.0f);
    data.type = MessageIdentifier::kVelocityParameter;
    // The message carries the address of the local vector, and the type set above tells the
    // receiver how to read it. The vector must live until the send returns.
    data.data = reinterpret_cast<uintptr_t>(&velocity);
    well.GetGameObject()->SendMessageAny(kOnDidVelocityChange, data);
    EXPECT_EQ(crowd.getObstacle(well.GetCrowdHandle()).velocity[2], -2.0f);
    // The component keeps the last report; the crowd's record does not change it.
    GetNavMeshManager()->Update(1.0f / 60.0f);
    EXPECT_EQ(well.GetVelocity().z, -2.0f);
    well.SetEnabled(false);
    EXPECT_FALSE(well.IsInCrowd());
    EXPECT_EQ(well.GetManagerIndex(), -1);
}

// The parts of a tile that a re-carve must put back exactly as the baked bytes have them.
std::vector<unsigned char> TileContents(const dtMeshTile& tile)
{
    std::vector<unsigned char> bytes;
    const auto append = [&bytes](const void* data, size_t size) {
        const auto* start = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), start, start + size);
    };
    const dtMeshTileHeader& header = *tile.header;
    // Three floats of 4 bytes for each vertex, hence 12. The detail vertices below are counted the
    // same way.
    append(tile.vertices, size_t(header.vertexCount) * 12);
    for (int p = 0; p < header.polygonCount; ++p)
    {
        // A copy, so that clearing its link field leaves the mesh itself untouched.
        dtMeshPoly polygon = tile.polygons[p];
        polygon.firstLink = 0; // rewritten by every insertion
        append(&polygon, sizeof(polygon));
    }
    append(tile.detailMeshes, size_t(header.detailMeshCount) * sizeof(dtPolyDetailMesh));
    append(tile.detailVertices, size_t(header.detailVertexCount) * 12);
    append(tile.detailTriangles, size_t(header.detailTriangleCount) * sizeof(dtDetailTriangle));
    return bytes;
}

// Whether the mesh has ground within 0.1 of the point.
bool StandsOnMesh(const dtNavMesh& mesh, float x, float z)
{
    // Each call makes a query of its own, with room for 64 nodes, and the deleter gives it back on
    // return. It keeps nothing from before the tiles were last changed.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(createQuery(&mesh, 64), &destroyQuery);
    dtQueryFilter filter;
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    const float at[3] = {x, 0.0f, z}, extents[3] = {0.1f, 1.0f, 0.1f};
    dtPolyRef found = 0;
    float point[3];
    // The status is not used. The reference starts at 0 and stays 0 when no polygon lies in the
    // box, and that is the answer.
    query->findNearestPoly(at, extents, filter, &found, point);
    return found != 0;
}

TEST_F(TownWalker, TheCartCutsItsBoxOutOfTheMesh_AndTheTilesItLeavesComeBackAsBaked)
{
    NavMeshObstacle* cart = ObstacleNamed(SampleNavigation::kCartName);
    ASSERT_NE(cart, nullptr);
    NavMeshManager& manager = *GetNavMeshManager();
    ASSERT_NE(manager.GetCarving(), nullptr);
    // A handle of -1 means that the obstacle is not registered for carving. Being registered cuts
    // nothing yet: the ground under the cart is still whole until the first update.
    EXPECT_NE(cart->GetCarvingHandle(), -1);
    EXPECT_FALSE(cart->IsInCrowd()) << "a carving obstacle is a hole, not a cylinder as well";
    dtNavMesh& mesh = *static_cast<NavMeshSettings*>(GetManagerFromSlot(ManagerContext::kNavMeshSettings))
                           ->GetRuntimeMesh();
    // The baked tiles, loaded afresh from the asset's bytes, to compare with.
    const dynamic_array<UInt8>& bytes =
        static_cast<NavMeshSettings*>(GetManagerFromSlot(ManagerContext::kNavMeshSettings))->GetNavMesh()->GetMeshData();
    // A second mesh that is never carved, freed by its own destroy function. It is what the carved
    // tiles are measured against, since the running mesh changes under the test.
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> baked(dtNavMesh::create(), &dtNavMesh::destroy);
    ASSERT_FALSE(dtFailed(baked->loadTileSet(bytes.data(), bytes.size())));
    // With two tiles a side the index is x + 2 * y: cell (0, 1) gives 2 and cell (1, 1) gives 3.
    const int cartTile = 2; // cell (0, 1)
    const int eastTile = 3; // cell (1, 1)
    EXPECT_TRUE(StandsOnMesh(mesh, SampleNavigation::kCartPosition[0], SampleNavigation::kCartPosition[2]));

    manager.Update(1.0f / 60.0f);
    EXPECT_FALSE(StandsOnMesh(mesh, SampleNavigation::kCartPosition[0], SampleNavigation::kCartPosition[2]));
    EXPECT_TRUE(StandsOnMesh(mesh, SampleNavigation::kCartPosition[0] + 2.0f, SampleNavigation::kCartPosition[2]))
        << "the box grown by the agents' radius, no more";
    EXPECT_NE(TileContents(*mesh.tileAtIndex(cartTile)), TileContents(*baked->tileAtIndex(cartTile)));

    // A move below the threshold carves nothing again.
    Transform& at = *cart->GetGameObject()->GetTransform();
    at.SetPosition(Vector3f(4.1f, 0.0f, 12.0f));
    EXPECT_FALSE(cart->NeedsRecarve());
    // Into the next tile: the old one comes back as baked in the same update that cuts the new one,
    // and the ladder, whose foot stands on the old one, is connected again in that update.
    std::vector<Object*> links;
    Object::FindAllDerivedObjectPointers(OffMeshLink::kClassID, &links, false);
    ASSERT_EQ(links.size(), 1u);
    const auto& ladder = *static_cast<OffMeshLink*>(links[0]);
    // Kept from before the move. The reference read after the update must differ from it, which
    // shows that the ladder was connected anew rather than left with its old connection.
    const dtPolyRef ladderBefore = ladder.GetConnectionRef();
    ASSERT_NE(ladderBefore, 0u);
    at.SetPosition(Vector3f(12.0f, 0.0f, 12.0f));
    EXPECT_TRUE(cart->NeedsRecarve());
    manager.Update(1.0f / 60.0f);
    EXPECT_NE(ladder.GetConnectionRef(), 0u);
    EXPECT_NE(ladder.GetConnectionRef(), ladderBefore);
    EXPECT_NE(mesh.runtimeConnectorOf(ladder.GetConnectionRef()), nullptr);
    EXPECT_EQ(TileContents(*mesh.tileAtIndex(cartTile)), TileContents(*baked->tileAtIndex(cartTile)));
    EXPECT_NE(TileContents(*mesh.tileAtIndex(eastTile)), TileContents(*baked->tileAtIndex(eastTile)));
    EXPECT_FALSE(StandsOnMesh(mesh, 12.0f, 12.0f));
    EXPECT_TRUE(StandsOnMesh(mesh, SampleNavigation::kCartPosition[0], SampleNavigation::kCartPosition[2]));

    // Switching carving off puts the cart in the crowd and its tile back as baked.
    cart->m_Carve = false;
    // The field was set directly, so the component is awakened again to take it up. It leaves the
    // carving and joins the crowd at once, but its tile is restored only by the update that
    // follows.
    cart->AwakeAfterLoad(0);
    EXPECT_EQ(cart->GetCarvingHandle(), -1);
    EXPECT_TRUE(cart->IsInCrowd());
    manager.Update(1.0f / 60.0f);
    EXPECT_EQ(TileContents(*mesh.tileAtIndex(eastTile)), TileContents(*baked->tileAtIndex(eastTile)));
    EXPECT_EQ(manager.GetCarving()->GetRecordCount(), 0);
}

TEST_F(TownWalker, TheWalkerGoesRoundTheCart)
{
    NavMeshManager& manager = *GetNavMeshManager();
    // Cuts the cart's hole before the walker is placed and sent off, so its path is planned on
    // ground that already has the hole.
    manager.Update(1.0f / 60.0f);
    // From beside the cart to beyond it, on the far side.
    const Vector3f from(SampleNavigation::kCartPosition[0] - 3.0f, 0.0f, SampleNavigation::kCartPosition[2]);
    const Vector3f to(SampleNavigation::kCartPosition[0] + 3.0f, 0.0f, SampleNavigation::kCartPosition[2]);
    transform->SetPosition(from);
    manager.Update(1.0f / 60.0f);
    ASSERT_TRUE(agent->SetDestination(to));
    const Vector3f cartAt(SampleNavigation::kCartPosition[0], 0.0f, SampleNavigation::kCartPosition[2]);
    float closestX = 1e30f;
    int frames = 0;
    for (; frames < 600; ++frames)
    {
        manager.Update(1.0f / 60.0f);
        const Vector3f p = transform->GetPosition();
        // The x distance counts only while the walker is level with the cart in z. Going round, it
        // may pass the cart's x freely, as it is then beside the box and not in it.
        if (std::fabs(p.z - cartAt.z) < SampleNavigation::kCartHalfSize)
            closestX = std::min(closestX, std::fabs(p.x - cartAt.x));
        if ((agent->GetStateFlags() & NavMeshAgent::kWithinStoppingDistance) != 0)
            break;
    }
    EXPECT_LT(frames, 600);
    EXPECT_GT(closestX, SampleNavigation::kCartHalfSize) << "never through the cart";
}

TEST_F(TownWalker, TheLadderConnectsAfterTheFirstFrame_AndRebuildsOnlyWhenAnEndMovesFar)
{
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(OffMeshLink::kClassID, &found, false);
    ASSERT_EQ(found.size(), 1u);
    auto& ladder = *static_cast<OffMeshLink*>(found[0]);
    // No connection yet, although the level is loaded: links are connected in the manager's
    // update.
    EXPECT_EQ(ladder.GetConnectionRef(), 0u);
    NavMeshManager& manager = *GetNavMeshManager();
    manager.Update(1.0f / 60.0f);
    const dtPolyRef first = ladder.GetConnectionRef();
    ASSERT_NE(first, 0u);
    const dtNavMesh& mesh = *manager.GetRuntimeMesh();
    const dtRuntimeConnector* connector = mesh.runtimeConnectorOf(first);
    ASSERT_NE(connector, nullptr);
    // The connector carries the link's instance ID, which ties it back to the component that made
    // it.
    EXPECT_EQ(connector->userValue, uint32_t(ladder.GetInstanceID()));
    EXPECT_EQ(connector->start[0], SampleNavigation::kLadderFoot[0]);

    Transform& foot = *ladder.m_Start;
    // Copied out, because the connector may be gone once the link is rebuilt.
    const float radius = connector->radius;
    foot.SetPosition(
        Vector3f(SampleNavigation::kLadderFoot[0] + 0.5f * radius, 0.0f, SampleNavigation::kLadderFoot[2]));
    manager.Update(1.0f / 60.0f);
    EXPECT_EQ(ladder.GetConnectionRef(), first);
    EXPECT_EQ(mesh.runtimeConnectorOf(first)->start[0], SampleNavigation::kLadderFoot[0])
        << "moved less than the radius";
    // Read after the small move, so that the rise checked below can only come from the second one.
    const int revision = mesh.connectorRevision();
    foot.SetPosition(Vector3f(SampleNavigation::kLadderFoot[0] + radius, 0.0f, SampleNavigation::kLadderFoot[2]));
    manager.Update(1.0f / 60.0f);
    // The second move is again only half a radius, from 0.5 to 1 radius off the old foot. It
    // rebuilds all the same, since the distance is measured from where the connector starts and
    // not from the foot's last place, and a full radius is enough.
    ASSERT_NE(ladder.GetConnectionRef(), 0u);
    EXPECT_EQ(mesh.runtimeConnectorOf(ladder.GetConnectionRef())->start[0], SampleNavigation::kLadderFoot[0] + radius)
        << "moved by the radius: rebuilt where the foot is";
    EXPECT_GT(mesh.connectorRevision(), revision) << "removed and added again";

    // Layer "Not Walkable", or switched off: no connection.
    const struct
    {
        uint32_t layer;
        bool activated;
        bool connects;
    } cases[] = {{1, true, false}, {0, false, false}, {2, true, true}};
    for (const auto& c : cases)
    {
        ladder.m_NavMeshLayer = c.layer;
        ladder.m_Activated = c.activated;
        // The fields are set directly, so the old connection is taken off and the link marked by
        // hand for the update to look at again. The last case connects once more, which shows that
        // a refusal does not last.
        ladder.RemoveConnection(false);
        ladder.MarkForRebuild();
        manager.Update(1.0f / 60.0f);
        EXPECT_EQ(ladder.GetConnectionRef() != 0, c.connects) << c.layer << " " << c.activated;
    }
}

TEST_F(TownWalker, AWalkerOnTheLadderFollowsItsRebuiltConnector)
{
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(OffMeshLink::kClassID, &found, false);
    ASSERT_EQ(found.size(), 1u);
    auto& ladder = *static_cast<OffMeshLink*>(found[0]);
    NavMeshManager& manager = *GetNavMeshManager();
    manager.Update(1.0f / 60.0f);
    const dtPolyRef before = ladder.GetConnectionRef();
    ASSERT_NE(before, 0u);
    // The walker is on the ladder when its foot moves into the next tile.
    manager.GetCrowd()->setLinkPolygon(agent->GetCrowdHandle(), before);
    // While a link polygon is set, the agent reports it as the polygon it is on.
    ASSERT_EQ(agent->GetCurrentPolyRef(), before);
    ladder.m_Start->SetPosition(Vector3f(10.0f, 0.0f, SampleNavigation::kLadderFoot[2]));
    // A paused frame still rebuilds links; the crossing moves to the new connector in the same frame.
    manager.Update(0.0f);
    const dtPolyRef after = ladder.GetConnectionRef();
    ASSERT_NE(after, 0u);
    EXPECT_NE(after, before) << "the connector now starts in the other tile";
    // The agent was not touched since the foot moved: the rebuild itself carried the new reference
    // over to it. The old one would name a connector that is no longer there.
    EXPECT_EQ(agent->GetCurrentPolyRef(), after);
    // A reference of 0 takes the walker off the ladder again before the level is removed.
    manager.GetCrowd()->setLinkPolygon(agent->GetCrowdHandle(), 0);
}
} // namespace
