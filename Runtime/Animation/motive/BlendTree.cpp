/*
 * Turns blend parameters into the weights of the clips a tree plays. EvaluateBlendTree gives the
 * root weight 1 and walks the nodes once in index order; each blend node it can compute splits its
 * own weight among its children, and leaves of positive weight go to the output.
 * ComputeChildWeights picks the 1D method or one of three 2D ones and leaves the result in the
 * workspace's child weights, which the next blend node overwrites. A single blend over leaves
 * takes a shorter path, which callers can also use through GetFlatBlendLeafCount and then
 * ComputeFlatBlendWeights. Create functions return null when an allocation fails, after releasing
 * what they already hold.
 */
#include "Runtime/Animation/motive/BlendTree.h"

#include "Runtime/Animation/motive/RecordAllocation.h"

#include <algorithm>
#include <cmath>

namespace motive
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// Start value of the search for the largest dot product; a child is chosen only with a dot above
// it.
constexpr float kNoCandidateDot = -100000.0f;

// The comparison is exact, so a point only near the centre still counts as having a direction.
bool IsOrigin(const Vector2f& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

// Finds the nearest child in angle on either side of the input and weighs these two and the centre
// as the corners of a triangle. Needs n of at least 1 and n positions.
void Blend2dDirectionalWeights(const Blend2dDataConstant& data, Vector2f input, float* weights, uint32_t n)
{
    const Vector2f* positions = data.m_ChildPositionArray.begin();
    std::fill(weights, weights + n, 0.0f);
    if (n == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    // An input at the centre has no direction to compare with, so the first child there takes
    // everything; without one all children share evenly.
    if (IsOrigin(input))
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            if (IsOrigin(positions[i]))
            {
                weights[i] = 1.0f;
                return;
            }
        }
        std::fill(weights, weights + n, 1.0f / float(n));
        return;
    }
    int32_t centre = -1;
    int32_t a = -1;
    int32_t b = -1;
    float bestA = kNoCandidateDot;
    float bestB = kNoCandidateDot;
    for (uint32_t i = 0; i < n; ++i)
    {
        const Vector2f p = positions[i];
        if (IsOrigin(p))
        {
            // A second child at the centre leaves every weight 0.
            if (centre != -1)
                return;
            centre = int32_t(i);
            continue;
        }
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        const float ux = p.x / length;
        const float uy = p.y / length;
        // The input's length is a common factor of every d, so the largest d belongs to the child
        // nearest in angle, however far out that child lies.
        const float d = ux * input.x + uy * input.y;
        // Positive when the input lies counter-clockwise of the child (y up). So a ends as the
        // nearest child on the clockwise side and b as the nearest on the other; a child exactly
        // in line gives 0 and competes for b.
        const float side = ux * input.y - uy * input.x;
        if (side > 0.0f)
        {
            if (d > bestA)
            {
                bestA = d;
                a = int32_t(i);
            }
        }
        else if (d > bestB)
        {
            bestB = d;
            b = int32_t(i);
        }
    }
    // The centre's share. It stays 1 when one side has no child, since no triangle can be formed
    // then.
    float c = 1.0f;
    if (a != -1 && b != -1)
    {
        const Vector2f pa = positions[a];
        const Vector2f pb = positions[b];
        const float det = pa.x * pb.y - pa.y * pb.x;
        float wa = 0.0f;
        float wb = 0.0f;
        // Children on one line through the centre span no area: the centre takes all.
        if (det != 0.0f)
        {
            // Solves input = wa * pa + wb * pb. With pa (1, 0), pb (0, 1) and input (0.25, 0.5),
            // det is 1, wa 0.25 and wb 0.5, which leaves 0.25 for the centre.
            wa = (input.x * pb.y - input.y * pb.x) / det;
            wb = (pa.x * input.y - pa.y * input.x) / det;
            c = 1.0f - wa - wb;
            if (c < 0.0f)
            {
                // The input lies beyond the line from a to b, so the two are scaled to sum to 1.
                // With the same children, input (1, 1) gives 1 and 1, which become 0.5 each.
                const float sum = wa + wb;
                wa /= sum;
                wb /= sum;
                c = 0.0f;
            }
            else if (c > 1.0f)
            {
                // The input points away from the pair: with children at (1, 0) and (0, 1), input
                // (-0.5, -0.5) gives -0.5 twice and c = 2. Negative weights are dropped and the
                // centre takes all.
                wa = 0.0f;
                wb = 0.0f;
                c = 1.0f;
            }
        }
        weights[a] = wa;
        weights[b] = wb;
    }
    if (centre != -1)
    {
        weights[centre] = c;
    }
    else
    {
        // No child stands at the centre, so its share is spread over all children, a and b
        // included. The sum stays 1, hence the += on top of wa and wb.
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += c / float(n);
    }
}

// Scales the weights to sum to 1: 1, 0.5, 0.5 become 0.5, 0.25, 0.25. When all are 0 there is
// nothing to scale and dividing would give NaN, so the children share evenly.
void NormalizeBandWeights(float* weights, uint32_t n)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
        sum += weights[i];
    if (sum > 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
            weights[i] /= sum;
    }
    else
    {
        std::fill(weights, weights + n, 1.0f / float(n));
    }
}

// Weighs children by angle and distance from the centre. The first loop must finish before the
// second, which reads the polar entries of neighbours as well as the child's own. Entry i holds
// the signed angle from child i to the input and the input's magnitude less the child's.
void Blend2dPolarWeights(const Blend2dDataConstant& data, Vector2f input, float* weights, uint32_t n,
                         Vector2f* polar)
{
    const Vector2f* positions = data.m_ChildPositionArray.begin();
    const float* magnitudes = data.m_ChildMagnitudeArray.begin();
    const float m = std::sqrt(input.x * input.x + input.y * input.y);
    const bool inputAtOrigin = IsOrigin(input);
    for (uint32_t i = 0; i < n; ++i)
    {
        const Vector2f p = positions[i];
        // The centre has no angle, and its zero length would make the division below invalid; the
        // angle is set to 0 instead.
        if (inputAtOrigin || IsOrigin(p))
        {
            polar[i] = Vector2f(0.0f, m - magnitudes[i]);
            continue;
        }
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN, hence the
        // clamp.
        float angle = std::acos(std::clamp((p.x * input.x + p.y * input.y) / (length * m), -1.0f, 1.0f));
        // acos gives no sign; the cross product supplies it, negative when the input lies
        // clockwise of the child.
        if (p.x * input.y - p.y * input.x < 0.0f)
            angle = -angle;
        polar[i] = Vector2f(angle, m - magnitudes[i]);
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        float h = 1.0f - std::trunc(std::fabs(polar[i].x)) / kPi;
        const MotionNeighborList& neighbors = data.m_ChildNeighborListArray[i];
        for (const uint32_t j : neighbors.m_NeighborArray)
        {
            // n is also the stride of the pair arrays, so it must be the child count they were
            // stored for.
            const uint32_t q = i + j * n;
            const Vector2f v = data.m_ChildPairVectorArray[q];
            const float s = data.m_ChildPairAvgMagInvArray[q];
            // The stored angle of a pair means nothing when one of its children is at the centre.
            // The angle from the other child to the input replaces it.
            float vx = v.x;
            float ai = polar[i].x;
            if (IsOrigin(positions[i]))
                vx = polar[j].x;
            else if (IsOrigin(positions[j]))
                vx = polar[i].x;
            else if (v.x == 0.0f || inputAtOrigin)
                ai = v.x;
            const float denominator = vx * vx + v.y * v.y;
            // A pair without extent constrains nothing.
            if (denominator == 0.0f)
                continue;
            // How far the input is from neighbour j's position, as a share of the pair's extent: 1
            // at child i, falling towards j. With v (1.5, 0) and an angle of 0.75, g = 1 - 1.125 /
            // 2.25 = 0.5.
            const float g = 1.0f - (v.y * s * polar[i].y + vx * ai) / denominator;
            if (g <= 0.0f)
            {
                // The weight is the minimum over the neighbours and not below 0, so one such pair
                // settles it.
                h = 0.0f;
                break;
            }
            h = std::min(h, g);
        }
        weights[i] = h;
    }
    NormalizeBandWeights(weights, n);
}

// Weighs children by plain offsets in the parameter plane. Each child's weight is the smallest g
// over its neighbours, capped at 1, and the results are then scaled to sum to 1.
void Blend2dCartesianWeights(const Blend2dDataConstant& data, Vector2f input, float* weights, uint32_t n,
                             Vector2f* offsets)
{
    for (uint32_t i = 0; i < n; ++i)
        offsets[i] = input - data.m_ChildPositionArray[i];
    for (uint32_t i = 0; i < n; ++i)
    {
        float h = 1.0f;
        for (const uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
        {
            // A child in its own neighbour list does not limit its own weight.
            if (j == i)
                continue;
            const uint32_t q = i + j * n;
            const Vector2f v = data.m_ChildPairVectorArray[q];
            // Projects the offset from child i to the input on the pair's vector. With v (2, 0), a
            // factor of 0.25 and an offset of (1, 0), g = 1 - 0.25 * 2 = 0.5.
            const float g = 1.0f - data.m_ChildPairAvgMagInvArray[q] * (offsets[i].x * v.x + offsets[i].y * v.y);
            if (g < 0.0f)
            {
                h = 0.0f;
                break;
            }
            h = std::min(h, g);
        }
        weights[i] = h;
    }
    NormalizeBandWeights(weights, n);
}

// Whether the plane's arrays that a method reads cover n children: the
// positions always; for the band methods the n x n pair arrays and the
// neighbour lists (every neighbour a child), for the polar one the magnitudes.
bool HoldsChildren(const Blend2dDataConstant& data, uint32_t n, uint32_t blendType)
{
    if (data.m_ChildPositionArray.count < n)
        return false;
    if (blendType == kBlend2dDirectional)
        return true;
    // Computed in 64 bits: for n = 65536 a 32-bit product would wrap to 0 and any array would seem
    // large enough.
    const uint64_t pairs = uint64_t(n) * n;
    if ((blendType == kBlend2dPolarBands && data.m_ChildMagnitudeArray.count < n) ||
        data.m_ChildPairVectorArray.count < pairs || data.m_ChildPairAvgMagInvArray.count < pairs ||
        data.m_ChildNeighborListArray.count < n)
        return false;
    // Neighbour indices address the positions, the scratch vectors and the pair arrays, so a
    // single one out of range rejects the whole node.
    for (uint32_t i = 0; i < n; ++i)
        for (const uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
            if (j >= n)
                return false;
    return true;
}

// The child weights of one blend node; false when it computes none (a
// missing parameter or data, an unknown method), which gives its children 0.
bool ComputeChildWeights(const BlendTreeNodeConstant& node, const BlendTreeInput& input,
                         BlendTreeWorkspace& workspace, uint32_t n)
{
    // The scratch arrays must hold n entries and n must be at least 1; the callers check this, not
    // this function.
    float* weights = workspace.m_ChildWeights;
    float x = 0.0f;
    if (ReadBlendFloatParameter(input, node.m_BlendEventID, x))
    {
        if (node.m_BlendType == kBlend1d)
        {
            const Blend1dDataConstant* data = node.m_Blend1dData.Get();
            if (data != nullptr && data->m_ChildThresholdArray.count >= n)
            {
                ComputeBlend1dWeights(*data, x, weights, n);
                return true;
            }
        }
        else
        {
            float y = 0.0f;
            const Blend2dDataConstant* data = node.m_Blend2dData.Get();
            if (data != nullptr && ReadBlendFloatParameter(input, node.m_BlendEventYID, y) &&
                HoldsChildren(*data, n, node.m_BlendType))
            {
                const Vector2f point(x, y);
                switch (node.m_BlendType)
                {
                case kBlend2dDirectional:
                    Blend2dDirectionalWeights(*data, point, weights, n);
                    return true;
                case kBlend2dPolarBands:
                    Blend2dPolarWeights(*data, point, weights, n, workspace.m_ChildVectors);
                    return true;
                case kBlend2dCartesianBands:
                    Blend2dCartesianWeights(*data, point, weights, n, workspace.m_ChildVectors);
                    return true;
                default:
                    break;
                }
            }
        }
    }
    // Nothing computed: the children get 0, not what an earlier node or tree left.
    std::fill(weights, weights + n, 0.0f);
    return false;
}

// A slot without a clip counts as length 0: its leaf is still written when it has weight, but adds
// nothing to the duration.
float ClipLength(const AnimationSet* animationSet, uint64_t slot)
{
    const ClipMuscleConstant* clip = GetAnimationSetClip(animationSet, slot);
    return clip != nullptr ? clip->m_StopTime - clip->m_StartTime : 0.0f;
}

// The child count of a root blend node whose children are exactly the other
// nodes, in order, all of them leaves; 0 for any other tree.
uint32_t FlatBlendChildCount(const OffsetPtr<BlendTreeNodeConstant>* nodes, uint32_t nodeCount)
{
    if (nodeCount < 2)
        return 0;
    const BlendTreeNodeConstant* root = nodes[0].Get();
    if (root == nullptr || root->IsLeaf() || root->m_ChildIndices.count + 1 != nodeCount)
        return 0;
    const uint32_t* children = root->m_ChildIndices.begin();
    for (uint32_t c = 0; c + 1 < nodeCount; ++c)
    {
        const BlendTreeNodeConstant* child = nodes[c + 1].Get();
        // The strict order makes child c both node c + 1 and the leaf at position c, so the short
        // path picks the same clip slots as the full walk.
        if (children[c] != c + 1 || child == nullptr || !child->IsLeaf())
            return 0;
    }
    return nodeCount - 1;
}

// Children come after their node, so this always ends.
uint32_t MaxActiveLeaves(const BlendTreeConstant& tree, uint32_t nodeIndex)
{
    const BlendTreeNodeConstant* node = tree.m_NodeArray[nodeIndex].Get();
    if (node == nullptr)
        return 0;
    const uint32_t own = node->IsLeaf() ? 1 : 0;
    uint32_t previous = 0;
    uint32_t best = 0;
    uint32_t sum = 0;
    for (const uint32_t child : node->m_ChildIndices)
    {
        const uint32_t count = child > nodeIndex && child < tree.m_NodeArray.count ? MaxActiveLeaves(tree, child) : 0;
        // At most two neighbouring children of a 1D blend have weight, so the best adjacent pair
        // counts. Children with 1, 3 and 2 leaves give max(1, 4, 5) = 5, where a 2D blend would
        // give the sum, 6.
        best = std::max(best, previous + count);
        previous = count;
        sum += count;
    }
    return node->m_BlendType == kBlend1d ? std::max(own, best) : own + sum;
}
} // namespace

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const AnimationSet* animationSet, uint32_t leafIndexOffset)
{
    // Everything read more than once is held locally: the leaves' stores would
    // otherwise make every count and pointer of the records be read again.
    BlendTreeLeaf* const leaves = output.m_Leaves;
    const uint32_t capacity = output.m_Capacity;
    const uint32_t workspaceNodes = workspace.m_NodeCount;
    const uint32_t nodeCount = std::min(tree.m_NodeArray.count, workspaceNodes);
    const OffsetPtr<BlendTreeNodeConstant>* const nodes = tree.m_NodeArray.begin();
    float* const nodeWeights = workspace.m_NodeWeights;
    const float* const childWeights = workspace.m_ChildWeights;
    uint32_t written = 0;
    float duration = 0.0f;
    if (const uint32_t flat = FlatBlendChildCount(nodes, nodeCount); flat > 0)
    {
        // The common tree, one blend over its leaves: the child weights are
        // the leaves' weights, with no pass over the node weights.
        const BlendTreeNodeConstant& root = *nodes[0].Get();
        // The result can be ignored: on failure the weights are 0 and the loop below writes no
        // leaf.
        ComputeChildWeights(root, input, workspace, flat);
        for (uint32_t c = 0; c < flat && written < capacity; ++c)
        {
            const float w = childWeights[c];
            // Written as a negation so that a NaN weight is skipped too.
            if (!(w > 0.0f))
                continue;
            const BlendTreeNodeConstant& node = *nodes[c + 1].Get();
            const float length = ClipLength(animationSet, uint64_t(c) + leafIndexOffset) * node.m_Duration;
            BlendTreeLeaf& leaf = leaves[written++];
            leaf.m_Weight = w;
            leaf.m_ClipID = node.m_ClipID;
            // The sign sets the direction and the absolute value the duration: a clip of length 2
            // with factor -0.5 plays in reverse and adds 1 * w.
            leaf.m_Reverse = length < 0.0f;
            leaf.m_CycleOffset = node.m_CycleOffset;
            leaf.m_Mirror = node.m_Mirror;
            duration += std::fabs(length) * w;
        }
        for (uint32_t i = written; i < capacity; ++i)
            leaves[i].m_ClipID = kNoClipID;
        // Tests the leaf count, not the duration, so written leaves whose clips have no length
        // still give 0.
        output.m_Duration = written == 0 ? 1.0f : duration;
        return;
    }
    // Cleared for every evaluation, since nodes that no blend reaches must have weight 0 and the
    // workspace may hold another tree's values.
    for (uint32_t k = 0; k < nodeCount; ++k)
        nodeWeights[k] = 0.0f;
    if (nodeCount > 0)
        nodeWeights[0] = 1.0f;
    uint32_t leafPosition = 0;
    for (uint32_t k = 0; k < nodeCount; ++k)
    {
        const BlendTreeNodeConstant* node = nodes[k].Get();
        if (node == nullptr)
            continue;
        const float w = nodeWeights[k];
        if (node->IsLeaf())
        {
            // Counted before the weight test: the clip slot depends on the leaf's place among all
            // leaves, not among those playing.
            const uint32_t position = leafPosition++;
            if (!(w > 0.0f) || written == capacity)
                continue;
            const float length = ClipLength(animationSet, uint64_t(position) + leafIndexOffset) * node->m_Duration;
            BlendTreeLeaf& leaf = leaves[written++];
            leaf.m_Weight = w;
            leaf.m_ClipID = node->m_ClipID;
            leaf.m_Reverse = length < 0.0f;
            leaf.m_CycleOffset = node->m_CycleOffset;
            leaf.m_Mirror = node->m_Mirror;
            duration += std::fabs(length) * w;
            continue;
        }
        const uint32_t childCount = node->m_ChildIndices.count;
        // More children than the workspace holds would overrun its arrays, and the weight methods
        // need at least one. The children then keep weight 0.
        if (childCount == 0 || childCount > workspaceNodes)
            continue;
        ComputeChildWeights(*node, input, workspace, childCount);
        const uint32_t* const children = node->m_ChildIndices.begin();
        for (uint32_t c = 0; c < childCount; ++c)
        {
            const uint32_t child = children[c];
            // Only later nodes are accepted, as earlier ones have already been visited. The
            // product is stored, not added, so a node named twice keeps the last value; weight 0.5
            // and child weight 0.4 give 0.2.
            if (child > k && child < nodeCount)
                nodeWeights[child] = childWeights[c] * w;
        }
    }
    // The slots after the written leaves are marked empty.
    for (uint32_t i = written; i < capacity; ++i)
        leaves[i].m_ClipID = kNoClipID;
    output.m_Duration = written == 0 ? 1.0f : duration;
}

BlendTreeConstant* CreateBlendTreeConstant(uint32_t clipID, memory::Allocator& allocator)
{
    BlendTreeConstant* tree = NewRecord<BlendTreeConstant>(allocator, 4);
    if (tree == nullptr)
        return nullptr;
    BlendTreeNodeConstant* node = NewRecord<BlendTreeNodeConstant>(allocator, 4);
    if (node == nullptr || !AllocateArray(tree->m_NodeArray, 1, allocator, OffsetPtr<BlendTreeNodeConstant>(), 4))
    {
        allocator.Deallocate(node);
        allocator.Deallocate(tree);
        return nullptr;
    }
    // The clip ID is what makes the node a leaf; kNoClipID here would leave a blend without
    // children, which plays nothing. The factor must be set because its default of 0 would give
    // the clip no length.
    node->m_ClipID = clipID;
    node->m_Duration = 1.0f;
    tree->m_NodeArray[0].Set(node);
    return tree;
}

// Frees the nodes before the array that points to them. Child lists and blend data inside a node
// are not freed, so a tree that has them does not belong here.
void DestroyBlendTreeConstant(BlendTreeConstant* tree, memory::Allocator& allocator)
{
    if (tree == nullptr)
        return;
    for (const OffsetPtr<BlendTreeNodeConstant>& node : tree->m_NodeArray)
        allocator.Deallocate(node.Get());
    FreeArray(tree->m_NodeArray, allocator);
    allocator.Deallocate(tree);
}

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator)
{
    return NewRecord<BlendTreeInput>(allocator);
}

// Releases only the record; the values and description it points to stay with their owner.
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    allocator.Deallocate(input);
}

BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = NewRecord<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Leaves = NewArray(allocator, capacity, BlendTreeLeaf{});
    // With capacity 0 a null array is no failure, and the output simply takes no leaves.
    if (capacity > 0 && output->m_Leaves == nullptr)
    {
        allocator.Deallocate(output);
        return nullptr;
    }
    output->m_Capacity = capacity;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    allocator.Deallocate(output->m_Leaves);
    allocator.Deallocate(output);
}

// All three arrays get nodeCount entries, which thus limits both the nodes evaluated and the
// children of one blend.
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = NewRecord<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_NodeWeights = NewArray(allocator, nodeCount, 0.0f);
    workspace->m_ChildWeights = NewArray(allocator, nodeCount, 0.0f);
    workspace->m_ChildVectors = NewArray(allocator, nodeCount, Vector2f(0.0f, 0.0f));
    workspace->m_NodeCount = nodeCount;
    if (nodeCount > 0 &&
        (workspace->m_NodeWeights == nullptr || workspace->m_ChildWeights == nullptr ||
         workspace->m_ChildVectors == nullptr))
    {
        // Any of the three may have failed; the destroy function releases the others together with
        // the record.
        DestroyBlendTreeWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    allocator.Deallocate(workspace->m_NodeWeights);
    allocator.Deallocate(workspace->m_ChildWeights);
    allocator.Deallocate(workspace->m_ChildVectors);
    allocator.Deallocate(workspace);
}

uint32_t GetFlatBlendLeafCount(const BlendTreeConstant& tree, const BlendTreeWorkspace& workspace)
{
    // Takes the same minimum as EvaluateBlendTree, so both agree on which trees are flat.
    return FlatBlendChildCount(tree.m_NodeArray.begin(), std::min(tree.m_NodeArray.count, workspace.m_NodeCount));
}

void ComputeFlatBlendWeights(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeWorkspace& workspace,
                             uint32_t leafCount)
{
    // The root is dereferenced unchecked: leafCount must be a non-zero result of
    // GetFlatBlendLeafCount for this tree and workspace.
    ComputeChildWeights(*tree.m_NodeArray[0].Get(), input, workspace, leafCount);
}

uint32_t GetLeafCount(const BlendTreeConstant& tree)
{
    uint32_t count = 0;
    for (const OffsetPtr<BlendTreeNodeConstant>& node : tree.m_NodeArray)
        if (node.Get() != nullptr && node->IsLeaf())
            ++count;
    return count;
}

// The caller provides room for GetLeafCount entries. Null nodes are skipped as in the evaluation,
// so ids[p] belongs to the leaf at position p.
void FillLeafIDs(const BlendTreeConstant& tree, uint32_t* ids)
{
    for (const OffsetPtr<BlendTreeNodeConstant>& node : tree.m_NodeArray)
        if (node.Get() != nullptr && node->IsLeaf())
            *ids++ = node->m_ClipID;
}

uint32_t GetMaxActiveLeafCount(const BlendTreeConstant& tree)
{
    return tree.m_NodeArray.count == 0 ? 0 : MaxActiveLeaves(tree, 0);
}
} // namespace motive
