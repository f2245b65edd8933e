/*
 * Turns the parameters and clips of one animator into its dynamic values in two steps that share
 * the controller's scratch. EvaluateAnimatorStateMachines runs first and leaves, per state
 * machine, the current and next states with their weighted clips. EvaluateAnimatorLayers then
 * samples those clips, spreads their curves over copies of the default values, blends the copies
 * within each layer and lays the layers over one another in index order. It also lists the clips
 * that played, with their times and weights.
 */
#include "Runtime/Animation/Animator/AnimatorEvaluation.h"

#include "Runtime/Animation/Animator/AnimatorBindings.h"
#include "Runtime/Animation/motive/ClipChannels.h"
#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Animation/motive/StateMachineEvaluation.h"
#include "Runtime/Animation/motive/ValueBlend.h"

#include <algorithm>

using namespace motive;

namespace
{
// The layer that plays a state machine's own motion set (its owner), or -1.
int32_t OwnerLayer(const ControllerConstant& controller, uint32_t stateMachine)
{
    // Motion set 0 marks the owner; layers that play a higher set of the same machine are synced
    // to it. The first match wins.
    for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        if (layer != nullptr && layer->m_StateMachineIndex == stateMachine && layer->m_StateMachineMotionSetIndex == 0)
            return int32_t(l);
    }
    return -1;
}

float LayerWeight(const ControllerMemory& memory, uint32_t layer)
{
    // The first layer always plays in full.
    if (layer == 0)
        return 1.0f;
    // Without stored weights, or past their count, a layer above the first weighs 0 and so adds
    // nothing to the output.
    const float* weights = memory.m_LayerWeights.Get();
    return weights != nullptr && layer < memory.m_LayerCount ? weights[layer] : 0.0f;
}

} // namespace

// Writes only the values the clip binds, so the caller must fill the rest beforehand. Each binding
// table is indexed like its value array and must have at least as many entries; an entry is the
// value's first curve, or negative when the clip doesn't animate it.
void ScatterClipCurves(const AnimationSetClip& clip, const ClipOutput& curves, ValueArray& values)
{
    auto curve = [&](int16_t index, uint32_t offset)
    {
        // A curve past the sampled count reads as 0: with 7 curves, a position starting at curve 5
        // takes x and y from curves 5 and 6, and its z is 0.
        const uint32_t c = uint32_t(index) + offset;
        return c < curves.m_Count ? curves.m_Values[c] : 0.0f;
    };
    auto transforms = [&](int kind, OffsetArray<float4>& array, uint32_t lanes, float w)
    {
        const int16_t* table = clip.m_Bindings[kind];
        if (table == nullptr)
            return;
        for (uint32_t j = 0; j < array.count; ++j)
        {
            if (table[j] < 0)
                continue;
            // Rotations take their fourth lane from a curve; positions and scales have three
            // curves and get a fixed one, 0 or 1.
            array[j] =
                float4(curve(table[j], 0), curve(table[j], 1), curve(table[j], 2), lanes == 4 ? curve(table[j], 3) : w);
        }
    };
    transforms(kPositionBinding, values.m_PositionValues, 3, 0.0f);
    transforms(kRotationBinding, values.m_QuaternionValues, 4, 0.0f);
    transforms(kScaleBinding, values.m_ScaleValues, 3, 1.0f);
    if (const int16_t* table = clip.m_Bindings[kFloatBinding])
        for (uint32_t j = 0; j < values.m_FloatValues.count; ++j)
            if (table[j] >= 0)
                values.m_FloatValues[j] = curve(table[j], 0);
    // The four lanes are sampled as separate curves, so together they need not have unit length.
    // Unbound rotations are left as the caller set them.
    for (uint32_t j = 0; j < values.m_QuaternionValues.count; ++j)
        if (clip.m_Bindings[kRotationBinding] != nullptr && clip.m_Bindings[kRotationBinding][j] >= 0)
            values.m_QuaternionValues[j] = QuatNormalize(values.m_QuaternionValues[j]);
}

namespace
{
// One side of a layer's transition: a state, the motion set this layer plays from it, and the
// side's share of the blend.
struct LayerLeaves
{
    const StateOutput* state = nullptr;
    const MotionSetOutput* motionSet = nullptr;
    float weight = 0.0f;
};
} // namespace

void EvaluateAnimatorStateMachines(const AnimatorEvaluationRecords& records)
{
    const ControllerConstant& controller = *records.controller;
    ControllerMemory& memory = *records.memory->m_ControllerMemory;
    ControllerScratch& scratch = *records.scratch->m_ControllerScratch;
    ValueArray* values = memory.m_Values.Get();
    // Only machines that have both memory and scratch are run.
    const uint32_t machines = std::min(memory.m_StateMachineCount, scratch.m_StateMachineCount);
    for (uint32_t m = 0; m < machines; ++m)
    {
        const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get();
        StateMachineMemory* machineMemory = memory.m_StateMachineMemory.Get()[m].Get();
        StateMachineOutput* output = scratch.m_StateMachineOutputs[m];
        StateMachineWorkspace* workspace = scratch.m_StateMachineWorkspaces[m];
        if (machine == nullptr || machineMemory == nullptr || output == nullptr || workspace == nullptr)
            continue;
        // Each motion set weighs what its layer contributes to the state's timing.
        for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
        {
            const LayerConstant* layer = controller.m_LayerArray[l].Get();
            if (layer == nullptr || layer->m_StateMachineIndex != m ||
                layer->m_StateMachineMotionSetIndex >= machine->m_MotionSetCount)
                continue;
            const bool owner = layer->m_StateMachineMotionSetIndex == 0;
            // For example, a synced layer of weight 0.5 passes 0.5 if it affects timing and 0 if
            // not, while the owner passes 1 whatever its own layer weight. The array is shared by
            // the machines and refilled before each one runs.
            scratch.m_MotionSetWeights[layer->m_StateMachineMotionSetIndex] = owner ? 1.0f
                                                                              : layer->m_SyncedLayerAffectsTiming
                                                                                  ? LayerWeight(memory, l)
                                                                                  : 0.0f;
        }
        // Requests to go to a state are stored per layer, so a machine takes the one of its owner;
        // without an owner it gets none.
        const int32_t owner = OwnerLayer(controller, m);
        GotoStateInfo* gotoState = owner >= 0 && records.input->m_GotoStateArray != nullptr
                                       ? &records.input->m_GotoStateArray[owner]
                                       : nullptr;
        workspace->m_ValuesConstant = controller.m_Values.Get();
        workspace->m_TriggerFlags = scratch.m_TriggerFlags;
        const StateMachineInput input{records.input->m_DeltaTime, values, scratch.m_MotionSetWeights, gotoState};
        EvaluateStateMachine(*machine, input, *output, *machineMemory, *workspace, records.animationSet);
    }
    // A trigger a transition used is spent.
    if (scratch.m_TriggerFlags != nullptr && values != nullptr)
        for (uint32_t i = 0; i < values->m_BoolValues.count; ++i)
            if (scratch.m_TriggerFlags[i])
            {
                // Clearing waits until the loop over the machines is done, because they share
                // these values and a later machine may test the same trigger. The flag is reset
                // too, so it doesn't clear the trigger again next time.
                values->m_BoolValues[i] = false;
                scratch.m_TriggerFlags[i] = false;
            }
}

void EvaluateAnimatorLayers(const AnimatorEvaluationRecords& records)
{
    const ControllerConstant& controller = *records.controller;
    const AnimationSet& set = *records.animationSet;
    ControllerMemory& memory = *records.memory->m_ControllerMemory;
    ControllerScratch& scratch = *records.scratch->m_ControllerScratch;
    ValueArray& output = *records.output->m_DynamicValues;
    const ValueArray& defaults = *records.bindings->valueConstant->defaultValues;
    BlendingScratch& blending = *scratch.m_Blending;
    ValueArray& layerValues = *scratch.m_LayerValues;

    // The output starts from the defaults, so a value that no layer writes keeps its default.
    ValueArrayCopy(defaults, output);
    SetValueMask(*scratch.m_OutputMask, true);
    SetValueMask(*scratch.m_LayerMask, true);
    scratch.m_BlendedClipCount = 0;
    const uint32_t blendedCapacity = controller.m_LayerArray.count * set.m_MaxBlendedClipCount;

    for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        if (layer == nullptr || layer->m_StateMachineIndex >= scratch.m_StateMachineCount)
            continue;
        const StateMachineOutput* machine = scratch.m_StateMachineOutputs[layer->m_StateMachineIndex];
        const uint32_t motionSet = layer->m_StateMachineMotionSetIndex;
        const float weight = LayerWeight(memory, l);
        if (machine == nullptr || motionSet >= machine->m_MotionSetCount)
            continue;

        // The current state's clips, and while a transition runs the next
        // state's, each side weighed by how far the transition has gone.
        const float fade = machine->m_BlendFactor;
        // With a blend factor of 0.25 the current state weighs 0.75 and the next 0.25; at 0 the
        // next state's side is skipped below.
        const LayerLeaves sides[2] = {
            {&machine->m_CurrentState, &machine->m_CurrentState.m_MotionSets[motionSet], 1.0f - fade},
            {&machine->m_NextState, &machine->m_NextState.m_MotionSets[motionSet], fade}};
        // Slots are counted across both sides, so when the capacity runs out it is the next
        // state's clips that are left out first.
        uint32_t slots = 0;
        for (const LayerLeaves& side : sides)
        {
            if (side.weight <= 0.0f || side.motionSet == nullptr)
                continue;
            const StateOutput& state = *side.state;
            for (uint32_t i = 0; i < side.motionSet->m_Count && slots < blending.m_Capacity; ++i)
            {
                const uint32_t slot = side.motionSet->m_ClipIndices[i];
                const ClipMuscleConstant* clip = GetAnimationSetClip(&set, slot);
                ClipMemory* clipMemory =
                    slot < records.setMemory->m_ClipCount ? records.setMemory->m_ClipMemoryArray[slot] : nullptr;
                // A leaf skipped here takes no slot, which keeps the value copies and weights
                // passed to the blend contiguous.
                if (clip == nullptr || clip->m_Clip.IsNull() || clipMemory == nullptr)
                    continue;
                const bool reverse = side.motionSet->m_Reverse[i];
                const float cycleOffset = side.motionSet->m_CycleOffsets[i] + clip->m_CycleOffset;
                float position = 0.0f;
                float loops = 0.0f;
                const float time = ComputeClipTime(state.m_Time, clip->m_StartTime, clip->m_StopTime, cycleOffset,
                                                   clip->m_LoopTime, reverse, position, loops);
                // The state's previous time is mapped with the same offset and direction, so the
                // two recorded times are comparable.
                const float previous = ComputeClipTime(state.m_PreviousTime, clip->m_StartTime, clip->m_StopTime,
                                                       cycleOffset, clip->m_LoopTime, reverse, position, loops);
                // All clips are sampled into the same output buffer, so its curves must be
                // scattered before the next clip is evaluated.
                EvaluateClip(*clip->m_Clip, ClipInput{time}, *clipMemory, *records.setMemory->m_ClipOutput);
                ValueArray& values = *blending.m_Values[slots];
                // The slot still holds an earlier clip's values; the defaults replace them
                // wherever this clip has no binding.
                ValueArrayCopy(defaults, values);
                ScatterClipCurves(set.m_ClipArray[slot], *records.setMemory->m_ClipOutput, values);
                const float leafWeight = side.weight * side.motionSet->m_Weights[i];
                blending.m_Weights[slots] = leafWeight;
                ++slots;
                // The listed weight includes the layer's: a side of 0.25, a clip of 0.5 and a
                // layer of 0.4 give 0.05. A clip beyond the list's capacity is still blended, just
                // not listed.
                if (uint32_t(scratch.m_BlendedClipCount) < blendedCapacity)
                    scratch.m_BlendedClips[scratch.m_BlendedClipCount++] =
                        BlendedClipInfo{int32_t(slot), int32_t(l), leafWeight * weight, previous, time, reverse};
            }
        }
        // The test comes after sampling, so a layer of weight 0 still has its clips listed, with
        // weight 0, but leaves the output untouched.
        if (slots == 0 || weight <= 0.0f)
            continue;
        ValueArrayBlend(&defaults, layerValues, blending.m_Values, blending.m_Weights, slots, *scratch.m_LayerMask);
        // Each layer is applied to what the layers before it left in the output, so their order
        // matters.
        ValueArrayLayerBlend(defaults, layerValues, *scratch.m_LayerMask, weight,
                             layer->m_LayerBlendingMode == kAdditiveLayer, output, *scratch.m_OutputMask);
    }
}
