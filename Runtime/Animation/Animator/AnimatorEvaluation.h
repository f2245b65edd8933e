#pragma once

#include "Runtime/Animation/motive/AnimationSet.h"
#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/ControllerConstant.h"

struct ControllerBindings;

// The per-frame evaluation of one animator's controller, as the animator's
// evaluation job calls it: every state machine advanced by the frame, then
// every layer's clips sampled, mixed by their blend weights and layered into
// the animator's output values. This covers the generic values (transforms,
// floats); muscle clips, human poses, retargeting and the layers' motions are
// the full evaluation pipeline's, which takes over these two calls when it
// lands. Only the records passed in are written; nothing is allocated.
struct AnimatorEvaluationRecords
{
    const motive::AvatarConstant* avatar = nullptr;
    const motive::ControllerConstant* controller = nullptr;
    const motive::AnimationSet* animationSet = nullptr;
    const ControllerBindings* bindings = nullptr;
    motive::AvatarFrameInput* input = nullptr;
    motive::AvatarFrameOutput* output = nullptr;
    motive::AvatarMemory* memory = nullptr;
    motive::AvatarScratch* scratch = nullptr;
    motive::AnimationSetMemory* setMemory = nullptr;
};

// Advances each state machine by the input's delta time with the
// controller's parameters, and clears the triggers a transition consumed.
void EvaluateAnimatorStateMachines(const AnimatorEvaluationRecords& records);

// Samples and mixes the clips the state machines chose into the output's
// dynamic values (unanimated values keep their defaults) and lists every
// clip played in the controller scratch's blended-clip records.
void EvaluateAnimatorLayers(const AnimatorEvaluationRecords& records);

// One sampled clip's curves into values through the clip slot's binding
// tables; values the clip does not feed keep what they hold.
void ScatterClipCurves(const motive::AnimationSetClip& clip, const motive::ClipOutput& curves,
                       motive::ValueArray& values);
