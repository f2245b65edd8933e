/*
 * Converts poses between local and global space over small hand-made skeletons and checks pose
 * allocation, copying and node matching. A pose holds one transform per node, and a skeleton lists
 * the parent index of each node, with -1 for the root. Most conversions are compared with a
 * reference made by LocalToGlobalPose, which is itself checked against a composition by hand.
 * Output poses are often filled with a marker first, so that nodes a call must not touch can be
 * recognised afterwards.
 */
#include "Runtime/Animation/motive/Skeleton.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace skeleton_tests
{
// Normalizes q, so callers can write rotations as plain unscaled numbers. A test that needs a
// rotation of another length must set q itself.
xform Xform(float4 t, float4 q, float4 s)
{
    xform x;
    x.t = t;
    x.q = QuatNormalize(q);
    x.s = s;
    return x;
}

// Reads each transform as twelve floats in a row from t.x, so t must come first and no gaps may
// lie between the members. Rotations are compared lane by lane: q and -q count as different
// although they turn alike.
void ExpectNearXform(const xform& actual, const xform& expected, float tolerance = 1e-5f)
{
    const float* a = &actual.t.x;
    const float* e = &expected.t.x;
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(a[i], e[i], tolerance) << "lane " << i;
}

// A chain root -> 1 -> 2 -> 3 and a branch 4 under 1, with rotations,
// translations and scales everywhere.
std::vector<xform> ChainLocals()
{
    // Entry i belongs to node i of the parent list {-1, 0, 1, 2, 1}. Nodes 2 and 3 scale their
    // axes unequally, so a wrong order of composition shows in the result.
    return {Xform({1, 2, 3, 0}, {0.1f, 0.2f, 0.0f, 1.0f}, {1, 1, 1, 1}),
            Xform({0, 1, 0, 0}, {0.0f, 0.3f, 0.1f, 1.0f}, {2, 2, 2, 1}),
            Xform({0.5f, 0, 0, 0}, {0.4f, 0.0f, 0.0f, 1.0f}, {1, 0.5f, 1, 1}),
            Xform({0, 0, 1, 0}, {0.0f, 0.0f, 0.2f, 1.0f}, {1, 1, 3, 1}),
            Xform({0, -1, 0, 0}, {0.2f, 0.2f, 0.2f, 1.0f}, {1, 1, 1, 1})};
}

TEST(SkeletonTests, LocalToGlobalAndBack_ReturnsTheLocalPose)
{
    BlobArena arena;
    const Skeleton* skeleton = arena.MakeSkeleton({-1, 0, 1, 2, 1});
    SkeletonPose* local = arena.MakePose(ChainLocals());
    SkeletonPose* global = arena.MakePose(std::vector<xform>(5));
    SkeletonPose* back = arena.MakePose(std::vector<xform>(5));
    LocalToGlobalPose(*skeleton, *local, *global);
    // Node 2 by hand: its parents composed in order.
    const xform expected = ComposeXform(ComposeXform(local->m_X[0], local->m_X[1]), local->m_X[2]);
    ExpectNearXform(global->m_X[2], expected);

    // Stop -1 matches no node, so this covers 3, 2, 1 and 0. The second call adds node 4 alone,
    // and together they fill the pose.
    GlobalToLocalChain(*skeleton, *global, *back, 3, -1);
    GlobalToLocalChain(*skeleton, *global, *back, 4, 4);
    for (uint32_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        ExpectNearXform(back->m_X[i], local->m_X[i]);
    }
}

TEST(SkeletonTests, Chains_RecomputeFromTheNodeUpToTheStop_AndCopyTheRoot)
{
    BlobArena arena;
    const Skeleton* skeleton = arena.MakeSkeleton({-1, 0, 1, 2, 1});
    SkeletonPose* local = arena.MakePose(ChainLocals());
    SkeletonPose* reference = arena.MakePose(std::vector<xform>(5));
    LocalToGlobalPose(*skeleton, *local, *reference);
    // No composition in this test produces these values, so exact equality with the marker means
    // that a node was not written.
    const xform marker = Xform({9, 9, 9, 9}, {0, 0, 0, 1}, {9, 9, 9, 9});

    // Node equal to the stop: only that node, from its parent's present global value.
    SkeletonPose* global = arena.MakePose(std::vector<xform>(5, marker));
    // Node 2 is computed from what the global pose holds for its parent, so node 1 has to be right
    // beforehand.
    global->m_X[1] = reference->m_X[1];
    LocalToGlobalChain(*skeleton, *local, *global, 2, 2);
    ExpectNearXform(global->m_X[2], reference->m_X[2]);
    // Climbing past the stop would have replaced the marker at the root.
    EXPECT_EQ(global->m_X[0], marker);
    EXPECT_EQ(global->m_X[3], marker);

    // A stop that is no ancestor: the whole way up, the root copied.
    SkeletonPose* whole = arena.MakePose(std::vector<xform>(5, marker));
    LocalToGlobalChain(*skeleton, *local, *whole, 3, -1);
    for (uint32_t i = 0; i < 4; ++i)
        ExpectNearXform(whole->m_X[i], reference->m_X[i]);
    // Node 4 is not on the way from node 3 to the root, so it stays as it was.
    EXPECT_EQ(whole->m_X[4], marker);

    // The rotation-only chains leave translation and scale alone.
    SkeletonPose* rotations = arena.MakePose(std::vector<xform>(5, marker));
    LocalToGlobalChainRotation(*skeleton, *local, *rotations, 2, -1);
    for (uint32_t i = 0; i < 3; ++i)
    {
        // For unit quaternions a dot product of 1 means the same rotation with the same sign; the
        // opposite sign would give -1.
        EXPECT_NEAR(Dot(rotations->m_X[i].q, reference->m_X[i].q), 1.0f, 1e-5f);
        EXPECT_EQ(rotations->m_X[i].t, marker.t);
    }
    SkeletonPose* localRotations = arena.MakePose(std::vector<xform>(5, marker));
    GlobalToLocalChainRotation(*skeleton, *reference, *localRotations, 0, -1);
    // The root has no parent to take out, so its rotation is copied and can be compared exactly.
    EXPECT_EQ(localRotations->m_X[0].q, reference->m_X[0].q);
    EXPECT_EQ(localRotations->m_X[0].t, marker.t);

    // One node: only node 0, copied whole.
    const Skeleton* single = arena.MakeSkeleton({-1});
    // Node 1's transform has a translation, a rotation and a scale of 2, so a partial copy would
    // be noticed.
    SkeletonPose* one = arena.MakePose({local->m_X[1]});
    SkeletonPose* oneGlobal = arena.MakePose({marker});
    LocalToGlobalPose(*single, *one, *oneGlobal);
    EXPECT_EQ(oneGlobal->m_X[0], local->m_X[1]);
}

TEST(SkeletonTests, AParentRotationOfLengthTwo_ScalesTheChildOffset_AndTheChildRotationStaysUnit)
{
    BlobArena arena;
    const Skeleton* skeleton = arena.MakeSkeleton({-1, 0});
    xform parent;
    // Written directly because Xform would bring the length back to 1.
    parent.q = {0.0f, 0.0f, 0.0f, 2.0f};
    xform child;
    child.t = {1, 0, 0, 0};
    child.q = QuatNormalize({0.0f, 0.1f, 0.0f, 1.0f});
    SkeletonPose* local = arena.MakePose({parent, child});
    SkeletonPose* global = arena.MakePose(std::vector<xform>(2));
    LocalToGlobalPose(*skeleton, *local, *global);
    // (2 w^2 - 1) v with w = 2, the vector part 0.
    EXPECT_FLOAT_EQ(global->m_X[1].t.x, 7.0f);
    // The plain product of lengths 2 and 1 has length 2 and a dot product of 4, so the child
    // rotation must have been normalized.
    EXPECT_NEAR(Dot(global->m_X[1].q, global->m_X[1].q), 1.0f, 1e-6f);
}

TEST(SkeletonTests, Poses_AreMadeCopiedAndFreedThroughTheirAllocator)
{
    BlobArena arena;
    CountingAllocator allocator;
    const Skeleton* three = arena.MakeSkeleton({-1, 0, 0});
    SkeletonPose* pose = CreateSkeletonPose(*three, allocator);
    // One allocation for the pose and one for its node array.
    EXPECT_EQ(allocator.allocations, 2);
    ASSERT_EQ(pose->m_X.count, 3u);
    EXPECT_EQ(pose->m_X[2], xform{});
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pose) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pose->m_X.begin()) % 16, 0u);
    DestroySkeletonPose(pose, allocator);
    EXPECT_EQ(allocator.live, 0);

    const Skeleton* none = arena.MakeSkeleton({});
    SkeletonPose* empty = CreateSkeletonPose(*none, allocator);
    EXPECT_EQ(empty->m_X.count, 0u);
    EXPECT_TRUE(empty->m_X.data.IsNull());
    DestroySkeletonPose(empty, allocator);
    // The empty pose added a single allocation, since it has no node array: 2 + 1 = 3.
    EXPECT_EQ(allocator.allocations, 3);
    EXPECT_EQ(allocator.deallocations, 3);
    DestroySkeletonPose(nullptr, allocator);

    const std::vector<xform> locals = ChainLocals();
    SkeletonPose* five = arena.MakePose(locals);
    SkeletonPose* small = arena.MakePose(std::vector<xform>(3));
    // The counts differ, 5 against 3, and the smaller one limits the copy.
    CopySkeletonPose(*five, *small);
    EXPECT_EQ(small->m_X[2], locals[2]);
    SkeletonPose* large = arena.MakePose(std::vector<xform>(5));
    CopySkeletonPose(*small, *large);
    EXPECT_EQ(large->m_X[2], locals[2]);
    // The source had only three nodes, so the rest of the larger pose keeps its earlier value.
    EXPECT_EQ(large->m_X[3], xform{});

    SkeletonPose* scattered = arena.MakePose(std::vector<xform>(5));
    // Entry i names the destination of source node i: 0 goes to 4, 2 goes to 0, and -1 drops node
    // 1.
    const int32_t index[] = {4, -1, 0};
    CopySkeletonPoseByIndex(*small, *scattered, 3, index);
    EXPECT_EQ(scattered->m_X[4], locals[0]);
    EXPECT_EQ(scattered->m_X[0], locals[2]);
    EXPECT_EQ(scattered->m_X[1], xform{});
}

TEST(SkeletonTests, NodesAreMatchedByIdentifier_TheFirstOfEqualOnesWinning)
{
    BlobArena arena;
    const Skeleton* source = arena.MakeSkeleton({-1, 0, 0, 1}, {}, {7, 8, 9, 10});
    // Identifier 7 stands at nodes 1 and 3. Lookups give node 1.
    const Skeleton* destination = arena.MakeSkeleton({-1, 0, 1, 1, 0}, {}, {10, 7, 9, 7, 55});
    EXPECT_EQ(FindSkeletonNode(*destination, 7), 1);
    EXPECT_EQ(FindSkeletonNode(*destination, 8), -1);
    int32_t index[4];
    BuildSkeletonIndexArray(index, *source, *destination);
    // One entry per source node, holding its destination: 7 is at 1, 8 is absent, 9 is at 2 and 10
    // is at 0.
    EXPECT_EQ(std::vector<int32_t>(index, index + 4), (std::vector<int32_t>{1, -1, 2, 0}));
    int32_t reverse[5];
    BuildSkeletonReverseIndexArray(reverse, index, *source, *destination);
    // One entry per destination node, turned round from the first array. Node 3 gets -1 although
    // its identifier 7 occurs in the source, because source node 0 was matched to node 1.
    EXPECT_EQ(std::vector<int32_t>(reverse, reverse + 5), (std::vector<int32_t>{3, 0, 2, -1, -1}));
}
} // namespace skeleton_tests
