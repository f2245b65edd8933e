/*
 * Poses the animator's object with one clip at one time, outside the normal update. It wraps the
 * clip in a minimal controller, lets InitializeController fill m_SampleSet from it, evaluates the
 * clip straight into that set's value output and, for a human avatar, its poses, then writes the
 * results to transforms, floats and object references. The state machine is not stepped here; it
 * is there so that the binding code has a whole controller to work on.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimationSetBindings.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/AnimatorEvaluation.h"
#include "Runtime/Animation/motive/AvatarRetargeting.h"
#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Animation/motive/HumanClip.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

using namespace motive;

// Posing with one clip outside the update: a controller of one layer whose
// only state plays the clip, made in the sample allocator (reset, not freed
// piecewise, by the next sample or clear), bound like the animator's own.
bool Animator::SampleAnimatorClip(AnimationClip& clip, float time)
{
    memory::Allocator& allocator = m_SampleAllocator;
    const uint32_t clipID = ComputeCRC32(clip.GetName());
    BlendTreeConstant* tree = CreateBlendTreeConstant(clipID, allocator);
    if (tree == nullptr)
        return false;
    tree->m_NodeArray[0]->m_Duration = 1.0f;
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, &tree, 1, clipID, clipID, 0, false, allocator);
    StateMachineConstant* machine =
        state != nullptr ? CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, allocator) : nullptr;
    LayerConstant* layer = CreateLayerConstant(0, 0, allocator);
    // No parameters: an empty value list and the defaults made from it are still needed to
    // complete the controller.
    ValueArrayConstant* values = CreateValueArrayConstantFromTypes(nullptr, 0, allocator);
    ValueArray* defaults = values != nullptr ? CreateValueArray(*values, allocator) : nullptr;
    // One check covers the chain: a failed state leaves the machine null, and a failed value list
    // leaves the defaults null.
    if (machine == nullptr || layer == nullptr || defaults == nullptr)
        return false;
    layer->m_DefaultWeight = 1.0f;
    ControllerConstant* controller = CreateControllerConstant(1, &layer, 1, &machine, values, defaults, allocator);
    const RuntimeAnimatorController::ClipList clips{PPtr<AnimationClip>(&clip)};
    AnimationSetBindings* set =
        controller != nullptr ? CreateAnimationSetBindings(controller, clips, allocator) : nullptr;
    if (set == nullptr)
        return false;
    InitializeController(*controller, *set, allocator, m_SampleSet);
    if (m_SampleSet.memory->m_ControllerMemory.IsNull())
        return false;

    // The controller plays one clip, so entry 0 of the clip array and entry 0 of the clip memories
    // belong together.
    const AnimationSetClip& slot = set->animationSet->m_ClipArray[0];
    ValueArray& output = *m_SampleSet.output->m_DynamicValues;
    const ValueArray& bound = *m_SampleSet.controllerBindings->valueConstant->defaultValues;
    // The output starts from the bound defaults, so a value the clip has no curve for is written
    // back as its default. A clip without a constant skips the evaluation and leaves the whole
    // output at the defaults, and the function still returns true.
    ValueArrayCopy(bound, output);
    ClipMemory* clipMemory = m_SampleSet.setMemory->m_ClipMemoryArray[0];
    const AvatarConstant& avatar = *m_SampleSet.avatarConstant;
    const bool human = IsHumanAvatar(avatar) && m_SampleSet.output->m_HumanPose != nullptr;
    if (slot.m_Constant != nullptr && !slot.m_Constant->m_Clip.IsNull() && clipMemory != nullptr)
    {
        const ClipMuscleConstant& constant = *slot.m_Constant;
        EvaluateClip(*constant.m_Clip, ClipInput{time}, *clipMemory, *m_SampleSet.setMemory->m_ClipOutput);
        const float* curves = m_SampleSet.setMemory->m_ClipOutput->m_Values;
        ValuesFromClip(bound, slot, curves, set->animationSet->m_PPtrMappingElementSize, output,
                       *m_SampleSet.scratch->m_ControllerScratch->m_ClipMask);
        if (human)
        {
            // The clip's pose at that time, placed where the animator stands.
            ClipEvaluationInput input;
            // Previous and current time are equal: a single pose has no earlier frame to move
            // from.
            input.m_Time = time;
            input.m_PreviousTime = time;
            MotionResult motion;
            ComputePreviousRootAndFeet(constant, input, motion, *clipMemory);
            EvaluateHumanClip(constant, input, curves, motion, *m_SampleSet.output->m_HumanPose, *clipMemory);
            *m_SampleSet.output->m_BaseHumanPose = *m_SampleSet.output->m_HumanPose;
            // The pose as the clip gave it has been kept as the base pose by now; the human pose
            // then goes through retargeting before the skeleton is evaluated.
            EvaluateRetarget(avatar, *m_SampleSet.input, *m_SampleSet.output, *m_SampleSet.memory,
                             *m_SampleSet.scratch, controller);
            EvaluateHumanSkeleton(avatar, *m_SampleSet.input, *m_SampleSet.output, *m_SampleSet.memory,
                                  *m_SampleSet.scratch, controller);
        }
    }
    Transform& own = *GetGameObject()->GetTransform();
    // Without a transform hierarchy there are no bone transforms to receive the skeleton pose.
    if (human && m_HasTransformHierarchy && m_SampleSet.output->m_SkeletonPose != nullptr)
        WriteLocalSkeletonPose(*m_SampleSet.avatarBindings, *m_SampleSet.output->m_SkeletonPose);
    WriteTransformValues(*m_SampleSet.controllerBindings, output, nullptr);
    SendControllerBindingsChanged(own, *m_SampleSet.controllerBindings, m_SampleSet.avatarBindings, false);
    WriteFloatValues(*m_SampleSet.controllerBindings, output);
    WriteObjectValues(*m_SampleSet.controllerBindings, output);
    return true;
}
