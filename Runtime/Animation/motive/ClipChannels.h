#pragma once

#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/ClipConstant.h"
#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Animation/motive/Math.h"

#include <cstdint>

// A state's normalised time turned into a time inside one clip, and the
// transform channels of a humanoid clip (motion, root, goals) sampled at
// such a time through the clip's channel table.
namespace motive
{
// What the clip evaluation passes for one clip.
struct ClipEvaluationInput
{
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
};

// normalizedTime's place in [start, stop]: clamped, or the fraction of
// normalizedTime + cycleOffset when the clip loops, then reversed when asked.
// position gets that place in [0, 1] (or its fraction), loops the whole
// cycles of normalizedTime + cycleOffset (as modff splits them, with their sign).
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      bool reverse, float& position, float& loops);

// The group's transform at the clip time: missing translation channels give
// 0, missing rotation channels the identity's; the rotation is normalised
// (four zero samples give the identity).
xform GetClipMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
xform GetClipRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
// goal 0 left foot, 1 right foot, 2 left hand, 3 right hand.
xform GetClipGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int goal);

// The root and feet at the previous evaluation's time, into the motion's
// previous parts; nothing else of the motion changes.
void ComputePreviousRootAndFeet(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                                MotionResult& motion, ClipMemory& memory);
} // namespace motive
