/*
 * Advances one state machine by a frame. It evaluates the current state, looks for a transition or
 * takes a requested jump, evaluates the next state while a transition runs, and makes the next
 * state current once the transition time reaches 1. StateMachineMemory carries times, indices and
 * transition progress from frame to frame, so each step reads what the earlier ones wrote. The
 * current state has to come first, because exit times are tested against the interval it has just
 * played. Conditions and blends can be read either from a prebuilt plan or directly from the
 * constants, and the two paths follow the same rules and share the value and exit-time tests.
 */
#include "Runtime/Animation/motive/StateMachineEvaluation.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace motive
{
namespace
{
// Answers a pointer into the constant's own array, or null when FindValueIndex gives a negative
// index; callers treat null as a condition that fails.
const ValueConstant* FindValue(const ValueArrayConstant* constant, uint32_t id)
{
    const int32_t index = FindValueIndex(constant, id);
    return index >= 0 ? &constant->m_ValueArray[uint32_t(index)] : nullptr;
}

// Bounds-checked read: an index past the count answers false and leaves value as it was, so a
// failed read turns into a failed condition and not a read past the array.
template <class T> bool ReadSlot(const OffsetArray<T>& values, uint32_t index, T& value)
{
    if (index >= values.count)
        return false;
    value = values[index];
    return true;
}

// An int or a float value as a float; false for any other kind.
bool ReadNumber(const ValueConstant& value, const ValueArray& values, float& number)
{
    if (value.m_Type == kIntType)
    {
        int32_t whole = 0;
        if (!ReadSlot(values.m_IntValues, value.m_Index, whole))
            return false;
        number = float(whole);
        return true;
    }
    if (value.m_Type == kFloatType)
        return ReadSlot(values.m_FloatValues, value.m_Index, number);
    return false;
}

// A bool, int, or number comparison on the value's storage slot.
bool ValueConditionHolds(uint32_t mode, float threshold, const ValueConstant& value, const ValueArray& values)
{
    // The mode, not m_Type, picks the storage array for the bool and int cases. A trigger tested
    // with kConditionBoolTrue is therefore read from m_BoolValues like a plain bool.
    switch (mode)
    {
    case kConditionBoolTrue:
    case kConditionBoolFalse:
    {
        bool flag = false;
        if (!ReadSlot(values.m_BoolValues, value.m_Index, flag))
            return false;
        // The read has succeeded by now. A missing slot has already answered false for both modes,
        // so "not true" never holds just because the value is absent.
        return mode == kConditionBoolTrue ? flag : !flag;
    }
    case kConditionIntEquals:
    case kConditionIntNotEquals:
    {
        int32_t whole = 0;
        if (!ReadSlot(values.m_IntValues, value.m_Index, whole))
            return false;
        // The threshold is stored as a float, so the int is converted before the exact comparison;
        // the conversion is exact for magnitudes up to 16777216.
        const bool equal = float(whole) == threshold;
        return mode == kConditionIntEquals ? equal : !equal;
    }
    // Every mode other than greater-than ends up as less-than here, so callers must reject modes
    // outside the value range first. Both tests are strict: a number equal to the threshold passes
    // neither.
    default:
    {
        float number = 0.0f;
        if (!ReadNumber(value, values, number))
            return false;
        return mode == kConditionGreaterThan ? number > threshold : number < threshold;
    }
    }
}

// Tells whether the exit time lies in the interval played this frame, open at the previous time
// and closed at the current one, so two adjoining frames cannot both claim the same instant. The
// overshoot is written only on success and is measured in cycles of the state, not in seconds.
bool ExitTimeReached(float exitTime, const TransitionInput& input, float& overshoot)
{
    {
        const float e = exitTime;
        const float p = input.m_PreviousTime;
        const float c = input.m_CurrentTime;
        if (e > 1.0f)
        {
            // Above 1 the exit time is compared with the unwrapped times, so it is met in one
            // particular cycle only. With e = 2.5, p = 2.4 and c = 2.6 it holds with an overshoot
            // of 0.1; one cycle later, from 3.4 to 3.6, it does not.
            if (!(p < e && e <= c))
                return false;
            overshoot = c - e;
            return true;
        }
        // Exit times within one cycle are tested on the fractional parts, so
        // they hold once in every cycle, across a loop too.
        const float fp = std::fmod(p, 1.0f);
        const float fc = std::fmod(c, 1.0f);
        // A smaller fraction now than before means that the frame crossed a cycle boundary. The
        // interval is then tried twice, once shifted to end at fc and once to begin at fp.
        const bool looped = fp > fc;
        const float lo = looped ? fp - 1.0f : fp;
        const float hi = looped ? fc + 1.0f : fc;
        // Catches exit times after the wrap. For p = 0.95, c = 1.1 and e = 0.05, lo is -0.05 and
        // fc is 0.1, so the test holds with an overshoot of 0.05.
        if (lo < e && e <= fc)
        {
            overshoot = fc - e;
            return true;
        }
        // Catches exit times before the wrap. For p = 0.95, c = 1.1 and e = 0.97 the first test
        // fails, but 0.95 < 0.97 <= 1.1 holds and the overshoot is 0.13. An exit time of exactly 1
        // is also met here, with an overshoot of 0.1.
        if (fp < e && e <= hi)
        {
            overshoot = hi - e;
            return true;
        }
        return false;
    }
}

// Tests one condition against this frame's input. Only an exit-time condition touches overshoot,
// so value conditions tested after it in the same transition leave its result in place.
bool ConditionHolds(const ConditionConstant& condition, const TransitionInput& input,
                    const ValueArrayConstant* valuesConstant, float& overshoot)
{
    const uint32_t mode = condition.m_ConditionMode;
    if (mode == kConditionExitTimeReached)
        return ExitTimeReached(condition.m_ExitTime, input, overshoot);
    // Keeps unknown modes away from the less-than fallback in ValueConditionHolds, and makes value
    // conditions fail when the frame brings no values.
    if (mode < kConditionBoolTrue || mode > kConditionIntNotEquals || input.m_Values == nullptr)
        return false;
    const ValueConstant* value = FindValue(valuesConstant, condition.m_EventID);
    if (value == nullptr)
        return false;
    return ValueConditionHolds(mode, condition.m_EventThreshold, *value, *input.m_Values);
}

// The same for a planned condition, its value already looked up.
bool PlannedConditionHolds(const PlannedCondition& condition, const TransitionInput& input, float& overshoot)
{
    const uint32_t mode = condition.m_Mode;
    if (mode == kConditionExitTimeReached)
        return ExitTimeReached(condition.m_ExitTime, input, overshoot);
    // m_Found takes the place of the null test in ConditionHolds: a condition whose value was not
    // found when the plan was bound fails here too.
    if (mode < kConditionBoolTrue || mode > kConditionIntNotEquals || input.m_Values == nullptr || !condition.m_Found)
        return false;
    // Only type and index are filled in, which is all that ValueConditionHolds reads, so both
    // paths share one set of comparison rules.
    ValueConstant value;
    value.m_Type = condition.m_Type;
    value.m_Index = condition.m_Index;
    return ValueConditionHolds(mode, condition.m_Threshold, value, *input.m_Values);
}

// Marks the trigger values the transition's true-conditions used, to be
// cleared by the controller side after its last state machine.
void ConsumeTriggers(const TransitionConstant& transition, const StateMachineWorkspace& workspace)
{
    // Without a flag array there is nowhere to record consumption, and the triggers stay as they
    // are.
    if (workspace.m_TriggerFlags == nullptr)
        return;
    for (const OffsetPtr<ConditionConstant>& condition : transition.m_ConditionConstantArray)
    {
        // Only conditions that needed the trigger to be set consume it; one that tested for
        // kConditionBoolFalse leaves it alone.
        if (condition.IsNull() || condition->m_ConditionMode != kConditionBoolTrue)
            continue;
        const ValueConstant* value = FindValue(workspace.m_ValuesConstant, condition->m_EventID);
        // The flag index is the value's storage slot, the same index its bool is read from, so the
        // flag array has to reach as far as the trigger slots. Flags are only raised here, never
        // lowered, which lets several state machines add to one array.
        if (value != nullptr && value->m_Type == kTriggerType)
            workspace.m_TriggerFlags[value->m_Index] = true;
    }
}

// What a search hands back. The id is the position in the searched list plus that list's base, the
// form in which StateMachineMemory keeps it and CandidateCounts takes it apart again.
struct FiredTransition
{
    const TransitionConstant* transition = nullptr;
    uint32_t id = 0;
    float overshoot = 0.0f;
};

// The first candidate of the list that passes and is not a blocked
// transition to the current state.
bool SearchTransitions(const OffsetArray<OffsetPtr<TransitionConstant>>& list, uint32_t end, uint32_t idBase,
                       const TransitionInput& input, const StateMachineMemory& memory,
                       const ValueArrayConstant* valuesConstant, FiredTransition& fired)
{
    // The caller's limit may leave out the tail of the list, but it can never reach past it.
    end = std::min(end, list.count);
    for (uint32_t k = 0; k < end; ++k)
    {
        const TransitionConstant* transition = list[k].Get();
        // A null entry is skipped yet still uses up its position, so the ids of later transitions
        // keep matching their place in the list.
        if (transition == nullptr)
            continue;
        TransitionResult result;
        EvaluateTransition(*transition, input, result, valuesConstant);
        if (!result.m_Passed)
            continue;
        // A blocked self-transition does not end the search; a later candidate may still fire.
        if (transition->m_DestinationState == memory.m_CurrentStateIndex && !transition->m_CanTransitionToSelf)
            continue;
        fired = {transition, idBase + k, result.m_Overshoot};
        return true;
    }
    return false;
}

// SearchTransitions over the plan's copy of the list.
bool SearchPlannedTransitions(const PlannedTransition* list, const PlannedCondition* conditions, uint32_t end,
                              uint32_t idBase, const TransitionInput& input, const StateMachineMemory& memory,
                              FiredTransition& fired)
{
    // There is no clamp here, unlike in SearchTransitions, because a bare pointer carries no
    // count. The caller must limit end to the planned count.
    for (uint32_t k = 0; k < end; ++k)
    {
        const PlannedTransition& planned = list[k];
        // A transition without conditions never fires, just as EvaluateTransition starts from a
        // failed result when its list is empty.
        if (planned.m_Transition == nullptr || planned.m_Blocked || planned.m_ConditionCount == 0)
            continue;
        // Declared per candidate, so an overshoot written by a transition that then failed on
        // another condition cannot leak into the next one.
        float overshoot = 0.0f;
        bool passed = true;
        // All transitions share one condition array; each owns a consecutive run in it that starts
        // at m_FirstCondition.
        const PlannedCondition* condition = conditions + planned.m_FirstCondition;
        for (uint32_t c = 0; c < planned.m_ConditionCount && passed; ++c)
            passed = PlannedConditionHolds(condition[c], input, overshoot);
        if (!passed)
            continue;
        const TransitionConstant* transition = planned.m_Transition;
        if (transition->m_DestinationState == memory.m_CurrentStateIndex && !transition->m_CanTransitionToSelf)
            continue;
        fired = {transition, idBase + k, overshoot};
        return true;
    }
    return false;
}

// Which transitions may start now: all when none runs; none while an atomic
// one runs; while a non-atomic one runs, those before it in the search order.
void CandidateCounts(const StateMachineConstant& constant, const StateConstant& state, const StateMachineMemory& memory,
                     uint32_t& anyStateEnd, uint32_t& stateEnd)
{
    // Both limits start at the full lists and are only narrowed when a transition is running. They
    // are exclusive, so a running transition never counts itself as a candidate and cannot restart
    // every frame.
    anyStateEnd = constant.m_AnyStateTransitionConstantArray.count;
    stateEnd = state.m_TransitionConstantArray.count;
    if (!memory.m_InTransition)
        return;
    const TransitionConstant* running = GetTransitionConstant(constant, state, memory.m_TransitionId);
    // A running id that resolves to no transition is treated like an atomic one, so nothing may
    // interrupt it.
    if (running == nullptr || running->m_Atomic)
    {
        anyStateEnd = 0;
        stateEnd = 0;
    }
    else if (memory.m_TransitionId >= kAnyStateTransitionIDBase)
    {
        // Any-state transitions are searched first. If the third of them runs, its id is the base
        // plus 2, which leaves entries 0 and 1 as candidates and none of the state's own.
        anyStateEnd = memory.m_TransitionId - kAnyStateTransitionIDBase;
        stateEnd = 0;
    }
    else
    {
        // The whole any-state list comes earlier in the order and stays open. With the state's own
        // transition 3 running, its entries 0 to 2 may interrupt as well.
        stateEnd = memory.m_TransitionId;
    }
}

// Resetting the counts is enough, since readers go by m_Count and old entries are overwritten. It
// has to happen before a state is evaluated, because entries are appended at the current count.
void ClearBlock(StateOutput& block, uint32_t motionSetCount)
{
    for (uint32_t i = 0; i < motionSetCount; ++i)
        block.m_MotionSets[i].m_Count = 0;
}

// Meaningful only after the state has been evaluated into the block; before that the count is
// still zero from ClearBlock.
bool PlaysMotionSet(const StateOutput& block, uint32_t motionSet)
{
    return block.m_MotionSets[motionSet].m_Count > 0;
}
} // namespace

// Every condition must hold, and testing stops at the first that does not. After a failure
// m_Overshoot may still carry the value of an exit-time condition that passed earlier, so read it
// only when m_Passed is true.
void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input, TransitionResult& result,
                        const ValueArrayConstant* valuesConstant)
{
    // An empty condition list gives a failed result, and the loop below can only turn a pass into
    // a failure.
    result.m_Passed = transition.m_ConditionConstantArray.count > 0;
    result.m_Overshoot = 0.0f;
    for (const OffsetPtr<ConditionConstant>& condition : transition.m_ConditionConstantArray)
    {
        // A null condition counts as one that does not hold; it is not ignored.
        if (condition.IsNull() || !ConditionHolds(*condition, input, valuesConstant, result.m_Overshoot))
        {
            result.m_Passed = false;
            return;
        }
    }
}

namespace
{
// The state's plan: one blend per motion set of the working set.
struct StateBlends
{
    // Null means that no plan is used and the trees are looked up in the state itself. Otherwise
    // it is indexed by motion set, and an entry with a null m_Tree marks a set that plays nothing.
    const PlannedBlend* blends = nullptr;
};

// One motion set of a state walked as a tree (the sets the plan does not
// take): its entries into out; answers the tree's duration. Called out, so
// that the planned blend's frame keeps its values in registers.
__attribute__((noinline)) float EvaluateTreeMotionSet(const StateConstant& state, uint32_t i,
                                                      const BlendTreeConstant* tree, BlendTreeWorkingSet& workingSet,
                                                      const ValueArrayConstant* valuesConstant,
                                                      const StateMachineInput& input, float weight,
                                                      const AnimationSet* animationSet, MotionSetOutput& out)
{
    // Only the sign of the speed matters here; its size is applied to the duration in
    // EvaluatePlannedState.
    const bool reversed = state.m_Speed < 0.0f;
    const bool mirror = state.m_Mirror;
    const float cycleOffset = state.m_CycleOffset;
    const LeafInfoConstant& leaves = state.m_LeafInfoArray[i];
    BlendTreeInput& treeInput = *workingSet.m_Inputs[i];
    BlendTreeOutput& treeOutput = *workingSet.m_Outputs[i];
    treeInput.m_ValuesConstant = valuesConstant;
    treeInput.m_Values = input.m_Values;
    const uint32_t indexOffset = leaves.m_IndexOffset;
    BlendTreeWorkspace& treeWorkspace = *workingSet.m_Workspaces[i];

    // Held locally: the entries' stores would otherwise make every count
    // and the entries' pointer be read again for each entry.
    const uint32_t* const ids = leaves.m_IDArray.begin();
    const uint32_t idCount = leaves.m_IDArray.count;
    const uint32_t treeCapacity = treeOutput.m_Capacity;
    const uint32_t outCapacity = out.m_Capacity;
    MotionSetEntry* const entries = out.m_Entries;
    uint32_t entry = out.m_Count;
    uint32_t searchFrom = 0;
    // Records come in leaf order: each ID is searched for after the previous match.
    auto add = [&](uint32_t clipID, float leafWeight, bool leafReverse, bool leafMirror, float leafCycleOffset)
    {
        // With IDs {7, 9, 7} and leaves 7, 9, 7 the matches are positions 0, 1 and 2. Starting
        // from 0 each time would give the third leaf position 0 again. An ID that is not found
        // adds no entry and leaves the search position alone.
        uint32_t position = searchFrom;
        while (position < idCount && ids[position] != clipID)
            ++position;
        if (position == idCount)
            return;
        searchFrom = position + 1;
        // Reverse and mirror combine as exclusive-or, so a reversed leaf in a reversed state plays
        // forward. There is no capacity check here; callers test entry against outCapacity before
        // calling.
        entries[entry++] = {indexOffset + position, leafWeight * weight, leafCycleOffset + cycleOffset,
                            leafReverse != reversed, leafMirror != mirror};
    };
    float treeDuration = 0.0f;
    if (const uint32_t flat = GetFlatBlendLeafCount(*tree, treeWorkspace); flat > 0)
    {
        // One blend over its leaves, its leaves taken straight from the
        // blend's weights: what EvaluateBlendTree would list (at most
        // treeCapacity leaves, all of them in the duration) and then be
        // copied from its output.
        if (!ComputeFlatBlend1dWeights(*tree, treeInput, treeWorkspace, flat))
            ComputeFlatBlendWeights(*tree, treeInput, treeWorkspace, flat);
        const float* const leafWeights = treeWorkspace.m_ChildWeights;
        const OffsetPtr<BlendTreeNodeConstant>* const nodes = tree->m_NodeArray.begin();
        uint32_t listed = 0;
        for (uint32_t c = 0; c < flat && listed < treeCapacity; ++c)
        {
            const float w = leafWeights[c];
            // Written as a negated test so that a NaN weight is dropped along with zero and
            // negative ones.
            if (!(w > 0.0f))
                continue;
            // The leaves sit directly behind the blend node, which is node 0, so leaf c is node c
            // + 1.
            const BlendTreeNodeConstant& node = *nodes[c + 1].Get();
            const ClipMuscleConstant* clip = GetAnimationSetClip(animationSet, uint64_t(c) + indexOffset);
            // The sign carries direction: a negative m_Duration gives a negative length, which
            // marks the entry as reversed below, while the duration sum uses the absolute value. A
            // missing clip counts as length 0.
            const float length = (clip != nullptr ? clip->m_StopTime - clip->m_StartTime : 0.0f) * node.m_Duration;
            ++listed;
            // The duration is the weighted sum of the leaf lengths: 2 s at 0.25 and 1 s at 0.75
            // give 1.25 s. It is added before the output capacity test, so a leaf with no room in
            // the output still shapes the timing.
            treeDuration += std::fabs(length) * w;
            if (entry < outCapacity)
                add(node.m_ClipID, w, length < 0.0f, node.m_Mirror, node.m_CycleOffset);
        }
        // With no leaf playing, the set reports 1 s instead of 0, which EvaluatePlannedState would
        // take for a state that plays nothing.
        if (listed == 0)
            treeDuration = 1.0f;
    }
    else
    {
        EvaluateBlendTree(*tree, treeInput, treeOutput, treeWorkspace, animationSet, indexOffset);
        const BlendTreeLeaf* const treeLeaves = treeOutput.m_Leaves;
        for (uint32_t r = 0; r < treeCapacity && entry < outCapacity; ++r)
        {
            const BlendTreeLeaf& leaf = treeLeaves[r];
            // The first kNoClipID ends the list; a tree that fills its whole capacity has no such
            // end mark, hence the limit in the loop.
            if (leaf.m_ClipID == kNoClipID)
                break;
            add(leaf.m_ClipID, leaf.m_Weight, leaf.m_Reverse, leaf.m_Mirror, leaf.m_CycleOffset);
        }
        treeDuration = treeOutput.m_Duration;
    }
    out.m_Count = entry;
    return treeDuration;
}

// The count may be a constant (std::integral_constant): one motion set, the
// usual case, then goes without the loops over the sets.
template <class Count>
__attribute__((always_inline)) inline float
EvaluateMotionSetsOf(Count count, const StateConstant& state, StateBlends planned, StateResult& result,
                     BlendTreeWorkingSet& workingSet, const ValueArrayConstant* valuesConstant,
                     const StateMachineInput& input, float weight, const AnimationSet* animationSet)
{
    const float* const setWeights = input.m_MotionSetWeights;
    MotionSetOutput* const motionSets = result.m_Block->m_MotionSets;
    float raw = 0.0f;
    const PlannedBlend* const blends = planned.blends;
    // This has to choose between plan and state exactly as the tree lookup in the loop does, or a
    // set could be hidden by one that is then skipped.
    auto hasTree = [&](uint32_t i)
    { return blends != nullptr ? blends[i].m_Tree != nullptr : GetBlendTreeConstant(state, i) != nullptr; };
    for (uint32_t i = 0; i < count; ++i)
    {
        const PlannedBlend* blend = blends != nullptr ? &blends[i] : nullptr;
        const BlendTreeConstant* tree = blend != nullptr ? blend->m_Tree : GetBlendTreeConstant(state, i);
        if (tree == nullptr)
            continue;
        // The part this set's duration takes in the state's duration. With set weights 1 and 0.25,
        // both having trees, set 0 gets 1 * 0.75 and set 1 gets 0.25; durations of 2 s and 4 s
        // then make 1.5 + 1 = 2.5 s. Without set weights all shares are 0, and so is the duration.
        float share = setWeights != nullptr ? setWeights[i] : 0.0f;
        // A higher motion set at full weight hides the durations of the lower ones.
        for (uint32_t j = i + 1; j < count; ++j)
            if (hasTree(j))
                share *= 1.0f - (setWeights != nullptr ? setWeights[j] : 0.0f);
        // The planned blend also needs values and a float slot inside this frame's array; if
        // either is absent, the set goes through the tree path below.
        const ValueArray* values = input.m_Values;
        // A blend the plan does not take is bound without a float slot.
        if (blend != nullptr && blend->m_FloatSlot >= 0 && values != nullptr &&
            uint32_t(blend->m_FloatSlot) < values->m_FloatValues.count)
        {
            // The planned blend: the leaves' weights straight from the
            // thresholds, leaf c playing slot c past the offset, as the tree
            // path below lists them.
            const uint32_t flat = blend->m_LeafCount;
            const float* const t = blend->m_Thresholds;
            const float x = values->m_FloatValues[uint32_t(blend->m_FloatSlot)];
            const PlannedLeaf* const leaves = blend->m_Leaves;
            const uint32_t indexOffset = blend->m_IndexOffset;
            const uint32_t treeCapacity = blend->m_TreeCapacity;
            // Held locally: the entries' stores would otherwise make the
            // entries' pointer be read again for each entry.
            MotionSetOutput& out = motionSets[i];
            const uint32_t outCapacity = out.m_Capacity;
            MotionSetEntry* const entries = out.m_Entries;
            uint32_t entry = out.m_Count;
            uint32_t listed = 0;
            float treeDuration = 0.0f;
            // GetAnimationSetClip's answers, the set's count and array read once.
            const uint64_t clipCount = animationSet != nullptr ? animationSet->m_ClipCount : 0;
            const AnimationSetClip* const clipArray = animationSet != nullptr ? animationSet->m_ClipArray : nullptr;
            // Inlined: through a call the counts and the duration would live in memory.
            auto list = [&](uint32_t c, float w) __attribute__((always_inline))
            {
                // Applies the same two limits as the tree path: leaves without positive weight are
                // not counted, and at most treeCapacity leaves enter the duration.
                if (!(w > 0.0f) || listed >= treeCapacity)
                    return;
                const PlannedLeaf& leaf = leaves[c];
                const uint64_t slot = uint64_t(c) + indexOffset;
                // A slot past the set's clips, or no set at all, gives a null clip and thus length
                // 0; the leaf is still listed.
                const ClipMuscleConstant* clip = slot < clipCount ? clipArray[slot].m_Constant : nullptr;
                const float length = (clip != nullptr ? clip->m_StopTime - clip->m_StartTime : 0.0f) * leaf.m_Duration;
                ++listed;
                treeDuration += std::fabs(length) * w;
                if (entry < outCapacity)
                {
                    MotionSetEntry& listing = entries[entry++];
                    // The plan holds the parts of the entry that do not change from frame to
                    // frame; only the weight and a flip of the direction for a negative length are
                    // applied here.
                    listing = leaf.m_Entry;
                    listing.m_Weight = w * weight;
                    if (length < 0.0f)
                        listing.m_Reverse = !listing.m_Reverse;
                }
            };
            // x == x is false only for NaN, which the interval search cannot place; it is left to
            // ComputeBlend1dWeights, as are thresholds that are not strictly ascending.
            if (blend->m_Ascending && x == x)
            {
                // Strictly ascending thresholds: only the two leaves around x
                // weigh anything, with the weights the full blend gives them.
                // std::clamp's answer, on values: through its references x
                // would be kept in memory.
                const float low = t[0];
                const float high = t[flat - 1];
                const float clamped = x < low ? low : (high < x ? high : x);
                uint32_t k = 0;
                // Finds the last threshold not above the clamped value. With thresholds {0, 1, 3}
                // and x = 2, k stops at 1.
                while (k + 1 < flat && t[k + 1] <= clamped)
                    ++k;
                // At or beyond the last threshold there is no right neighbour, so the last leaf
                // plays alone: x = 5 with thresholds {0, 1, 3} is clamped to 3 and gives k = 2.
                if (k + 1 == flat)
                {
                    list(k, 1.0f);
                }
                else
                {
                    // For thresholds {0, 1, 3} and x = 2 the two weights are (2 - 3) / (1 - 3) =
                    // 0.5 and (2 - 1) / (3 - 1) = 0.5. Strict ascent keeps the divisors from being
                    // zero. Exactly on a threshold the right weight is 0, and list drops that
                    // leaf.
                    list(k, (clamped - t[k + 1]) / (t[k] - t[k + 1]));
                    list(k + 1, (clamped - t[k]) / (t[k + 1] - t[k]));
                }
            }
            else
            {
                // The set's workspace serves as scratch space for one weight per leaf; its
                // contents matter only until the loop below has read them.
                float* const leafWeights = workingSet.m_Workspaces[i]->m_ChildWeights;
                ComputeBlend1dWeights(t, x, leafWeights, flat);
                for (uint32_t c = 0; c < flat && listed < treeCapacity; ++c)
                    list(c, leafWeights[c]);
            }
            out.m_Count = entry;
            // As in the tree path, a set whose leaves all have no weight counts as 1 s long.
            raw += share * (listed == 0 ? 1.0f : treeDuration);
            continue;
        }
        raw += share * EvaluateTreeMotionSet(state, i, tree, workingSet, valuesConstant, input, weight, animationSet,
                                             motionSets[i]);
    }
    return raw;
}

float EvaluateMotionSets(const StateConstant& state, StateBlends planned, StateResult& result,
                         BlendTreeWorkingSet& workingSet, const ValueArrayConstant* valuesConstant,
                         const StateMachineInput& input, float weight, uint32_t motionSetCount,
                         const AnimationSet* animationSet)
{
    // Each set uses its own input, output and workspace from the working set, so sets beyond
    // m_Count have nothing to be evaluated with and are left out.
    const uint32_t count = std::min(motionSetCount, workingSet.m_Count);
    if (count == 1)
        return EvaluateMotionSetsOf(std::integral_constant<uint32_t, 1>(), state, planned, result, workingSet,
                                    valuesConstant, input, weight, animationSet);
    return EvaluateMotionSetsOf(count, state, planned, result, workingSet, valuesConstant, input, weight,
                                animationSet);
}

// Declared ahead because EvaluateState calls it before its definition below.
void EvaluatePlannedState(const ValueArrayConstant* valuesConstant, const StateConstant& state, StateBlends planned,
                          const StateMachineInput& input, StateMachineMemory& memory, StateResult& result,
                          BlendTreeWorkingSet& workingSet, StateSlot slot, uint32_t motionSetCount,
                          const AnimationSet* animationSet);
} // namespace

// Adds the state's entries behind those already in the block, scaled by weight, and answers the
// duration before speed is applied. It neither clears the block nor advances time; the caller does
// both if needed.
float EvaluateStateMotionSets(const StateConstant& state, StateResult& result, BlendTreeWorkingSet& workingSet,
                              const ValueArrayConstant* valuesConstant, const StateMachineInput& input, float weight,
                              uint32_t motionSetCount, const AnimationSet* animationSet)
{
    return EvaluateMotionSets(state, {}, result, workingSet, valuesConstant, input, weight, motionSetCount,
                              animationSet);
}

// Evaluates a single state without a plan. It clears the block first, so unlike
// EvaluateStateMotionSets it replaces what was listed there, and it moves the time of the chosen
// slot in memory forward.
void EvaluateState(const ValueArrayConstant* valuesConstant, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, StateResult& result, BlendTreeWorkingSet& workingSet, StateSlot slot,
                   uint32_t motionSetCount, const AnimationSet* animationSet)
{
    ClearBlock(*result.m_Block, motionSetCount);
    EvaluatePlannedState(valuesConstant, state, {}, input, memory, result, workingSet, slot, motionSetCount,
                         animationSet);
}

namespace
{
// The block's motion sets are cleared by the caller.
void EvaluatePlannedState(const ValueArrayConstant* valuesConstant, const StateConstant& state, StateBlends planned,
                          const StateMachineInput& input, StateMachineMemory& memory, StateResult& result,
                          BlendTreeWorkingSet& workingSet, StateSlot slot, uint32_t motionSetCount,
                          const AnimationSet* animationSet)
{
    StateOutput& block = *result.m_Block;
    block.m_IKOnFeet = state.m_IKOnFeet;

    const float raw = EvaluateMotionSets(state, planned, result, workingSet, valuesConstant, input, 1.0f,
                                         motionSetCount, animationSet);
    // A speed of 0 gives an infinite duration (the state stands still); a
    // state that plays nothing has no duration and advances as one of 1 s.
    // Most states play at speed 1, where the division is exact and only
    // lengthens the chain of divisions every frame waits for.
    const float speed = std::fabs(state.m_Speed);
    // A raw duration of 3 s at speed 2 becomes 1.5 s. Raw 0 is caught first, so that speed 0
    // cannot turn it into 0 / 0, which would be NaN and spread into the stored time.
    const float duration = raw == 0.0f ? 0.0f : (speed == 1.0f ? raw : raw / speed);
    result.m_Duration = duration;
    const float advanceBy = duration == 0.0f ? 1.0f : duration;
    // The step in cycles: 0.1 s of a 2 s state is 0.05. An infinite duration gives a step of 0.
    const float delta = input.m_DeltaTime / advanceBy;
    result.m_TimeStep = delta;

    const bool current = slot == StateSlot::kCurrent;
    // A reference, so the write at the end lands in the memory field of the slot that was read.
    float& previousTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    GotoStateInfo* gotoState = input.m_GotoStateInfo;
    float time;
    float previous;
    // An m_StateID of 0 names no state but tells the one evaluated next where to start. A fired
    // transition uses this to place its destination within the same frame.
    if (memory.m_ActiveGotoState && gotoState != nullptr && gotoState->m_StateID == 0)
    {
        // The normalized time is in cycles and the offset in seconds, hence the division: 0.25
        // plus 0.1 s of a 2 s state gives 0.3.
        time = gotoState->m_NormalizedTime + gotoState->m_TimeOffset / advanceBy;
        // The previous time is set one step back from the new position, so exit-time tests see an
        // ordinary frame and not everything between the old position and the new.
        previous = time - delta;
        // The request is used up here; left active, it would also move the next state evaluated,
        // or hold this one in place every frame.
        memory.m_ActiveGotoState = false;
        gotoState->m_TimeOffset = 0.0f;
    }
    else
    {
        previous = previousTime;
        time = previous + delta;
    }
    block.m_Time = time;
    block.m_PreviousTime = previous;
    // The time is stored without wrapping it into one cycle; exit times above 1 rely on it growing
    // across loops.
    previousTime = time;
    (current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration) = duration;
}

// Without a plan the result is empty, which sends every set to the state's own trees. The index is
// not checked here, so the caller must have found it to be in range.
StateBlends PlannedBlendsOf(const StateMachinePlan* plan, uint32_t stateIndex)
{
    if (plan == nullptr)
        return {};
    return {plan->m_States[stateIndex].m_Blends};
}
} // namespace

namespace
{
// The number of motion sets may be a constant (see EvaluateMotionSetsOf).
template <class Count>
__attribute__((always_inline)) inline void
EvaluateStateMachineOf(Count motionSets, const StateMachineConstant& constant, const StateMachineInput& input,
                       StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                       const AnimationSet* animationSet)
{
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    output.m_BlendFactor = 0.0f;
    // Both blocks are cleared up front because EvaluatePlannedState only appends. The next block
    // must be emptied even when no transition runs, or last frame's entries would still be listed.
    ClearBlock(output.m_CurrentState, motionSets);
    ClearBlock(output.m_NextState, motionSets);
    const uint32_t stateCount = constant.m_StateConstantArray.count;
    // Each state's offset decoded once.
    const StateConstant* const currentEntry = memory.m_CurrentStateIndex < stateCount
                                                  ? constant.m_StateConstantArray[memory.m_CurrentStateIndex].Get()
                                                  : nullptr;
    // Without a valid current state nothing plays: the auto weights go to 0, the blend factor
    // stays 0 and the memory is left unchanged.
    if (currentEntry == nullptr)
    {
        std::fill(autoWeights, autoWeights + motionSets, 0.0f);
        return;
    }
    BlendTreeWorkingSet& workingSet = *workspace.m_BlendTreeWorkingSet;
    const ValueArrayConstant* values = workspace.m_ValuesConstant;
    StateMachinePlan* plan = workspace.m_Plan;
    // A plan built for another state machine constant would have the wrong indices, so it is
    // ignored and the constants are read directly.
    if (plan != nullptr && plan->m_Constant != &constant)
        plan = nullptr;
    // Binding depends on the value table, so it is repeated when that table changes. It must come
    // before the plan's blends or conditions are used below.
    if (plan != nullptr && (!plan->m_Bound || plan->m_BoundValues != values))
        BindStateMachinePlan(*plan, values);
    // Taken before anything below can start a transition, since m_InTransition will then be true
    // either way; it tells whether the new transition interrupted another.
    const bool inTransitionOnEntry = memory.m_InTransition;
    GotoStateInfo* gotoState = input.m_GotoStateInfo;

    const StateConstant& currentState = *currentEntry;
    StateResult current{0.0f, &output.m_CurrentState};
    // This fills in the current state's times and duration, which the transition search and the
    // overshoot conversion below read. It also takes a pending start request with ID 0, so a
    // request still active afterwards names a real state.
    EvaluatePlannedState(values, currentState, PlannedBlendsOf(plan, memory.m_CurrentStateIndex), input, memory,
                         current, workingSet, StateSlot::kCurrent, motionSets, animationSet);
    for (uint32_t i = 0; i < motionSets; ++i)
        autoWeights[i] = PlaysMotionSet(output.m_CurrentState, i) ? 1.0f : 0.0f;

    // A running jump to a requested state is not interrupted by ordinary transitions, though
    // another such request can still replace it.
    bool searchTransitions = memory.m_TransitionId != kGotoTransitionID;
    if (memory.m_ActiveGotoState && gotoState != nullptr)
    {
        // An unknown state stays asked for, and is looked up again next frame.
        const int32_t found = FindStateByID(constant, gotoState->m_StateID);
        if (found >= 0)
        {
            // The request is finished here, so the destination does not take the start-time branch
            // in EvaluatePlannedState but advances from the previous time stored below.
            memory.m_ActiveGotoState = false;
            memory.m_InTransition = true;
            memory.m_InInterruptedTransition = inTransitionOnEntry;
            memory.m_NextStateIndex = uint32_t(found);
            memory.m_TransitionId = kGotoTransitionID;
            memory.m_TransitionDuration = gotoState->m_TransitionDuration;
            memory.m_TransitionOffset = gotoState->m_NormalizedTime;
            memory.m_TransitionTime = gotoState->m_TransitionTime;
            memory.m_NextStatePreviousTime = gotoState->m_TransitionTime + gotoState->m_NormalizedTime;
            // A jump accepted this frame takes precedence; a transition found now would overwrite
            // the fields just set.
            searchTransitions = false;
        }
    }

    float firedOvershoot = 0.0f;
    if (searchTransitions)
    {
        uint32_t anyStateEnd = 0;
        uint32_t stateEnd = 0;
        // Narrows the lists by the transition already running, so it has to read memory before a
        // newly fired one replaces the id.
        CandidateCounts(constant, currentState, memory, anyStateEnd, stateEnd);
        const TransitionInput transitionInput{input.m_Values, output.m_CurrentState.m_Time,
                                              output.m_CurrentState.m_PreviousTime};
        FiredTransition fired;
        bool found;
        if (plan != nullptr)
        {
            const StatePlan& statePlan = plan->m_States[memory.m_CurrentStateIndex];
            // The any-state list is tried first, and the state's own only if nothing there fires;
            // CandidateCounts relies on this order. The limits are clamped here because the
            // planned search does not do it.
            found = SearchPlannedTransitions(plan->m_Transitions, plan->m_Conditions,
                                             std::min(anyStateEnd, plan->m_AnyStateTransitionCount),
                                             kAnyStateTransitionIDBase, transitionInput, memory, fired) ||
                    SearchPlannedTransitions(plan->m_Transitions + statePlan.m_FirstTransition, plan->m_Conditions,
                                             std::min(stateEnd, statePlan.m_TransitionCount), 0, transitionInput,
                                             memory, fired);
        }
        else
        {
            // The same order, bases and limits as the planned search, so a fired id means the same
            // thing on both paths.
            found = SearchTransitions(constant.m_AnyStateTransitionConstantArray, anyStateEnd,
                                      kAnyStateTransitionIDBase, transitionInput, memory, values, fired) ||
                    SearchTransitions(currentState.m_TransitionConstantArray, stateEnd, 0, transitionInput, memory,
                                      values, fired);
        }
        if (found)
        {
            memory.m_InTransition = true;
            memory.m_NextStateIndex = fired.transition->m_DestinationState;
            memory.m_TransitionId = fired.id;
            memory.m_TransitionDuration = fired.transition->m_TransitionDuration;
            memory.m_TransitionOffset = fired.transition->m_TransitionOffset;
            memory.m_TransitionTime = 0.0f;
            // True when this transition replaced one that was still running at the start of the
            // frame.
            memory.m_InInterruptedTransition = inTransitionOnEntry;
            // The destination starts at the transition's offset plus the time past the exit time.
            if (gotoState != nullptr)
            {
                // Hands the start position to the next state's evaluation further down, which uses
                // it up in this same frame.
                memory.m_ActiveGotoState = true;
                gotoState->m_StateID = 0;
                gotoState->m_NormalizedTime = memory.m_TransitionOffset;
                // The overshoot is in cycles of the current state, so its duration turns it into
                // seconds: 0.05 of a 2 s state is 0.1 s. The destination then divides by its own
                // duration.
                gotoState->m_TimeOffset = fired.overshoot * memory.m_CurrentStateDuration;
            }
            firedOvershoot = fired.overshoot;
        }
    }

    // Covers a transition started just now as well as one carried over from an earlier frame. Null
    // when none runs or the destination has no valid entry; the frame then ends with a blend
    // factor of 0.
    const StateConstant* const nextEntry = memory.m_InTransition && memory.m_NextStateIndex < stateCount
                                               ? constant.m_StateConstantArray[memory.m_NextStateIndex].Get()
                                               : nullptr;
    if (nextEntry == nullptr)
        return;
    // The transition duration is in cycles of the current state. A step of 0.05 with a duration of
    // 0.25 adds 0.2 per frame; if the transition fired 0.02 past its exit time, the first frame
    // adds only 0.03 / 0.25 = 0.12. Zero is handled apart to avoid the division, and adding 1
    // takes a transition that starts at 0 to its end in one frame.
    if (memory.m_TransitionDuration == 0.0f)
    {
        memory.m_TransitionTime += 1.0f;
    }
    else
    {
        // The current state's own step: the frame's time over its duration (1 s when it has none).
        memory.m_TransitionTime += (current.m_TimeStep - firedOvershoot) / memory.m_TransitionDuration;
    }
    // Only the output is clamped; memory keeps the unclamped time for the completion test below.
    output.m_BlendFactor = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);

    const StateConstant& nextState = *nextEntry;
    StateResult next{0.0f, &output.m_NextState};
    EvaluatePlannedState(values, nextState, PlannedBlendsOf(plan, memory.m_NextStateIndex), input, memory, next,
                         workingSet, StateSlot::kNext, motionSets, animationSet);
    // Only sets played by one of the two states fade. A set played by both keeps the 1 given
    // above, and a set played by neither keeps its 0.
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        const bool inCurrent = PlaysMotionSet(output.m_CurrentState, i);
        const bool inNext = PlaysMotionSet(output.m_NextState, i);
        if (inCurrent && !inNext)
            autoWeights[i] = 1.0f - output.m_BlendFactor;
        else if (inNext && !inCurrent)
            autoWeights[i] = output.m_BlendFactor;
    }

    if (memory.m_TransitionTime < 1.0f)
        return;
    // The lookup needs the old state and the running id, so it must come before the reset below.
    // Triggers are consumed only when the transition completes, not when it fires.
    if (const TransitionConstant* running = GetTransitionConstant(constant, currentState, memory.m_TransitionId))
        ConsumeTriggers(*running, workspace);
    memory.m_InTransition = false;
    memory.m_TransitionTime = 0.0f;
    memory.m_TransitionId = 0;
    memory.m_TransitionDuration = 0.0f;
    memory.m_TransitionOffset = 0.0f;
    // The next state's index, time and duration all move into the current slot, so the following
    // frame continues it from where it stands. This must follow its evaluation above, which wrote
    // that time and duration.
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_InInterruptedTransition = false;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    // This frame still lists the old state as current and the new one, fully faded in, as next.
    output.m_BlendFactor = 1.0f;
}
} // namespace

__attribute__((flatten)) void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                                                   StateMachineOutput& output, StateMachineMemory& memory,
                                                   StateMachineWorkspace& workspace, const AnimationSet* animationSet)
{
    // The output blocks and the auto weights in memory each have their own set count; the smaller
    // one keeps the loops inside both.
    const uint32_t motionSets = std::min(output.m_MotionSetCount, memory.m_MotionSetCount);
    // The single-set call passes its count as a type, so the loops over motion sets are resolved
    // at compile time; both branches run the same template.
    if (motionSets == 1)
        EvaluateStateMachineOf(std::integral_constant<uint32_t, 1>(), constant, input, output, memory, workspace,
                               animationSet);
    else
        EvaluateStateMachineOf(motionSets, constant, input, output, memory, workspace, animationSet);
}
} // namespace motive
