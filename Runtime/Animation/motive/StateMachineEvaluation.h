#pragma once

#include "Runtime/Animation/motive/StateMachine.h"

// One frame of a state machine: the current state's time through its blend
// trees, a pending goto, the search for a transition whose conditions hold,
// the running transition (and the next state) and its completion, consuming
// the triggers it used. Only the memory, the output, the goto record, the
// workspace and the trigger flags are written; nothing is allocated.
namespace motive
{
enum class StateSlot
{
    kCurrent,
    kNext,
};

struct StateResult
{
    // The state's duration in seconds this frame, divided by its speed.
    float m_Duration = 0.0f;
    StateOutput* m_Block = nullptr;
    // The normalized time the state advanced by this frame.
    float m_TimeStep = 0.0f;
};

struct TransitionInput
{
    const ValueArray* m_Values = nullptr;
    // The current state's normalised time after this frame and before it.
    float m_CurrentTime = 0.0f;
    float m_PreviousTime = 0.0f;
};

struct TransitionResult
{
    bool m_Passed = false;
    // Normalised time past the exit time, when an exit-time condition passed.
    float m_Overshoot = 0.0f;
};

// The workspace's values constant and trigger flags, and the input, are set
// by the caller first.
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const AnimationSet* animationSet);

// Advances the current or the next state and fills its block.
void EvaluateState(const ValueArrayConstant* valuesConstant, const StateConstant& state,
                   const StateMachineInput& input, StateMachineMemory& memory, StateResult& result,
                   BlendTreeWorkingSet& workingSet, StateSlot slot, uint32_t motionSetCount,
                   const AnimationSet* animationSet);

// The state's trees into its block's motion sets; answers its raw duration.
float EvaluateStateMotionSets(const StateConstant& state, StateResult& result, BlendTreeWorkingSet& workingSet,
                              const ValueArrayConstant* valuesConstant, const StateMachineInput& input, float weight,
                              uint32_t motionSetCount, const AnimationSet* animationSet);

void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input, TransitionResult& result,
                        const ValueArrayConstant* valuesConstant);
} // namespace motive
