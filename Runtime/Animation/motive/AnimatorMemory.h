#pragma once

#include "Runtime/Animation/motive/AnimationSet.h"
#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/HumanPose.h"
#include "Runtime/Animation/motive/Math.h"
#include "Runtime/Animation/motive/OffsetPtr.h"
#include "Runtime/Animation/motive/StateMachine.h"
#include "Runtime/Animation/motive/ValueArray.h"

#include <cstdint>

// What one animator keeps of its avatar and controller between frames, and
// the scratch of one evaluation: every record is made once when the animator
// binds its avatar or controller, sized for the worst case (all layers, the
// set's most blended clips, the largest motion-set count), so an evaluation
// only fills them. Which parts exist follows the avatar: human poses for a
// human, motions for a human or an avatar with root motion.
namespace motive
{
// A human avatar: a human whose skeleton has nodes.
bool IsHumanAvatar(const AvatarConstant& avatar);
bool HasRootMotion(const AvatarConstant& avatar);

// The motion of one clip, layer or avatar in one evaluation.
struct alignas(16) MotionResult
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;
};
void ResetMotionResult(MotionResult& motion);

// What the animator hands to one evaluation.
struct AvatarFrameInput
{
    // One per controller layer, made when the controller is bound.
    GotoStateInfo* m_GotoStateArray = nullptr;
    // The frame's time times the animator's speed.
    float m_DeltaTime = 0.0f;
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    float m_FeetPivotWeight = 1.0f;
    bool m_StabilizeFeet = false;
    bool m_Reserved = false;
    float m_ReservedValue = 0.0f;
    bool m_PoseOnly = false;
};

struct ControllerMemory;

// Kept from frame to frame (and stored by the animator's memory snapshots).
struct alignas(16) AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot{0.0f, 0.0f, 0.0f, 0.0f};
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct ControllerScratch;

// One evaluation's scratch of the avatar.
struct alignas(16) AvatarScratch
{
    // Local, global and the skeleton write's third pose of the human skeleton.
    SkeletonPose* m_HumanLocalPose = nullptr;
    SkeletonPose* m_HumanGlobalPose = nullptr;
    SkeletonPose* m_HumanWritePose = nullptr;
    SkeletonPose* m_RootMotionLocalPose = nullptr;
    SkeletonPose* m_RootMotionGlobalPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
    ControllerScratch* m_ControllerScratch = nullptr;
    xform m_BodyX;
    float4 m_FootSpeedMaxima{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_IKOnFeet = false;
};

// One evaluation's result.
struct AvatarFrameOutput
{
    // The bound values, made when the controller is bound.
    ValueArray* m_DynamicValues = nullptr;
    SkeletonPose* m_SkeletonPose = nullptr;
    MotionResult* m_Motion = nullptr;
    HumanPose* m_BaseHumanPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
};

// What a layer produced in a transition, for an interruption to blend from.
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionResult> m_MotionBlending;
    OffsetPtr<HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0.0f;
};

// Kept from frame to frame (and stored by the animator's memory snapshots).
struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
};

// The blending slots of the layer being evaluated: slot k takes its k-th clip.
struct BlendingScratch
{
    ValueArray** m_Values = nullptr;
    MotionResult** m_Motions = nullptr;
    HumanPose** m_HumanPoses = nullptr;
    float* m_Weights = nullptr;
    uint32_t m_Capacity = 0;
};

// One clip evaluated this frame, for the animator's clip and event reports.
struct BlendedClipInfo
{
    int32_t m_ClipID = -1;
    int32_t m_LayerIndex = -1;
    float m_Weight = 0.0f;
    float m_PreviousTime = 0.0f;
    float m_Time = 0.0f;
    bool m_Reverse = false;
};

struct ControllerScratch
{
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    uint32_t m_StateMachineCount = 0;
    float* m_MotionSetWeights = nullptr;
    BlendingScratch* m_Blending = nullptr;
    OffsetPtr<ValueArray> m_LayerValues;
    OffsetPtr<MotionResult> m_LayerMotion;
    OffsetPtr<HumanPose> m_LayerHumanPose;
    int32_t m_BlendedClipCount = 0;
    BlendedClipInfo* m_BlendedClips = nullptr;
    ValueArray* m_StartValues = nullptr;
    ValueArray* m_StopValues = nullptr;
    ValueArrayMask* m_ClipMask = nullptr;
    ValueArrayMask* m_LayerMask = nullptr;
    ValueArrayMask* m_OutputMask = nullptr;
    // One per bool or trigger parameter; null when there is none.
    bool* m_TriggerFlags = nullptr;
    bool m_IKPassPending = false;
    bool m_SkeletonWritePending = false;
};

// Each create answers null (having freed what it made) when the allocator
// runs out; each destroy takes null.
AvatarFrameInput* CreateAvatarFrameInput(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarFrameInput(AvatarFrameInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
AvatarScratch* CreateAvatarScratch(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator);
AvatarFrameOutput* CreateAvatarFrameOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                           memory::Allocator& allocator);
void DestroyAvatarFrameOutput(AvatarFrameOutput* output, memory::Allocator& allocator);

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSet& set, const ValueArrayConstant& dynamicValues,
                                         memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerScratch* CreateControllerScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                           const AnimationSet& set, const ValueArrayConstant& dynamicValues,
                                           memory::Allocator& allocator);
void DestroyControllerScratch(ControllerScratch* scratch, memory::Allocator& allocator);
// The slot arrays, zeroed: the caller fills the slots it needs.
BlendingScratch* CreateBlendingScratch(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendingScratch(BlendingScratch* scratch, memory::Allocator& allocator);
} // namespace motive
