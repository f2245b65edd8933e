#include "Runtime/Animation/motive/HumanRetargeting.h"

#include "Runtime/Animation/motive/HumanPoseOperations.h"
#include "Runtime/Animation/motive/HumanSkeletonPose.h"
#include "Runtime/Animation/motive/LimbTwist.h"

namespace motive
{
namespace
{
xform ScaledTranslation(const xform& x, float scale)
{
    xform scaled = x;
    scaled.t = scaled.t * scale;
    return scaled;
}

// The foot bone's length along its own axis, 0 when the bone or its axes are absent.
float FootLength(const Human& human, int footBone)
{
    const int32_t node = HumanBoneNode(human, footBone);
    if (node < 0)
        return 0.0f;
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t axes = skeleton.m_Node[uint32_t(node)].m_AxesId;
    return axes >= 0 ? skeleton.m_AxesArray[uint32_t(axes)].m_Length : 0.0f;
}

void MusclesToSkeleton(const Human& human, HumanPose& pose, SkeletonPose& localPose)
{
    FoldMissingBoneMuscles(human, pose);
    HumanPoseToSkeletonPose(human, pose, localPose);
}

struct TwistSegment
{
    int upper;
    int lower;
    float Human::*factor;
};

constexpr TwistSegment kTwistSegments[] = {
    {kLeftLowerArm, kLeftHand, &Human::m_ForeArmTwist},   {kLeftUpperArm, kLeftLowerArm, &Human::m_ArmTwist},
    {kRightLowerArm, kRightHand, &Human::m_ForeArmTwist}, {kRightUpperArm, kRightLowerArm, &Human::m_ArmTwist},
    {kLeftLowerLeg, kLeftFoot, &Human::m_LegTwist},       {kLeftUpperLeg, kLeftLowerLeg, &Human::m_UpperLegTwist},
    {kRightLowerLeg, kRightFoot, &Human::m_LegTwist},     {kRightUpperLeg, kRightLowerLeg, &Human::m_UpperLegTwist},
};
} // namespace

void RetargetHumanPoseToSkeleton(const Human& human, const HumanPose& source, const HumanPose* alternative,
                                 const xform* rootX, HumanPose& destination, SkeletonPose& localPose,
                                 SkeletonPose& globalPose)
{
    const float scale = human.m_Scale;
    CopyHumanPose(destination, source, false);
    destination.m_RootX = ComposeXform(*rootX, ScaledTranslation(destination.m_RootX, scale));

    const HumanPose& goals = alternative != nullptr ? *alternative : source;
    for (size_t k = 0; k < kHumanGoalCount; ++k)
    {
        xform& goal = destination.m_GoalArray[k].m_X;
        goal = ComposeXform(*rootX, ScaledTranslation(goals.m_GoalArray[k].m_X, scale));
        if (k == kLeftFootGoal || k == kRightFootGoal)
        {
            // A foot goal stands for the sole; the solver reaches for the ankle, a foot's length back.
            const float length = FootLength(human, k == kLeftFootGoal ? kLeftFoot : kRightFoot);
            goal.t = goal.t + QuatRotate(goal.q, goal.s * float4{-length, 0.0f, 0.0f, 0.0f});
        }
    }

    const Skeleton& skeleton = *human.m_Skeleton;
    CopySkeletonPose(*human.m_SkeletonPose, localPose);
    MusclesToSkeleton(human, destination, localPose);
    LocalToGlobalPose(skeleton, localPose, globalPose);

    xform body;
    ComputeCenterOfMass(body.t, human, globalPose);
    ComputeBodyOrientation(body.q, human, globalPose);
    const uint32_t hips = uint32_t(HumanBoneNode(human, kHips));
    const xform& hipsGlobal = globalPose.m_X[hips];
    const float4 inverse = QuatConj(body.q);
    localPose.m_X[hips].t = QuatRotate(inverse, hipsGlobal.t - body.t);
    localPose.m_X[hips].q = QuatNormalize(QuatMul(inverse, hipsGlobal.q));
    localPose.m_X[hips].s = hipsGlobal.s;

    if (alternative != nullptr)
    {
        CopyHumanPose(destination, *alternative, true);
        MusclesToSkeleton(human, destination, localPose);
    }
    localPose.m_X[0] = destination.m_RootX;
}

void DistributeLimbTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& scratchPose)
{
    for (const TwistSegment& segment : kTwistSegments)
    {
        const float share = human.*segment.factor;
        const float4 weight{share, share, share, share};
        SplitSegmentTwist(human, localPose, scratchPose, segment.upper, segment.lower, &weight);
    }
}
} // namespace motive
