#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/Animation/Animator/AnimatorBindings.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/Animator/AvatarPlayback.h"
#include "Runtime/Animation/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animation/motive/AnimatorEvaluation.h"
#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/UserList.h"

#include <vector>

struct SampleAnimationHooks;
class AnimationClip;
class Renderer;
class Transform;

// The component that plays a controller asset on its game object's
// hierarchy, through its avatar when it has one. Configured by the scene
// data only. It keeps, in its own allocator, the run-time records of the
// avatar and the controller it is bound to: they are made lazily, dropped
// when the avatar, the controller or one of their clips changes, and handed
// to the evaluation by the animator manager's passes. On the main thread it
// applies root motion, sends "OnAnimatorMove" and "OnAnimatorIK", fires clip
// events and keeps the visibility that culling by renderers uses.
class Animator : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Animator, Behaviour, 95, false)
    // After a load, animators wake after the other components, before the scripts.
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kLateComponentQueue;
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kVersion = 3;
    static constexpr int kAlwaysAnimate = 0;
    static constexpr int kBasedOnRenderers = 1;
    static constexpr int kNormalUpdate = 0;
    static constexpr int kPhysicsUpdate = 1;
    static constexpr int kUnscaledTimeUpdate = 2;
    static constexpr int kRecorderOff = 0;
    static constexpr int kRecorderPlayback = 1;
    static constexpr int kRecorderRecord = 2;

    // The records of one binding: the main set, and the one SampleAnimation builds.
    struct MemorySet
    {
        const motive::AvatarConstant* avatarConstant = nullptr;
        motive::AvatarFrameInput* input = nullptr;
        motive::AvatarFrameOutput* output = nullptr;
        motive::AvatarMemory* memory = nullptr;
        motive::AvatarScratch* scratch = nullptr;
        const motive::ControllerConstant* controllerConstant = nullptr;
        motive::AnimationSetMemory* setMemory = nullptr;
        ControllerBindings* controllerBindings = nullptr;
        AvatarBindings* avatarBindings = nullptr;
        const motive::AnimationSet* animationSet = nullptr;
        // 0 while the avatar memory and what it points to are separate records.
        uint32_t memoryBlockSize = 0;
        bool ownsAvatarConstant = false;
    };

    Animator(MemoryLabel label, ObjectCreationMode mode);
    ~Animator() override;

    static void InitializeClass();
    static void CleanupClass();
    // Posing an object with a clip through its animator (SampleAnimationLink).
    static SampleAnimationHooks GetSampleAnimationHooks();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override {}
    void Reset() override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    virtual void OnTransformChanged(int mask);

    void CreateObject();
    void ClearObject();
    bool IsInitialized();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    void InitializeVisibilityCulling();
    void ClearRenderers();
    void OnRendererEvent(Renderer& renderer, int eventKind);

    void ApplyRootMotion();
    void FireAnimationEvents();
    void SendOnAnimatorIK(int layerIndex);
    bool SampleAnimation(AnimationClip& clip, float time);

    Avatar* GetAvatar();
    RuntimeAnimatorController* GetController() { return m_Controller; }
    const motive::AvatarConstant* GetAvatarConstant();
    const motive::SkeletonPose* GetGlobalSkeletonPose() const;
    bool HasController() const { return m_Controller.GetInstanceID() != 0; }
    bool IsHuman();
    bool HasTransformHierarchy() const { return m_HasTransformHierarchy; }
    Transform& GetAvatarRoot();

    int GetCullingMode() const { return m_CullingMode; }
    int GetUpdateMode() const { return m_UpdateMode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    float GetSpeed() const { return m_Speed; }
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    const MemorySet& GetMemorySet() const { return m_Set; }
    motive::memory::MotiveAllocator& GetAllocator() { return m_Allocator; }
    const std::vector<Renderer*>& GetRenderers() const { return m_Renderers; }

    // Scene set-up in code (the authoring tool and tests); the player only
    // reads these from the scene data.
    void SetAvatar(Avatar* avatar) { m_Avatar = avatar; }
    void SetController(RuntimeAnimatorController* controller) { m_Controller = controller; }
    void SetCullingMode(int mode) { m_CullingMode = mode; }
    void SetUpdateMode(int mode) { m_UpdateMode = mode; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    void SetHasTransformHierarchy(bool has) { m_HasTransformHierarchy = has; }

    // The manager's list slots (-1 for none).
    int32_t m_FrameListIndex = -1;
    int32_t m_PhysicsListIndex = -1;

    // The evaluation jobs and the per-animator steps of the passes.
    void SetupDeltaTime(float deltaTime);
    void EvaluateJob();
    void RetargetJob();
    void IKJob();
    void WriteSkeletonJob();
    void WriteBack();
    void RecordFrame(float deltaTime);

    // The recorder. Nothing in the player sets its mode, the speed or the
    // buffer's capacity, which keep off, 1 and no buffer; tools may.
    void SetRecorderMode(int mode) { m_RecorderMode = mode; }
    int GetRecorderMode() const { return m_RecorderMode; }
    void SetSpeed(float speed) { m_Speed = speed; }
    AvatarPlayback& GetPlayback() { return m_Playback; }
    float GetPlaybackTime() const { return m_PlaybackTime; }
    float GetPlaybackRemainder() const { return m_PlaybackRemainder; }
    // The avatar memory and all it points to made one block (its size kept in the memory set).
    void CompactAvatarMemory();
    // The recorded state copied into the block, or a new block of its size when it does not fit.
    void RestoreAvatarMemory(const motive::AvatarMemory& recorded);
    void SeekPlayback(float time);

private:
    void InitializeAvatar(const motive::AvatarConstant* constant, motive::memory::Allocator& allocator, MemorySet& set);
    void InitializeController(const motive::ControllerConstant& constant, const AnimationSetBindings& animationSet,
                              motive::memory::Allocator& allocator, MemorySet& set);
    void FreeMemorySet(MemorySet& set, motive::memory::Allocator& allocator);
    void ClearSampleMemory();
    void UpdateManagerMembership();
    // What the evaluation pipeline reads of this animator's bindings.
    motive::EvaluationBindings PipelineBindings() const;
    bool IsPlayingBack() const;
    // Binds a one-clip controller into the sample set and poses the hierarchy with the clip.
    bool SampleAnimatorClip(AnimationClip& clip, float time);
    void ApplyBuiltinRootMotion();
    void ReadAvatarX();

    bool m_Visible = false;
    int m_CullingMode = kAlwaysAnimate;
    int m_UpdateMode = kNormalUpdate;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    motive::memory::MotiveAllocator m_Allocator;
    MemorySet m_Set;
    motive::memory::ChainedAllocator m_SampleAllocator;
    MemorySet m_SampleSet;
    Vector3f m_DeltaPosition = Vector3f(0.0f, 0.0f, 0.0f);
    bool m_ApplyRootMotion = true;
    float m_Speed = 1.0f;
    std::vector<Renderer*> m_Renderers;
    UserListNode m_AvatarUserNode;
    UserListNode m_ControllerUserNode;
    AvatarPlayback m_Playback;
    int m_RecorderMode = kRecorderOff;
    float m_PlaybackRemainder = 0.0f;
    float m_PlaybackTime = 0.0f;
    bool m_AllowConstantClipSamplingOptimization = true;
    bool m_HasTransformHierarchy = true;
};

template <class TransferFunction> void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_CullingMode, "m_CullingMode");
        transfer.Transfer(m_UpdateMode, "m_UpdateMode");
        transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kDontAnimate);
        transfer.Align();
        transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kDontAnimate);
        transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
    }
}

// The animator on the game object or its nearest ancestor that has one, or null.
Animator* FindAnimatorInParents(GameObject& gameObject);
