#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/Skeleton.h"
#include "tests/support/animation/HumanBody.h"

#include <cmath>

// A human body with its working poses, for the retargeting, twist, solver and IK tests.
namespace human_body_tests
{
inline motive::float4 AboutAxis(int axis, float angle)
{
    const float s = std::sin(angle / 2.0f);
    return {axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, std::cos(angle / 2.0f)};
}

// The angle of a rotation, in radians (0 to pi).
inline float RotationAngle(const motive::float4& q)
{
    return 2.0f * std::atan2(std::sqrt(motive::Dot3(q, q)), std::fabs(q.w));
}

// The angle between the two rotations.
inline float AngleBetween(const motive::float4& a, const motive::float4& b)
{
    return RotationAngle(motive::QuatMul(motive::QuatConj(a), b));
}

struct Body
{
    explicit Body(const human_body::Options& options = {})
    {
        human = human_body::MakeHumanBody(allocator, options);
        local = motive::CreateSkeletonPose(Skeleton(), allocator);
        global = motive::CreateSkeletonPose(Skeleton(), allocator);
        scratch = motive::CreateSkeletonPose(Skeleton(), allocator);
        motive::CopySkeletonPose(*human->m_SkeletonPose, *local);
        Pose();
    }
    const motive::Skeleton& Skeleton() const { return *human->m_Skeleton; }
    motive::Axes& AxesOf(int bone)
    {
        return human->m_Skeleton->m_AxesArray[uint32_t(Skeleton().m_Node[uint32_t(Node(bone))].m_AxesId)];
    }
    int32_t Node(int bone) const { return human->m_HumanBoneIndex[size_t(bone)]; }
    // The global pose of the local one.
    void Pose() { motive::LocalToGlobalPose(Skeleton(), *local, *global); }
    motive::xform& Local(int bone) { return local->m_X[uint32_t(Node(bone))]; }
    motive::xform& Global(int bone) { return global->m_X[uint32_t(Node(bone))]; }

    motive::memory::ChainedAllocator allocator{16384};
    motive::Human* human = nullptr;
    motive::SkeletonPose* local = nullptr;
    motive::SkeletonPose* global = nullptr;
    motive::SkeletonPose* scratch = nullptr;
};
} // namespace human_body_tests
