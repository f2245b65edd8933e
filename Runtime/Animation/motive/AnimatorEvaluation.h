#pragma once

#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/SkeletonValues.h"

// One evaluation of one animator's first pass: every state machine advanced,
// then per layer the clips of its current and next state evaluated into
// blending slots and blended into the layer, the layers combined into the
// output values, motion and human poses, and, for a human avatar, the feet
// pivot and body transform. The second pass (retarget, IK, skeleton) is
// AvatarRetargeting's. Every step touches only the animator's records and
// allocates nothing; the constants may be shared between animators.
namespace motive
{
// What an animator's bindings give its evaluation: the dynamic values'
// constant and defaults, one root-motion flag per controller layer (its
// skeleton mask weighs the root-motion node), and the constants.
struct EvaluationBindings
{
    const ValueArrayConstant* m_DynamicValuesConstant = nullptr;
    const ValueArray* m_DefaultValues = nullptr;
    const bool* m_LayerRootFlags = nullptr;
    // One per avatar skeleton node; null without nodes.
    const SkeletonValueIndices* m_SkeletonValueIndices = nullptr;
    const AvatarConstant* m_Avatar = nullptr;
    const ControllerConstant* m_Controller = nullptr;
    const AnimationSet* m_AnimationSet = nullptr;
};

// Advances every state machine of the controller (nothing without one) and
// consumes the triggers they used.
void EvaluateStateMachines(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                           AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller,
                           const AnimationSet& set);
// Evaluates and combines the layers into the output.
void EvaluateLayers(const EvaluationBindings& bindings, const AvatarFrameInput& input, AvatarFrameOutput& output,
                    AvatarMemory& memory, AvatarScratch& scratch, AnimationSetMemory& setMemory);
// The first pass in order: EvaluateStateMachines, then EvaluateLayers.
void EvaluateAnimatorFirstPass(const EvaluationBindings& bindings, const AvatarFrameInput& input,
                               AvatarFrameOutput& output, AvatarMemory& memory, AvatarScratch& scratch,
                               AnimationSetMemory& setMemory);

// One layer's clips blended into the layer's values, motion and pose; the
// number of blending slots filled. With the output given (layer 0) the first
// clip writes straight into its values, and valuesInOutput tells whether the
// layer's values are there already.
uint32_t EvaluateLayer(const EvaluationBindings& bindings, const AvatarFrameInput& input, uint32_t layerIndex,
                       ValueArray& layerValues, AvatarMemory& memory, AvatarScratch& scratch, AvatarFrameOutput* output,
                       AnimationSetMemory& setMemory, bool& valuesInOutput);
// The clips of the layer's current or next state into blending slots from
// slotCount on, each weighted by its leaf weight times stateWeight.
void EvaluateStateClips(const EvaluationBindings& bindings, const AvatarFrameInput& input, uint32_t layerIndex,
                        bool additive, bool currentState, uint32_t& slotCount, AvatarFrameOutput* output,
                        AvatarScratch& scratch, AnimationSetMemory& setMemory, float* slotWeights, float stateWeight);
// The clip's sampled curves c into the values its bindings name, the others
// at their defaults; mask marks the ones the clip gave. Bools are left alone.
void ValuesFromClip(const ValueArray& defaultValues, const AnimationSetClip& clip, const float* curves,
                    int32_t pptrElementSize, ValueArray& values, ValueArrayMask& mask);
// A generic avatar's root motion taken out of its values: the root-motion
// chain's nodes keep the placement the clip gave them while the chain's root
// moves to the extracted motion, so the motion is not applied twice. Runs
// for the motion's start, stop and current transforms with the start, stop
// and given values.
void GenericRootMotionValues(const EvaluationBindings& bindings, const MotionResult& motion, ValueArray& values,
                             AvatarScratch& scratch);
// The clip's start and stop values of every value the clip mask marks.
void DeltasFromClip(const ClipMuscleConstant& constant, const AnimationSetClip& clip, const ValueArrayMask& clipMask,
                    ValueArray& startValues, ValueArray& stopValues);
} // namespace motive
