/*
 * Answers a skinned mesh renderer's questions about an animator: which animator drives it, which
 * skeleton node each bone hash names, and the bone matrices or the whole pose for skinning. The
 * hook functions convert between the renderer's untyped objects and int vectors and the 16-bit
 * node indices of MotiveAnimation, and forward to one shared instance. Binding comes first, as the
 * matrix calls take node indices, not hashes.
 */
#include "Runtime/Animation/Animator/MotiveAnimation.h"

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/motive/Skeleton.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <vector>

using namespace motive;

namespace
{
Matrix4x4f NodeMatrix(const xform& x)
{
    // Normalized first because the matrix is built from the quaternion as a pure rotation; the
    // fourth components of translation and scale are not used.
    const float4 q = QuatNormalize(x.q);
    Matrix4x4f matrix;
    matrix.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
    return matrix;
}

// Computes root inverse times bone matrix, times bind pose when there are bind poses. The
// destination array holds the plain bone matrices first and is then overwritten in place. The pose
// and the arrays are reached through the record's pointers, so they must stay alive until the job
// is done.
void* SkinMatricesJob(void* data)
{
    auto& record = *static_cast<DeferredSkinMatricesRecord*>(data);
    const auto& pose = *static_cast<const SkeletonPose*>(record.skeletonPose);
    for (int k = 0; k < record.boneCount; ++k)
        record.destination[k] = NodeMatrix(pose.m_X[uint32_t(record.boneIndexMap[k])]);
    if (record.bindPoses != nullptr)
        MultiplyMatrixArrayWithBase4x4(record.rootInverse, record.destination, record.bindPoses, record.destination,
                                       record.boneCount);
    else
        for (int k = 0; k < record.boneCount; ++k)
            MultiplyMatrices4x4(record.rootInverse, record.destination[k], record.destination[k]);
    return nullptr;
}

MotiveAnimation s_Animation;

Animator& AsAnimator(Object& object)
{
    return static_cast<Animator&>(object);
}

Object* FindAnimatorHook(Component& renderer)
{
    GameObject* gameObject = renderer.GetGameObject();
    return gameObject != nullptr ? FindAnimatorInParents(*gameObject) : nullptr;
}

bool BindBonesHook(Object& animator, const std::vector<uint32_t>& hashes, std::vector<int>& indices)
{
    std::vector<uint16_t> nodes(hashes.size(), 0);
    const bool bound =
        s_Animation.BindBonesToSkeleton(AsAnimator(animator), hashes.data(), int(hashes.size()), nodes.data());
    // Copied even when binding fails, so the indices mean something only if the result is true.
    for (size_t i = 0; i < nodes.size() && i < indices.size(); ++i)
        indices[i] = nodes[i];
    return bound;
}

bool BoneMatricesHook(Object& animator, const std::vector<int>& indices, Matrix4x4f* out, int count)
{
    std::vector<uint16_t> nodes(indices.begin(), indices.end());
    // Clamped to the indices at hand: a count of 4 with 3 indices writes 3 matrices and leaves the
    // fourth untouched.
    return s_Animation.ComputeBoneMatrices(AsAnimator(animator), nodes.data(), std::min(count, int(nodes.size())), out);
}

void* SkeletonPoseHook(Object& animator)
{
    // The hook's type is untyped and not const; SkinMatricesJob casts its pose pointer back to a
    // const SkeletonPose and only reads it.
    return const_cast<SkeletonPose*>(s_Animation.GetGlobalSkeletonPose(AsAnimator(animator)));
}
} // namespace

const SkeletonPose* MotiveAnimation::GetGlobalSkeletonPose(Animator& animator)
{
    return animator.GetGlobalSkeletonPose();
}

bool MotiveAnimation::ComputeBoneMatrices(Animator& animator, const uint16_t* nodes, int count, Matrix4x4f* out)
{
    if (const SkeletonPose* pose = GetGlobalSkeletonPose(animator))
    {
        for (int k = 0; k < count; ++k)
            out[k] = NodeMatrix(pose->m_X[nodes[k]]);
        return true;
    }
    const AvatarConstant* constant = animator.GetAvatarConstant();
    if (constant == nullptr)
        if (Avatar* avatar = animator.GetAvatar())
            constant = avatar->GetAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull() || constant->m_DefaultPose.IsNull())
        return false;
    // Before the first evaluation: the default pose placed at the animator's transform.
    memory::MotiveAllocator allocator(kMemTempAlloc);
    SkeletonPose* pose = CreateSkeletonPose(*constant->m_AvatarSkeleton, allocator);
    if (pose == nullptr)
        return false;
    // The work is done on a copy, since the default pose belongs to the avatar constant and has to
    // stay as it is.
    CopySkeletonPose(*constant->m_DefaultPose, *pose);
    const Transform& own = *animator.GetGameObject()->GetTransform();
    const Vector3f position = own.GetPosition();
    const Quaternionf rotation = own.GetRotation();
    const Vector3f scale = own.GetLossyScale();
    // Node 0 takes the animator's world placement instead of its default, and the conversion below
    // carries it down: with the animator at (5, 0, 0), no rotation and scale 1, a child offset by
    // (0, 1, 0) ends at (5, 1, 0).
    pose->m_X[0] =
        xform{float4(position.x, position.y, position.z, 0.0f), float4(rotation.x, rotation.y, rotation.z, rotation.w),
              float4(scale.x, scale.y, scale.z, 1.0f)};
    LocalToGlobalPose(*constant->m_AvatarSkeleton, *pose, *pose);
    for (int k = 0; k < count; ++k)
        out[k] = NodeMatrix(pose->m_X[nodes[k]]);
    DestroySkeletonPose(pose, allocator);
    return true;
}

IAnimation::SkinningJobFunction MotiveAnimation::GetSkinningJobFunction()
{
    return &SkinMatricesJob;
}

bool MotiveAnimation::BindBonesToSkeleton(Animator& animator, const uint32_t* hashes, int count, uint16_t* out)
{
    if (animator.HasTransformHierarchy())
        return false;
    const AvatarConstant* constant = animator.GetAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return false;
    for (int i = 0; i < count; ++i)
    {
        const int32_t node = FindSkeletonNode(*constant->m_AvatarSkeleton, hashes[i]);
        // A hash with no node is stored as 65535, the 16-bit form of -1; the loop ends there and
        // later entries stay unwritten, so the output is valid only when the result is true.
        out[i] = uint16_t(node);
        if (node != -1)
            continue;
        Avatar* avatar = animator.GetAvatar();
        const std::string message =
            FormatString("The input bones do not match the skeleton of the Avatar(%s).\nPlease check if the Avatar is "
                         "generated in optimized mode, or if the Avatar is valid for the attached SkinnedMeshRenderer.",
                         avatar != nullptr ? avatar->GetName() : "");
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError,
                  avatar != nullptr ? avatar->GetInstanceID() : 0);
        return false;
    }
    return true;
}

void RegisterMotiveAnimation()
{
    SetIAnimation(&s_Animation);
}

SkinnedMeshAnimatorHooks MotiveSkinnedMeshAnimatorHooks()
{
    SkinnedMeshAnimatorHooks hooks;
    hooks.findAnimator = &FindAnimatorHook;
    hooks.bindBones = &BindBonesHook;
    hooks.getBoneMatrices = &BoneMatricesHook;
    hooks.getSkeletonPose = &SkeletonPoseHook;
    hooks.skinMatricesJob = s_Animation.GetSkinningJobFunction();
    return hooks;
}

void UnregisterMotiveAnimation()
{
    // Only the interface pointer is withdrawn; hooks handed out earlier still reach the static
    // instance.
    SetIAnimation(nullptr);
}
