#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimationSetBindings.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/ClipSampling.h"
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
    ValueArrayConstant* values = CreateValueArrayConstantFromTypes(nullptr, 0, allocator);
    ValueArray* defaults = values != nullptr ? CreateValueArray(*values, allocator) : nullptr;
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

    const AnimationSetClip& slot = set->animationSet->m_ClipArray[0];
    ValueArray& output = *m_SampleSet.output->m_DynamicValues;
    ValueArrayCopy(*m_SampleSet.controllerBindings->valueConstant->defaultValues, output);
    ClipMemory* clipMemory = m_SampleSet.setMemory->m_ClipMemoryArray[0];
    if (slot.m_Constant != nullptr && !slot.m_Constant->m_Clip.IsNull() && clipMemory != nullptr)
    {
        EvaluateClip(*slot.m_Constant->m_Clip, ClipInput{time}, *clipMemory, *m_SampleSet.setMemory->m_ClipOutput);
        ScatterClipCurves(slot, *m_SampleSet.setMemory->m_ClipOutput, output);
    }
    Transform& own = *GetGameObject()->GetTransform();
    WriteTransformValues(*m_SampleSet.controllerBindings, output, nullptr);
    SendControllerBindingsChanged(own, *m_SampleSet.controllerBindings, m_SampleSet.avatarBindings, false);
    WriteFloatValues(*m_SampleSet.controllerBindings, output);
    WriteObjectValues(*m_SampleSet.controllerBindings, output);
    return true;
}
