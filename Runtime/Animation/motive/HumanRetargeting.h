#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/HumanPose.h"
#include "Runtime/Animation/motive/Skeleton.h"

// A muscle-space human pose onto one avatar's human skeleton: the muscles
// become joint rotations over the human's reference pose, and the hips are
// placed so that the centre of mass and the body orientation of this
// avatar's own proportions land on the pose's root. Then, after the IK pass,
// the twist of the limb segments is shared out by the human's factors.
namespace motive
{
// destination = source's root and goals scaled by the human's m_Scale and
// placed under rootX, the foot goals moved back to the ankle by the foot's
// length; localPose = the retargeted skeleton with node 0 the destination
// root; globalPose = the global form before the hips were placed. With an
// alternative pose, the goals and the final muscles come from it, the root
// and the hips' placement from the source. The goal weights of the
// destination are left as they were.
void RetargetHumanPoseToSkeleton(const Human& human, const HumanPose& source, const HumanPose* alternative,
                                 const xform* rootX, HumanPose& destination, SkeletonPose& localPose,
                                 SkeletonPose& globalPose);
// The eight limb segments' twist shared by m_ForeArmTwist, m_ArmTwist,
// m_LegTwist and m_UpperLegTwist: each limb's lower segment before its upper
// one, left before right, arms before legs. The scratch pose is overwritten.
void DistributeLimbTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& scratchPose);
} // namespace motive
