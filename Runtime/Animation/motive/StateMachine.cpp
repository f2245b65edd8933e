/*
 * Builds and frees a state machine's constants, memories, workspaces and outputs, and flattens a
 * machine constant into the plan its workspace carries. A workspace is made in two steps: the
 * blend-tree working set first, then the plan, which reads that set's outputs and workspaces. The
 * plan is counted, allocated and filled in passes that must agree with each other, and its value
 * lookups are resolved later by a separate bind that can be repeated. Creators return null when an
 * allocation fails, after releasing what they had made, and the destroyers accept null. What an
 * allocator made must go back to the same allocator.
 */
#include "Runtime/Animation/motive/StateMachine.h"

#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/serialize/NameConversionTables.h"

#include <algorithm>

namespace motive
{
namespace
{
// Allocates the pointer array and aims element i at targets[i]. Only the array belongs to the
// record that holds it; the targets stay the caller's. After a false return the callers destroy
// the whole record, so nothing is undone here.
template <class T>
bool FillPointerArray(OffsetArray<OffsetPtr<T>>& array, T* const* targets, uint32_t count, memory::Allocator& allocator)
{
    if (!AllocateArray(array, count, allocator, OffsetPtr<T>(), 4))
        return false;
    for (uint32_t i = 0; i < array.count; ++i)
        array[i].Set(targets[i]);
    return true;
}

// The node count of the biggest tree in any state, 0 when there is none. A motion set has one
// workspace that serves whichever state is evaluated, so it has to fit the largest: trees of 3, 7
// and 5 nodes give 7.
uint32_t LargestNodeCount(const StateMachineConstant& constant)
{
    uint32_t largest = 0;
    for (const OffsetPtr<StateConstant>& state : constant.m_StateConstantArray)
    {
        if (state.IsNull())
            continue;
        for (const OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
            if (!tree.IsNull())
                largest = std::max(largest, tree->m_NodeArray.count);
    }
    return largest;
}

// count has to be the number of outputs whose entries may have been allocated, since the array
// does not carry its own length.
void DestroyMotionSetOutputs(MotionSetOutput* outputs, uint32_t count, memory::Allocator& allocator)
{
    if (outputs == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
        allocator.Deallocate(outputs[i].m_Entries);
    allocator.Deallocate(outputs);
}

// A null result means failure only when count is above 0, so callers test the count together with
// the pointer.
MotionSetOutput* CreateMotionSetOutputs(uint32_t count, uint32_t capacity, memory::Allocator& allocator)
{
    MotionSetOutput* outputs = NewArray(allocator, count, MotionSetOutput{});
    if (count > 0 && outputs == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        MotionSetOutput& output = outputs[i];
        output.m_Entries = NewArray(allocator, capacity, MotionSetEntry{});
        output.m_Capacity = capacity;
        if (capacity > 0 && output.m_Entries == nullptr)
        {
            // i + 1 takes in the output whose entries just failed; the later ones have no entries
            // yet. A failure at i = 2 cleans up outputs 0, 1 and 2, then the array itself.
            DestroyMotionSetOutputs(outputs, i + 1, allocator);
            return nullptr;
        }
    }
    return outputs;
}

// Also takes a half-built set from CreateWorkingSet: any of the three arrays may be missing, which
// is why each is tested on its own before it is indexed.
void DestroyWorkingSet(BlendTreeWorkingSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->m_Count; ++i)
    {
        if (set->m_Inputs != nullptr)
            DestroyBlendTreeInput(set->m_Inputs[i], allocator);
        if (set->m_Outputs != nullptr)
            DestroyBlendTreeOutput(set->m_Outputs[i], allocator);
        if (set->m_Workspaces != nullptr)
            DestroyBlendTreeWorkspace(set->m_Workspaces[i], allocator);
    }
    allocator.Deallocate(set->m_Inputs);
    allocator.Deallocate(set->m_Outputs);
    allocator.Deallocate(set->m_Workspaces);
    allocator.Deallocate(set);
}

// Makes one input, output and workspace per motion set. All sets get the same capacity and node
// count, so both must cover the most demanding tree of the machine.
BlendTreeWorkingSet* CreateWorkingSet(uint32_t motionSets, uint32_t capacity, uint32_t nodeCount,
                                      memory::Allocator& allocator)
{
    BlendTreeWorkingSet* set = NewRecord<BlendTreeWorkingSet>(allocator);
    if (set == nullptr)
        return nullptr;
    // The elements start as null, so a cleanup after an early failure finds null rather than
    // garbage in the places the loop never reached.
    set->m_Inputs = NewArray<BlendTreeInput*>(allocator, motionSets, nullptr);
    set->m_Outputs = NewArray<BlendTreeOutput*>(allocator, motionSets, nullptr);
    set->m_Workspaces = NewArray<BlendTreeWorkspace*>(allocator, motionSets, nullptr);
    // Set before the arrays are checked, because DestroyWorkingSet walks by this count; with 0
    // here a failure would leak the objects already made.
    set->m_Count = motionSets;
    bool made =
        motionSets == 0 || (set->m_Inputs != nullptr && set->m_Outputs != nullptr && set->m_Workspaces != nullptr);
    // The three objects of one motion set are all attempted before the test, and the first
    // incomplete set ends the loop.
    for (uint32_t i = 0; made && i < motionSets; ++i)
    {
        set->m_Inputs[i] = CreateBlendTreeInput(allocator);
        set->m_Outputs[i] = CreateBlendTreeOutput(capacity, allocator);
        set->m_Workspaces[i] = CreateBlendTreeWorkspace(nodeCount, allocator);
        made = set->m_Inputs[i] != nullptr && set->m_Outputs[i] != nullptr && set->m_Workspaces[i] != nullptr;
    }
    if (!made)
    {
        DestroyWorkingSet(set, allocator);
        return nullptr;
    }
    return set;
}
// Frees the flat arrays only. The trees, leaf infos, thresholds and transitions they point at
// belong to the constant.
void DestroyPlan(StateMachinePlan* plan, memory::Allocator& allocator)
{
    if (plan == nullptr)
        return;
    allocator.Deallocate(plan->m_States);
    allocator.Deallocate(plan->m_Blends);
    allocator.Deallocate(plan->m_Leaves);
    allocator.Deallocate(plan->m_Transitions);
    allocator.Deallocate(plan->m_Conditions);
    allocator.Deallocate(plan);
}

// The leaf count of a tree the plan takes as flat arrays (see PlannedBlend), or 0.
uint32_t PlannableLeafCount(const BlendTreeConstant& tree, const LeafInfoConstant& leafInfo,
                            const BlendTreeWorkspace& workspace)
{
    // From here on node 0 is read as the blend and nodes 1 to flat as its leaves.
    const uint32_t flat = GetFlatBlendLeafCount(tree, workspace);
    if (flat == 0)
        return 0;
    const BlendTreeNodeConstant& root = *tree.m_NodeArray[0].Get();
    const Blend1dDataConstant* data = root.m_Blend1dData.Get();
    // The plan reads one threshold and one clip ID per leaf without further checks, so a shorter
    // list of either sends the tree to the general path.
    if (root.m_BlendType != kBlend1d || data == nullptr || data->m_ChildThresholdArray.count < flat ||
        leafInfo.m_IDArray.count < flat)
        return 0;
    const uint32_t* ids = leafInfo.m_IDArray.begin();
    for (uint32_t c = 0; c < flat; ++c)
    {
        // Leaf c is later given slot m_IndexOffset + c, which is right only if the ID listed at c
        // is that leaf's own clip.
        if (ids[c] != tree.m_NodeArray[c + 1]->m_ClipID)
            return 0;
        // A clip listed twice would break the match of position and slot: IDs 5, 9, 5 are turned
        // down at c = 2, d = 0. The cost grows with the square of the leaf count, but is paid only
        // while a plan is built.
        for (uint32_t d = 0; d < c; ++d)
            if (ids[d] == ids[c])
                return 0;
    }
    return flat;
}

// Visits the any-state list first, then one list per state in state order. A null state still gets
// a visit with an empty list, so that visit n always belongs to state n - 1; three states make
// four visits even if one is null.
template <class Visit> void ForEachTransitionList(const StateMachineConstant& constant, Visit&& visit)
{
    visit(constant.m_AnyStateTransitionConstantArray);
    for (const OffsetPtr<StateConstant>& state : constant.m_StateConstantArray)
    {
        if (state.IsNull())
            visit(OffsetArray<OffsetPtr<TransitionConstant>>{});
        else
            visit(state->m_TransitionConstantArray);
    }
}

// Counts leaves, transitions and conditions, allocates the arrays at exactly those sizes, then
// fills them with running indices. Both passes must accept and skip the same elements, or the fill
// would run past an array. The plan keeps pointers into the constant, which therefore has to
// outlive it; of the working set it keeps only copied numbers.
StateMachinePlan* CreatePlan(const StateMachineConstant& constant, const BlendTreeWorkingSet& workingSet,
                             memory::Allocator& allocator)
{
    StateMachinePlan* plan = NewRecord<StateMachinePlan>(allocator);
    if (plan == nullptr)
        return nullptr;
    plan->m_Constant = &constant;
    plan->m_StateCount = constant.m_StateConstantArray.count;
    plan->m_MotionSetCount = workingSet.m_Count;
    const uint32_t motionSets = workingSet.m_Count;
    uint32_t leafCount = 0;
    for (const OffsetPtr<StateConstant>& state : constant.m_StateConstantArray)
    {
        // GetBlendTreeConstant gives null for a motion set beyond the state's own count, so the
        // leaf infos are not indexed past their end when a state has fewer sets than the machine.
        for (uint32_t i = 0; !state.IsNull() && i < motionSets; ++i)
            if (const BlendTreeConstant* tree = GetBlendTreeConstant(*state, i);
                tree && !state->m_LeafInfoArray.IsNull())
                leafCount += PlannableLeafCount(*tree, state->m_LeafInfoArray.Get()[i], *workingSet.m_Workspaces[i]);
    }
    uint32_t transitionCount = 0;
    uint32_t conditionCount = 0;
    ForEachTransitionList(constant,
                          [&](const OffsetArray<OffsetPtr<TransitionConstant>>& list)
                          {
                              // Null transitions are counted too, as are null conditions below,
                              // because the fill gives each of them a slot.
                              transitionCount += list.count;
                              for (const OffsetPtr<TransitionConstant>& transition : list)
                                  if (!transition.IsNull())
                                      conditionCount += transition->m_ConditionConstantArray.count;
                          });
    plan->m_States = NewArray<StatePlan>(allocator, plan->m_StateCount);
    // The product is taken in size_t so that it does not wrap at 32 bits where size_t is wider.
    plan->m_Blends = NewArray<PlannedBlend>(allocator, size_t(plan->m_StateCount) * motionSets);
    plan->m_Leaves = NewArray<PlannedLeaf>(allocator, leafCount);
    plan->m_Transitions = NewArray<PlannedTransition>(allocator, transitionCount);
    plan->m_Conditions = NewArray<PlannedCondition>(allocator, conditionCount);
    // A null array is a failure only if something was to go in it. A machine without conditions,
    // for instance, has a valid plan with a null condition array.
    if ((plan->m_StateCount > 0 && plan->m_States == nullptr) ||
        (plan->m_StateCount > 0 && motionSets > 0 && plan->m_Blends == nullptr) ||
        (leafCount > 0 && plan->m_Leaves == nullptr) || (transitionCount > 0 && plan->m_Transitions == nullptr) ||
        (conditionCount > 0 && plan->m_Conditions == nullptr))
    {
        DestroyPlan(plan, allocator);
        return nullptr;
    }
    plan->m_ConditionCount = conditionCount;
    plan->m_AnyStateTransitionCount = constant.m_AnyStateTransitionConstantArray.count;

    // Runs on across all states and motion sets, so each planned blend owns one contiguous stretch
    // of m_Leaves: blends of 3 and 2 leaves start at 0 and 3.
    uint32_t leaf = 0;
    for (uint32_t s = 0; s < plan->m_StateCount; ++s)
    {
        const StateConstant* state = constant.m_StateConstantArray[s].Get();
        // With 2 motion sets, state 3 has its blends at 6 and 7. A null state gets its stretch as
        // well, left at the defaults with no tree.
        plan->m_States[s].m_Blends = plan->m_Blends != nullptr ? plan->m_Blends + size_t(s) * motionSets : nullptr;
        for (uint32_t i = 0; state != nullptr && i < motionSets; ++i)
        {
            PlannedBlend& blend = plan->m_Blends[size_t(s) * motionSets + i];
            blend.m_Tree = GetBlendTreeConstant(*state, i);
            // A tree without leaf infos keeps m_Tree but no leaves, so it still counts as playing
            // something and is left to the tree evaluation.
            if (blend.m_Tree == nullptr || state->m_LeafInfoArray.IsNull())
                continue;
            blend.m_LeafInfo = &state->m_LeafInfoArray.Get()[i];
            blend.m_IndexOffset = blend.m_LeafInfo->m_IndexOffset;
            blend.m_TreeCapacity = workingSet.m_Outputs[i]->m_Capacity;
            // Must give the same answer as in the counting pass, since m_Leaves has room for
            // exactly that many.
            const uint32_t flat = PlannableLeafCount(*blend.m_Tree, *blend.m_LeafInfo, *workingSet.m_Workspaces[i]);
            if (flat == 0)
                continue;
            const BlendTreeNodeConstant& root = *blend.m_Tree->m_NodeArray[0].Get();
            blend.m_Thresholds = root.m_Blend1dData->m_ChildThresholdArray.begin();
            blend.m_Leaves = plan->m_Leaves + leaf;
            blend.m_LeafCount = flat;
            blend.m_ParameterID = root.m_BlendEventID;
            // Equal neighbours count as not ascending: 0, 1, 1 gives false. A single leaf has
            // nothing to compare and stays true.
            blend.m_Ascending = true;
            for (uint32_t c = 0; c + 1 < flat; ++c)
                blend.m_Ascending = blend.m_Ascending && blend.m_Thresholds[c] < blend.m_Thresholds[c + 1];
            for (uint32_t c = 0; c < flat; ++c)
            {
                const BlendTreeNodeConstant& node = *blend.m_Tree->m_NodeArray[c + 1].Get();
                // The weight stays 0 until a frame writes it. The cycle offsets are added without
                // wrapping, so 0.75 and 0.5 give 1.25. Comparing the two mirror flags with !=
                // makes a mirrored node in a mirrored state play unmirrored, and a speed of
                // exactly 0 does not count as reversed.
                const MotionSetEntry entry{blend.m_IndexOffset + c, 0.0f, node.m_CycleOffset + state->m_CycleOffset,
                                           state->m_Speed < 0.0f, node.m_Mirror != state->m_Mirror};
                plan->m_Leaves[leaf++] = {entry, node.m_ClipID, node.m_Duration};
            }
        }
    }

    // These three run on across all visits: the next free transition, the next free condition and
    // the number of the list being visited.
    uint32_t transition = 0;
    uint32_t condition = 0;
    uint32_t list = 0;
    ForEachTransitionList(constant,
                          [&](const OffsetArray<OffsetPtr<TransitionConstant>>& transitions)
                          {
                              // List 0 holds the any-state transitions and has no state to record
                              // it in; list n belongs to state n - 1. With 2 any-state transitions
                              // and 3 in state 0, state 0 starts at 2 and state 1 at 5.
                              if (list > 0)
                              {
                                  plan->m_States[list - 1].m_FirstTransition = transition;
                                  plan->m_States[list - 1].m_TransitionCount = transitions.count;
                              }
                              ++list;
                              for (const OffsetPtr<TransitionConstant>& entry : transitions)
                              {
                                  // A null entry uses up a slot too, which keeps transition k of a
                                  // list at its first slot plus k, the numbering that transition
                                  // IDs use.
                                  PlannedTransition& planned = plan->m_Transitions[transition++];
                                  planned.m_Transition = entry.Get();
                                  planned.m_FirstCondition = condition;
                                  // Leaves the condition count at 0 and the condition index where
                                  // it is, just as the counting pass adds nothing for a null
                                  // transition.
                                  if (planned.m_Transition == nullptr)
                                      continue;
                                  planned.m_ConditionCount = entry->m_ConditionConstantArray.count;
                                  for (const OffsetPtr<ConditionConstant>& source : entry->m_ConditionConstantArray)
                                  {
                                      // The slot is taken before the null test because the count
                                      // included it. A null condition leaves its slot at the
                                      // defaults and blocks the transition, while the conditions
                                      // after it are still copied to their own places.
                                      PlannedCondition& target = plan->m_Conditions[condition++];
                                      if (source.IsNull())
                                      {
                                          planned.m_Blocked = true;
                                          continue;
                                      }
                                      target.m_Mode = source->m_ConditionMode;
                                      target.m_EventID = source->m_EventID;
                                      target.m_Threshold = source->m_EventThreshold;
                                      target.m_ExitTime = source->m_ExitTime;
                                  }
                              }
                          });
    return plan;
}
} // namespace

// Overwrites the lookups in place, so it can be run again for another values constant without
// rebuilding the plan.
void BindStateMachinePlan(StateMachinePlan& plan, const ValueArrayConstant* values)
{
    plan.m_BoundValues = values;
    // Tells a plan bound to a null constant from one never bound, as m_BoundValues is null in both
    // cases.
    plan.m_Bound = true;
    for (uint32_t i = 0; i < plan.m_ConditionCount; ++i)
    {
        PlannedCondition& condition = plan.m_Conditions[i];
        const int32_t index = FindValueIndex(values, condition.m_EventID);
        // When the ID is missing, m_Type and m_Index keep whatever an earlier bind left, so they
        // mean something only while m_Found is true.
        condition.m_Found = index >= 0;
        if (condition.m_Found)
        {
            condition.m_Type = values->m_ValueArray[uint32_t(index)].m_Type;
            // Two different indices: the one found is the position in the list of values, this one
            // the position in the storage of the value's type. A float listed third may be the
            // first float, with 2 for the former and 0 for the latter.
            condition.m_Index = values->m_ValueArray[uint32_t(index)].m_Index;
        }
    }
    const size_t blends = size_t(plan.m_StateCount) * plan.m_MotionSetCount;
    for (size_t i = 0; plan.m_Blends != nullptr && i < blends; ++i)
    {
        PlannedBlend& blend = plan.m_Blends[i];
        // Reset before the lookup, so a parameter that is gone from the new constant does not keep
        // its old slot.
        blend.m_FloatSlot = -1;
        if (blend.m_LeafCount == 0)
            continue;
        const int32_t index = FindValueIndex(values, blend.m_ParameterID);
        // The index of an int or bool refers to other storage and would read an unrelated float,
        // so only a float is bound.
        if (index >= 0 && values->m_ValueArray[uint32_t(index)].m_Type == kFloatType)
            blend.m_FloatSlot = int32_t(values->m_ValueArray[uint32_t(index)].m_Index);
    }
}

// Packs the non-null trees into a dense array and records per motion set where its tree went, then
// lists each tree's leaf IDs. blendTrees must hold motionSetCount entries; the leaf infos'
// m_IndexOffset is left at 0.
StateConstant* CreateStateConstant(TransitionConstant* const* transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset, BlendTreeConstant* const* blendTrees,
                                   uint32_t motionSetCount, uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop,
                                   memory::Allocator& allocator)
{
    StateConstant* state = NewRecord<StateConstant>(allocator, 4);
    if (state == nullptr)
        return nullptr;
    state->m_Speed = speed;
    state->m_IKOnFeet = ikOnFeet;
    state->m_Mirror = mirror;
    state->m_CycleOffset = cycleOffset;
    state->m_NameID = nameID;
    state->m_PathID = pathID;
    state->m_TagID = tagID;
    state->m_Loop = loop;
    uint32_t treeCount = 0;
    for (uint32_t i = 0; i < motionSetCount; ++i)
        treeCount += blendTrees[i] != nullptr ? 1 : 0;

    int32_t* indices = NewArray(allocator, motionSetCount, int32_t(-1), 4);
    LeafInfoConstant* leaves = NewArray(allocator, motionSetCount, LeafInfoConstant{}, 4);
    // Both pointers and the count are stored before anything is checked, because
    // DestroyStateConstant finds through them what to free after a failure.
    state->m_BlendTreeConstantIndexArray.Set(indices);
    state->m_LeafInfoArray.Set(leaves);
    state->m_MotionSetCount = motionSetCount;
    // Stops at the first allocation that fails; the arrays made before it are released with the
    // state below.
    bool made = FillPointerArray(state->m_TransitionConstantArray, transitions, transitionCount, allocator) &&
                (motionSetCount == 0 || (indices != nullptr && leaves != nullptr)) &&
                AllocateArray(state->m_BlendTreeConstantArray, treeCount, allocator, OffsetPtr<BlendTreeConstant>(), 4);
    uint32_t next = 0;
    for (uint32_t i = 0; made && i < motionSetCount; ++i)
    {
        BlendTreeConstant* tree = blendTrees[i];
        if (tree == nullptr)
            continue;
        // Trees A, null, B give the indices 0, -1, 1 and the array A, B. The -1 is the fill value
        // from the allocation.
        indices[i] = int32_t(next);
        state->m_BlendTreeConstantArray[next++].Set(tree);
        // FillLeafIDs gets only a start pointer and no length, so the array is sized by the same
        // tree's leaf count first.
        made = AllocateArray(leaves[i].m_IDArray, GetLeafCount(*tree), allocator, uint32_t(0), 4);
        if (made)
            FillLeafIDs(*tree, leaves[i].m_IDArray.begin());
    }
    if (!made)
    {
        DestroyStateConstant(state, allocator);
        return nullptr;
    }
    return state;
}

// Works on a partly built state too. The ID arrays go before the leaf infos that hold them, and
// the record goes last because the pointers to everything else live in it.
void DestroyStateConstant(StateConstant* state, memory::Allocator& allocator)
{
    if (state == nullptr)
        return;
    FreeArray(state->m_TransitionConstantArray, allocator);
    if (LeafInfoConstant* leaves = state->m_LeafInfoArray.Get())
    {
        for (uint32_t i = 0; i < state->m_MotionSetCount; ++i)
            FreeArray(leaves[i].m_IDArray, allocator);
        allocator.Deallocate(leaves);
    }
    allocator.Deallocate(state->m_BlendTreeConstantIndexArray.Get());
    FreeArray(state->m_BlendTreeConstantArray, allocator);
    allocator.Deallocate(state);
}

// defaultState is an index into states, and new memories start there. motionSetCount sizes the
// memories, workspaces and outputs made from this constant, whatever count each state has itself.
StateMachineConstant* CreateStateMachineConstant(StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, TransitionConstant* const* anyStateTransitions,
                                                 uint32_t anyStateTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator)
{
    StateMachineConstant* constant = NewRecord<StateMachineConstant>(allocator, 4);
    if (constant == nullptr)
        return nullptr;
    constant->m_DefaultState = defaultState;
    constant->m_MotionSetCount = motionSetCount;
    if (!FillPointerArray(constant->m_StateConstantArray, states, stateCount, allocator) ||
        !FillPointerArray(constant->m_AnyStateTransitionConstantArray, anyStateTransitions, anyStateTransitionCount,
                          allocator))
    {
        DestroyStateMachineConstant(constant, allocator);
        return nullptr;
    }
    return constant;
}

// The states and transitions it pointed at are left alone and have to be destroyed on their own.
void DestroyStateMachineConstant(StateMachineConstant* stateMachine, memory::Allocator& allocator)
{
    if (stateMachine == nullptr)
        return;
    FreeArray(stateMachine->m_StateConstantArray, allocator);
    FreeArray(stateMachine->m_AnyStateTransitionConstantArray, allocator);
    allocator.Deallocate(stateMachine);
}

// A machine without motion sets is valid and may have no weight array. The times and transition
// fields keep the record's defaults, and only the current state is taken from the constant.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator)
{
    StateMachineMemory* memory = NewRecord<StateMachineMemory>(allocator, 4);
    if (memory == nullptr)
        return nullptr;
    float* weights = NewArray(allocator, constant.m_MotionSetCount, 0.0f, 4);
    if (constant.m_MotionSetCount > 0 && weights == nullptr)
    {
        allocator.Deallocate(memory);
        return nullptr;
    }
    memory->m_MotionSetCount = constant.m_MotionSetCount;
    memory->m_MotionSetAutoWeightArray.Set(weights);
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    allocator.Deallocate(memory);
}

// The constant must stay at its address for the workspace's life, since the plan stores that
// address along with pointers into its trees and transitions.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t capacity,
                                                   memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = NewRecord<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    // Comes before the plan, which uses the tree workspaces to test for flat blends and copies the
    // outputs' capacities.
    workspace->m_BlendTreeWorkingSet =
        CreateWorkingSet(constant.m_MotionSetCount, capacity, LargestNodeCount(constant), allocator);
    if (workspace->m_BlendTreeWorkingSet == nullptr)
    {
        allocator.Deallocate(workspace);
        return nullptr;
    }
    workspace->m_Plan = CreatePlan(constant, *workspace->m_BlendTreeWorkingSet, allocator);
    if (workspace->m_Plan == nullptr)
    {
        DestroyWorkingSet(workspace->m_BlendTreeWorkingSet, allocator);
        allocator.Deallocate(workspace);
        return nullptr;
    }
    return workspace;
}

// m_ValuesConstant and m_TriggerFlags are lent by the controller side and are not freed here.
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroyPlan(workspace->m_Plan, allocator);
    DestroyWorkingSet(workspace->m_BlendTreeWorkingSet, allocator);
    allocator.Deallocate(workspace);
}

// Current and next state each get a full set of entries, so that during a transition both can list
// their clips at full capacity.
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t capacity,
                                             memory::Allocator& allocator)
{
    StateMachineOutput* output = NewRecord<StateMachineOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const uint32_t motionSets = constant.m_MotionSetCount;
    // Stored before the entries are made, as DestroyStateMachineOutput needs it if only one of the
    // two allocations succeeds.
    output->m_MotionSetCount = motionSets;
    output->m_CurrentState.m_MotionSets = CreateMotionSetOutputs(motionSets, capacity, allocator);
    output->m_NextState.m_MotionSets = CreateMotionSetOutputs(motionSets, capacity, allocator);
    if (motionSets > 0 &&
        (output->m_CurrentState.m_MotionSets == nullptr || output->m_NextState.m_MotionSets == nullptr))
    {
        DestroyStateMachineOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyMotionSetOutputs(output->m_CurrentState.m_MotionSets, output->m_MotionSetCount, allocator);
    DestroyMotionSetOutputs(output->m_NextState.m_MotionSets, output->m_MotionSetCount, allocator);
    allocator.Deallocate(output);
}

int32_t FindStateByID(const StateMachineConstant& constant, uint32_t id)
{
    for (uint32_t i = 0; i < constant.m_StateConstantArray.count; ++i)
    {
        const StateConstant* state = constant.m_StateConstantArray[i].Get();
        // Both IDs are tested state by state, so an earlier state's name wins over a later state's
        // path: if state 1 has the name ID 7 and state 4 the path ID 7, looking up 7 gives 1.
        if (state != nullptr && (state->m_PathID == id || state->m_NameID == id))
            return int32_t(i);
    }
    return -1;
}

// Tests the ID ranges from the top down, so the subtraction below cannot wrap: 30000 gives null,
// 20002 any-state transition 2, and 5 the state's own transition 5. A position past the end of its
// list gives null.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t transitionID)
{
    if (transitionID >= kGotoTransitionID)
        return nullptr;
    if (transitionID >= kAnyStateTransitionIDBase)
    {
        const uint32_t k = transitionID - kAnyStateTransitionIDBase;
        return k < constant.m_AnyStateTransitionConstantArray.count
                   ? constant.m_AnyStateTransitionConstantArray[k].Get()
                   : nullptr;
    }
    return transitionID < state.m_TransitionConstantArray.count ? state.m_TransitionConstantArray[transitionID].Get()
                                                                : nullptr;
}

// Has to run before data that still stores the field as m_ID is read. The names must match the
// type string and field name that StateConstant uses in its Transfer.
void RegisterStateConstantRenames()
{
    RegisterFieldNameConversion("StateConstant", "m_ID", "m_PathID");
}
} // namespace motive
