#pragma once

#include "Runtime/Animation/motive/BlendTree.h"
#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/ValueArray.h"

#include <cstdint>

// State machines: states playing one blend tree per motion set, joined by
// transitions guarded by conditions on the controller's values, and any-state
// transitions that can fire from every state. The constants are shared and
// read-only; each animated object keeps a memory, a workspace and an output
// per state machine. A motion set is one of the parallel blend-tree slots of
// every state: 0 for the layer that owns the machine, more for synced layers.
namespace motive
{
enum ConditionMode : uint32_t
{
    kConditionBoolTrue = 1,
    kConditionBoolFalse = 2,
    kConditionGreaterThan = 3,
    kConditionLessThan = 4,
    kConditionExitTimeReached = 5,
    kConditionIntEquals = 6,
    kConditionIntNotEquals = 7,
};

// The running transition as the memory records it: k below
// kAnyStateTransitionIDBase is transition k of the current state; the base
// plus k any-state transition k; kGotoTransitionID one started by a goto.
// IDs from kGotoTransitionID on have no constant.
constexpr uint32_t kAnyStateTransitionIDBase = 20000;
constexpr uint32_t kGotoTransitionID = 30000;

struct ConditionConstant
{
    uint32_t m_ConditionMode = kConditionBoolTrue;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

// All conditions must hold for the transition to fire; one without
// conditions never fires. Durations and offsets are normalised times: the
// cross-fade's length in the source state's, the start in the destination's.
struct TransitionConstant
{
    OffsetArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_ConditionConstantArray, "m_ConditionConstantArray", transfer);
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_Atomic, "m_Atomic");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        transfer.Align();
    }
};

// One motion set's leaves: their clip IDs in node order, and the animation
// set's clip slot of the first.
struct LeafInfoConstant
{
    OffsetArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_IDArray, "m_IDArray", transfer);
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};

struct StateConstant
{
    OffsetArray<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // The per-motion-set arrays share one count.
    uint32_t m_MotionSetCount = 0;
    // Per motion set: the position of its tree in m_BlendTreeConstantArray, or -1.
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    OffsetArray<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_TransitionConstantArray, "m_TransitionConstantArray", transfer);
        const uint32_t indices = TransferBlobElements(m_MotionSetCount, m_BlendTreeConstantIndexArray,
                                                      "m_BlendTreeConstantIndexArray", transfer);
        const uint32_t leaves = TransferBlobElements(m_MotionSetCount, m_LeafInfoArray, "m_LeafInfoArray", transfer);
        if constexpr (TransferFunction::IsReading())
            m_MotionSetCount = ReconcileSharedCount(indices, leaves, "StateConstant", "m_BlendTreeConstantIndexArray",
                                                    "m_LeafInfoArray");
        TransferBlobArray(m_BlendTreeConstantArray, "m_BlendTreeConstantArray", transfer);
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_Loop, "m_Loop");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

struct StateMachineConstant
{
    OffsetArray<OffsetPtr<StateConstant>> m_StateConstantArray;
    OffsetArray<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_StateConstantArray, "m_StateConstantArray", transfer);
        TransferBlobArray(m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray", transfer);
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

// Per animated object and state machine.
struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    // Per motion set, how much of it plays (written by every evaluation).
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    // Normalised times after the last evaluation; they grow without bound across loops.
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    // Seconds, already divided by the state's speed.
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    // The running transition's progress, 0 to 1 (past 1 in the evaluation that completes it).
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

// A request to play a state directly (per layer, written by the controller
// side): a state ID of 0 asks only for a new time in the current state.
struct GotoStateInfo
{
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    // Seconds past the normalised time.
    float m_TimeOffset = 0.0f;
};

struct StateMachineInput
{
    float m_DeltaTime = 0.0f;
    const ValueArray* m_Values = nullptr;
    // One weight per motion set.
    const float* m_MotionSetWeights = nullptr;
    GotoStateInfo* m_GotoStateInfo = nullptr;
};

// One clip a motion set plays, in one record: a frame writes each entry
// whole and the animator reads it whole.
struct MotionSetEntry
{
    // The animation set's clip slot.
    uint32_t m_ClipIndex = 0;
    float m_Weight = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Reverse = false;
    bool m_Mirror = false;
};

// The clips one motion set of one state plays: its first m_Count entries.
struct MotionSetOutput
{
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    MotionSetEntry* m_Entries = nullptr;
};

struct StateOutput
{
    MotionSetOutput* m_MotionSets = nullptr;
    // The state's normalised time after this evaluation and before it.
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput
{
    // How far the running transition has faded the next state in; 0 when none.
    float m_BlendFactor = 0.0f;
    StateOutput m_CurrentState;
    StateOutput m_NextState;
    uint32_t m_MotionSetCount = 0;
};

// Per motion set: the blend tree's input, output and scratch.
struct BlendTreeWorkingSet
{
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
    uint32_t m_Count = 0;
};

// A leaf of a planned blend: what a frame reads of its node, and the entry it
// lists, made with the plan: a frame copies it, writes its weight, and flips
// its direction for a clip of negative length.
struct PlannedLeaf
{
    // The leaf's slot past the set's offset, the node's cycle offset plus the
    // state's, the node's mirroring flipped when the state mirrors, and
    // reversed when the state plays at a negative speed.
    MotionSetEntry m_Entry;
    uint32_t m_ClipID = 0;
    float m_Duration = 0.0f;
};

// One motion set of one state. A tree that is one 1D blend over its leaves,
// whose leaf infos list the leaves' clip IDs in node order and each once (so
// leaf c plays the set's slot c past the offset), is planned: m_LeafCount > 0.
// Any other tree (or none) keeps m_LeafCount 0 and is evaluated as a tree.
struct PlannedBlend
{
    // Null when the state plays nothing in the motion set.
    const BlendTreeConstant* m_Tree = nullptr;
    const LeafInfoConstant* m_LeafInfo = nullptr;
    uint32_t m_IndexOffset = 0;
    // The most leaves the working set's tree output lists.
    uint32_t m_TreeCapacity = 0;
    const float* m_Thresholds = nullptr;
    // The plan's leaves of the blend.
    const PlannedLeaf* m_Leaves = nullptr;
    uint32_t m_LeafCount = 0;
    uint32_t m_ParameterID = 0;
    // The thresholds rise strictly: at most two neighbouring leaves weigh anything.
    bool m_Ascending = false;
    // Bound to the values constant: the parameter's float slot, or -1 when it
    // is missing or not a float (the tree path then answers for the set).
    int32_t m_FloatSlot = -1;
};

// A condition with its value looked up once per values constant.
struct PlannedCondition
{
    uint32_t m_Mode = 0;
    uint32_t m_EventID = 0;
    float m_Threshold = 0.0f;
    float m_ExitTime = 0.0f;
    // Bound: the value's type and storage index; m_Found false when the
    // values constant has no value of the ID.
    uint32_t m_Type = 0;
    uint32_t m_Index = 0;
    bool m_Found = false;
};

struct PlannedTransition
{
    // Null for a null entry of the list, which never fires.
    const TransitionConstant* m_Transition = nullptr;
    uint32_t m_FirstCondition = 0;
    // A null condition makes the transition never fire: planned as m_Blocked.
    uint32_t m_ConditionCount = 0;
    bool m_Blocked = false;
};

struct StatePlan
{
    // The state's m_MotionSetCount blends (null when the plan has none).
    const PlannedBlend* m_Blends = nullptr;
    uint32_t m_FirstTransition = 0;
    uint32_t m_TransitionCount = 0;
};

// The machine's states as flat arrays, built once with the workspace: a frame
// walks them instead of decoding the constant's offsets and trees. It belongs
// to the constant it was built from; evaluating the workspace with another
// constant takes the general path. The value lookups are bound to the first
// values constant evaluated with and bound again when that changes.
struct StateMachinePlan
{
    const StateMachineConstant* m_Constant = nullptr;
    const ValueArrayConstant* m_BoundValues = nullptr;
    bool m_Bound = false;
    uint32_t m_StateCount = 0;
    uint32_t m_MotionSetCount = 0;
    StatePlan* m_States = nullptr;
    // m_StateCount * m_MotionSetCount, state by state.
    PlannedBlend* m_Blends = nullptr;
    PlannedLeaf* m_Leaves = nullptr;
    // The any-state transitions first, then each state's.
    PlannedTransition* m_Transitions = nullptr;
    uint32_t m_AnyStateTransitionCount = 0;
    PlannedCondition* m_Conditions = nullptr;
    uint32_t m_ConditionCount = 0;
};

// Looks the plan's parameters and condition values up in the values constant.
void BindStateMachinePlan(StateMachinePlan& plan, const ValueArrayConstant* values);

struct StateMachineWorkspace
{
    BlendTreeWorkingSet* m_BlendTreeWorkingSet = nullptr;
    StateMachinePlan* m_Plan = nullptr;
    // Set by the controller side before each evaluation: the description of
    // its values, and one flag per bool-storage slot of its values, which the
    // evaluation sets for every trigger it consumes.
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    bool* m_TriggerFlags = nullptr;
};

// Constants built at run time (null transitions and trees are allowed: a
// null tree plays nothing in its motion set). They refer to the transitions
// and trees they are given and do not own them.
StateConstant* CreateStateConstant(TransitionConstant* const* transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset, BlendTreeConstant* const* blendTrees,
                                   uint32_t motionSetCount, uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop,
                                   memory::Allocator& allocator);
void DestroyStateConstant(StateConstant* state, memory::Allocator& allocator);
StateMachineConstant* CreateStateMachineConstant(StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, TransitionConstant* const* anyStateTransitions,
                                                 uint32_t anyStateTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator);
void DestroyStateMachineConstant(StateMachineConstant* stateMachine, memory::Allocator& allocator);

// A memory in the default state, not in a transition, no goto pending.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
// capacity: the animation set's leaf capacity (m_MaxBlendedClipCount).
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t capacity,
                                                   memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t capacity,
                                             memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// The first state whose path ID or name ID is the ID, or -1.
int32_t FindStateByID(const StateMachineConstant& constant, uint32_t id);
// The transition the ID codes (IDs are not checked against the lists); null from kGotoTransitionID on.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t transitionID);
// The state's tree for the motion set, or null when it plays none there.
// Inline: each frame asks it for every state it evaluates.
inline const BlendTreeConstant* GetBlendTreeConstant(const StateConstant& state, uint32_t motionSet)
{
    if (motionSet >= state.m_MotionSetCount)
        return nullptr;
    const int32_t index = state.m_BlendTreeConstantIndexArray[motionSet];
    if (index < 0 || uint32_t(index) >= state.m_BlendTreeConstantArray.count)
        return nullptr;
    return state.m_BlendTreeConstantArray[uint32_t(index)].Get();
}

// The state constant's older stored name of m_PathID ("m_ID").
void RegisterStateConstantRenames();
} // namespace motive
