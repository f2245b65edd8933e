#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <cstdint>

class Animator;
struct SkinnedMeshAnimatorHooks;
class Object;

namespace motive
{
struct SkeletonPose;
}

// The engine's animation interface (one process-wide object in the module
// interface table): what skinned meshes whose bones exist only as skeleton
// nodes of an animator's avatar ask of the animator.
class IAnimation
{
public:
    virtual const motive::SkeletonPose* GetGlobalSkeletonPose(Animator& animator) = 0;
    // One world matrix per listed skeleton node; false without an avatar constant.
    virtual bool ComputeBoneMatrices(Animator& animator, const uint16_t* nodes, int count, Matrix4x4f* out) = 0;
    // The job that turns a skinning record's pose into skin matrices.
    using SkinningJobFunction = void* (*)(void* record);
    virtual SkinningJobFunction GetSkinningJobFunction() = 0;
    // The skeleton node of each bone name hash; false (logged) when one is missing.
    virtual bool BindBonesToSkeleton(Animator& animator, const uint32_t* hashes, int count, uint16_t* out) = 0;
    virtual ~IAnimation() = default;
};

// The interface over the Animator and the Motive skeletons. Holds nothing.
class MotiveAnimation final : public IAnimation
{
public:
    const motive::SkeletonPose* GetGlobalSkeletonPose(Animator& animator) override;
    bool ComputeBoneMatrices(Animator& animator, const uint16_t* nodes, int count, Matrix4x4f* out) override;
    SkinningJobFunction GetSkinningJobFunction() override;
    bool BindBonesToSkeleton(Animator& animator, const uint32_t* hashes, int count, uint16_t* out) override;
};

// At the animator's class set-up: a MotiveAnimation into the module table.
// Clean-up takes it out.
void RegisterMotiveAnimation();
void UnregisterMotiveAnimation();
// What the skinned renderers ask of the animators (SkinnedMeshAnimatorLink),
// over the same MotiveAnimation.
SkinnedMeshAnimatorHooks MotiveSkinnedMeshAnimatorHooks();
