#pragma once

#include "Runtime/Animation/motive/AnimationSet.h"
#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/ValueArray.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/serialize/MathTransfers.h"

#include <algorithm>
#include <cstdint>

// Blend trees: what a state plays per motion set. A tree is a flat list of
// nodes, node 0 the root, every node's children after it; a blend node turns
// one or two float parameters into weights for its children, a leaf names a
// clip. Evaluating a tree gives the leaves of positive weight with their
// direction, mirroring and cycle offset, and the weighted duration of the mix.
namespace motive
{
constexpr uint32_t kNoClipID = 0xFFFFFFFFu;
constexpr uint32_t kNoBlendEventID = 0xFFFFFFFFu;

enum BlendType : uint32_t
{
    kBlend1d = 0,
    kBlend2dDirectional = 1,
    kBlend2dPolarBands = 2,
    kBlend2dCartesianBands = 3,
};

// The thresholds of a one-dimensional blend, one per child, ascending. Its
// stored type name is the two-dimensional record's, as stored type trees have it.
struct Blend1dDataConstant
{
    OffsetArray<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_ChildThresholdArray, "m_ChildThresholdArray", transfer);
    }
};

struct MotionNeighborList
{
    OffsetArray<uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_NeighborArray, "m_NeighborArray", transfer);
    }
};

// The children of a two-dimensional blend in the parameter plane; the pair
// arrays (n x n, the pair (i, j) at i + j n) and the neighbour lists come
// precomputed with the controller.
struct Blend2dDataConstant
{
    OffsetArray<Vector2f> m_ChildPositionArray;
    OffsetArray<float> m_ChildMagnitudeArray;
    OffsetArray<Vector2f> m_ChildPairVectorArray;
    OffsetArray<float> m_ChildPairAvgMagInvArray;
    OffsetArray<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_ChildPositionArray, "m_ChildPositionArray", transfer);
        TransferBlobArray(m_ChildMagnitudeArray, "m_ChildMagnitudeArray", transfer);
        TransferBlobArray(m_ChildPairVectorArray, "m_ChildPairVectorArray", transfer);
        TransferBlobArray(m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray", transfer);
        TransferBlobArray(m_ChildNeighborListArray, "m_ChildNeighborListArray", transfer);
    }
};

// A node is a leaf exactly when it names a clip; a leaf's children are ignored.
struct BlendTreeNodeConstant
{
    static constexpr int kVersion = 2;

    uint32_t m_BlendType = kBlend1d;
    uint32_t m_BlendEventID = kNoBlendEventID;
    uint32_t m_BlendEventYID = kNoBlendEventID;
    OffsetArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = kNoClipID;
    // The leaf's clip in the controller's clip list, for the controller side.
    uint32_t m_ClipIndex = kNoClipID;
    // The factor on the clip's length; negative plays it backwards.
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    bool IsLeaf() const { return m_ClipID != kNoClipID; }

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(kVersion);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferBlobArray(m_ChildIndices, "m_ChildIndices", transfer);
        TransferBlobPointer(m_Blend1dData, "m_Blend1dData", transfer);
        TransferBlobPointer(m_Blend2dData, "m_Blend2dData", transfer);
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_ClipIndex, "m_ClipIndex");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

struct BlendTreeConstant
{
    OffsetArray<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_NodeArray, "m_NodeArray", transfer);
    }
};

// The parameters a tree reads: the controller's values and their description.
struct BlendTreeInput
{
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    const ValueArray* m_Values = nullptr;
};

struct BlendTreeLeaf
{
    float m_Weight = 0.0f;
    // kNoClipID marks an empty slot.
    uint32_t m_ClipID = kNoClipID;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_Leaves = nullptr;
    uint32_t m_Capacity = 0;
    // The weighted sum of the playing leaves' absolute scaled lengths, 1 when none plays.
    float m_Duration = 0.0f;
};

// Scratch of one evaluation, sized for the largest tree that shares it.
struct BlendTreeWorkspace
{
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    Vector2f* m_ChildVectors = nullptr;
    uint32_t m_NodeCount = 0;
};

// Fills the output's leaves and duration. The leaf at position p (over all
// leaves in node order) plays the set's clip slot p + leafIndexOffset.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const AnimationSet* animationSet, uint32_t leafIndexOffset);

// A one-node tree: a leaf of the clip, duration factor 1.
BlendTreeConstant* CreateBlendTreeConstant(uint32_t clipID, memory::Allocator& allocator);
// Frees a tree made by CreateBlendTreeConstant.
void DestroyBlendTreeConstant(BlendTreeConstant* tree, memory::Allocator& allocator);
BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// A float parameter of the blend's values by its ID; false when it is
// missing or of another kind (only float parameters drive a blend). Inline:
// every state the animators play reads one each frame.
inline bool ReadBlendFloatParameter(const BlendTreeInput& input, uint32_t id, float& value)
{
    const int32_t index = FindValueIndex(input.m_ValuesConstant, id);
    if (index < 0 || input.m_Values == nullptr)
        return false;
    const ValueConstant& parameter = input.m_ValuesConstant->m_ValueArray[uint32_t(index)];
    if (parameter.m_Type != kFloatType || parameter.m_Index >= input.m_Values->m_FloatValues.count)
        return false;
    value = input.m_Values->m_FloatValues[parameter.m_Index];
    return true;
}

// The weights of a 1D blend's n children at x. Thresholds ascend. Children
// on one threshold: the first of them takes the weight there, so the weights
// still sum to 1.
inline void ComputeBlend1dWeights(const float* t, float x, float* weights, uint32_t n)
{
    x = std::clamp(x, t[0], t[n - 1]);
    for (uint32_t i = 0; i < n; ++i)
    {
        float w;
        if (x < t[i])
        {
            if (i == 0)
                w = 1.0f;
            else if (t[i - 1] > x)
                w = 0.0f;
            else
                w = (x - t[i - 1]) / (t[i] - t[i - 1]);
        }
        else if (i > 0 && t[i - 1] == t[i] && x == t[i])
            w = 0.0f;
        else if (i == n - 1)
            w = 1.0f;
        else if (t[i + 1] < x)
            w = 0.0f;
        else if (t[i + 1] == t[i])
            w = 1.0f;
        else
            w = (x - t[i + 1]) / (t[i] - t[i + 1]);
        weights[i] = w;
    }
}
inline void ComputeBlend1dWeights(const Blend1dDataConstant& data, float x, float* weights, uint32_t n)
{
    ComputeBlend1dWeights(data.m_ChildThresholdArray.begin(), x, weights, n);
}

// The leaf count of a tree that is one blend over its leaves (the root's
// children are the other nodes, in order, every one of them a leaf) and fits
// the workspace; 0 for any other tree. EvaluateBlendTree evaluates such a
// tree as its root's child weights, which callers may also take straight.
uint32_t GetFlatBlendLeafCount(const BlendTreeConstant& tree, const BlendTreeWorkspace& workspace);
// The weights of such a tree's leaves into workspace.m_ChildWeights, all 0
// when its root computes none (a missing parameter or data).
void ComputeFlatBlendWeights(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeWorkspace& workspace,
                             uint32_t leafCount);
// The same for the commonest such tree, a 1D blend whose parameter is there,
// inline; false (nothing written) for any other, which ComputeFlatBlendWeights
// then takes.
inline bool ComputeFlatBlend1dWeights(const BlendTreeConstant& tree, const BlendTreeInput& input,
                                      BlendTreeWorkspace& workspace, uint32_t leafCount)
{
    const BlendTreeNodeConstant& root = *tree.m_NodeArray[0].Get();
    if (root.m_BlendType != kBlend1d)
        return false;
    const Blend1dDataConstant* data = root.m_Blend1dData.Get();
    float x = 0.0f;
    if (data == nullptr || data->m_ChildThresholdArray.count < leafCount ||
        !ReadBlendFloatParameter(input, root.m_BlendEventID, x))
        return false;
    ComputeBlend1dWeights(*data, x, workspace.m_ChildWeights, leafCount);
    return true;
}
uint32_t GetLeafCount(const BlendTreeConstant& tree);
// The leaves' clip IDs in node order (GetLeafCount of them).
void FillLeafIDs(const BlendTreeConstant& tree, uint32_t* ids);
// The most leaves that can have positive weight at once (a 1D node gives
// weight to at most two neighbouring children); 0 for an empty tree.
uint32_t GetMaxActiveLeafCount(const BlendTreeConstant& tree);
} // namespace motive
