/*
 * Steps small state machines frame by frame and checks the states, blend factors and clip entries
 * they produce. The fixture builds the constant data in an arena; a StateMachineRun then carries
 * the memory, parameter values, workspace and output of one playing machine from step to step.
 * Single transitions are also evaluated on their own, without a machine. Tests often write the
 * run's memory or values directly to reach a situation, then step once and compare. Two tests play
 * the same content along two evaluation paths and require identical results.
 */
#include "Runtime/Animation/motive/StateMachineEvaluation.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace state_machine_tests
{
// Conditions refer to parameters by these IDs, while the values lie in arrays per type. The
// trigger and the bool share the bool array, in the order the fixture lists them: trigger at 0,
// bool at 1. The float and the int each have index 0 of their own array.
constexpr uint32_t kSpeedParameter = 0x51;
constexpr uint32_t kJumpTrigger = 0x52;
constexpr uint32_t kGroundedBool = 0x53;
constexpr uint32_t kCountInt = 0x54;

// A state machine over four parameters, its states each playing one clip
// from its own clip slot: slot i holds a clip of length kLengths[i].
class StateMachineTest : public ::testing::Test
{
protected:
    // States given slot 0, 1, 2 or 3 last this many seconds at speed 1. The expected normalized
    // times are step length divided by these numbers.
    static constexpr float kLengths[4] = {1.0f, 2.0f, 1.0f, 4.0f};

    StateMachineTest()
        : m_Values(m_Arena.Values({{kSpeedParameter, kFloatType},
                                   {kJumpTrigger, kTriggerType},
                                   {kGroundedBool, kBoolType},
                                   {kCountInt, kIntType}})),
          m_Set({m_Arena.ClipOfLength(0, kLengths[0]), m_Arena.ClipOfLength(0, kLengths[1]),
                 m_Arena.ClipOfLength(0, kLengths[2]), m_Arena.ClipOfLength(0, kLengths[3])})
    {
    }

    // Without a tree the state gets a single leaf whose clip ID is the slot. The state's IDs also
    // derive from the slot, 2000 + slot being the path ID, so two states of one machine should not
    // share a slot when they are looked up by ID.
    StateConstant* State(uint32_t slot, std::vector<TransitionConstant*> transitions = {}, float speed = 1.0f,
                         BlendTreeConstant* tree = nullptr)
    {
        BlendTreeConstant* trees[] = {tree != nullptr ? tree : CreateBlendTreeConstant(slot, m_Arena.Allocator())};
        StateConstant* state =
            CreateStateConstant(transitions.data(), uint32_t(transitions.size()), speed, true, false, 0.0f, trees, 1,
                                1000 + slot, 2000 + slot, 0, true, m_Arena.Allocator());
        // Moves the state's leaves to its own place in the clip set: a one-leaf state made for
        // slot 2 plays clip 2.
        state->m_LeafInfoArray[0].m_IndexOffset = slot;
        return state;
    }

    // The machine starts in state 0 and has one motion set. Any-state transitions are kept apart
    // from the states' own lists.
    StateMachineConstant* Machine(std::vector<StateConstant*> states, std::vector<TransitionConstant*> anyState = {})
    {
        return CreateStateMachineConstant(states.data(), uint32_t(states.size()), 0, anyState.data(),
                                          uint32_t(anyState.size()), 1, m_Arena.Allocator());
    }

    // Must stay the first member: the values and the clip set are built from the arena, so it has
    // to be constructed before them and destroyed after them.
    BlobArena m_Arena;
    ValueArrayConstant* m_Values;
    AnimationSetFixture m_Set;
};

// Evaluates one transition without a machine. The parameters may be null when the conditions look
// only at exit times.
TransitionResult EvaluateOnce(const TransitionConstant& transition, const ValueArrayConstant* values,
                              const ValueArray* parameters, float previous, float current)
{
    TransitionResult result;
    // TransitionInput takes the current time before the previous one, the reverse of this
    // function's own arguments.
    EvaluateTransition(transition, TransitionInput{parameters, current, previous}, result, values);
    return result;
}

// The ID and the threshold stay 0 because an exit-time condition reads no parameter.
ConditionShape Exit(float time)
{
    return {kConditionExitTimeReached, 0, 0.0f, time};
}

TEST_F(StateMachineTest, ExitTimes_HoldOncePerCycleWithinOne_AndOnceBeyondIt)
{
    struct Case
    {
        float exitTime;
        float previous;
        float current;
        bool passes;
        float overshoot;
    };
    // Times are in cycles. An exit time up to 1 recurs in every cycle: 0.75 is crossed at 1.75
    // between 1.7 and 1.8, and 0.05 at 1.05 between 0.9 and 1.1. Beyond 1 it is a single moment,
    // so 2.5 is met between 2.4 and 2.6 but not between 3.4 and 3.6. The overshoot is the distance
    // from the crossing to the current time: 1.1 - 0.95 = 0.15. The last row shows that landing
    // exactly on the exit time counts, with overshoot 0.
    const Case cases[] = {
        {0.75f, 0.7f, 0.8f, true, 0.05f}, {0.75f, 1.7f, 1.8f, true, 0.05f}, {0.95f, 0.9f, 1.1f, true, 0.15f},
        {0.05f, 0.9f, 1.1f, true, 0.05f}, {0.75f, 0.9f, 1.1f, false, 0.0f}, {0.75f, 0.1f, 0.2f, false, 0.0f},
        {2.5f, 2.4f, 2.6f, true, 0.1f},   {2.5f, 3.4f, 3.6f, false, 0.0f},  {0.8f, 0.7f, 0.8f, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.exitTime << " over " << c.previous << " -> " << c.current);
        const TransitionConstant* transition = MakeTransition(m_Arena, 1, {Exit(c.exitTime)});
        const TransitionResult result = EvaluateOnce(*transition, m_Values, nullptr, c.previous, c.current);
        EXPECT_EQ(result.m_Passed, c.passes);
        if (c.passes)
        {
            EXPECT_NEAR(result.m_Overshoot, c.overshoot, 1e-5f);
        }
    }
}

TEST_F(StateMachineTest, ValueConditions_CompareByTheirModes_AndFailForMissingOrWrongValues)
{
    ValueArray* parameters = CreateValueArray(*m_Values, m_Arena.Allocator());
    parameters->m_FloatValues[0] = 2.5f;
    parameters->m_IntValues[0] = 2;
    parameters->m_BoolValues[1] = true; // the grounded bool; the trigger is slot 0
    struct Case
    {
        ConditionShape condition;
        bool holds;
    };
    // The order comparisons are strict, so 2 is not greater than 2. An int is compared with a
    // float threshold: 2 > 1.5 holds. The trigger is read like a bool and is unset here. A
    // greater-than on a bool fails for its type, even against -1, and an ID that is not among the
    // values or a mode of 0 or 8 fails as well.
    const Case cases[] = {
        {{kConditionGreaterThan, kCountInt, 1.5f}, true},
        {{kConditionGreaterThan, kCountInt, 2.0f}, false},
        {{kConditionGreaterThan, kSpeedParameter, 2.0f}, true},
        {{kConditionLessThan, kSpeedParameter, 2.0f}, false},
        {{kConditionLessThan, kCountInt, 3.0f}, true},
        {{kConditionIntEquals, kCountInt, 2.0f}, true},
        {{kConditionIntNotEquals, kCountInt, 2.0f}, false},
        {{kConditionIntNotEquals, kCountInt, 3.0f}, true},
        {{kConditionBoolTrue, kGroundedBool}, true},
        {{kConditionBoolFalse, kGroundedBool}, false},
        {{kConditionBoolTrue, kJumpTrigger}, false},
        {{kConditionBoolTrue, 0x999}, false},
        {{kConditionGreaterThan, kGroundedBool, -1.0f}, false},
        {{0, kGroundedBool}, false},
        {{8, kGroundedBool}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.condition.mode << " on " << c.condition.eventID);
        const TransitionConstant* transition = MakeTransition(m_Arena, 1, {c.condition});
        EXPECT_EQ(EvaluateOnce(*transition, m_Values, parameters, 0, 0).m_Passed, c.holds);
    }
    // No conditions: never; every condition must hold.
    EXPECT_FALSE(EvaluateOnce(*MakeTransition(m_Arena, 1, {}), m_Values, parameters, 0.7f, 0.8f).m_Passed);
    // The exit time is crossed between 0.7 and 0.8, but the bool is true, so the second condition
    // fails and the whole transition with it.
    const TransitionConstant* both = MakeTransition(m_Arena, 1, {Exit(0.75f), {kConditionBoolFalse, kGroundedBool}});
    EXPECT_FALSE(EvaluateOnce(*both, m_Values, parameters, 0.7f, 0.8f).m_Passed);
}

TEST_F(StateMachineTest, AFiredTransition_FadesOverItsDuration_FromTheOvershoot_IntoTheNextStatesOffset)
{
    // State 0 (1 s) goes to state 1 (2 s) at exit time 0.75 over half its cycle, starting it at 0.1.
    TransitionConstant* toSecond = MakeTransition(m_Arena, 1, {Exit(0.75f)}, 0.5f, 0.1f);
    const StateMachineConstant* machine = Machine({State(0, {toSecond}), State(1)});
    StateMachineRun run(*machine, *m_Values);
    for (int i = 0; i < 3; ++i)
        run.Step(*machine, &m_Set.set, 0.2f);
    EXPECT_FALSE(run.memory->m_InTransition);
    // Three steps of 0.2 s in a 1 s state reach 0.6, still short of the exit time.
    EXPECT_NEAR(run.output->m_CurrentState.m_Time, 0.6f, 1e-5f);

    run.Step(*machine, &m_Set.set, 0.2f);
    EXPECT_TRUE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_TransitionId, 0u);
    // The step from 0.6 to 0.8 passes the exit time by 0.05. The fade lasts half of the 1 s state,
    // 0.5 s, and its first frame counts 0.2 - 0.05 = 0.15 s, which makes 0.3.
    EXPECT_NEAR(run.memory->m_TransitionTime, (0.2f - 0.05f) / 0.5f, 1e-5f);
    EXPECT_NEAR(run.output->m_BlendFactor, 0.3f, 1e-5f);
    // The next state starts at its offset plus the 0.05 s past the exit time, in its own 2 s.
    EXPECT_NEAR(run.output->m_NextState.m_Time, 0.1f + 0.05f / 2.0f, 1e-5f);
    // A step of 0.2 s is 0.1 of the next state's 2 s. The previous time lies one step behind the
    // current one, although the state did not play before this frame.
    EXPECT_NEAR(run.output->m_NextState.m_PreviousTime, 0.125f - 0.1f, 1e-5f);
    EXPECT_EQ(run.output->m_NextState.m_MotionSets[0].m_Entries[0].m_ClipIndex, 1u);
    EXPECT_FLOAT_EQ(run.memory->m_NextStateDuration, 2.0f);

    run.Step(*machine, &m_Set.set, 0.2f);
    // Another 0.2 s of the 0.5 s fade adds 0.4 to 0.3.
    EXPECT_NEAR(run.output->m_BlendFactor, 0.7f, 1e-5f);
    EXPECT_NEAR(run.output->m_NextState.m_Time, 0.225f, 1e-5f);

    run.Step(*machine, &m_Set.set, 0.2f);
    // 0.7 + 0.4 would be 1.1, so the factor is held at 1.
    EXPECT_EQ(run.output->m_BlendFactor, 1.0f);
    EXPECT_EQ(run.output->m_CurrentState.m_MotionSets[0].m_Entries[0].m_ClipIndex, 0u) << "still listed as current";
    EXPECT_FALSE(run.memory->m_InTransition);
    // In the completing frame the memory has already moved on while the output still describes the
    // fade from state 0 to state 1. Code that reads both must expect them to differ for this
    // frame.
    EXPECT_EQ(run.memory->m_CurrentStateIndex, 1u);
    // The time reached in the fade, 0.225 + 0.1, carries over, so the new current state does not
    // jump.
    EXPECT_NEAR(run.memory->m_CurrentStatePreviousTime, 0.325f, 1e-5f);
    EXPECT_FLOAT_EQ(run.memory->m_CurrentStateDuration, 2.0f);

    run.Step(*machine, &m_Set.set, 0.2f);
    EXPECT_EQ(run.output->m_CurrentState.m_MotionSets[0].m_Entries[0].m_ClipIndex, 1u);
    EXPECT_NEAR(run.output->m_CurrentState.m_Time, 0.425f, 1e-5f);
    // With no transition running, the next block must be emptied, or the finished fade's entries
    // would play on.
    EXPECT_EQ(run.output->m_NextState.m_MotionSets[0].m_Count, 0u);
}

TEST_F(StateMachineTest, ATransitionOfNoDuration_CompletesInTheFrameItFires)
{
    // The target is state 2 rather than its neighbour 1, and it starts at half its cycle.
    TransitionConstant* now = MakeTransition(m_Arena, 2, {{kConditionBoolTrue, kGroundedBool}}, 0.0f, 0.5f);
    const StateMachineConstant* machine = Machine({State(0, {now}), State(1), State(2)});
    StateMachineRun run(*machine, *m_Values);
    run.values->m_BoolValues[1] = true;
    run.Step(*machine, &m_Set.set, 0.1f);
    EXPECT_EQ(run.output->m_BlendFactor, 1.0f);
    EXPECT_EQ(run.memory->m_CurrentStateIndex, 2u);
    EXPECT_FALSE(run.memory->m_InTransition);
    EXPECT_EQ(run.output->m_NextState.m_MotionSets[0].m_Entries[0].m_ClipIndex, 2u);
    // The new state stands exactly at its offset. The 0.1 s step is not added, which would have
    // given 0.6 in this 1 s state.
    EXPECT_NEAR(run.output->m_NextState.m_Time, 0.5f, 1e-6f);
}

TEST_F(StateMachineTest, AnyStateTransitions_AreTriedFirst_TheFirstPassingOneFires)
{
    TransitionConstant* stateTransition = MakeTransition(m_Arena, 1, {{kConditionBoolTrue, kGroundedBool}}, 0.5f);
    TransitionConstant* anyFirst = MakeTransition(m_Arena, 2, {{kConditionBoolTrue, kGroundedBool}}, 0.5f);
    TransitionConstant* anySecond = MakeTransition(m_Arena, 3, {{kConditionBoolTrue, kGroundedBool}}, 0.5f);
    TransitionConstant* anyFailing = MakeTransition(m_Arena, 1, {{kConditionBoolFalse, kGroundedBool}}, 0.5f);
    // Four transitions compete and three of them pass. The failing one stands first in the
    // any-state list, to show that the search goes on after it.
    const StateMachineConstant* machine =
        Machine({State(0, {stateTransition}), State(1), State(2), State(3)}, {anyFailing, anyFirst, anySecond});
    StateMachineRun run(*machine, *m_Values);
    run.values->m_BoolValues[1] = true;
    run.Step(*machine, &m_Set.set, 0.1f);
    EXPECT_EQ(run.memory->m_NextStateIndex, 2u);
    // The ID counts places in the any-state list, failing entries included, so the second entry is
    // the base plus 1.
    EXPECT_EQ(run.memory->m_TransitionId, kAnyStateTransitionIDBase + 1);
}

TEST_F(StateMachineTest, ARunningTransition_IsInterruptedOnlyByTheTransitionsBeforeIt)
{
    struct Case
    {
        const char* what;
        uint32_t runningID;
        bool atomic;
        std::vector<int> passing; // state transitions 0-3, then any-state 0-3 as 4-7
        int fires;                // the one that fires, or -1
    };
    // The order of precedence is any-state 0 to 3, then the state's own 0 to 3. A running
    // transition gives way only to a passing one earlier in that order. So state transition 2
    // yields to any-state 3, but any-state 3 does not yield to state transition 0.
    const Case cases[] = {
        {"state 2 by state 1", 2, false, {1, 2, 3}, 1},
        {"state 2 not by 2 or 3", 2, false, {2, 3}, -1},
        {"state 2 by any-state 3", 2, false, {3, 7}, 7},
        {"any-state 3 by any-state 2", kAnyStateTransitionIDBase + 3, false, {0, 6}, 6},
        {"any-state 3 not by state transitions or any-state 3", kAnyStateTransitionIDBase + 3, false, {0, 7}, -1},
        {"atomic: nothing", 2, true, {0, 4}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<TransitionConstant*> stateTransitions;
        std::vector<TransitionConstant*> anyState;
        for (int i = 0; i < 8; ++i)
        {
            const bool passes = std::find(c.passing.begin(), c.passing.end(), i) != c.passing.end();
            // The bool is true for the whole test, so the choice of mode alone decides whether a
            // transition passes.
            const uint32_t mode = passes ? kConditionBoolTrue : kConditionBoolFalse;
            // Turns the running ID into an index from 0 to 7 and gives only that transition the
            // case's flag. The others are atomic throughout, which shows that the flag of the
            // running transition decides, not that of the one trying to interrupt.
            const bool atomic =
                uint32_t(i) == (c.runningID >= kAnyStateTransitionIDBase ? c.runningID - kAnyStateTransitionIDBase + 4
                                                                         : c.runningID)
                    ? c.atomic
                    : true;
            TransitionConstant* transition =
                MakeTransition(m_Arena, 1 + uint32_t(i % 3), {{mode, kGroundedBool}}, 10.0f, 0.0f, atomic);
            (i < 4 ? stateTransitions : anyState).push_back(transition);
        }
        const StateMachineConstant* machine =
            Machine({State(0, stateTransitions), State(1), State(2), State(3)}, anyState);
        StateMachineRun run(*machine, *m_Values);
        run.values->m_BoolValues[1] = true;
        // Puts the machine into the middle of a transition by hand, so that each case can choose
        // which one is running.
        run.memory->m_InTransition = true;
        run.memory->m_TransitionId = c.runningID;
        run.memory->m_NextStateIndex = 3;
        run.memory->m_TransitionDuration = 10.0f;
        run.Step(*machine, &m_Set.set, 0.1f);
        // Turns the index back into an ID. When nothing fires, the running transition must keep
        // its own.
        const uint32_t expected = c.fires < 0   ? c.runningID
                                  : c.fires < 4 ? uint32_t(c.fires)
                                                : kAnyStateTransitionIDBase + uint32_t(c.fires - 4);
        EXPECT_EQ(run.memory->m_TransitionId, expected);
        EXPECT_EQ(run.memory->m_InInterruptedTransition, c.fires >= 0);
    }
}

TEST_F(StateMachineTest, ATransitionBackToTheCurrentState_IsPassedOverUnlessAllowed)
{
    TransitionConstant* toSelf = MakeTransition(m_Arena, 0, {{kConditionBoolTrue, kGroundedBool}}, 0.5f);
    TransitionConstant* toOther = MakeTransition(m_Arena, 1, {{kConditionBoolTrue, kGroundedBool}}, 0.5f);
    // Both transitions pass and the one back to state 0 comes first, so its being passed over is
    // what lets the second fire.
    const StateMachineConstant* blocked = Machine({State(0, {toSelf, toOther}), State(1)});
    StateMachineRun run(*blocked, *m_Values);
    run.values->m_BoolValues[1] = true;
    run.Step(*blocked, &m_Set.set, 0.1f);
    EXPECT_EQ(run.memory->m_TransitionId, 1u);
    EXPECT_EQ(run.memory->m_NextStateIndex, 1u);

    // Differs from toSelf in its last argument, which permits the return to the current state. Now
    // the first in the list wins.
    TransitionConstant* allowed =
        MakeTransition(m_Arena, 0, {{kConditionBoolTrue, kGroundedBool}}, 0.5f, 0, true, true);
    const StateMachineConstant* open = Machine({State(0, {allowed, toOther}), State(1)});
    StateMachineRun again(*open, *m_Values);
    again.values->m_BoolValues[1] = true;
    again.Step(*open, &m_Set.set, 0.1f);
    EXPECT_EQ(again.memory->m_NextStateIndex, 0u);
}

TEST_F(StateMachineTest, TriggersAreConsumedWhenTheirTransitionCompletes_BoolsNever)
{
    // The fade lasts 0.25 of a 1 s state, so steps of 0.1 s complete it in the third frame.
    TransitionConstant* jump =
        MakeTransition(m_Arena, 1, {{kConditionBoolTrue, kJumpTrigger}, {kConditionBoolTrue, kGroundedBool}}, 0.25f);
    const StateMachineConstant* machine = Machine({State(0, {jump}), State(1)});
    StateMachineRun run(*machine, *m_Values);
    run.values->m_BoolValues[0] = true;
    run.values->m_BoolValues[1] = true;
    run.Step(*machine, &m_Set.set, 0.1f);
    EXPECT_TRUE(run.memory->m_InTransition);
    EXPECT_FALSE(run.triggerFlags[0]) << "not when it fires";
    run.Step(*machine, &m_Set.set, 0.1f);
    run.Step(*machine, &m_Set.set, 0.1f);
    EXPECT_FALSE(run.memory->m_InTransition);
    // The flags use the same index as the bool values, so entry 0 is the jump trigger.
    EXPECT_TRUE(run.triggerFlags[0]);
    EXPECT_FALSE(run.triggerFlags[1]) << "a bool is not a trigger";
}

TEST_F(StateMachineTest, ABackwardsState_ReversesItsClips_AndAdvancesLikeAForwardOne)
{
    // At a parameter of 0.5 both leaves play at half weight. The second has speed -1, against the
    // state's own -1.
    BlendTreeConstant* tree =
        MakeBlendTree(m_Arena, {Blend1d(kSpeedParameter, {1, 2}, {0, 1}), Leaf(0, 1.0f), Leaf(1, -1.0f)});
    StateConstant* backwards = State(0, {}, -1.0f, tree);
    const StateMachineConstant* machine = Machine({backwards});
    StateMachineRun run(*machine, *m_Values);
    run.values->m_FloatValues[0] = 0.5f;
    run.Step(*machine, &m_Set.set, 0.3f);
    const MotionSetOutput& clips = run.output->m_CurrentState.m_MotionSets[0];
    ASSERT_EQ(clips.m_Count, 2u);
    // A leaf plays in reverse when the product of its own speed and the state's is negative: 1 *
    // -1 reverses, -1 * -1 does not.
    EXPECT_TRUE(clips.m_Entries[0].m_Reverse);
    EXPECT_FALSE(clips.m_Entries[1].m_Reverse) << "a reversed leaf plays forwards";
    EXPECT_EQ(clips.m_Entries[1].m_ClipIndex, 1u);
    // Slots 0 and 1 last 1 s and 2 s: the state lasts 1.5 s either way round.
    EXPECT_FLOAT_EQ(run.memory->m_CurrentStateDuration, 1.5f);
    // 0.3 s of 1.5 s. The time grows as in a forward state; the direction is carried by the
    // entries' reverse flags.
    EXPECT_NEAR(run.output->m_CurrentState.m_Time, 0.2f, 1e-6f);
}

// A state whose tree is one blend over its leaves has its entries written
// straight from the blend's weights; a trailing leaf that is nobody's child
// sends the same tree through the general walk. Both give the same entries
// and time, also with repeated clip IDs (a leaf takes the first slot of its
// ID after the previous match), a backwards state and fewer entries than
// playing leaves (the state still lasts as all of them).
TEST_F(StateMachineTest, AStateOfOneBlendOverItsLeaves_PlaysWhatTheGeneralWalkPlays)
{
    // Reversed, mirrored and offset, so that the flags and the offset compared below are not all
    // at their defaults.
    NodeShape mirrored = Leaf(1, -1.0f);
    mirrored.mirror = true;
    mirrored.cycleOffset = 0.125f;
    struct Case
    {
        const char* name;
        std::vector<NodeShape> leaves;
        float x;
        float speed;
        uint32_t entries;
    };
    // The thresholds are 0, 1 and 2. The rows cover values between two leaves, below the lowest
    // threshold, exactly on one and at the highest. In the one-entry row two leaves play at 0.5
    // but only one can be written.
    const Case cases[] = {
        {"between two", {Leaf(0), mirrored, Leaf(2)}, 0.25f, 1.0f, 8},
        {"repeated IDs", {Leaf(2), Leaf(2), Leaf(3)}, 1.5f, 1.0f, 8},
        {"backwards state", {Leaf(0, 0.5f), mirrored, Leaf(2)}, 0.75f, -2.0f, 8},
        {"one entry", {Leaf(0), mirrored, Leaf(2)}, 0.5f, 1.0f, 1},
        {"clamped", {Leaf(0), mirrored, Leaf(2)}, -1.0f, 1.0f, 8},
        {"on a threshold", {Leaf(0), mirrored, Leaf(2)}, 1.0f, 1.0f, 8},
        {"at the top", {Leaf(0), mirrored, Leaf(2)}, 2.0f, 1.0f, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<NodeShape> flatNodes{Blend1d(kSpeedParameter, {1, 2, 3}, {0, 1, 2})};
        flatNodes.insert(flatNodes.end(), c.leaves.begin(), c.leaves.end());
        std::vector<NodeShape> generalNodes = flatNodes;
        // This leaf is node 4, while the blend lists nodes 1 to 3 as children. It has no weight in
        // the pose and only changes the shape of the tree.
        generalNodes.push_back(Leaf(1));
        const StateMachineConstant* flat = Machine({State(0, {}, c.speed, MakeBlendTree(m_Arena, flatNodes))});
        const StateMachineConstant* general = Machine({State(0, {}, c.speed, MakeBlendTree(m_Arena, generalNodes))});
        StateMachineRun flatRun(*flat, *m_Values);
        StateMachineRun generalRun(*general, *m_Values);
        for (StateMachineRun* run : {&flatRun, &generalRun})
        {
            // The limit is set on the output before the first step, because the entries are
            // written during the step.
            run->output->m_CurrentState.m_MotionSets[0].m_Capacity = c.entries;
            run->values->m_FloatValues[0] = c.x;
        }
        for (int frame = 0; frame < 3; ++frame)
        {
            flatRun.Step(*flat, &m_Set.set, 0.1f);
            generalRun.Step(*general, &m_Set.set, 0.1f);
        }
        const MotionSetOutput& a = flatRun.output->m_CurrentState.m_MotionSets[0];
        const MotionSetOutput& b = generalRun.output->m_CurrentState.m_MotionSets[0];
        ASSERT_EQ(a.m_Count, b.m_Count);
        // Two empty lists would compare equal and prove nothing.
        EXPECT_GT(a.m_Count, 0u);
        for (uint32_t i = 0; i < a.m_Count; ++i)
        {
            EXPECT_EQ(a.m_Entries[i].m_ClipIndex, b.m_Entries[i].m_ClipIndex) << "entry " << i;
            // Exact equality, not a tolerance: both paths have to do the same arithmetic in the
            // same order.
            EXPECT_EQ(a.m_Entries[i].m_Weight, b.m_Entries[i].m_Weight) << "entry " << i;
            EXPECT_EQ(a.m_Entries[i].m_Reverse, b.m_Entries[i].m_Reverse) << "entry " << i;
            EXPECT_EQ(a.m_Entries[i].m_Mirror, b.m_Entries[i].m_Mirror) << "entry " << i;
            EXPECT_EQ(a.m_Entries[i].m_CycleOffset, b.m_Entries[i].m_CycleOffset) << "entry " << i;
        }
        // In the one-entry case this shows that the leaf which found no room still counts towards
        // the duration.
        EXPECT_EQ(flatRun.memory->m_CurrentStateDuration, generalRun.memory->m_CurrentStateDuration);
        EXPECT_EQ(flatRun.output->m_CurrentState.m_Time, generalRun.output->m_CurrentState.m_Time);
    }
}

TEST_F(StateMachineTest, Gotos_StartAGotoTransitionToAKnownState_AndWaitForAnUnknownOne)
{
    TransitionConstant* never = MakeTransition(m_Arena, 1, {{kConditionBoolTrue, kGroundedBool}});
    const StateMachineConstant* machine = Machine({State(0, {never}), State(1), State(2)});
    StateMachineRun run(*machine, *m_Values);
    // No state has this ID. The request then stays pending, without an error and without a
    // transition, until the ID can be found.
    run.gotoState = GotoStateInfo{0xDEAD, 0.25f, 0.5f, 0.0f, 0.0f};
    run.memory->m_ActiveGotoState = true;
    for (int i = 0; i < 3; ++i)
    {
        run.Step(*machine, &m_Set.set, 0.1f);
        EXPECT_TRUE(run.memory->m_ActiveGotoState);
        EXPECT_FALSE(run.memory->m_InTransition);
    }

    run.gotoState.m_StateID = 2002; // state 2's path ID
    // Lets the state's own transition to state 1 pass as well, so it competes with the goto in the
    // same frame.
    run.values->m_BoolValues[1] = true;
    run.Step(*machine, &m_Set.set, 0.1f);
    EXPECT_FALSE(run.memory->m_ActiveGotoState);
    EXPECT_TRUE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_TransitionId, kGotoTransitionID);
    EXPECT_EQ(run.memory->m_NextStateIndex, 2u) << "no transition search during a goto";
    // The goto's offset plus one step: 0.1 s in a state of 1 s. Here the step is added to the
    // offset.
    EXPECT_NEAR(run.output->m_NextState.m_Time, 0.25f + 0.1f, 1e-6f);

    // A goto to state ID 0 moves only the current state's time.
    StateMachineRun jump(*machine, *m_Values);
    jump.gotoState = GotoStateInfo{0, 0.6f, 0.0f, 0.0f, 0.5f};
    jump.memory->m_ActiveGotoState = true;
    jump.Step(*machine, &m_Set.set, 0.1f);
    // The step of 0.1 is not added on top: the time is 1.1, not 1.2, and the previous time is set
    // one step behind it.
    EXPECT_NEAR(jump.output->m_CurrentState.m_Time, 0.6f + 0.5f, 1e-6f);
    EXPECT_NEAR(jump.output->m_CurrentState.m_PreviousTime, 1.1f - 0.1f, 1e-6f);
    EXPECT_FALSE(jump.memory->m_ActiveGotoState);
    // The offset is cleared once it is used, so it cannot be applied again in a later frame.
    EXPECT_EQ(jump.gotoState.m_TimeOffset, 0.0f);
}

TEST_F(StateMachineTest, SyncedMotionSets_WeighTheStatesDuration_AndTheirAutoWeightsFollowTheFade)
{
    // Two motion sets: state 0 plays slot 0 in set 0 and slot 3 in set 1, state 1 only slot 1 in set 0.
    BlendTreeConstant* first[] = {CreateBlendTreeConstant(0, m_Arena.Allocator()),
                                  CreateBlendTreeConstant(3, m_Arena.Allocator())};
    TransitionConstant* fade = MakeTransition(m_Arena, 1, {{kConditionBoolTrue, kGroundedBool}}, 0.5f);
    StateConstant* both =
        CreateStateConstant(&fade, 1, 1.0f, true, false, 0.0f, first, 2, 1, 1, 0, true, m_Arena.Allocator());
    // Both motion sets draw from the same clip list. Their offsets keep them apart: set 0 plays
    // the 1 s clip and set 1 the 4 s clip.
    both->m_LeafInfoArray[0].m_IndexOffset = 0;
    both->m_LeafInfoArray[1].m_IndexOffset = 3;
    // A null tree means that the state has nothing to play in motion set 1.
    BlendTreeConstant* second[] = {CreateBlendTreeConstant(1, m_Arena.Allocator()), nullptr};
    StateConstant* one =
        CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, second, 2, 2, 2, 0, true, m_Arena.Allocator());
    one->m_LeafInfoArray[0].m_IndexOffset = 1;
    StateConstant* states[] = {both, one};
    const StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 2, m_Arena.Allocator());

    StateMachineRun run(*machine, *m_Values);
    run.motionSetWeights = {1.0f, 1.0f};
    run.Step(*machine, &m_Set.set, 0.1f);
    EXPECT_FLOAT_EQ(run.memory->m_CurrentStateDuration, 4.0f) << "the synced set at full weight hides set 0";
    run.motionSetWeights = {1.0f, 0.0f};
    run.Step(*machine, &m_Set.set, 0.1f);
    // At weight 0 the second set no longer counts, and the 1 s clip of set 0 gives the duration.
    EXPECT_FLOAT_EQ(run.memory->m_CurrentStateDuration, 1.0f);
    // The pointer is read again after a later step. This relies on the step updating the array in
    // place rather than replacing it.
    const float* autoWeights = run.memory->m_MotionSetAutoWeightArray.Get();
    EXPECT_EQ(autoWeights[0], 1.0f);
    EXPECT_EQ(autoWeights[1], 1.0f);

    run.values->m_BoolValues[1] = true;
    run.Step(*machine, &m_Set.set, 0.1f);
    ASSERT_TRUE(run.memory->m_InTransition);
    // The flag comes from each state's own constant: state 1 was made with it off, state 0 with it
    // on.
    EXPECT_FALSE(run.output->m_NextState.m_IKOnFeet);
    EXPECT_TRUE(run.output->m_CurrentState.m_IKOnFeet);
    EXPECT_EQ(autoWeights[0], 1.0f);
    // State 1 has no tree in set 1, so that set fades out with state 0. After 0.1 s of the 0.5 s
    // fade the factor is 0.2 and the weight 0.8. Set 0 is played by both states and stays at 1.
    EXPECT_NEAR(autoWeights[1], 1.0f - run.output->m_BlendFactor, 1e-6f);
}

TEST_F(StateMachineTest, StateConstants_IndexTheirTreesPerMotionSet_AndTheLookupsFindStatesAndTransitions)
{
    BlendTreeConstant* a = MakeBlendTree(m_Arena, {Blend1d(kSpeedParameter, {1, 2}, {0, 1}), Leaf(7), Leaf(8)});
    BlendTreeConstant* b = CreateBlendTreeConstant(9, m_Arena.Allocator());
    BlendTreeConstant* trees[] = {a, nullptr, b};
    TransitionConstant* t0 = MakeTransition(m_Arena, 1, {});
    TransitionConstant* t1 = MakeTransition(m_Arena, 1, {});
    TransitionConstant* t2 = MakeTransition(m_Arena, 1, {});
    TransitionConstant* transitions[] = {t0, t1, t2};
    StateConstant* state =
        CreateStateConstant(transitions, 3, 1.0f, true, false, 0.0f, trees, 3, 11, 22, 33, false, m_Arena.Allocator());
    ASSERT_EQ(state->m_MotionSetCount, 3u);
    // Trees are stored without the gaps, and this array maps a motion set to its tree: sets 0, 1
    // and 2 give 0, -1 and 1. Code must go through the map, because set 2's tree is at place 1.
    EXPECT_EQ(state->m_BlendTreeConstantIndexArray[0], 0);
    EXPECT_EQ(state->m_BlendTreeConstantIndexArray[1], -1);
    EXPECT_EQ(state->m_BlendTreeConstantIndexArray[2], 1);
    EXPECT_EQ(state->m_BlendTreeConstantArray.count, 2u);
    // Leaf infos, unlike the trees, have one entry for each motion set. A set without a tree has
    // an empty ID list.
    EXPECT_EQ(state->m_LeafInfoArray[0].m_IDArray.count, 2u);
    EXPECT_EQ(state->m_LeafInfoArray[0].m_IDArray[1], 8u);
    EXPECT_EQ(state->m_LeafInfoArray[1].m_IDArray.count, 0u);
    EXPECT_EQ(state->m_LeafInfoArray[2].m_IDArray[0], 9u);
    EXPECT_EQ(GetBlendTreeConstant(*state, 1), nullptr);
    EXPECT_EQ(GetBlendTreeConstant(*state, 2), b);

    TransitionConstant* anyState[] = {MakeTransition(m_Arena, 0, {}), MakeTransition(m_Arena, 0, {})};
    StateConstant* states[] = {State(0), state, State(1)};
    states[2]->m_NameID = 22; // the same as state 1's path ID: the first match wins
    const StateMachineConstant* machine = CreateStateMachineConstant(states, 3, 1, anyState, 2, 3, m_Arena.Allocator());
    EXPECT_EQ(GetTransitionConstant(*machine, *state, kAnyStateTransitionIDBase + 1), anyState[1]);
    EXPECT_EQ(GetTransitionConstant(*machine, *state, 2), t2);
    // A goto transition has no constant behind it, so a caller that looks up a running transition
    // must be ready for null.
    EXPECT_EQ(GetTransitionConstant(*machine, *state, kGotoTransitionID), nullptr);
    EXPECT_EQ(FindStateByID(*machine, 22), 1);
    // 11 and 22 both belong to the same state, so a state can be found by more than one of its
    // IDs.
    EXPECT_EQ(FindStateByID(*machine, 11), 1);
    // The result is the place in the machine's array. The state made for slot 1 is the third one
    // there.
    EXPECT_EQ(FindStateByID(*machine, 2001), 2);
    EXPECT_EQ(FindStateByID(*machine, 5), -1);

    memory::MotiveAllocator allocator(kMemAnimation);
    StateMachineMemory* memory = CreateStateMachineMemory(*machine, allocator);
    // The memory begins in the machine's default state, which is index 1 here.
    EXPECT_EQ(memory->m_CurrentStateIndex, 1u);
    EXPECT_FALSE(memory->m_InTransition);
    EXPECT_FALSE(memory->m_ActiveGotoState);
    EXPECT_EQ(memory->m_MotionSetCount, 3u);
    // The memory came from this allocator, not from the arena, so it has to be given back to the
    // same one.
    DestroyStateMachineMemory(memory, allocator);
}

TEST_F(StateMachineTest, AMachineWithoutStates_PlaysNothing)
{
    const StateMachineConstant* empty = CreateStateMachineConstant(nullptr, 0, 0, nullptr, 0, 1, m_Arena.Allocator());
    StateMachineRun run(*empty, *m_Values);
    // Values other than 0 are put in first, so the zeros below must have been written by the step.
    // Default state 0 does not exist here and may not be read.
    run.memory->m_MotionSetAutoWeightArray.Get()[0] = 0.5f;
    run.output->m_BlendFactor = 0.5f;
    run.Step(*empty, &m_Set.set, 0.1f);
    EXPECT_EQ(run.memory->m_MotionSetAutoWeightArray.Get()[0], 0.0f);
    EXPECT_EQ(run.output->m_BlendFactor, 0.0f);
}
// The workspace's plan against the general walk: a run whose workspace was
// made for a twin machine evaluates without the plan. Both see the same
// parameters frame by frame, and a change of values constant on the way.
TEST_F(StateMachineTest, APlannedMachine_PlaysFrameByFrameWhatTheGeneralWalkPlays_AcrossAValuesChange)
{
    // Called twice to get two machines with equal content at different addresses.
    auto build = [&]
    {
        BlendTreeConstant* blend =
            MakeBlendTree(m_Arena, {Blend1d(kSpeedParameter, {1, 2, 3}, {0, 1, 2}), Leaf(0), Leaf(1), Leaf(2)});
        // The leaves' entries take the state's mirroring, cycle offset and
        // direction on top of the nodes' own.
        blend->m_NodeArray[1]->m_Mirror = true;
        blend->m_NodeArray[2]->m_CycleOffset = 0.125f;
        StateConstant* walk =
            State(0,
                  {MakeTransition(m_Arena, 1, {{kConditionGreaterThan, kSpeedParameter, 1.5f}}, 0.3f),
                   MakeTransition(m_Arena, 2, {{kConditionBoolTrue, kJumpTrigger}}, 0.1f, 0.0f, false)},
                  -1.0f, blend);
        walk->m_Mirror = true;
        walk->m_CycleOffset = 0.25f;
        // A value the values constant lacks never holds.
        StateConstant* run =
            State(1, {MakeTransition(m_Arena, 2, {{kConditionBoolTrue, 0x999}}),
                      MakeTransition(m_Arena, 0, {{kConditionLessThan, kSpeedParameter, 0.5f}}, 0.2f)});
        StateConstant* jump =
            State(2, {MakeTransition(m_Arena, 0, {Exit(0.5f), {kConditionBoolFalse, kGroundedBool}}, 0.25f)});
        return Machine({walk, run, jump}, {MakeTransition(m_Arena, 1, {{kConditionIntEquals, kCountInt, 3.0f}}, 0.5f)});
    };
    const StateMachineConstant* machine = build();
    const StateMachineConstant* twin = build();
    // The same IDs stored in another order: every lookup lands elsewhere.
    ValueArrayConstant* reordered = m_Arena.Values({{kCountInt, kIntType},
                                                    {kGroundedBool, kBoolType},
                                                    {kJumpTrigger, kTriggerType},
                                                    {kSpeedParameter, kFloatType}});
    StateMachineRun planned(*machine, *m_Values);
    StateMachineRun general(*twin, *m_Values);
    ASSERT_NE(planned.workspace->m_Plan, nullptr);
    // The plan belongs to the twin, while both runs are stepped with the first machine. This
    // mismatch is what sends the second run down the general walk.
    ASSERT_EQ(general.workspace->m_Plan->m_Constant, twin);
    bool visited[3] = {};
    for (int frame = 0; frame < 240; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        if (frame == 120)
        {
            for (StateMachineRun* run : {&planned, &general})
            {
                // The value array is laid out after the values constant, so both have to change
                // together between two steps. Keeping the old array would let the bool and the
                // trigger be read from each other's place.
                run->workspace->m_ValuesConstant = reordered;
                DestroyValueArray(run->values, run->allocator);
                run->values = CreateValueArray(*reordered, run->allocator);
            }
        }
        for (StateMachineRun* run : {&planned, &general})
        {
            const ValueArrayConstant* values = run->workspace->m_ValuesConstant;
            // Finds the place through the run's present constant, so the writes below stay right
            // after the reordering. The cast needs the ID to exist, which holds for the four used
            // here.
            auto slot = [&](uint32_t id) { return values->m_ValueArray[uint32_t(FindValueIndex(values, id))].m_Index; };
            // Peaks at 2.4, above the highest threshold of 2, and stays at 0 for half of each
            // period of about 90 frames. It thus crosses 1.5 going up and 0.5 going down.
            run->values->m_FloatValues[slot(kSpeedParameter)] = 2.4f * std::max(0.0f, std::sin(float(frame) * 0.07f));
            // Set for the single frames 75 and 165, when the speed is 0; one falls before the
            // change of values and one after it.
            run->values->m_BoolValues[slot(kJumpTrigger)] = frame % 90 == 75;
            run->values->m_BoolValues[slot(kGroundedBool)] = frame % 30 < 15;
            // Fires the any-state transition once, after the reordering, so its lookup has to use
            // the new layout.
            run->values->m_IntValues[slot(kCountInt)] = frame == 200 ? 3 : 0;
            // Both runs get the same machine here, not their own; stepping the second one with the
            // twin would give it its plan back.
            run->Step(*machine, &m_Set.set, 1.0f / 30.0f);
        }
        const StateMachineMemory& a = *planned.memory;
        const StateMachineMemory& b = *general.memory;
        // A difference in state ends the test at once, because the frames after it would differ as
        // a consequence.
        ASSERT_EQ(a.m_CurrentStateIndex, b.m_CurrentStateIndex);
        ASSERT_EQ(a.m_InTransition, b.m_InTransition);
        ASSERT_EQ(a.m_NextStateIndex, b.m_NextStateIndex);
        ASSERT_EQ(a.m_TransitionId, b.m_TransitionId);
        EXPECT_EQ(planned.output->m_BlendFactor, general.output->m_BlendFactor);
        EXPECT_EQ(a.m_CurrentStateDuration, b.m_CurrentStateDuration);
        visited[a.m_CurrentStateIndex] = true;
        for (const StateOutput* block : {&planned.output->m_CurrentState, &planned.output->m_NextState})
        {
            // Picks the general run's block that corresponds to the planned run's, current with
            // current and next with next.
            const StateOutput& other =
                block == &planned.output->m_CurrentState ? general.output->m_CurrentState : general.output->m_NextState;
            EXPECT_EQ(block->m_Time, other.m_Time);
            const MotionSetOutput& x = block->m_MotionSets[0];
            const MotionSetOutput& y = other.m_MotionSets[0];
            ASSERT_EQ(x.m_Count, y.m_Count);
            for (uint32_t i = 0; i < x.m_Count; ++i)
            {
                EXPECT_EQ(x.m_Entries[i].m_ClipIndex, y.m_Entries[i].m_ClipIndex);
                EXPECT_EQ(x.m_Entries[i].m_Weight, y.m_Entries[i].m_Weight);
                EXPECT_EQ(x.m_Entries[i].m_Reverse, y.m_Entries[i].m_Reverse);
                EXPECT_EQ(x.m_Entries[i].m_Mirror, y.m_Entries[i].m_Mirror);
                EXPECT_EQ(x.m_Entries[i].m_CycleOffset, y.m_Entries[i].m_CycleOffset);
            }
        }
    }
    // Makes sure the comparison has covered every state instead of staying in the first.
    EXPECT_TRUE(visited[0] && visited[1] && visited[2]);
    // The plan was bound again to the new constant rather than keeping places found in the old
    // one.
    EXPECT_EQ(planned.workspace->m_Plan->m_BoundValues, reordered);
}

} // namespace state_machine_tests
