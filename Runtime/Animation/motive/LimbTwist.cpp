#include "Runtime/Animation/motive/LimbTwist.h"

#include "Runtime/Animation/motive/HumanSkeletonPose.h"
#include "Runtime/Animation/motive/JointAngles.h"

namespace motive
{
namespace
{
// The chain's rotations relative to the upper node's parent, which is made the identity.
void StartChain(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose, int32_t upper,
                int32_t lower)
{
    globalPose.m_X[uint32_t(skeleton.m_Node[uint32_t(upper)].m_ParentId)].q = kIdentityQuaternion;
    LocalToGlobalChainRotation(skeleton, localPose, globalPose, lower, upper);
}

// The lower node's local rotation that gives it the kept global rotation again.
void RestoreLowerRotation(const Skeleton& skeleton, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t upper,
                          int32_t lower, const float4& kept)
{
    LocalToGlobalChainRotation(skeleton, localPose, globalPose, lower, upper);
    globalPose.m_X[uint32_t(lower)].q = kept;
    GlobalToLocalChainRotation(skeleton, globalPose, localPose, lower, lower);
}
} // namespace

void TransferEndTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int middleBone,
                      int endBone)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t middle = HumanBoneNode(human, middleBone);
    const int32_t end = HumanBoneNode(human, endBone);
    StartChain(skeleton, localPose, globalPose, middle, end);
    const float4 middleBefore = localPose.m_X[uint32_t(middle)].q;
    const float4 endBefore = globalPose.m_X[uint32_t(end)].q;

    const float4 zero{0.0f, 0.0f, 0.0f, 0.0f};
    SetJointDoF(skeleton, localPose, zero, middle);
    SetJointDoF(skeleton, localPose, zero, end);
    LocalToGlobalChainRotation(skeleton, localPose, globalPose, end, middle);
    // The middle rotation that brings the end, at its zero rotation, to its kept global rotation...
    float4& middleRotation = localPose.m_X[uint32_t(middle)].q;
    middleRotation = QuatNormalize(
        QuatMul(QuatMul(endBefore, QuatConj(globalPose.m_X[uint32_t(end)].q)), globalPose.m_X[uint32_t(middle)].q));
    // ...with the middle bone's axis turned back to where it pointed: only its twist differs.
    AlignBoneAxis(skeleton, middleBefore, middleRotation, middle);
    RestoreLowerRotation(skeleton, localPose, globalPose, middle, end, endBefore);
}

void SplitSegmentTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int upperBone,
                       int lowerBone, const float4* weight)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t upper = HumanBoneNode(human, upperBone);
    const int32_t lower = HumanBoneNode(human, lowerBone);
    StartChain(skeleton, localPose, globalPose, upper, lower);
    const float4 upperBefore = localPose.m_X[uint32_t(upper)].q;
    const float4 lowerBefore = globalPose.m_X[uint32_t(lower)].q;

    float4 angles = GetJointDoF(skeleton, localPose, upper);
    angles.x *= weight->x;
    SetJointDoF(skeleton, localPose, angles, upper);
    // Where writing the angles moved the bone axis (swing-then-twist axes, or
    // Euler axes whose limits are not one radian), turn it back.
    AlignBoneAxis(skeleton, upperBefore, localPose.m_X[uint32_t(upper)].q, upper);
    RestoreLowerRotation(skeleton, localPose, globalPose, upper, lower, lowerBefore);
}
} // namespace motive
