/*
 * Turns an animator's input for one frame into animated values, root motion and a human pose.
 * State machines run first and leave their current and next states in scratch; each layer then
 * samples the clips of those states into numbered slots, blends the slots and merges the result
 * over the layers below. Masks travel with the values and tell which were really written; what no
 * layer wrote gets its default at the end. Slots and layer buffers are reused, so a layer must be
 * merged before the next one starts. An interrupted transition goes on from a snapshot in the
 * controller's memory.
 */
#include "Runtime/Animation/motive/AnimatorEvaluation.h"

#include "Runtime/Animation/motive/ClipChannels.h"
#include "Runtime/Animation/motive/ClipMotion.h"
#include "Runtime/Animation/motive/HumanClip.h"
#include "Runtime/Animation/motive/HumanPoseOperations.h"
#include "Runtime/Animation/motive/HumanRootMotion.h"
#include "Runtime/Animation/motive/MotionOutput.h"
#include "Runtime/Animation/motive/StateMachineEvaluation.h"
#include "Runtime/Animation/motive/ValueBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace motive
{
namespace
{
// A single slot this close to full weight is copied rather than blended.
constexpr float kFullWeight = 1e-6f;
// Human pose evaluation knows the target-matching goals 0 to 5.
constexpr int32_t kLastTargetIndex = 5;
constexpr uint16_t kAdditiveBlending = 1;
// Bits of a layer's body mask, in its second word: the two hands.
constexpr uint32_t kLeftHandWordBit = 1u << 25;
constexpr uint32_t kRightHandWordBit = 1u << 26;

const LayerConstant& LayerOf(const ControllerConstant& controller, uint32_t layer)
{
    return *controller.m_LayerArray[layer];
}

// The index must belong to a real machine; callers filter out layers without one first, as
// EvaluateLayers does.
StateMachineMemory& MachineMemory(const ControllerMemory& memory, uint32_t machine)
{
    return *memory.m_StateMachineMemory.Get()[machine];
}

bool IsAdditive(const LayerConstant& layer)
{
    return layer.m_LayerBlendingMode == kAdditiveBlending;
}

// The first layer counts fully, whatever weight is stored for it. For the others the stored weight
// is scaled by the machine's weight for the layer's motion set: 0.5 and 0.4 give 0.2.
float LayerWeight(const ControllerMemory& memory, const LayerConstant& layer, uint32_t index)
{
    if (index == 0)
        return 1.0f;
    const StateMachineMemory& machine = MachineMemory(memory, layer.m_StateMachineIndex);
    return memory.m_LayerWeights.Get()[index] *
           machine.m_MotionSetAutoWeightArray.Get()[layer.m_StateMachineMotionSetIndex];
}

const MotionSetOutput& MotionSetOf(const StateOutput& state, uint32_t motionSet)
{
    return state.m_MotionSets[motionSet];
}

// Decides whether the motion buffers are used at all; a human avatar needs them even when
// HasRootMotion is false.
bool HasMotion(const AvatarConstant& avatar)
{
    return IsHumanAvatar(avatar) || HasRootMotion(avatar);
}

// A curve value as an index into the clip's object mapping; out of range (or
// negative, or not a number) keeps the default.
bool MappedInt(const AnimationSetClip& clip, float curve, int32_t elementSize, int32_t& out)
{
    // The negated comparison also rejects a NaN. The element size of -1 in a set not yet built is
    // caught as well, because sizeof is cast to a signed type before the comparison.
    if (!(curve >= 0.0f) || clip.m_PPtrMapping == nullptr || elementSize < int32_t(sizeof(int32_t)))
        return false;
    // A curve value of 2.9 picks entry 2; with 8-byte entries that is byte 16, from which only the
    // first four bytes are copied. memcpy makes no demand on the alignment.
    const float index = std::floor(curve);
    if (!(index < float(clip.m_PPtrMappingCount)))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(clip.m_PPtrMapping) + size_t(index) * size_t(elementSize);
    std::memcpy(&out, bytes, sizeof(out));
    return true;
}
} // namespace

// Spreads the clip's flat curve array over the typed values. A value without a curve takes its
// default and is marked false, so that later blending can tell a sample from a filler.
void ValuesFromClip(const ValueArray& defaultValues, const AnimationSetClip& clip, const float* c,
                    int32_t pptrElementSize, ValueArray& values, ValueArrayMask& mask)
{
    auto vectors = [&](int kind, const OffsetArray<float4>& defaults, OffsetArray<float4>& out,
                       OffsetArray<bool>& marks, int lanes, float w)
    {
        const int16_t* bindings = clip.m_Bindings[kind];
        for (uint32_t i = 0; i < out.count; ++i)
        {
            // The binding is the first of several consecutive curves: a rotation bound to 7 reads
            // curves 7 to 10, a position bound to 7 reads 7 to 9 and gets w as its fourth lane.
            const int32_t b = bindings != nullptr ? bindings[i] : -1;
            marks[i] = b >= 0;
            if (b < 0)
                out[i] = defaults[i];
            else
                out[i] = {c[b], c[b + 1], c[b + 2], lanes == 4 ? c[b + 3] : w};
        }
    };
    vectors(kPositionBinding, defaultValues.m_PositionValues, values.m_PositionValues, mask.m_PositionValues, 3, 0.0f);
    vectors(kRotationBinding, defaultValues.m_QuaternionValues, values.m_QuaternionValues, mask.m_QuaternionValues, 4,
            0.0f);
    vectors(kScaleBinding, defaultValues.m_ScaleValues, values.m_ScaleValues, mask.m_ScaleValues, 3, 1.0f);
    const int16_t* floats = clip.m_Bindings[kFloatBinding];
    for (uint32_t i = 0; i < values.m_FloatValues.count; ++i)
    {
        const int32_t b = floats != nullptr ? floats[i] : -1;
        mask.m_FloatValues[i] = b >= 0;
        values.m_FloatValues[i] = b >= 0 ? c[b] : defaultValues.m_FloatValues[i];
    }
    const int16_t* ints = clip.m_Bindings[kIntBinding];
    for (uint32_t i = 0; i < values.m_IntValues.count; ++i)
    {
        const int32_t b = ints != nullptr ? ints[i] : -1;
        int32_t mapped = 0;
        // An int counts as written only if its curve also leads to an entry of the mapping; a
        // failed lookup acts like a missing binding.
        const bool bound = b >= 0 && MappedInt(clip, c[b], pptrElementSize, mapped);
        mask.m_IntValues[i] = bound;
        values.m_IntValues[i] = bound ? mapped : defaultValues.m_IntValues[i];
    }
}

// Must follow ValuesFromClip for the same clip, whose mask it reads: a marked value has a curve,
// so the index is not tested for -1 again. Unmarked entries keep what the scratch held before, and
// int values are not handled, so readers of both arrays must go by the same mask.
void DeltasFromClip(const ClipMuscleConstant& constant, const AnimationSetClip& clip, const ValueArrayMask& clipMask,
                    ValueArray& startValues, ValueArray& stopValues)
{
    const ValueDelta* d = constant.m_ValueArrayDelta.begin();
    auto vectors =
        [&](int kind, const OffsetArray<bool>& marks, OffsetArray<float4>& start, OffsetArray<float4>& stop, int lanes)
    {
        const int16_t* bindings = clip.m_Bindings[kind];
        for (uint32_t i = 0; i < marks.count; ++i)
        {
            if (!marks[i] || bindings == nullptr)
                continue;
            const int32_t b = bindings[i];
            start[i] = {d[b].m_Start, d[b + 1].m_Start, d[b + 2].m_Start, lanes == 4 ? d[b + 3].m_Start : 0.0f};
            stop[i] = {d[b].m_Stop, d[b + 1].m_Stop, d[b + 2].m_Stop, lanes == 4 ? d[b + 3].m_Stop : 0.0f};
        }
    };
    vectors(kPositionBinding, clipMask.m_PositionValues, startValues.m_PositionValues, stopValues.m_PositionValues, 3);
    vectors(kRotationBinding, clipMask.m_QuaternionValues, startValues.m_QuaternionValues,
            stopValues.m_QuaternionValues, 4);
    vectors(kScaleBinding, clipMask.m_ScaleValues, startValues.m_ScaleValues, stopValues.m_ScaleValues, 3);
    const int16_t* floats = clip.m_Bindings[kFloatBinding];
    for (uint32_t i = 0; i < clipMask.m_FloatValues.count; ++i)
        if (clipMask.m_FloatValues[i] && floats != nullptr)
        {
            startValues.m_FloatValues[i] = d[floats[i]].m_Start;
            stopValues.m_FloatValues[i] = d[floats[i]].m_Stop;
        }
}

// Takes the root motion out of the bone that carries it. The chain is posed from the values, its
// root is set to the motion, and the bone is expressed anew beneath it so that it stays where it
// was. In an unrotated chain of two nodes, a bone at x = 5 with a motion of x = 3 ends up with a
// local x of 2.
void GenericRootMotionValues(const EvaluationBindings& bindings, const MotionResult& motion, ValueArray& values,
                             AvatarScratch& scratch)
{
    const AvatarConstant& avatar = *bindings.m_Avatar;
    const Skeleton* chain = avatar.m_RootMotionSkeleton.Get();
    if (chain == nullptr || chain->m_NodeCount < 2 || bindings.m_SkeletonValueIndices == nullptr ||
        scratch.m_RootMotionLocalPose == nullptr || avatar.m_AvatarSkeletonPose.IsNull())
        return;
    const int32_t* avatarNode = avatar.m_RootMotionSkeletonIndexArray.begin();
    const SkeletonPose& rest = *avatar.m_AvatarSkeletonPose;
    SkeletonPose& local = *scratch.m_RootMotionLocalPose;
    SkeletonPose& global = *scratch.m_RootMotionGlobalPose;
    const int32_t bone = int32_t(chain->m_NodeCount) - 1;
    struct Pass
    {
        const xform* x;
        ValueArray* v;
    };
    // The clip's start and stop values get the same treatment with their own motions, so that the
    // loop blend afterwards compares like with like. The call therefore belongs between
    // DeltasFromClip and ValueArrayLoop.
    const Pass passes[3] = {{&motion.m_MotionStartX, scratch.m_ControllerScratch->m_StartValues},
                            {&motion.m_MotionStopX, scratch.m_ControllerScratch->m_StopValues},
                            {&motion.m_MotionX, &values}};
    for (const Pass& pass : passes)
    {
        ValueArray& v = *pass.v;
        for (int32_t node = bone; node >= 1; --node)
        {
            // The chain numbers its nodes on its own; the table translates them to avatar nodes,
            // which index the bindings and the rest pose.
            const int32_t a = avatarNode[node];
            local.m_X[uint32_t(node)] = XformFromValues(v, bindings.m_SkeletonValueIndices[a], rest.m_X[uint32_t(a)]);
        }
        // The globals are taken before the root is replaced, because the bone's global transform
        // from this step is the one to preserve.
        LocalToGlobalPose(*chain, local, global);
        local.m_X[0] = *pass.x;
        // Only the nodes above the bone get new globals. Rebuilding the bone's own as well would
        // move it along with the motion.
        if (avatar.m_RootMotionBoneIndex >= 1)
            LocalToGlobalChain(*chain, local, global, bone - 1, -1);
        GlobalToLocalChain(*chain, global, local, bone, bone);
        // The root goes back to identity because the loop at the top fills nodes from 1 up only;
        // the next pass would otherwise start from this pass's motion.
        local.m_X[0] = xform{};
        for (int32_t node = bone; node >= 1; --node)
            XformToValues(local.m_X[uint32_t(node)], bindings.m_SkeletonValueIndices[avatarNode[node]], v);
    }
}

// Runs each machine once, even when several layers share it, after collecting from those layers
// the motion set weights and the requested state change.
void EvaluateStateMachines(const AvatarConstant&, const AvatarFrameInput& input, AvatarFrameOutput&,
                           AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller,
                           const AnimationSet& set)
{
    if (controller == nullptr)
        return;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    ControllerScratch& work = *scratch.m_ControllerScratch;
    // A controller without parameters has no values to read and no triggers.
    ValueArray* parameters = controllerMemory.m_Values.Get();
    const uint32_t bools = parameters != nullptr && work.m_TriggerFlags != nullptr ? parameters->m_BoolValues.count : 0;
    scratch.m_IKOnFeet = false;
    // The flags are cleared once and then shared by the machines. Used triggers are reset in the
    // parameters only after the last machine has run, so two machines can react to the same
    // trigger in one frame.
    std::fill(work.m_TriggerFlags, work.m_TriggerFlags + bools, false);
    for (uint32_t s = 0; s < controller->m_StateMachineArray.count; ++s)
    {
        const StateMachineConstant* machine = controller->m_StateMachineArray[s].Get();
        if (machine == nullptr || work.m_StateMachineOutputs[s] == nullptr)
            continue;
        StateMachineInput machineInput{input.m_DeltaTime, parameters, work.m_MotionSetWeights, nullptr};
        for (uint32_t l = 0; l < controller->m_LayerArray.count; ++l)
        {
            const LayerConstant& layer = LayerOf(*controller, l);
            if (layer.m_StateMachineIndex != s)
                continue;
            const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
            // The layer with motion set 0 leads the machine: it has full weight, and its requested
            // state change is the one passed on. Other layers on the machine affect the timing
            // only if they are set to, and then by their own weight.
            if (motionSet == 0)
            {
                work.m_MotionSetWeights[0] = 1.0f;
                machineInput.m_GotoStateInfo = &input.m_GotoStateArray[l];
            }
            else
                work.m_MotionSetWeights[motionSet] =
                    layer.m_SyncedLayerAffectsTiming ? controllerMemory.m_LayerWeights.Get()[l] : 0.0f;
        }
        StateMachineWorkspace& workspace = *work.m_StateMachineWorkspaces[s];
        workspace.m_ValuesConstant = controller->m_Values.Get();
        workspace.m_TriggerFlags = work.m_TriggerFlags;
        StateMachineOutput& machineOutput = *work.m_StateMachineOutputs[s];
        EvaluateStateMachine(*machine, machineInput, machineOutput, MachineMemory(controllerMemory, s), workspace,
                             &set);
        // The flag gathers over the machines, and a next state counts as much as a current one.
        scratch.m_IKOnFeet =
            scratch.m_IKOnFeet || machineOutput.m_CurrentState.m_IKOnFeet || machineOutput.m_NextState.m_IKOnFeet;
    }
    // A trigger is consumed in the frame that used it.
    for (uint32_t b = 0; b < bools; ++b)
        if (work.m_TriggerFlags[b])
            parameters->m_BoolValues[b] = false;
}

// Samples the clips of one state into the slots from slotCount on and moves slotCount past them.
// The next state is appended behind the current one, so a single blend covers both.
void EvaluateStateClips(const EvaluationBindings& bindings, const AvatarFrameInput& input, uint32_t layerIndex,
                        bool additive, bool currentState, uint32_t& slotCount, AvatarFrameOutput* output,
                        AvatarScratch& scratch, AnimationSetMemory& setMemory, float* slotWeights, float stateWeight)
{
    const ControllerConstant& controller = *bindings.m_Controller;
    const AvatarConstant& avatar = *bindings.m_Avatar;
    const AnimationSet& set = *bindings.m_AnimationSet;
    const LayerConstant& layer = LayerOf(controller, layerIndex);
    ControllerScratch& work = *scratch.m_ControllerScratch;
    const StateMachineOutput* machineOutput = work.m_StateMachineOutputs[layer.m_StateMachineIndex];
    if (machineOutput == nullptr)
        return;
    const StateOutput& state = currentState ? machineOutput->m_CurrentState : machineOutput->m_NextState;
    const MotionSetOutput& leaves = MotionSetOf(state, layer.m_StateMachineMotionSetIndex);
    const bool human = IsHumanAvatar(avatar);
    const bool motion = HasMotion(avatar);
    BlendingScratch& slots = *work.m_Blending;
    for (uint32_t k = 0; k < leaves.m_Count && slotCount < slots.m_Capacity; ++k)
    {
        const MotionSetEntry& leaf = leaves.m_Entries[k];
        const uint32_t clipIndex = leaf.m_ClipIndex;
        // A leaf without a clip takes no slot, so the filled slots stay contiguous and its weight
        // is missing from the blend.
        if (clipIndex >= set.m_ClipCount || set.m_ClipArray[clipIndex].m_Constant == nullptr)
            continue;
        const AnimationSetClip& clip = set.m_ClipArray[clipIndex];
        const ClipMuscleConstant& constant = *clip.m_Constant;
        ClipMemory& clipMemory = *setMemory.m_ClipMemoryArray[clipIndex];
        const uint32_t n = slotCount;

        ClipEvaluationInput clipInput;
        clipInput.m_Time = state.m_Time;
        clipInput.m_PreviousTime = state.m_PreviousTime;
        // The caller's target is not used yet; it goes into targetInput further down, which only
        // the human branch reads.
        clipInput.m_TargetIndex = 0;
        clipInput.m_TargetTime = 1.0f;
        clipInput.m_Reverse = leaf.m_Reverse;
        clipInput.m_Mirror = leaf.m_Mirror;
        clipInput.m_CycleOffset = leaf.m_CycleOffset;
        MotionResult* slotMotion = motion ? slots.m_Motions[n] : nullptr;
        // The motion is computed first because the pose and root motion steps below work from the
        // slot's motion.
        if (motion)
        {
            if (human)
                ComputePreviousRootAndFeet(constant, clipInput, *slotMotion, clipMemory);
            else
                ComputeClipMotion(constant, clipInput, *slotMotion, clipMemory);
        }

        // The base layer's first slot is sampled straight into the output, which saves a copy if
        // it turns out to be the only one. EvaluateLayer repeats this choice when it reads the
        // slot back, so the two conditions must stay in step.
        ValueArray& values =
            layerIndex == 0 && n == 0 && output != nullptr ? *output->m_DynamicValues : *slots.m_Values[n];
        float position = 0.0f, loops = 0.0f;
        const float time = ComputeClipTime(state.m_Time, constant.m_StartTime, constant.m_StopTime,
                                           constant.m_CycleOffset + leaf.m_CycleOffset, constant.m_LoopTime,
                                           leaf.m_Reverse, position, loops);
        EvaluateClip(*constant.m_Clip, ClipInput{time}, clipMemory, *setMemory.m_ClipOutput);
        // The pointer leads into the one output that the set's clips share, so everything taken
        // from it must be read before the next leaf is sampled.
        const float* curves = setMemory.m_ClipOutput->m_Values;
        ValuesFromClip(*bindings.m_DefaultValues, clip, curves, set.m_PPtrMappingElementSize, values, *work.m_ClipMask);
        // The layer's mask grows with each clip, while the clip's own mask is overwritten by the
        // next leaf.
        OrValueMask(*work.m_LayerMask, *work.m_ClipMask);
        // Start and stop values are refreshed only for the two steps below that use them, the
        // additive difference and the loop blend; otherwise they may still belong to another clip.
        const bool loopBlend = constant.m_LoopTime && constant.m_LoopBlend;
        if (additive || loopBlend)
            DeltasFromClip(constant, clip, *work.m_ClipMask, *work.m_StartValues, *work.m_StopValues);

        if (motion)
        {
            ClipEvaluationInput targetInput = clipInput;
            // The index is held within the known goals: -1 becomes 0 and 9 becomes 5.
            targetInput.m_TargetIndex = std::clamp(input.m_TargetIndex, int32_t(0), kLastTargetIndex);
            targetInput.m_TargetTime = input.m_TargetTime;
            if (human)
            {
                HumanPose& slotPose = *slots.m_HumanPoses[n];
                EvaluateHumanClip(constant, targetInput, curves, *slotMotion, slotPose, clipMemory);
                if (additive)
                {
                    // An additive layer adds the pose's difference from the clip's start only.
                    HumanPose& start = *scratch.m_HumanPose;
                    GetHumanPoseFromStartValues(constant, constant.m_ValueArrayDelta.begin(), start);
                    if (constant.m_Mirror)
                        MirrorHumanPose(start);
                    // The motion is folded into the pose's root before the difference is taken,
                    // because the slot's motion is reset just below and would otherwise be lost.
                    slotPose.m_RootX = ComposeXform(slotMotion->m_MotionX, slotPose.m_RootX);
                    DiffHumanPoses(slotPose, slotPose, start);
                    for (HumanGoal& goal : slotPose.m_GoalArray)
                        goal.m_X = xform{};
                    ResetMotionResult(*slotMotion);
                }
            }
            else if (additive)
                ResetMotionResult(*slotMotion);
            else
                GenericRootMotionValues(bindings, *slotMotion, values, scratch);
            // The curve must be read before the additive subtraction below turns it into a
            // difference. A clip without this curve gives 1 or 0, depending on its loop setting
            // for Y.
            const int32_t gravity = set.m_GravityWeightIndex;
            if (gravity >= 0 && work.m_ClipMask->m_FloatValues[uint32_t(gravity)])
                slotMotion->m_GravityWeight = values.m_FloatValues[uint32_t(gravity)];
            else
                slotMotion->m_GravityWeight = constant.m_LoopBlendPositionY ? 1.0f : 0.0f;
        }
        // An additive clip contributes only its change since the clip's start: a float that starts
        // at 10 and is now 12 leaves 2.
        if (additive)
            ValueArraySub(*work.m_StartValues, values, *work.m_ClipMask);
        // The position belongs to the current time. The later ComputeClipTime call for the
        // previous time writes to a variable of its own, so that the two are not mixed up.
        if (loopBlend)
            ValueArrayLoop(*work.m_StartValues, *work.m_StopValues, values, position, *work.m_ClipMask);

        // A leaf at 0.5 in a state at 0.3 gets 0.15. The layer's weight is not part of it, nor of
        // the weight reported below; it enters when the layers are merged.
        slotWeights[n] = leaf.m_Weight * stateWeight;
        // The report has room for full slots on every layer: 3 layers of 8 slots make 24 entries.
        // Past that a clip would still play but go unreported. The 64-bit product cannot wrap.
        const uint64_t capacity = uint64_t(controller.m_LayerArray.count) * slots.m_Capacity;
        if (uint64_t(work.m_BlendedClipCount) < capacity)
        {
            float previousPosition = 0.0f;
            BlendedClipInfo& info = work.m_BlendedClips[work.m_BlendedClipCount++];
            info.m_ClipID = clip.m_ClipIndex;
            info.m_LayerIndex = int32_t(layerIndex);
            info.m_Weight = slotWeights[n];
            info.m_PreviousTime =
                ComputeClipTime(state.m_PreviousTime, constant.m_StartTime, constant.m_StopTime, constant.m_CycleOffset,
                                constant.m_LoopTime, leaf.m_Reverse, previousPosition, loops);
            info.m_Time = time;
            info.m_Reverse = leaf.m_Reverse;
        }
        slotCount = n + 1;
    }
}

// Blends one layer's states into a single result and returns the number of slots used. If
// valuesInOutput comes back true, the values are already in the output and layerValues was not
// written. A return of 0 means the layer's motion and pose still hold what an earlier layer left
// there, so the caller must check the count before reading them.
uint32_t EvaluateLayer(const EvaluationBindings& bindings, const AvatarFrameInput& input, uint32_t layerIndex,
                       ValueArray& layerValues, AvatarMemory& memory, AvatarScratch& scratch, AvatarFrameOutput* output,
                       AnimationSetMemory& setMemory, bool& valuesInOutput)
{
    const ControllerConstant& controller = *bindings.m_Controller;
    const AvatarConstant& avatar = *bindings.m_Avatar;
    const LayerConstant& layer = LayerOf(controller, layerIndex);
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    ControllerScratch& work = *scratch.m_ControllerScratch;
    const uint32_t machine = layer.m_StateMachineIndex;
    const StateMachineMemory& machineMemory = MachineMemory(controllerMemory, machine);
    const StateMachineOutput& machineOutput = *work.m_StateMachineOutputs[machine];
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    BlendingScratch& slots = *work.m_Blending;
    BlendingState& snapshot = controllerMemory.m_InteruptedTransitionsBlendingStateArray.Get()[layerIndex];
    const bool human = IsHumanAvatar(avatar);
    const bool motion = HasMotion(avatar);
    const bool additive = IsAdditive(layer);
    const float blend = machineOutput.m_BlendFactor;

    // The mask starts empty and collects marks from the clips, so a layer that plays nothing ends
    // with no value marked.
    SetValueMask(*work.m_LayerMask, false);
    uint32_t n = 0;
    if (machineMemory.m_InInterruptedTransition)
    {
        // After an interruption the snapshot stands in for the current state in slot 0. The
        // current state's clips are not sampled, and the next state's follow from slot 1. At a
        // blend of 0.3 the snapshot weighs 0.7.
        slots.m_Weights[0] = 1.0f - blend;
        ValueArrayCopy(*snapshot.m_DynamicValuesBlending, *slots.m_Values[0]);
        CopyValueMask(*work.m_LayerMask, *snapshot.m_DynamicValuesBlendingMask);
        if (motion)
            CopyMotionResult(*slots.m_Motions[0], *snapshot.m_MotionBlending, HasRootMotion(avatar), human,
                             layer.m_BodyMask);
        if (human)
            CopyHumanPose(*slots.m_HumanPoses[0], *snapshot.m_HumanPoseBlending, false);
        n = 1;
    }
    else
    {
        // A state gives up weight only to a partner that has leaves in this motion set. At a blend
        // of 0.3 the two states weigh 0.7 and 0.3, but if the next one has no leaves the current
        // one keeps 1.
        const bool nextPlays = MotionSetOf(machineOutput.m_NextState, motionSet).m_Count > 0;
        EvaluateStateClips(bindings, input, layerIndex, additive, true, n, output, scratch, setMemory, slots.m_Weights,
                           nextPlays ? 1.0f - blend : 1.0f);
    }
    // The same rule the other way round, with the snapshot counting as a partner too.
    const bool currentPlays = MotionSetOf(machineOutput.m_CurrentState, motionSet).m_Count > 0;
    EvaluateStateClips(bindings, input, layerIndex, additive, false, n, output, scratch, setMemory, slots.m_Weights,
                       currentPlays || machineMemory.m_InInterruptedTransition ? blend : 1.0f);

    // During a transition the finished result is kept, so that an interruption can go on from it.
    // It is stored only after slot 0 has been read from the same snapshot, which lets one
    // interruption build on another.
    const bool save = machineMemory.m_InTransition;
    // Values.
    valuesInOutput = false;
    // A lone slot is not enough for the shortcut: at a weight of 0.4 it still has to go through
    // the blend.
    const bool single = n == 1 && std::fabs(slots.m_Weights[0] - 1.0f) < kFullWeight;
    // After an interruption slot 0 holds the snapshot in its own buffer, so the output has no
    // sample to use.
    const bool firstIsOutput = layerIndex == 0 && output != nullptr && !machineMemory.m_InInterruptedTransition;
    if (single && firstIsOutput)
        valuesInOutput = true;
    else if (single)
        ValueArrayCopy(*slots.m_Values[0], layerValues, *work.m_LayerMask);
    else if (n > 0)
    {
        // The blend reads its sources through the pointer table, so the first entry is aimed at
        // the output for this call and put back afterwards. Left in place, it would make later
        // layers sample into the output.
        ValueArray* first = slots.m_Values[0];
        if (firstIsOutput)
            slots.m_Values[0] = output->m_DynamicValues;
        // The slots of an additive layer hold differences, so it passes no defaults to the blend.
        ValueArrayBlend(additive ? nullptr : bindings.m_DefaultValues, layerValues, slots.m_Values, slots.m_Weights, n,
                        *work.m_LayerMask);
        slots.m_Values[0] = first;
    }
    else
        ValueArrayCopy(*bindings.m_DefaultValues, layerValues, *work.m_LayerMask);
    if (save)
    {
        // The snapshot is stored with the layer's mask as it stands before the caller narrows it
        // by the set's layer mask, which is applied again each frame.
        const ValueArray& saved = valuesInOutput ? *output->m_DynamicValues : layerValues;
        ValueArrayCopy(saved, *snapshot.m_DynamicValuesBlending, *work.m_LayerMask);
        CopyValueMask(*snapshot.m_DynamicValuesBlendingMask, *work.m_LayerMask);
    }

    // Motion and human pose.
    if (motion && n > 0)
    {
        MotionResult& layerMotion = *work.m_LayerMotion;
        const bool rootMotion = HasRootMotion(avatar);
        if (single)
            CopyMotionResult(layerMotion, *slots.m_Motions[0], rootMotion, human, layer.m_BodyMask);
        else
            BlendMotionResults(layerMotion, slots.m_Motions, slots.m_Weights, n, rootMotion, human, layer.m_BodyMask);
        if (save)
            CopyMotionResult(*snapshot.m_MotionBlending, layerMotion, rootMotion, human, layer.m_BodyMask);
    }
    if (human && n > 0)
    {
        HumanPose& layerPose = *work.m_LayerHumanPose;
        if (single)
            CopyHumanPose(layerPose, *slots.m_HumanPoses[0], false);
        else
            BlendHumanPoses(layerPose, slots.m_HumanPoses, slots.m_Weights, n);
        if (save)
            CopyHumanPose(*snapshot.m_HumanPoseBlending, layerPose, false);
    }
    // Each filled slot counts, whatever its weight, and the maxima carry on from layer to layer.
    // When no time has passed there is no speed to measure.
    if (human && input.m_DeltaTime != 0.0f)
        for (uint32_t k = 0; k < n; ++k)
            UpdateFootSpeedMaxima(*slots.m_Motions[k], *slots.m_HumanPoses[k], input.m_DeltaTime,
                                  scratch.m_FootSpeedMaxima);
    return n;
}

// Merges the layers in order: the first one sets the output, later ones go on top by their weight.
// Afterwards it fills in the defaults, passes curve values to the controller's parameters and
// updates the feet.
void EvaluateLayers(const EvaluationBindings& bindings, const AvatarFrameInput& input, AvatarFrameOutput& output,
                    AvatarMemory& memory, AvatarScratch& scratch, AnimationSetMemory& setMemory)
{
    const AvatarConstant& avatar = *bindings.m_Avatar;
    const bool human = IsHumanAvatar(avatar);
    const bool motion = HasMotion(avatar);
    const ControllerConstant* controller = bindings.m_Controller;
    ControllerScratch* work = scratch.m_ControllerScratch;
    if (work != nullptr)
    {
        // In the output mask, true means not written yet. It starts out all true, so without a
        // controller each value falls to its default at the end.
        SetValueMask(*work->m_OutputMask, true);
        work->m_BlendedClipCount = 0;
    }
    if (motion)
        ResetMotionResult(*output.m_Motion);
    if (human)
        scratch.m_FootSpeedMaxima = float4{0.0f, 0.0f, 0.0f, 0.0f};
    const ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    if (controller != nullptr && work != nullptr && controllerMemory != nullptr &&
        controllerMemory->m_StateMachineCount > 0)
    {
        const AnimationSet& set = *bindings.m_AnimationSet;
        const bool rootMotion = HasRootMotion(avatar);
        for (uint32_t i = 0; i < controller->m_LayerArray.count; ++i)
        {
            const LayerConstant& layer = LayerOf(*controller, i);
            // The index for no machine must be tested first, as it would read far past the
            // outputs. A skipped layer leaves the output as the layers below made it.
            if (layer.m_StateMachineIndex == 0xFFFFFFFFu ||
                work->m_StateMachineOutputs[layer.m_StateMachineIndex] == nullptr)
                continue;
            const float weight = LayerWeight(*controllerMemory, layer, i);
            const bool additive = IsAdditive(layer);
            bool inOutput = false;
            ValueArray& layerValues = *work->m_LayerValues;
            const uint32_t filled = EvaluateLayer(bindings, input, i, layerValues, memory, scratch,
                                                  i == 0 ? &output : nullptr, setMemory, inOutput);
            // The set's mask limits what the layer may write, not what it samples. A value that
            // the base layer sampled straight into the output without being allowed to write it
            // stays open in the output mask, and its default replaces it unless a later layer
            // writes it.
            if (i < set.m_LayerCount && set.m_LayerMaskArray != nullptr && set.m_LayerMaskArray[i] != nullptr)
                AndValueMask(*work->m_LayerMask, *set.m_LayerMaskArray[i]);
            if (inOutput)
            {
                // The marked values are already in place, so the open ones are exactly the rest.
                // Overwriting the whole output mask is right only because this happens on the
                // first layer, before any other has written.
                CopyValueMask(*work->m_OutputMask, *work->m_LayerMask);
                InvertValueMask(*work->m_OutputMask);
            }
            else
                ValueArrayLayerBlend(*bindings.m_DefaultValues, layerValues, *work->m_LayerMask, weight, additive,
                                     *output.m_DynamicValues, *work->m_OutputMask);
            if (motion)
            {
                MotionResult& out = *output.m_Motion;
                const MotionResult& layerMotion = *work->m_LayerMotion;
                const bool rootFlag =
                    rootMotion && bindings.m_LayerRootFlags != nullptr && bindings.m_LayerRootFlags[i];
                // An empty base layer resets the motion, while an empty upper layer changes
                // nothing. An upper layer at weight 0 is still evaluated, so its snapshot and clip
                // report stay current, but it adds nothing to the motion.
                if (filled == 0 && i == 0)
                    ResetMotionResult(out);
                else if (filled > 0 && i == 0)
                    out = layerMotion;
                else if (filled > 0 && weight > 0.0f)
                {
                    if (additive)
                        AddMotionResultAdditive(out, layerMotion, weight, rootFlag, human, layer.m_BodyMask);
                    else
                        AddMotionResultOverride(out, layerMotion, weight, rootFlag, human, layer.m_BodyMask);
                }
            }
            if (human)
            {
                HumanPose& pose = *output.m_HumanPose;
                HumanPose& base = *output.m_BaseHumanPose;
                const HumanPose& layerPose = *work->m_LayerHumanPose;
                if (filled == 0 && i == 0)
                {
                    ClearHumanPose(base);
                    ClearHumanPose(pose);
                }
                else if (filled > 0 && i == 0)
                {
                    // The base layer fills both poses under its body mask; from then on they can
                    // differ, as upper layers do not always reach the base pose.
                    CopyHumanPoseMasked(base, layerPose, layer.m_BodyMask);
                    CopyHumanPoseMasked(pose, base, layer.m_BodyMask);
                }
                else if (filled > 0 && weight > 0.0f)
                {
                    // The mask is a copy, so the layer's constant stays unchanged. Hands the
                    // avatar does not have are removed from it before the layer is applied.
                    HumanPartMask mask = layer.m_BodyMask;
                    if (!avatar.m_Human->m_HasLeftHand)
                        mask.word1 &= ~kLeftHandWordBit;
                    if (!avatar.m_Human->m_HasRightHand)
                        mask.word1 &= ~kRightHandWordBit;
                    auto apply = [&](HumanPose& target)
                    {
                        if (additive)
                            AddHumanPoseLayer(target, layerPose, weight, mask);
                        else
                            BlendHumanPoseLayer(target, layerPose, weight, mask);
                    };
                    apply(pose);
                    // The base pose takes on an upper layer only if the lowest bit of its mask is
                    // set; the full pose takes it in either case.
                    if ((mask.word0 & 1u) != 0)
                        apply(base);
                }
            }
        }
    }
    if (work != nullptr && output.m_DynamicValues != nullptr)
    {
        // Defaults must fill the values still open before the parameters are gathered, or a
        // parameter could pick up a leftover from an earlier frame.
        ValueArrayCopy(*bindings.m_DefaultValues, *output.m_DynamicValues, *work->m_OutputMask);
        // This is how a curve drives a controller parameter. The state machines have already run
        // in this frame, so they see the new value at the next evaluation.
        if (controller != nullptr && controllerMemory != nullptr && controllerMemory->m_Values.Get() != nullptr &&
            bindings.m_AnimationSet->m_ParameterMap != nullptr)
            ValueArrayGather(*bindings.m_DynamicValuesConstant, *output.m_DynamicValues, *controller->m_Values,
                             *controllerMemory->m_Values, bindings.m_AnimationSet->m_ParameterMap);
    }
    // This comes last because it takes the finished output and the foot speed maxima collected
    // over the layers.
    if (human)
        UpdateFeetPivot(avatar, input, output, memory, scratch);
}

// The machines must run first, since the layers read their states and blend factors from scratch.
// Without a controller the first step returns at once and the second still resets the motion and
// applies the defaults. The avatar and animation set pointers are dereferenced either way, so both
// must be set.
void EvaluateAnimatorFirstPass(const EvaluationBindings& bindings, const AvatarFrameInput& input,
                               AvatarFrameOutput& output, AvatarMemory& memory, AvatarScratch& scratch,
                               AnimationSetMemory& setMemory)
{
    EvaluateStateMachines(*bindings.m_Avatar, input, output, memory, scratch, bindings.m_Controller,
                          *bindings.m_AnimationSet);
    EvaluateLayers(bindings, input, output, memory, scratch, setMemory);
}
} // namespace motive
