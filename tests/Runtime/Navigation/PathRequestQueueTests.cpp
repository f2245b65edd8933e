#include "Runtime/Navigation/PathFinding/PathRequestQueue.h"
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

using namespace navtest;

namespace
{
class PathRequests : public testing::Test
{
protected:
    void SetUp() override
    {
        mesh = LoadTiles({TileOf(Corridor(30))}, 32.0f);
        ASSERT_TRUE(queue.prepare(256, 4096, mesh.get()));
    }
    uint32_t Submit(int from, int to, bool trace = false)
    {
        const float a[] = {float(from) + 0.5f, 0, 0.5f}, b[] = {float(to) + 0.5f, 0, 0.5f};
        return queue.submit(Ref(*mesh, from), Ref(*mesh, to), a, b, filter, trace);
    }
    std::vector<dtPolyRef> Take(uint32_t id, uint32_t* stamp = nullptr, dtPathSearchTrace* trace = nullptr)
    {
        std::vector<dtPolyRef> path(256);
        int count = 0;
        uint32_t ignored = 0;
        EXPECT_EQ(queue.takeResult(id, path.data(), &count, stamp != nullptr ? stamp : &ignored, trace, 256),
                  dtResultDone);
        path.resize(size_t(count));
        return path;
    }
    MeshPtr mesh;
    dtPathRequestQueue queue;
    dtQueryFilter filter = AllAreas();
};

TEST_F(PathRequests, EightSlotsAtMost_AndIdsSkipZero)
{
    for (int i = 0; i < kPathRequestSlots; ++i)
        EXPECT_EQ(Submit(0, i), uint32_t(i + 1));
    EXPECT_EQ(Submit(0, 9), 0u);
    EXPECT_EQ(queue.statusOf(0), dtResultFailed);
    EXPECT_EQ(queue.statusOf(99), dtResultFailed);
    Take(3);
    queue.setNextId(0xFFFFFFFFu);
    EXPECT_EQ(Submit(0, 9), 0xFFFFFFFFu);
    Take(0xFFFFFFFFu);
    EXPECT_EQ(Submit(0, 9), 1u);
    dtPolyRef path[4];
    int count = 0;
    uint32_t stamp = 0;
    EXPECT_EQ(queue.takeResult(12345, path, &count, &stamp, nullptr, 4), dtResultFailed);
}

TEST_F(PathRequests, TheBudgetCutsASearch_WhichIsServedFirstNextTime)
{
    const uint32_t first = Submit(0, 29);
    const uint32_t second = Submit(0, 3);
    queue.advance(10);
    EXPECT_EQ(queue.statusOf(first), dtResultRunning);
    EXPECT_EQ(queue.statusOf(second), 0u) << "the budget ran out before the second slot";
    // While the first is cut by the budget it keeps the head: the second never starts.
    int advances = 1;
    while (queue.statusOf(first) == dtResultRunning && advances < 10)
    {
        EXPECT_EQ(queue.statusOf(second), 0u);
        queue.advance(10);
        ++advances;
    }
    EXPECT_EQ(advances, 3) << "30 polygons at 10 iterations an advance";
    queue.advance(10);
    EXPECT_EQ(queue.statusOf(first), dtResultDone);
    EXPECT_EQ(queue.statusOf(second), dtResultDone);
    const std::vector<dtPolyRef> path = Take(first);
    ASSERT_EQ(path.size(), 30u);
    EXPECT_EQ(path.front(), Ref(*mesh, 0));
    EXPECT_EQ(path.back(), Ref(*mesh, 29));
    EXPECT_EQ(Take(second).size(), 4u);
}

TEST_F(PathRequests, UntakenResultsAreDroppedOnTheThirdAdvance)
{
    const uint32_t id = Submit(0, 2);
    queue.advance(100);
    ASSERT_EQ(queue.statusOf(id), dtResultDone);
    queue.advance(100);
    queue.advance(100);
    EXPECT_EQ(queue.statusOf(id), dtResultDone);
    queue.advance(100);
    EXPECT_EQ(queue.statusOf(id), dtResultFailed);
}

TEST_F(PathRequests, InvalidatedRunningRequestsComeBackStale)
{
    const uint32_t running = Submit(0, 29);
    queue.advance(5);
    queue.invalidate(running);
    const uint32_t fresh = Submit(0, 4);
    // Invalidating a request that has not started changes nothing.
    queue.invalidate(fresh);
    while (queue.statusOf(running) != dtResultDone || queue.statusOf(fresh) != dtResultDone)
        queue.advance(100);
    uint32_t stamp = 99;
    EXPECT_EQ(Take(running, &stamp).size(), 30u);
    EXPECT_EQ(stamp, 0u);
    Take(fresh, &stamp);
    EXPECT_EQ(stamp, uint32_t(mesh->connectorRevision()));
}

TEST_F(PathRequests, TracesAreKeptOnlyWhenAsked)
{
    dtPathSearchTrace trace;
    trace.setMemberIndex(5);
    const uint32_t plain = Submit(0, 6);
    queue.advance(100);
    Take(plain, nullptr, &trace);
    EXPECT_EQ(trace.record(), nullptr);

    const uint32_t traced = Submit(0, 6, true);
    queue.advance(100);
    Take(traced, nullptr, &trace);
    const dtPathSearchRecord* record = trace.record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(trace.memberIndex(), 5);
    EXPECT_EQ(record->startRef, Ref(*mesh, 0));
    EXPECT_EQ(record->endRef, Ref(*mesh, 6));
    ASSERT_GE(record->nodeCount, 7);
    // One root; every other node's parent chain reaches it.
    int roots = 0;
    for (int i = 0; i < record->nodeCount; ++i)
    {
        ASSERT_LT(record->parents[i], record->nodeCount);
        int steps = 0;
        int node = i;
        while (record->parents[node] >= 0 && steps <= record->nodeCount)
            node = record->parents[node], ++steps;
        EXPECT_LE(steps, record->nodeCount);
        roots += record->parents[i] < 0 ? 1 : 0;
    }
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(queue.slot(0).trace.record(), nullptr) << "taking the result moves the trace";

    dtPathSearchTrace copy;
    copy.copyFrom(trace);
    ASSERT_NE(copy.record(), nullptr);
    EXPECT_NE(copy.record()->parents, record->parents);
    EXPECT_EQ(copy.record()->nodeCount, record->nodeCount);
    EXPECT_EQ(copy.record()->positions[3], record->positions[3]);
}
} // namespace
