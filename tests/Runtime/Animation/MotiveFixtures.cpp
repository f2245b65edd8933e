/*
 * Builds animation records in code and runs state machines on them for the tests. The arena
 * helpers turn plain vectors and node shapes into linked records whose memory the arena keeps, so
 * callers free nothing. Trees and transitions are laid down in two passes: an array of empty
 * pointers first, then the records those pointers are set to. The run fixture instead creates its
 * evaluation records through its own allocator and destroys them itself, and carries their state
 * from one step to the next. The counting allocator stands apart, as a heap that can be told to
 * fail.
 */
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include "Runtime/Animation/motive/StateMachineEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace motive;

namespace motive_fixtures
{
void ExpectNear4(const float4& a, const float4& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

// Rotations are compared as four numbers, so q and -q do not match here although they turn the
// same way.
void ExpectNearXform(const xform& a, const xform& b, float tolerance)
{
    ExpectNear4(a.t, b.t, tolerance);
    ExpectNear4(a.q, b.q, tolerance);
    ExpectNear4(a.s, b.s, tolerance);
}

void* CountingAllocator::Allocate(size_t size, size_t alignment)
{
    // The call takes its number before the count goes up, and refused calls are counted as well:
    // this is the number of requests, not of blocks handed out.
    const int call = allocations++;
    // With a failure point of 2, calls 0 and 1 succeed and call 2 onward return null. A negative
    // value turns this off.
    if (failAt >= 0 && call >= failAt)
        return nullptr;
    void* memory = nullptr;
    // posix_memalign rejects alignments smaller than a pointer, so 4 is raised to the pointer
    // size. It may also answer a zero size with null, which a caller would take for a failure, so
    // one byte is requested.
    if (posix_memalign(&memory, alignment < sizeof(void*) ? sizeof(void*) : alignment, size == 0 ? 1 : size) != 0)
        return nullptr;
    ++live;
    return memory;
}

void CountingAllocator::Deallocate(void* pointer)
{
    // Null is ignored and left out of the counts, so destroying a record that was never made does
    // not push the live count below zero.
    if (pointer == nullptr)
        return;
    ++deallocations;
    --live;
    std::free(pointer);
}

ValueArrayConstant* BlobArena::Values(std::initializer_list<std::pair<uint32_t, uint32_t>> idsAndTypes)
{
    std::vector<uint32_t> types;
    for (const auto& [id, type] : idsAndTypes)
        types.push_back(type);
    // The create takes only types, so the IDs are written afterwards. Both loops walk the list in
    // the same order, which keeps each ID with its type.
    ValueArrayConstant* constant = CreateValueArrayConstantFromTypes(types.data(), uint32_t(types.size()), m_Allocator);
    uint32_t i = 0;
    for (const auto& [id, type] : idsAndTypes)
        constant->m_ValueArray[i++].m_ID = id;
    return constant;
}

ClipMuscleConstant* BlobArena::ClipOfLength(float startTime, float stopTime)
{
    ClipMuscleConstant* clip = CreateClipMuscleConstant(m_Allocator);
    clip->m_StartTime = startTime;
    clip->m_StopTime = stopTime;
    return clip;
}

Skeleton* BlobArena::MakeSkeleton(const std::vector<int32_t>& parents, const std::vector<Axes>& axes,
                                  const std::vector<uint32_t>& ids)
{
    Skeleton* skeleton = New<Skeleton>();
    OffsetArray<Node> nodes;
    std::vector<Node> list;
    // A node uses the axes at its own index, or -1 past the end of the list: with three parents
    // and one entry in axes, the nodes get 0, -1 and -1.
    for (size_t i = 0; i < parents.size(); ++i)
        list.push_back(Node{parents[i], i < axes.size() ? int32_t(i) : -1});
    Fill(nodes, list);
    skeleton->m_Node = nodes.data;
    std::vector<uint32_t> identifiers = ids;
    // Tops up a short list by position: three nodes with the identifiers {7} end up with 7, 101
    // and 102.
    for (size_t i = identifiers.size(); i < parents.size(); ++i)
        identifiers.push_back(uint32_t(100 + i));
    OffsetArray<uint32_t> idArray;
    Fill(idArray, identifiers);
    skeleton->m_ID = idArray.data;
    // The node and identifier pointers are stored without a length of their own, so this one count
    // has to hold for both arrays.
    skeleton->m_NodeCount = uint32_t(parents.size());
    Fill(skeleton->m_AxesArray, axes);
    return skeleton;
}

SkeletonPose* BlobArena::MakePose(const std::vector<xform>& transforms)
{
    SkeletonPose* pose = New<SkeletonPose>();
    Fill(pose->m_X, transforms);
    return pose;
}

NodeShape Leaf(uint32_t clipID, float duration)
{
    NodeShape node;
    node.clipID = clipID;
    node.duration = duration;
    return node;
}

// The thresholds pair with the children by position, and the children are indices into the node
// list given to MakeBlendTree.
NodeShape Blend1d(uint32_t eventID, std::vector<uint32_t> children, std::vector<float> thresholds)
{
    NodeShape node;
    node.blendType = kBlend1d;
    node.eventID = eventID;
    node.children = std::move(children);
    node.thresholds = std::move(thresholds);
    return node;
}

NodeShape Blend2d(uint32_t blendType, uint32_t eventID, uint32_t eventYID, std::vector<uint32_t> children,
                 std::vector<Vector2f> positions)
{
    NodeShape node;
    node.blendType = blendType;
    node.eventID = eventID;
    node.eventYID = eventYID;
    node.children = std::move(children);
    node.positions = std::move(positions);
    return node;
}

// Node i of the list becomes node i of the tree, so child indices carry over unchanged and may
// name nodes that come later in the list.
BlendTreeConstant* MakeBlendTree(BlobArena& arena, const std::vector<NodeShape>& nodes)
{
    BlendTreeConstant* tree = arena.New<BlendTreeConstant>();
    std::vector<OffsetPtr<BlendTreeNodeConstant>> pointers(nodes.size());
    // The array gets its full size with empty pointers before any node exists; the loop then sets
    // each entry in its final place.
    arena.Fill(tree->m_NodeArray, pointers);
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const NodeShape& shape = nodes[i];
        BlendTreeNodeConstant* node = arena.New<BlendTreeNodeConstant>();
        node->m_BlendType = shape.blendType;
        node->m_BlendEventID = shape.eventID;
        node->m_BlendEventYID = shape.eventYID;
        arena.Fill(node->m_ChildIndices, shape.children);
        // Blend data is made only for shapes that carry it. A leaf, with neither thresholds nor
        // positions, keeps both data pointers as the new record left them.
        if (!shape.thresholds.empty())
        {
            node->m_Blend1dData.Set(arena.New<Blend1dDataConstant>());
            arena.Fill(node->m_Blend1dData->m_ChildThresholdArray, shape.thresholds);
        }
        if (!shape.positions.empty())
        {
            Blend2dDataConstant* data = arena.New<Blend2dDataConstant>();
            node->m_Blend2dData.Set(data);
            arena.Fill(data->m_ChildPositionArray, shape.positions);
            std::vector<float> magnitudes = shape.magnitudes;
            // Magnitudes not given are worked out from the positions, so (3, 4) yields 5. A list
            // that is given is used as it stands, even where it disagrees with the positions.
            if (magnitudes.empty())
                for (const Vector2f& p : shape.positions)
                    magnitudes.push_back(std::sqrt(p.x * p.x + p.y * p.y));
            arena.Fill(data->m_ChildMagnitudeArray, magnitudes);
            arena.Fill(data->m_ChildPairVectorArray, shape.pairVectors);
            arena.Fill(data->m_ChildPairAvgMagInvArray, shape.pairAvgMagInv);
            // The outer array is stored with empty lists first, and each list is then filled where
            // it lies in the arena.
            std::vector<MotionNeighborList> lists(shape.neighbors.size());
            arena.Fill(data->m_ChildNeighborListArray, lists);
            for (size_t c = 0; c < shape.neighbors.size(); ++c)
                arena.Fill(data->m_ChildNeighborListArray[c].m_NeighborArray, shape.neighbors[c]);
        }
        node->m_ClipID = shape.clipID;
        node->m_Duration = shape.duration;
        node->m_CycleOffset = shape.cycleOffset;
        node->m_Mirror = shape.mirror;
        tree->m_NodeArray[i].Set(node);
    }
    return tree;
}

TransitionConstant* MakeTransition(BlobArena& arena, uint32_t destination, std::initializer_list<ConditionShape> conditions,
                                   float duration, float offset, bool atomic, bool toSelf)
{
    TransitionConstant* transition = arena.New<TransitionConstant>();
    transition->m_DestinationState = destination;
    transition->m_TransitionDuration = duration;
    transition->m_TransitionOffset = offset;
    transition->m_Atomic = atomic;
    transition->m_CanTransitionToSelf = toSelf;
    // The same two passes as for tree nodes: empty pointers first, then one record per condition,
    // in the order given.
    std::vector<OffsetPtr<ConditionConstant>> pointers(conditions.size());
    arena.Fill(transition->m_ConditionConstantArray, pointers);
    uint32_t i = 0;
    for (const ConditionShape& shape : conditions)
    {
        ConditionConstant* condition = arena.New<ConditionConstant>();
        condition->m_ConditionMode = shape.mode;
        condition->m_EventID = shape.eventID;
        condition->m_EventThreshold = shape.threshold;
        condition->m_ExitTime = shape.exitTime;
        transition->m_ConditionConstantArray[i++].Set(condition);
    }
    return transition;
}

AnimationSetFixture::AnimationSetFixture(std::vector<const ClipMuscleConstant*> clips, uint32_t capacity)
{
    for (const ClipMuscleConstant* clip : clips)
        slots.push_back(AnimationSetClip{clip});
    set.m_MaxBlendedClipCount = capacity;
    set.m_ClipCount = uint32_t(slots.size());
    // The set points into the slots vector, so slots must not grow or be replaced while the set is
    // in use.
    set.m_ClipArray = slots.data();
}

StateMachineRun::StateMachineRun(const StateMachineConstant& constant, const ValueArrayConstant& valuesConstant,
                                 uint32_t capacity)
{
    memory = CreateStateMachineMemory(constant, allocator);
    workspace = CreateStateMachineWorkspace(constant, capacity, allocator);
    output = CreateStateMachineOutput(constant, capacity, allocator);
    values = CreateValueArray(valuesConstant, allocator);
    // Flags are sized by the bool values and start out false. The extra element keeps the array
    // from being empty when the constant has no bool values.
    triggerFlags = std::make_unique<bool[]>(values->m_BoolValues.count + 1);
    // Kept by address: the values constant must outlive the run.
    workspace->m_ValuesConstant = &valuesConstant;
    workspace->m_TriggerFlags = triggerFlags.get();
    motionSetWeights.assign(constant.m_MotionSetCount, 0.0f);
    // The first motion set gets full weight and the others none. The check is needed because a
    // constant with no motion sets leaves the vector empty.
    if (!motionSetWeights.empty())
        motionSetWeights[0] = 1.0f;
}

StateMachineRun::~StateMachineRun()
{
    // Reverse order of creation. The trigger flags are a member and are freed only after this
    // body, so the workspace's pointer to them still holds while it is destroyed.
    DestroyValueArray(values, allocator);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineWorkspace(workspace, allocator);
    DestroyStateMachineMemory(memory, allocator);
}

void StateMachineRun::Step(const StateMachineConstant& constant, const AnimationSet* set, float dt)
{
    // The input is rebuilt for each step, but it points at the run's own values, weights and goto
    // state, so a test can change those between steps. Progress is kept in the memory record, so
    // successive steps continue one another.
    StateMachineInput input;
    input.m_DeltaTime = dt;
    input.m_Values = values;
    input.m_MotionSetWeights = motionSetWeights.data();
    input.m_GotoStateInfo = &gotoState;
    EvaluateStateMachine(constant, input, *output, *memory, *workspace, set);
}
} // namespace motive_fixtures
