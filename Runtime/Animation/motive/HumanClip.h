#pragma once

#include "Runtime/Animation/motive/ClipChannels.h"
#include "Runtime/Animation/motive/HumanPose.h"

// A humanoid clip, sampled at the current time, turned into its pose in the
// frame of its motion transform and into its motion: the frame's delta, the
// motion transform, the previous feet relative to the previous motion and
// the target-matching transform. Clips without motion channels take their
// motion from the body root through the clip's root-motion settings; looping
// clips may spread their end-to-start correction over the cycle.
namespace motive
{
// Each channel's value, or its default (0, and 1 for the rotations' w); the
// rotations are normalised. The goals' scales and weights, the look-at and
// the hands' other values keep what the pose held.
void GetHumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, HumanPose& pose);
// The same from the values at the clip's start.
void GetHumanPoseFromStartValues(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& pose);

// True when the clip has a curve for any motion channel.
bool HasMotionCurves(const ClipMuscleConstant& constant);
// The curves of the constant's clip (0 without one): what its clip memory
// holds a value for. Reading the clip writes nothing into the constant.
int GetClipCurveCount(const ClipMuscleConstant& constant);
// a composed with the full inverse of b.
void XformMulInverse(xform& out, const xform& a, const xform& b);

// The motion transform a clip without motion channels derives from a body
// transform: its height from the feet when the clip asks, its turn about Y,
// then the root-motion settings against the derived start.
class BodyMotion
{
public:
    explicit BodyMotion(const ClipMuscleConstant& constant);
    // The feet are relative to the body; only their translations count.
    xform Derive(xform body, const xform& leftFoot, const xform& rightFoot) const;
    const xform& Start() const { return m_Start; }

private:
    xform Project(xform body, const xform& leftFoot, const xform& rightFoot) const;

    const ClipMuscleConstant& m_Constant;
    float4 m_Offset;
    xform m_Start;
};

// motion must hold the previous root and feet of ComputePreviousRootAndFeet
// for the same input; pose is overwritten (its look-at and the hands' other
// values excepted).
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipEvaluationInput& input, const float* values,
                       MotionResult& motion, HumanPose& pose, ClipMemory& memory);
} // namespace motive
