#pragma once

#include "Runtime/Animation/Animator/AnimationSetBindings.h"
#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/SkeletonValues.h"
#include "Runtime/Animation/motive/ValueArray.h"
#include "Runtime/objects/IAnimationBinding.h"

#include <cstdint>
#include <vector>

class Transform;

// One animator's binding of its controller's animation set and of its avatar
// to its own hierarchy: which transform, component field or custom target
// each animated value is written to, the value list it evaluates into with
// its defaults, and which transforms follow which skeleton nodes. Two forms:
// with a transform hierarchy, paths are matched against the transforms under
// the avatar root; without one (bones optimised away), through the avatar's
// skeleton. Targets are unbound when their object goes (the object's destroy
// event), and every writer skips unbound targets.

// A transform under the avatar root, by its path hash, with its skeleton node (-1 for none).
struct HierarchyEntry
{
    uint32_t path = 0;
    Transform* transform = nullptr;
    int32_t skeletonNode = -1;
};

// Depth first, parents before children. With the hierarchy flag a node is
// the avatar skeleton's node of the path's ID; without, the path's position
// among the avatar's skeleton name IDs.
std::vector<HierarchyEntry> CollectHierarchyEntries(Transform& root, const motive::AvatarConstant& avatar,
                                                    bool hasTransformHierarchy);

// Where a skeleton node's values sit among the dynamic values (-1 for none):
// the table the core's skeleton pose writes read.
using SkeletonValueIndices = motive::SkeletonValueIndices;

struct BoundValueConstant
{
    // The set's first values: the ones dropped as already in the scene are its tail.
    motive::ValueArrayConstant* dynamicValuesConstant = nullptr;
    motive::ValueArray* defaultValues = nullptr;
    // One per avatar skeleton node; null without nodes.
    SkeletonValueIndices* skeletonValueIndices = nullptr;
    // Per controller layer: its skeleton mask weighs the root-motion node (or the root) above 0.
    bool* layerRootFlags = nullptr;
    const motive::AvatarConstant* avatar = nullptr;
    const motive::ControllerConstant* controller = nullptr;
    const motive::AnimationSet* animationSet = nullptr;
};

struct ControllerBindings
{
    uint32_t transformTargetCount = 0;
    CurveTarget* transformTargets = nullptr;
    uint32_t floatTargetCount = 0;
    CurveTarget* floatTargets = nullptr;
    uint32_t objectTargetCount = 0;
    CurveTarget* objectTargets = nullptr;
    // The transform-changed bits writing the transform targets needs.
    int32_t changedMask = 0;
    BoundValueConstant* valueConstant = nullptr;
    // Every constant transform was dropped: clips are sampled up to their bound curve counts.
    bool usesBoundCurveCounts = false;
    // The avatar root's own values among the transform values, by kind.
    int32_t rootPositionIndex = -1;
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
};

struct ExposedTransform
{
    Transform* transform = nullptr;
    int32_t skeletonNode = -1;
    int32_t poseNode = -1;
};

struct AvatarBindings
{
    uint32_t nodeCount = 0;
    Transform** nodeTransforms = nullptr;
    int32_t changedMask = 0;
    uint32_t exposedCount = 0;
    ExposedTransform* exposedTransforms = nullptr;
};

// The transform bindings kept: the animated ones, and the constant ones up to
// the last whose value differs from the scene's by 0.00001 or more.
uint32_t ConstantTransformCutoff(const AnimationSetBindings& set, const std::vector<HierarchyEntry>& entries,
                                 const motive::AvatarConstant& avatar, bool hasTransformHierarchy);

AvatarBindings* CreateAvatarBindings(Transform& root, const motive::AvatarConstant& avatar,
                                     motive::memory::Allocator& allocator);
AvatarBindings* CreateExposedAvatarBindings(Transform& root, const motive::AvatarConstant& avatar,
                                            motive::memory::Allocator& allocator);
void DestroyAvatarBindings(AvatarBindings* bindings, motive::memory::Allocator& allocator);

ControllerBindings* CreateControllerBindings(const AnimationSetBindings& set, Transform& root,
                                             const motive::AvatarConstant& avatar,
                                             const motive::ControllerConstant& controller, bool dropConstantTransforms,
                                             motive::memory::Allocator& allocator);
ControllerBindings* CreateSkeletonControllerBindings(const AnimationSetBindings& set, Transform& root,
                                                     const motive::AvatarConstant& avatar,
                                                     const motive::ControllerConstant& controller,
                                                     bool dropConstantTransforms, motive::memory::Allocator& allocator);
void DestroyControllerBindings(ControllerBindings* bindings, motive::memory::Allocator& allocator);

// The writers, after evaluation. Float writes to one object in a row are notified once.
void WriteFloatValues(const ControllerBindings& bindings, const motive::ValueArray& values);
void WriteObjectValues(const ControllerBindings& bindings, const motive::ValueArray& values);
void WriteTransformValues(const ControllerBindings& bindings, const motive::ValueArray& values, const Transform* skip);
// The root's own values, then its transform-changed message (also with mask 0).
void WriteRootTransformValues(const ControllerBindings& bindings, const motive::ValueArray& values, Transform& root);
bool HasRootTransformValues(const ControllerBindings& bindings);
void SendControllerBindingsChanged(Transform& root, const ControllerBindings& bindings,
                                   const AvatarBindings* avatarBindings, bool childrenOnly);
void SendAvatarBindingsChanged(Transform& root, const AvatarBindings& bindings, bool childrenOnly, int32_t mask);
// Nodes 1 and on take the pose's local position and rotation.
void WriteLocalSkeletonPose(const AvatarBindings& bindings, const motive::SkeletonPose& localPose);
// Exposed transforms take their pose node's world position and rotation.
void WriteExposedTransforms(const AvatarBindings& bindings, const motive::SkeletonPose& globalPose);
