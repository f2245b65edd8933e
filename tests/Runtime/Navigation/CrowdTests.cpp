/*
 * Steps a dtAgentCrowd over small generated meshes and checks what its members do: slots, move
 * requests, neighbours, links, slices and timers. The fixture tests share one crowd, which must be
 * bound to a mesh before members are added, and a member must exist before a move is requested for
 * it. Positions, velocities and states change as the tests call step with a fixed time. The later
 * tests instead build a fresh mesh and crowd per run and compare the final positions and
 * velocities bit by bit between runs with different worker counts.
 */
#include "Runtime/Navigation/PathFinding/Crowd.h"
#include "Runtime/Navigation/PathFinding/TileCarving.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace navtest;

namespace
{
// Sixty steps make one second, so a step limit reads as a time: 1200 steps are 20 seconds.
// Expectations about durations below depend on this value.
constexpr float kStep = 1.0f / 60.0f;

// The empty braces zero the fields that are not set here, so a member differs from the others only
// by the radius and speed a test passes in.
dtCrowdMemberParams Params(float radius = 0.5f, float speed = 3.5f)
{
    dtCrowdMemberParams params{};
    params.radius = radius;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = speed;
    params.priority = 49;
    params.updateFlags = kCrowdAvoidance | kCrowdTraverseLinks | kCrowdBraking;
    params.avoidanceType = 4;
    params.includeFlags = 0xFFFFFFFFu;
    return params;
}

class Crowd : public testing::Test
{
protected:
    // ASSERT_TRUE leaves only this function when it fails, so a test carries on after a failed
    // Bind. The setup call comes first, with room for four members, which the growth test relies
    // on.
    void Bind(MeshPtr loaded)
    {
        mesh = std::move(loaded);
        ASSERT_TRUE(crowd.setup(4, 100));
        ASSERT_TRUE(crowd.bindNavMesh(mesh.get(), 5.0f));
        crowd.setJobScheduler(nullptr);
    }
    // A 32 × 32 square of 4 × 4 tiles.
    void BindSquare() { Bind(LoadSet(GridTileSet(4, 4, 8.0f, 4))); }
    // A refused member is reported as a failure but does not stop the test; the caller then holds
    // whatever handle addMember wrote.
    int Add(float x, float z, const dtCrowdMemberParams& params = Params())
    {
        const float p[] = {x, 0, z};
        int handle = -1;
        EXPECT_TRUE(crowd.addMember(p, params, &handle));
        return handle;
    }
    // Snaps the point to the mesh with the member's own filter before asking for the move. A point
    // with no polygon within the query extents leaves ref at 0 and returns false without a
    // request.
    bool MoveTo(int handle, float x, float z)
    {
        const float p[] = {x, 0, z};
        dtPolyRef ref = 0;
        float nearest[3];
        crowd.getQuery()->findNearestPoly(p, crowd.getQueryExtents(), crowd.getMemberFilter(handle), &ref, nearest);
        return ref != 0 && crowd.requestMove(handle, ref, nearest);
    }
    // Points into the crowd's own member, so the values change with the next step; copy them to
    // compare before and after.
    const float* Position(int handle) const { return crowd.getMember(handle).position; }
    // Declared before the crowd, so it is destroyed after it: the crowd is bound to this mesh by
    // plain pointer.
    MeshPtr mesh;
    dtAgentCrowd crowd;
};

TEST_F(Crowd, GrowsPastItsCapacity_AndRefusesMembersOffTheMesh)
{
    BindSquare();
    int handles[5];
    for (int i = 0; i < 5; ++i)
        handles[i] = Add(1.0f + float(i), 1.0f);
    // Setup made room for 4, and the fifth member makes the capacity double to 8. The loop below
    // then checks that growing kept the handles, positions and corridors of the earlier members.
    EXPECT_EQ(crowd.getMemberCapacity(), 8);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(handles[i], i);
        EXPECT_FLOAT_EQ(Position(handles[i])[0], 1.0f + float(i));
        EXPECT_TRUE(crowd.getMember(handles[i]).corridor.isValid());
    }
    const float far[] = {100, 0, 100};
    // Starts at 7 so that the -1 expected below can only have been written by the refused call.
    int handle = 7;
    EXPECT_FALSE(crowd.addMember(far, Params(), &handle));
    EXPECT_EQ(handle, -1);
    // The refused add took no slot: the next member gets the next one.
    EXPECT_EQ(Add(2.0f, 2.0f), 5);
    // Takes the handle by address because it also resets the caller's copy to -1.
    crowd.removeMember(&handles[1]);
    EXPECT_EQ(handles[1], -1);
    EXPECT_EQ(Add(3.0f, 3.0f), 1) << "a freed slot is reused first";
}

TEST_F(Crowd, ALaterRequestReplacesTheEarlier_AndTheMemberArrives)
{
    BindSquare();
    const int a = Add(2.0f, 2.0f);
    ASSERT_TRUE(MoveTo(a, 10.0f, 2.0f));
    // No step runs between the two requests, so the first is still queued when the second comes;
    // one entry with x = 20 shows it was replaced, not added to.
    ASSERT_TRUE(MoveTo(a, 20.0f, 20.0f));
    ASSERT_EQ(crowd.getMoveRequestCount(), 1);
    EXPECT_FLOAT_EQ(crowd.getMoveRequest(0).targetPos[0], 20.0f);
    EXPECT_EQ(crowd.getMember(a).state, kMemberWalking);
    int steps = 0;
    do
    {
        crowd.step(kStep, nullptr);
        // Arrival needs three things at once: no pending move, no speed along x and almost no
        // distance left. The straight way is about 25.5 units, a little over 7 seconds at speed
        // 3.5, so 1200 steps leave ample room.
        ++steps;
    } while (steps < 1200 && !(crowd.getMember(a).movePending == 0 && crowd.getMember(a).velocity[0] == 0.0f &&
                               crowd.remainingDistance(a) < 0.01f));
    EXPECT_LT(steps, 1200);
    EXPECT_EQ(crowd.getMoveRequestCount(), 0);
    EXPECT_NEAR(Position(a)[0], 20.0f, 0.01f);
    EXPECT_NEAR(Position(a)[2], 20.0f, 0.01f);
    // A braking member snaps onto its target and stands still.
    EXPECT_EQ(crowd.getMember(a).velocity[2], 0.0f);
    EXPECT_FALSE(crowd.getMember(a).corridor.isPartial());
}

TEST_F(Crowd, ShiftingTheTargetDuringTheSearchExtendsTheResult)
{
    BindSquare();
    const int a = Add(1.0f, 1.0f);
    ASSERT_TRUE(MoveTo(a, 30.0f, 30.0f));
    crowd.step(kStep, nullptr);
    // Submitted and searching: now shift the target one polygon further on.
    ASSERT_EQ(crowd.getMoveRequestCount(), 1);
    const float shifted[] = {30.0f, 0, 25.5f};
    dtPolyRef ref = 0;
    float nearest[3];
    crowd.getQuery()->findNearestPoly(shifted, crowd.getQueryExtents(), crowd.getMemberFilter(a), &ref, nearest);
    // The shift is only of interest while the search is still running after one step. If the
    // search became faster, the else branch fails the test rather than letting it pass without
    // checking anything.
    if (crowd.getMoveRequest(0).state == kMoveSearching)
    {
        ASSERT_TRUE(crowd.shiftMoveTarget(a, ref, nearest));
        // Ends as soon as the request leaves the queue, at most ten steps later; the corridor must
        // then end in the shifted polygon, not the one first asked for.
        for (int i = 0; i < 10 && crowd.getMoveRequestCount() > 0; ++i)
            crowd.step(kStep, nullptr);
        EXPECT_EQ(crowd.getMember(a).corridor.lastPolygon(), ref);
        EXPECT_FLOAT_EQ(crowd.getMember(a).corridor.target()[2], 25.5f);
    }
    else
    {
        ADD_FAILURE() << "the search finished within one step; the fixture needs a longer path";
    }
}

TEST_F(Crowd, TheProfilerTimesRequestsThenTheGrid_OnlyWhenItsTimersAreOn)
{
    // Stores a begin as the label and an end as its negative, so a single list shows both order
    // and nesting: 6, -6, 4, -4 means the first timer closed before the second opened.
    struct Recording final : dtContext
    {
        void beginTimer(int label) override { events.push_back(label); }
        void endTimer(int label) override { events.push_back(-label); }
        std::vector<int> events;
    } profiler;
    BindSquare();
    crowd.step(kStep, &profiler);
    EXPECT_TRUE(profiler.events.empty()) << "no member, nothing to time";
    Add(2.0f, 2.0f);
    crowd.step(kStep, &profiler);
    EXPECT_EQ(profiler.events, (std::vector<int>{6, -6, 4, -4}));
    profiler.events.clear();
    profiler.m_TimersEnabled = false;
    crowd.step(kStep, &profiler);
    EXPECT_TRUE(profiler.events.empty());
}

TEST_F(Crowd, SlicesFollowTheWorkerCount)
{
    BindSquare();
    // Columns 4 apart and seven rows keep the 49 members inside the 32-unit square, one below the
    // count at which the work is split.
    for (int i = 0; i < 49; ++i)
        Add(0.5f + float(i % 8) * 4.0f, 0.5f + float(i / 8) * 4.0f);
    std::unique_ptr<JobScheduler> two(new JobScheduler(2, kJobGroupCount, -1));
    crowd.setJobScheduler(two.get());
    crowd.step(kStep, nullptr);
    EXPECT_EQ(crowd.lastSliceCount(), 1) << "fewer than 50 members";
    // Rows advance every 16 members but columns repeat every 8, so some members share a spot, such
    // as 49 and 57. Only the count matters here, and the crowd accepts them.
    for (int i = 49; i < 100; ++i)
        Add(1.5f + float(i % 8) * 3.9f, 1.5f + float(i / 16) * 4.0f);
    crowd.step(kStep, nullptr);
    EXPECT_EQ(crowd.lastSliceCount(), 2);
    // With 100 members still present, the single slice now comes from having no scheduler, not
    // from too few members.
    crowd.setJobScheduler(nullptr);
    crowd.step(kStep, nullptr);
    EXPECT_EQ(crowd.lastSliceCount(), 1);
}

// With equal positions there is no offset between the two to give a push direction, so it has to
// come from elsewhere; a negative product of the two x offsets shows they went opposite ways.
TEST_F(Crowd, MembersOnOneSpotArePushedApartSideways)
{
    BindSquare();
    dtCrowdMemberParams params = Params();
    const int a = Add(10.0f, 10.0f, params);
    const int b = Add(10.0f, 10.0f, params);
    ASSERT_TRUE(MoveTo(a, 10.0f, 30.0f));
    ASSERT_TRUE(MoveTo(b, 10.0f, 30.0f));
    for (int i = 0; i < 3; ++i)
        crowd.step(kStep, nullptr);
    // Both head along +z; the push is along x, opposite for the two.
    const float ax = Position(a)[0] - 10.0f, bx = Position(b)[0] - 10.0f;
    EXPECT_GT(std::fabs(ax), 0.001f);
    EXPECT_LT(ax * bx, 0.0f);
}

// The follower closes a gap of 5 at 3.5 against 1. With radii of 0.5 each, contact is (5 - 1) /
// (3.5 - 1) = 1.6 seconds away at full speed, inside the two seconds. The third member walks off
// to the side and must stay without neighbours.
TEST_F(Crowd, NeighboursAreThoseInContactWithinTwoSeconds)
{
    BindSquare();
    dtCrowdMemberParams slow = Params(0.5f, 1.0f);
    const int ahead = Add(10.0f, 10.0f, slow);
    const int behind = Add(10.0f, 5.0f);
    const int away = Add(20.0f, 10.0f, slow);
    ASSERT_TRUE(MoveTo(ahead, 10.0f, 30.0f));
    ASSERT_TRUE(MoveTo(behind, 10.0f, 30.0f));
    ASSERT_TRUE(MoveTo(away, 30.0f, 10.0f));
    bool seen = false;
    for (int i = 0; i < 90 && !seen; ++i)
    {
        crowd.step(kStep, nullptr);
        const dtCrowdMember& member = crowd.getMember(behind);
        for (int n = 0; n < member.neighbourCount; ++n)
            seen |= member.neighbours[n].index == 0; // the member ahead is first in the active list
        EXPECT_EQ(crowd.getMember(away).neighbourCount, 0);
    }
    EXPECT_TRUE(seen);
}

TEST_F(Crowd, LinksAreCrossedAtTwiceTheSpeed_OneMemberAtATime)
{
    // Two islands joined by a connector of length 10.
    TileDescription tile = TileOf({Quad(0, 0, 4, 4), Quad(13, 0, 17, 4)}, 32.0f);
    TileConnector bridge;
    bridge.start = {3.5f, 0, 2};
    bridge.end = {13.5f, 0, 2};
    bridge.radius = 1.0f;
    tile.connectors.push_back(bridge);
    Bind(LoadTiles({tile}, 32.0f));
    const int first = Add(1.0f, 2.0f, Params(0.5f, 2.0f));
    // Starts about 2.9 from the link's near end against 2.5 for the first member, so at equal
    // speed it gets there second and has to wait.
    const int second = Add(1.0f, 3.5f, Params(0.5f, 2.0f));
    ASSERT_TRUE(MoveTo(first, 16.0f, 2.0f));
    ASSERT_TRUE(MoveTo(second, 16.0f, 2.0f));
    int onLinkSteps = 0, waited = 0;
    bool bothOnLink = false;
    for (int i = 0; i < 1200; ++i)
    {
        crowd.step(kStep, nullptr);
        const bool a = crowd.getMember(first).state == kMemberOnLink;
        const bool b = crowd.getMember(second).state == kMemberOnLink;
        onLinkSteps += a ? 1 : 0;
        // Counts only steps in which the second waits while the first is on the link, which ties
        // the waiting to the link being taken.
        waited += crowd.getMember(second).state == kMemberWaitingAtLink && a ? 1 : 0;
        bothOnLink |= a && b;
        if (Position(first)[0] > 13.0f && Position(second)[0] > 13.0f && crowd.remainingDistance(first) < 0.01f &&
            crowd.remainingDistance(second) < 0.01f)
            break;
    }
    // Elapsed grows by 2 × 2 per second over a length of 10.
    EXPECT_NEAR(float(onLinkSteps) * kStep, 2.5f, 2.0f * kStep);
    EXPECT_FALSE(bothOnLink);
    EXPECT_GT(waited, 0);
    EXPECT_GT(Position(second)[0], 13.0f);
}

// Members in rows of ten cross the square from its west half to its east
// half; runs with other worker counts must agree to the bit.
struct CrossingRun
{
    // Index of the step at which the last member arrived; it equals the limit when the run never
    // got there.
    int steps = 0;
    // Six floats per member in handle order: position, then velocity.
    std::vector<float> state;
};

// A box cut out of the tiles it straddles before the members start.
struct Carving
{
    dtCarveShape shape;
    std::vector<int> slots;
};

// Carving happens before the crowd is bound and any path is requested, so the members plan on the
// cut mesh from the start. Zero workers means no scheduler at all.
CrossingRun Cross(const std::vector<unsigned char>& set, int members, int maxSteps, int workers, bool untilArrived,
                  const Carving* carving = nullptr)
{
    MeshPtr mesh = LoadSet(set);
    for (size_t i = 0; carving != nullptr && i < carving->slots.size(); ++i)
        EXPECT_TRUE(dtCarveTile(*mesh, carving->slots[i], &carving->shape, 1));
    dtAgentCrowd crowd;
    crowd.setup(4, 100);
    crowd.bindNavMesh(mesh.get(), 5.0f);
    std::unique_ptr<JobScheduler> scheduler;
    if (workers > 0)
        scheduler.reset(new JobScheduler(workers, kJobGroupCount, -1));
    crowd.setJobScheduler(scheduler.get());
    std::vector<int> handles;
    std::vector<float> targets;
    for (int i = 0; i < members; ++i)
    {
        const float column = float(i % 10), row = float(i / 10);
        // Ten columns 1.5 apart and ten rows 3 apart; from member 100 on, rows are shifted by 1.5
        // to fall between the first ones. Member 123 has column 3 and row 12, giving x = 5.5 and z
        // = 1 + 6 + 1.5 = 8.5.
        const float p[] = {1.0f + column * 1.5f, 0, 1.0f + float(int(row) % 10) * 3.0f + (row >= 10 ? 1.5f : 0.0f)};
        int handle = -1;
        crowd.addMember(p, Params(0.4f, 3.0f), &handle);
        handles.push_back(handle);
        const float target[] = {p[0] + 16.0f, 0, p[2]};
        targets.insert(targets.end(), target, target + 3);
        dtPolyRef ref = 0;
        float nearest[3];
        crowd.getQuery()->findNearestPoly(target, crowd.getQueryExtents(), crowd.getMemberFilter(handle), &ref,
                                          nearest);
        crowd.requestMove(handle, ref, nearest);
    }
    CrossingRun run;
    for (; run.steps < maxSteps; ++run.steps)
    {
        crowd.step(kStep, nullptr);
        if (!untilArrived)
            continue;
        bool arrived = true;
        for (size_t i = 0; i < handles.size() && arrived; ++i)
        {
            const float* p = crowd.getMember(handles[i]).position;
            // Measured on the ground plane only, against the wanted point rather than the snapped
            // one.
            arrived = std::hypot(p[0] - targets[i * 3], p[2] - targets[i * 3 + 2]) < 0.5f;
        }
        if (arrived)
            break;
    }
    for (int handle : handles)
    {
        const dtCrowdMember& member = crowd.getMember(handle);
        run.state.insert(run.state.end(), member.position, member.position + 3);
        run.state.insert(run.state.end(), member.velocity, member.velocity + 3);
    }
    return run;
}

TEST(CrowdCrossing, AHundredMembersArriveInBoundedSteps_TheSameWithAnyWorkerCount)
{
    const std::vector<unsigned char> set = GridTileSet(4, 4, 8.0f, 4);
    const CrossingRun single = Cross(set, 100, 600, 0, true);
    EXPECT_LT(single.steps, 600) << "every member within 0.5 of its destination";
    for (int workers : {1, 3, 7})
    {
        // One step more than the single-threaded run lets this one break at the same index; a
        // slower run ends at single.steps + 1 and fails the comparison.
        const CrossingRun threaded = Cross(set, 100, single.steps + 1, workers, true);
        EXPECT_EQ(threaded.steps, single.steps) << workers << " workers";
        EXPECT_EQ(std::memcmp(threaded.state.data(), single.state.data(), single.state.size() * sizeof(float)), 0)
            << workers << " workers";
    }
}

TEST(CrowdCrossing, AHundredMembersGoRoundACarvedBoxInBoundedSteps_TheSameEveryRun)
{
    // Room in the references for the pieces the cut makes.
    TileSetDescription description;
    description.tileSizeX = description.tileSizeZ = 8.0f;
    description.maxTiles = 16;
    description.maxPolygons = 64;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x)
            description.tiles.push_back({0, WriteTile(GridTile(x, z, 8.0f, 4))});
    const std::vector<unsigned char> set = WriteTileSet(description);
    // A thin wall across the border of the second and third columns of tiles, between starts and targets.
    Carving carving;
    carving.shape.transform.SetTRS(Vector3f(15.75f, 0.0f, 12.0f), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    carving.shape.extents = Vector3f(0.1f, 1.0f, 2.0f);
    // Written out by hand as centre plus and minus extents: 15.75 ± 0.1 along x and 12 ± 2 along
    // z. They must be changed together with the transform and extents.
    carving.shape.boundsMin = Vector3f(15.65f, -1.0f, 10.0f);
    carving.shape.boundsMax = Vector3f(15.85f, 1.0f, 14.0f);
    // Counted as z * 4 + x, as the loops above add the tiles: 5 and 6 are columns 1 and 2 of the
    // row covering z from 8 to 16. Members starting at z = 10 and 13 have the wall in their
    // straight way.
    carving.slots = {1 * 4 + 1, 1 * 4 + 2};
    const CrossingRun first = Cross(set, 100, 900, 0, true, &carving);
    EXPECT_LT(first.steps, 900) << "every member within 0.5 of its destination";
    // A repeat without workers tells plain repeatability apart from effects of threading, which
    // the next run checks.
    const CrossingRun again = Cross(set, 100, first.steps + 1, 0, true, &carving);
    const CrossingRun threaded = Cross(set, 100, first.steps + 1, 3, true, &carving);
    for (const CrossingRun* run : {&again, &threaded})
    {
        EXPECT_EQ(run->steps, first.steps);
        ASSERT_EQ(run->state.size(), first.state.size());
        EXPECT_EQ(std::memcmp(run->state.data(), first.state.data(), first.state.size() * sizeof(float)), 0);
    }
}

TEST(CrowdCrossing, TwoHundredMembersStepTheSameWithAnyWorkerCount)
{
    const std::vector<unsigned char> set = GridTileSet(4, 4, 8.0f, 4);
    // Runs a fixed 300 steps, 5 seconds, which is less than the 16 units take at speed 3, so the
    // states are compared while the crowd is still on its way.
    const CrossingRun single = Cross(set, 200, 300, 0, false);
    for (int workers : {1, 3, 7})
    {
        const CrossingRun threaded = Cross(set, 200, 300, workers, false);
        ASSERT_EQ(threaded.state.size(), single.state.size());
        EXPECT_EQ(std::memcmp(threaded.state.data(), single.state.data(), single.state.size() * sizeof(float)), 0)
            << workers << " workers";
    }
}
} // namespace
