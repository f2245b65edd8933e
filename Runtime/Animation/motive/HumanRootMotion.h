#pragma once

#include "Runtime/Animation/motive/AnimatorMemory.h"

// How an animator's root follows the motion of its clips and how a humanoid
// keeps its feet from sliding: the feet's speeds measured over every clip of
// the frame, the pivot between the feet that the frame's delta turns about,
// the accumulation of the delta into the avatar's transform, and the limit on
// how fast each foot goal may leave the foot's last place.
namespace motive
{
// Lanes of the foot speed maxima: left speed, left angular speed, right speed, right angular speed.
constexpr int kLeftFootSpeed = 0;
constexpr int kLeftFootAngularSpeed = 1;
constexpr int kRightFootSpeed = 2;
constexpr int kRightFootAngularSpeed = 3;

// The rotation vector of a unit quaternion, per axis 2 atan(v / w) (its length
// is the angle measure of every angular speed here), and back.
float4 RotationVector(const float4& q);
float4 RotationFromVector(const float4& v);

// Raises the maxima to the speeds of the slot's feet over dt (its motion's
// previous feet against its delta times its pose's foot goals). Nothing
// changes for a dt of 0.
void UpdateFootSpeedMaxima(const MotionResult& motion, const HumanPose& pose, float deltaTime, float4& maxima);
// The end of a humanoid evaluation's layers: the delta moved so that the
// last pivot between the feet stays put, the new pivot weight (toward the
// foot that moves less) and pivot, and the body transform of this frame.
void UpdateFeetPivot(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                     AvatarMemory& memory, AvatarScratch& scratch);
// m_AvatarX moved by the frame's delta (its translation scaled by the human's
// scale on a human avatar); nothing for an avatar without motion.
void AccumulateRootMotion(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                          AvatarMemory& memory);
// The foot goal's weights set to 1; with stabilisation on (and after the
// first evaluation, over a dt above 0) the goal kept from leaving the foot's
// last place faster than the body and the foot move; then set off sideways
// by the human's feet spacing.
void StabilizeFoot(bool left, const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarMemory& memory,
                   const AvatarScratch& scratch, AvatarFrameOutput& output);
} // namespace motive
