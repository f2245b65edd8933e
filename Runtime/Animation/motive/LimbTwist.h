#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/Skeleton.h"

// Moving twist (rotation about a bone's own axis) between two neighbouring
// limb bones of the human skeleton: the upper bone keeps the direction of its
// axis and the lower bone its global rotation; only their shares of the
// twist change. Bones are human bone indices, both present and with axes.
// The global pose serves as a rotation-only scratch: the upper node's
// parent's rotation becomes the identity and the chain below it is left
// relative to that parent, so callers recompute it before reading it again.
namespace motive
{
// The end bone's whole twist goes to the middle bone.
void TransferEndTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int middleBone,
                      int endBone);
// The upper bone keeps the share weight.x of its twist angle; the rest goes to the lower bone.
void SplitSegmentTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int upperBone,
                       int lowerBone, const float4* weight);
} // namespace motive
