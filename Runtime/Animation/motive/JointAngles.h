#pragma once

#include "Runtime/Animation/motive/Skeleton.h"

// Humanoid joints move by up to three joint angles (x the twist about the
// bone, y and z the two bends), each normalised by the joint's limits so that
// -1 and +1 stand for the limits and 0 for the rest orientation. A node's
// Axes say how its local rotation maps to them; a node without axes maps its
// rotation's vector part over its scalar part.
namespace motive
{
// The normalised joint angles of the node's local rotation, w 0.
float4 GetJointDoF(const Skeleton& skeleton, const SkeletonPose& localPose, int32_t node);
// Replaces the node's local rotation by the one of the angles (w ignored);
// translation and scale stay.
void SetJointDoF(const Skeleton& skeleton, SkeletonPose& localPose, const float4& angles, int32_t node);
// Turns rotation so that its bone axis (the x axis through the node's
// post-rotation) matches reference's, by the shortest arc.
void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node);
} // namespace motive
