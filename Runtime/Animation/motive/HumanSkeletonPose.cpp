#include "Runtime/Animation/motive/HumanSkeletonPose.h"

#include "Runtime/Animation/motive/JointAngles.h"

namespace motive
{
namespace
{
// The share of a shoulder's two muscles its arm takes when the shoulder is absent.
constexpr float kShoulderDownUpShare = 0.15f;
constexpr float kShoulderFrontBackShare = 0.28125f;

bool Absent(const Human& human, int bone)
{
    return HumanBoneNode(human, bone) < 0;
}

void FoldMuscles(HumanPose& pose, int from, int into, int count)
{
    for (int m = 0; m < count; ++m)
    {
        pose.m_DoFArray[size_t(into + m)] += pose.m_DoFArray[size_t(from + m)];
        pose.m_DoFArray[size_t(from + m)] = 0.0f;
    }
}

void FoldShoulder(HumanPose& pose, int shoulderDownUp, int armDownUp)
{
    float* dof = pose.m_DoFArray.begin();
    dof[armDownUp] += kShoulderDownUpShare * dof[shoulderDownUp];
    dof[armDownUp + 1] += kShoulderFrontBackShare * dof[shoulderDownUp + 1];
    dof[shoulderDownUp] = 0.0f;
    dof[shoulderDownUp + 1] = 0.0f;
}

float4 PositionOf(const Human& human, const SkeletonPose& globalPose, int bone)
{
    return globalPose.m_X[uint32_t(HumanBoneNode(human, bone))].t;
}

const float4& PostRotationOf(const Human& human, int32_t node)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t axes = skeleton.m_Node[uint32_t(node)].m_AxesId;
    return axes >= 0 ? skeleton.m_AxesArray[uint32_t(axes)].m_PostQ : kIdentityQuaternion;
}

// The four-case conversion of a rotation matrix given by its columns.
float4 QuaternionFromColumns(const float4& c0, const float4& c1, const float4& c2)
{
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    float4 q;
    if (m00 >= 0.0f)
    {
        if (m11 + m22 >= 0.0f)
            q = {m21 - m12, m02 - m20, m10 - m01, 1.0f + m00 + m11 + m22};
        else
            q = {1.0f + m00 - m11 - m22, m01 + m10, m20 + m02, m21 - m12};
    }
    else
    {
        if (m11 - m22 >= 0.0f)
            q = {m01 + m10, 1.0f - m00 + m11 - m22, m12 + m21, m02 - m20};
        else
            q = {m20 + m02, m12 + m21, 1.0f - m00 - m11 + m22, m10 - m01};
    }
    return QuatNormalize(q);
}

// v scaled to unit length; false for a vector too short to have a direction.
bool NormalizeDirection(float4& v)
{
    const float lengthSquared = Dot3(v, v);
    if (!(lengthSquared > 1e-20f))
        return false;
    v = v * (1.0f / std::sqrt(lengthSquared));
    return true;
}
} // namespace

void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    // Nod, tilt and turn of the neck (6-8) go to the head's (9-11); the
    // chest's three (3-5) to the spine's (0-2).
    if (Absent(human, kNeck))
        FoldMuscles(pose, 6, 9, 3);
    if (Absent(human, kChest))
        FoldMuscles(pose, 3, 0, 3);
    if (Absent(human, kLeftShoulder))
        FoldShoulder(pose, kFirstLeftArmMuscle, kFirstLeftArmMuscle + 2);
    if (Absent(human, kRightShoulder))
        FoldShoulder(pose, kFirstRightArmMuscle, kFirstRightArmMuscle + 2);
}

void BoneMusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& localPose, int bone)
{
    const int32_t node = HumanBoneNode(human, bone);
    if (node == -1)
        return;
    const int32_t* muscles = kBoneMuscles[bone];
    auto angle = [&](int axis) { return muscles[axis] >= 0 ? pose.m_DoFArray[size_t(muscles[axis])] : 0.0f; };
    SetJointDoF(*human.m_Skeleton, localPose, {angle(2), angle(1), angle(0), 0.0f}, node);
}

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& localPose)
{
    for (int bone = kHips + 1; bone < kHumanBoneCount; ++bone)
        BoneMusclesToSkeletonPose(human, pose, localPose, bone);
    if (human.m_HasLeftHand)
        HandPoseToSkeletonPose(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, localPose);
    if (human.m_HasRightHand)
        HandPoseToSkeletonPose(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, localPose);
}

void ComputeBoneCenter(float4& out, const Human& human, const SkeletonPose& globalPose, int bone)
{
    auto at = [&](int b) { return PositionOf(human, globalPose, b); };
    auto mid = [&](int a, int b) { return (at(a) + at(b)) * 0.5f; };
    constexpr float kThird = 1.0f / 3.0f;
    switch (bone)
    {
    case kHips:
        out = (at(kLeftUpperLeg) + at(kRightUpperLeg) + at(kSpine)) * kThird;
        break;
    case kLeftUpperLeg:
        out = mid(kLeftUpperLeg, kLeftLowerLeg);
        break;
    case kRightUpperLeg:
        out = mid(kRightUpperLeg, kRightLowerLeg);
        break;
    case kLeftLowerLeg:
        out = mid(kLeftLowerLeg, kLeftFoot);
        break;
    case kRightLowerLeg:
        out = mid(kRightLowerLeg, kRightFoot);
        break;
    case kSpine:
        out = Absent(human, kChest) ? at(kSpine) * 0.1f + (at(kLeftUpperArm) + at(kRightUpperArm)) * 0.45f
                                    : mid(kSpine, kChest);
        break;
    case kChest:
        if (!Absent(human, kNeck) && !Absent(human, kLeftShoulder) && !Absent(human, kRightShoulder))
            out = (at(kNeck) + at(kChest) + at(kLeftShoulder) + at(kRightShoulder)) * 0.25f;
        else
            out = (at(kChest) + at(kLeftUpperArm) + at(kRightUpperArm)) * kThird;
        break;
    case kNeck:
        out = mid(kNeck, kHead);
        break;
    case kLeftShoulder:
        out = mid(kLeftShoulder, kLeftUpperArm);
        break;
    case kRightShoulder:
        out = mid(kRightShoulder, kRightUpperArm);
        break;
    case kLeftUpperArm:
        out = mid(kLeftUpperArm, kLeftLowerArm);
        break;
    case kRightUpperArm:
        out = mid(kRightUpperArm, kRightLowerArm);
        break;
    case kLeftLowerArm:
        out = mid(kLeftLowerArm, kLeftHand);
        break;
    case kRightLowerArm:
        out = mid(kRightLowerArm, kRightHand);
        break;
    default:
        out = at(bone);
        break;
    }
}

void ComputeCenterOfMass(float4& out, const Human& human, const SkeletonPose& globalPose)
{
    float4 sum{0.0f, 0.0f, 0.0f, 0.0f};
    float mass = 0.0f;
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        if (Absent(human, bone))
            continue;
        float4 center;
        ComputeBoneCenter(center, human, globalPose, bone);
        const float boneMass = human.m_HumanBoneMass[size_t(bone)];
        sum = sum + center * boneMass;
        mass += boneMass;
    }
    // A body without mass has no centre: its hips stand for it.
    if (!(mass > 0.0f))
    {
        out = PositionOf(human, globalPose, kHips);
        return;
    }
    out = sum * ClampToFinite(1.0f / mass);
}

void ComputeBodyOrientation(float4& out, const Human& human, const SkeletonPose& globalPose)
{
    auto at = [&](int b) { return PositionOf(human, globalPose, b); };
    const float4 hips = (at(kLeftUpperLeg) + at(kRightUpperLeg)) * 0.5f;
    const float4 shoulders = (at(kLeftUpperArm) + at(kRightUpperArm)) * 0.5f;
    float4 up = shoulders - hips;
    float4 side = (at(kRightUpperLeg) - at(kLeftUpperLeg)) + (at(kRightUpperArm) - at(kLeftUpperArm));
    float4 body = kIdentityQuaternion;
    if (NormalizeDirection(up) && NormalizeDirection(side))
    {
        // Left unnormalised: their length is the sine between side and up.
        const float4 front = Cross3(side, up);
        const float4 right = Cross3(up, front);
        if (Dot3(front, front) > 1e-12f)
            body = QuaternionFromColumns(right, up, front);
    }
    out = QuatNormalize(QuatMul(body, QuatConj(human.m_RootX.q)));
}

void RotationToJointFrame(float4& out, const Human& human, int32_t node, const float4& q)
{
    out = QuatNormalize(QuatMul(q, PostRotationOf(human, node)));
}

void RotationFromJointFrame(float4& out, const Human& human, int32_t node, const float4& q)
{
    out = QuatNormalize(QuatMul(q, QuatConj(PostRotationOf(human, node))));
}
} // namespace motive
