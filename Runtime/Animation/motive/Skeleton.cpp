/*
 * Creates and copies poses, matches the nodes of two skeletons by identifier, and converts poses
 * between local and global space. The index arrays built here fit CopySkeletonPoseByIndex, which
 * moves a pose from one skeleton's node order to the other's. The whole-pose conversion is a
 * single forward pass that depends on parents coming before children, while the chain versions
 * follow parent links from one node up to a stop node or the root. The functions keep no state, so
 * the caller must size the arrays and poses to their skeletons.
 */
#include "Runtime/Animation/motive/Skeleton.h"

#include "Runtime/Animation/motive/RecordAllocation.h"

#include <algorithm>

namespace motive
{
namespace
{
constexpr size_t kPoseAlignment = 16;

// The node must be a valid index, since the cast would turn -1 into a huge one. A result of -1
// marks the root.
int32_t ParentOf(const Skeleton& skeleton, int32_t node)
{
    return skeleton.m_Node[uint32_t(node)].m_ParentId;
}
} // namespace

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = NewRecord<SkeletonPose>(allocator, kPoseAlignment);
    if (pose == nullptr)
        return nullptr;
    // A skeleton without nodes succeeds here with a null array, so a failure means that memory ran
    // out.
    if (!AllocateArray(pose->m_X, skeleton.m_NodeCount, allocator, xform{}, kPoseAlignment))
    {
        allocator.Deallocate(pose);
        return nullptr;
    }
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    // The array goes first because its pointer is stored in the record. The allocator must be the
    // one that created the pose.
    FreeArray(pose->m_X, allocator);
    allocator.Deallocate(pose);
}

void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination)
{
    std::copy_n(source.m_X.begin(), std::min(source.m_X.count, destination.m_X.count), destination.m_X.begin());
}

void CopySkeletonPoseByIndex(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index)
{
    // With index {2, -1, 0}, source 0 goes to node 2, source 1 is dropped and source 2 goes to
    // node 0.
    for (uint32_t i = 0; i < count; ++i)
        if (index[i] != -1)
            destination.m_X[uint32_t(index[i])] = source.m_X[i];
}

int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id)
{
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
        if (ids[i] == id)
            return int32_t(i);
    return -1;
}

void BuildSkeletonIndexArray(int32_t* out, const Skeleton& source, const Skeleton& destination)
{
    // Each source node costs a linear search of the destination, so the work grows with the
    // product of the two node counts.
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
        out[i] = FindSkeletonNode(destination, source.m_ID[i]);
}

void BuildSkeletonReverseIndexArray(int32_t* out, const int32_t* index, const Skeleton& source,
                                    const Skeleton& destination)
{
    std::fill(out, out + destination.m_NodeCount, -1);
    // With index {1, -1, 0} and three destination nodes, out becomes {2, 0, -1}. If two source
    // nodes map to one destination, the later one wins.
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
        if (index[i] != -1)
            out[index[i]] = int32_t(i);
}

void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    if (skeleton.m_NodeCount == 0)
        return;
    global.m_X[0] = local.m_X[0];
    // Starts at 1 because the root's parent is -1 and cannot be used as an index.
    for (uint32_t i = 1; i < skeleton.m_NodeCount; ++i)
        global.m_X[i] = ComposeXform(global.m_X[uint32_t(skeleton.m_Node[i].m_ParentId)], local.m_X[i]);
}

void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                        int32_t stop)
{
    const int32_t parent = ParentOf(skeleton, node);
    if (parent == -1)
    {
        global.m_X[uint32_t(node)] = local.m_X[uint32_t(node)];
        return;
    }
    // The recursion runs before this node is written, so ancestors are finished on the way back.
    // In a chain 0, 1, 2, 3 with node 3 and stop 2, node 2 is composed from the existing global of
    // node 1, then node 3 from node 2.
    if (node != stop)
        LocalToGlobalChain(skeleton, local, global, parent, stop);
    global.m_X[uint32_t(node)] = ComposeXform(global.m_X[uint32_t(parent)], local.m_X[uint32_t(node)]);
}

void LocalToGlobalChainRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t stop)
{
    const int32_t parent = ParentOf(skeleton, node);
    if (parent == -1)
    {
        global.m_X[uint32_t(node)].q = local.m_X[uint32_t(node)].q;
        return;
    }
    if (node != stop)
        LocalToGlobalChainRotation(skeleton, local, global, parent, stop);
    // Normalising at each joint keeps rounding errors from building up along the chain.
    // Translation and scale in the global pose stay untouched.
    global.m_X[uint32_t(node)].q =
        QuatNormalize(QuatMul(global.m_X[uint32_t(parent)].q, local.m_X[uint32_t(node)].q));
}

void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                        int32_t stop)
{
    for (;;)
    {
        const int32_t parent = ParentOf(skeleton, node);
        if (parent == -1)
        {
            local.m_X[uint32_t(node)] = global.m_X[uint32_t(node)];
            return;
        }
        // Each parent's global is read before the loop writes that parent's local, so the upward
        // order also works when both arguments are the same pose.
        local.m_X[uint32_t(node)] = RelativeXform(global.m_X[uint32_t(parent)], global.m_X[uint32_t(node)]);
        // Tested after the write, so the stop node itself is converted too.
        if (node == stop)
            return;
        node = parent;
    }
}

void GlobalToLocalChainRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                int32_t node, int32_t stop)
{
    for (;;)
    {
        const int32_t parent = ParentOf(skeleton, node);
        if (parent == -1)
        {
            local.m_X[uint32_t(node)].q = global.m_X[uint32_t(node)].q;
            return;
        }
        // The conjugate stands in for the inverse, which holds for unit quaternions, so the global
        // rotations must be normalised.
        local.m_X[uint32_t(node)].q =
            QuatNormalize(QuatMul(QuatConj(global.m_X[uint32_t(parent)].q), global.m_X[uint32_t(node)].q));
        if (node == stop)
            return;
        node = parent;
    }
}
} // namespace motive
