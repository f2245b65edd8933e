#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/HumanPose.h"
#include "Runtime/Animation/motive/Skeleton.h"

#include <cstdint>

// Between a muscle-space human pose and the human skeleton's poses: the
// muscles of absent optional bones folded into their neighbours, the muscles
// written as the joints' local rotations, and the body frame (the
// mass-weighted centre and the orientation of hips and shoulders) read from
// a global pose, which places the human root. Bones are human bone indices;
// the position of a bone is its node's translation in the global pose.
namespace motive
{
// Moves the muscles of an absent Neck into the head's, of an absent Chest
// into the spine's, and a share of an absent shoulder's into its arm's.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);
// The joint rotation of one bone from its muscles (an absent bone is left alone).
void BoneMusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& localPose, int bone);
// The joint rotations of every bone but the hips, and of both hands' fingers.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& localPose);

// The centre point of the bone's body segment.
void ComputeBoneCenter(float4& out, const Human& human, const SkeletonPose& globalPose, int bone);
// The mass-weighted centre of the present bones; the hips' position when
// their masses sum to 0.
void ComputeCenterOfMass(float4& out, const Human& human, const SkeletonPose& globalPose);
// The rotation of the frame of hips and shoulders (x to the right, y up from
// the hips to the shoulders), relative to the human's root rotation. Hips
// and shoulders at one point, or a side parallel to the body's up, have no
// frame: the identity stands for it then.
void ComputeBodyOrientation(float4& out, const Human& human, const SkeletonPose& globalPose);

// A node's rotation into its joint frame (through the axes' post-rotation)
// and back. A node without axes has the identity post-rotation.
void RotationToJointFrame(float4& out, const Human& human, int32_t node, const float4& q);
void RotationFromJointFrame(float4& out, const Human& human, int32_t node, const float4& q);

// The human skeleton node of the bone, -1 when the avatar lacks it.
inline int32_t HumanBoneNode(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[size_t(bone)];
}
} // namespace motive
