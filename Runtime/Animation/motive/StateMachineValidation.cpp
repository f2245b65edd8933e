/*
 * Checks the records of blend trees and state machines and answers with the first problem found,
 * as text. ValidateStateMachine takes the any-state transitions first, then each state; CheckState
 * hands every tree of a state to ValidateBlendTree, which passes nodes with children on to
 * CheckBlendNode and, for the plane methods, CheckPlane. The texts are fragments that each caller
 * may prefix, so a nested problem reads "a state's blend tree node 3 has no threshold for each
 * child". Null and count tests stand before the code that relies on them, so their order matters.
 */
#include "Runtime/Animation/motive/StateMachineValidation.h"

#include "Runtime/foundation/strings/FormatString.h"

#include <cmath>
#include <vector>

namespace motive
{
namespace
{
std::string CheckPlane(const BlendTreeNodeConstant& node, uint32_t n)
{
    const Blend2dDataConstant* data = node.m_Blend2dData.Get();
    if (data == nullptr || data->m_ChildPositionArray.count != n)
        return "has no position for each child";
    // A directional node passes on its positions alone; the pair, magnitude and neighbour arrays
    // are looked at only for the types that go on from here.
    if (node.m_BlendType == kBlend2dDirectional)
        return std::string();
    // Widened before multiplying: in 32 bits, 65536 children would give a product of 0 and an
    // empty pair array would pass.
    const uint64_t pairs = uint64_t(n) * n;
    if (data->m_ChildPairVectorArray.count != pairs || data->m_ChildPairAvgMagInvArray.count != pairs)
        return "has no pair values for each two children";
    if (node.m_BlendType == kBlend2dPolarBands && data->m_ChildMagnitudeArray.count != n)
        return "has no magnitude for each child";
    if (data->m_ChildNeighborListArray.count != n)
        return "has no neighbour list for each child";
    // A list may have any length, even none; only the child numbers in it are bounded.
    for (const MotionNeighborList& list : data->m_ChildNeighborListArray)
        for (const uint32_t neighbor : list.m_NeighborArray)
            if (neighbor >= n)
                return "names a neighbour that is not its child";
    return std::string();
}

std::string CheckBlendNode(const BlendTreeNodeConstant& node)
{
    // Leaves and nodes without children pass whatever their blend type, as there is nothing to
    // weigh.
    const uint32_t n = node.m_ChildIndices.count;
    if (node.IsLeaf() || n == 0)
        return std::string();
    if (node.m_BlendType == kBlend1d)
    {
        const Blend1dDataConstant* data = node.m_Blend1dData.Get();
        if (data == nullptr || data->m_ChildThresholdArray.count != n)
            return "has no threshold for each child";
        for (uint32_t i = 0; i < n; ++i)
        {
            const float threshold = data->m_ChildThresholdArray[i];
            // Equal neighbours are accepted: 0, 0.5, 0.5, 1 passes, while 0, 0.5, 0.4 fails at i =
            // 2. NaN needs the finite test, since it compares false with everything and would pass
            // the order test.
            if (!std::isfinite(threshold) || (i > 0 && threshold < data->m_ChildThresholdArray[i - 1]))
                return "has thresholds that do not ascend";
        }
        return std::string();
    }
    // Relies on the enum's order: a blend type placed after kBlend2dCartesianBands would skip the
    // plane checks.
    if (node.m_BlendType <= kBlend2dCartesianBands)
        return CheckPlane(node, n);
    // Other methods compute no weights.
    return std::string();
}

// Serves a state's own transitions and the any-state ones alike. Conditions are only checked for
// being there, not for what they hold.
std::string CheckTransition(const TransitionConstant* transition, uint32_t stateCount)
{
    if (transition == nullptr)
        return "a transition is missing";
    if (transition->m_DestinationState >= stateCount)
        return FormatString("a transition leads to state %u of %u", transition->m_DestinationState, stateCount);
    for (const OffsetPtr<ConditionConstant>& condition : transition->m_ConditionConstantArray)
        if (condition.IsNull())
            return "a transition's condition is missing";
    return std::string();
}

std::string CheckState(const StateConstant& state, uint32_t motionSetCount, uint32_t stateCount)
{
    for (const OffsetPtr<TransitionConstant>& transition : state.m_TransitionConstantArray)
    {
        std::string problem = CheckTransition(transition.Get(), stateCount);
        if (!problem.empty())
            return problem;
    }
    if (state.m_MotionSetCount != motionSetCount)
        return FormatString("a state has %u motion sets of %u", state.m_MotionSetCount, motionSetCount);
    for (uint32_t i = 0; i < state.m_MotionSetCount; ++i)
    {
        const int32_t index = state.m_BlendTreeConstantIndexArray[i];
        // -1 means the motion set has no tree. The sign is tested before the cast, which would
        // turn -1 into 4294967295.
        if (index < -1 || (index >= 0 && uint32_t(index) >= state.m_BlendTreeConstantArray.count))
            return "a state's motion set names a blend tree it does not have";
    }
    // Goes over all the trees, including those no motion set names.
    for (const OffsetPtr<BlendTreeConstant>& tree : state.m_BlendTreeConstantArray)
    {
        if (tree.IsNull())
            return "a state's blend tree is missing";
        std::string problem = ValidateBlendTree(*tree);
        if (!problem.empty())
            return "a state's blend tree " + problem;
    }
    return std::string();
}
} // namespace

std::string ValidateBlendTree(const BlendTreeConstant& tree)
{
    const uint32_t count = tree.m_NodeArray.count;
    // One flag per node, set once a parent has named it.
    std::vector<bool> hasParent(count, false);
    for (uint32_t k = 0; k < count; ++k)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[k].Get();
        if (node == nullptr)
            return FormatString("lacks its node %u", k);
        if (node->IsLeaf())
            continue;
        for (const uint32_t child : node->m_ChildIndices)
        {
            // A child must come later than its parent, which rules out cycles and self-references.
            // The upper bound also has to hold before the child indexes hasParent.
            if (child <= k || child >= count)
                return FormatString("node %u names child %u out of order", k, child);
            // Also catches a node that lists the same child twice.
            if (hasParent[child])
                return FormatString("node %u has two parents", child);
            hasParent[child] = true;
        }
        std::string problem = CheckBlendNode(*node);
        if (!problem.empty())
            return FormatString("node %u ", k) + problem;
    }
    return std::string();
}

std::string ValidateStateMachine(const StateMachineConstant& stateMachine)
{
    const uint32_t stateCount = stateMachine.m_StateConstantArray.count;
    // A machine without states passes whatever its default state says, but then any transition
    // fails, as no destination is below 0.
    if (stateCount > 0 && stateMachine.m_DefaultState >= stateCount)
        return FormatString("its default state %u is not one of its %u states", stateMachine.m_DefaultState, stateCount);
    // Transition IDs code any-state transitions from 20000 and gotos from 30000.
    if (stateMachine.m_AnyStateTransitionConstantArray.count > kGotoTransitionID - kAnyStateTransitionIDBase)
        return "it has too many any-state transitions";
    for (const OffsetPtr<TransitionConstant>& transition : stateMachine.m_AnyStateTransitionConstantArray)
    {
        std::string problem = CheckTransition(transition.Get(), stateCount);
        if (!problem.empty())
            return problem;
    }
    for (const OffsetPtr<StateConstant>& state : stateMachine.m_StateConstantArray)
    {
        if (state.IsNull())
            return "a state is missing";
        // Up to 20000 transitions have the indices 0 to 19999, which stay below the any-state
        // range.
        if (state->m_TransitionConstantArray.count > kAnyStateTransitionIDBase)
            return "a state has too many transitions";
        std::string problem = CheckState(*state, stateMachine.m_MotionSetCount, stateCount);
        if (!problem.empty())
            return problem;
    }
    return std::string();
}
} // namespace motive
