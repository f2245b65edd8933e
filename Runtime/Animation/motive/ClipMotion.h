#pragma once

#include "Runtime/Animation/motive/ClipChannels.h"

// The root motion one clip contributes between the previous and the current
// evaluation, for an avatar without a human that has a root-motion
// transform: the clip's motion channels reduced to a turn about the vertical,
// its loop-blend and keep settings, orientation offset and level applied, and
// the delta run across the loop's end when the time wrapped.
namespace motive
{
// The rotation reduced to its turn about Y.
float4 YawRotation(const float4& q);
// The inverse of the transform's rotation and translation; the scale is ignored (1).
xform RigidInverse(const xform& a);
// The clip's loop-blend and keep settings against the projected start, then
// the orientation offset's turn and the level.
void ApplyRootMotionSettings(const ClipMuscleConstant& constant, const xform& start, const float4& offset, xform& x);

// The turn about Y by the offset in degrees (just short of a half turn beyond ±180).
float4 OrientationOffsetRotation(float degrees);

// Writes the motion's delta, motion, start and stop transforms (only the
// delta and motion, to the identity, when the clip has no motion channels).
void ComputeClipMotion(const ClipMuscleConstant& constant, const ClipEvaluationInput& input, MotionResult& motion,
                       ClipMemory& memory);
} // namespace motive
