#pragma once

#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/Math.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/OffsetPtr.h"

#include <cstdint>

// A transform hierarchy as the runtime animates it: nodes with their parents,
// one identifier per node (its path hash, how nodes of two skeletons are
// matched) and, for humanoid joints, their axes. Node 0 is the root, the only
// node without a parent, and every parent comes before its children, so one
// pass in node order meets parents first. A pose is one xform per node,
// local (to the parent) or global (to the root) as it is used.
namespace motive
{
struct Node
{
    int32_t m_ParentId = -1;
    // Into the skeleton's axes; -1 for a node without axes.
    int32_t m_AxesId = -1;

    static const char* GetTypeString() { return "Node"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

// Per joint angle (x, y, z), the limit in radians on the negative and the positive side.
struct alignas(16) Limit
{
    float4 m_Min;
    float4 m_Max;

    static const char* GetTypeString() { return "Limit"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
};

// How a joint's local rotation maps to its three normalised joint angles:
// pre-rotation from the parent's frame to the joint's rest frame, post-rotation
// from the node's frame to the joint's (its x axis the bone), the sign of each
// angle (the sign bit only), the limits, and how the rotation splits (type 1
// twist then swing, 2 swing then twist, 3 Euler angles).
struct alignas(16) Axes
{
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    Limit m_Limit;
    float m_Length = 1.0f;
    uint32_t m_Type = 3;

    static const char* GetTypeString() { return "Axes"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

struct Skeleton
{
    // The count of both m_Node and m_ID.
    uint32_t m_NodeCount = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    OffsetArray<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        const uint32_t nodes = TransferBlobElements(m_NodeCount, m_Node, "m_Node", transfer);
        const uint32_t ids = TransferBlobElements(m_NodeCount, m_ID, "m_ID", transfer);
        if constexpr (TransferFunction::IsReading())
            m_NodeCount = ReconcileSharedCount(nodes, ids, "Skeleton", "m_Node", "m_ID");
        TransferBlobArray(m_AxesArray, "m_AxesArray", transfer);
    }
};

struct alignas(16) SkeletonPose
{
    OffsetArray<xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_X, "m_X", transfer);
    }
};
static_assert(sizeof(SkeletonPose) == 16, "a pose record is a count and a pointer in one 16-byte block");

// A pose of one identity xform per node of the skeleton (a null array for none).
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
// The first min(source, destination) xforms.
void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination);
// destination[index[i]] = source[i] for i below count; -1 entries are skipped.
void CopySkeletonPoseByIndex(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index);

// The first node with the identifier, or -1.
int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id);
// out[i] = the destination node of source node i's identifier, or -1 (source node count entries).
void BuildSkeletonIndexArray(int32_t* out, const Skeleton& source, const Skeleton& destination);
// out (destination node count entries) = -1, then out[index[i]] = i for every mapped source node.
void BuildSkeletonReverseIndexArray(int32_t* out, const int32_t* index, const Skeleton& source,
                                    const Skeleton& destination);

// The global pose of every node.
void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// The global xform of the node and of its ancestors up to and including the
// stop node (parents first; the stop node's parent must be valid already). A
// stop that is no ancestor (-1, say) goes up to the root.
void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                        int32_t stop);
// As LocalToGlobalChain, for the rotations alone.
void LocalToGlobalChainRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t stop);
// The local xform of the node and of its ancestors up to the stop node (children first).
void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                        int32_t stop);
void GlobalToLocalChainRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                int32_t node, int32_t stop);
} // namespace motive
