#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/HumanPose.h"
#include "Runtime/Animation/motive/Skeleton.h"

// The humanoid IK pass on a retargeted human skeleton: the spine, chest,
// neck, head and eyes turn toward the pose's look-at position (within a
// cone the overall look-at weight opens), the limbs are solved toward their
// goals' positions with the two-bone solver, and the hands and feet take
// their goals' rotations.
namespace motive
{
// Updates the local pose from the pose's look-at and goals. On entry the
// global pose is the global form of the local pose; on return it is partly
// updated and must be recomputed. The scratch pose serves the twist
// correction as a rotation-only global pose. Missing optional bones (Chest,
// Neck, the eyes) skip their steps.
void SolveHumanGoals(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose,
                     SkeletonPose& scratchPose);
// The world rotation, weighted per lane by W, that turns a bone about the
// pivot A so that its look direction (-X in the frame R), from the bone point
// P, passes through the target T.
void ComputeLookAtRotation(float4* out, const float4* pivot, const float4* bonePoint, const float4* boneFrame,
                           const float4* lookAxis, const float4* target, const float4* weight);
// Gives the goal's end bone the global rotation q, its twist handed to the
// limb's middle bone.
void ApplyGoalRotation(const Human& human, const float4* q, int goal, SkeletonPose& localPose, SkeletonPose& globalPose,
                       SkeletonPose& scratchPose);
// Whether the pose asks for the pass: a look-at weight or a goal weight above 0.
bool HumanPoseNeedsGoals(const HumanPose& pose);
} // namespace motive
