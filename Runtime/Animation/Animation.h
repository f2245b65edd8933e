#pragma once

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PPtr.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

class AnimationClip;
class Renderer;
class Transform;

// The legacy animation component: a list of clips, one state per clip,
// played by name with cross-fades, blends, queues and layers, advanced every
// frame (or every fixed step) by the animation manager and sampled onto the
// transforms and properties of its game object's hierarchy. With culling it
// advances only while a renderer of the hierarchy is visible. Main thread only.
class Animation : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Animation, Behaviour, 111, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kVersion = 3;
    // The stored clip references and the play-at-start flag carry this meta flag.
    static constexpr int kClipFieldMetaFlags = 0x800;
    // At most this many states take part in the masked blending pass.
    static constexpr int kMaxActiveStates = 32;

    // Play modes: 0 stops the other states of the layer; the bit 4 stops every layer.
    static constexpr int kStopSameLayer = 0;
    static constexpr int kQueueBehind = 1;
    static constexpr int kStopAllLayers = 4;
    // Queue modes.
    static constexpr int kCompleteOthers = 0;
    static constexpr int kPlayNow = 2;

    enum CullingType : int
    {
        kAlwaysAnimate = 0,
        kBasedOnRenderers = 1,
    };

    // The whole clip, as AddClip's frame range.
    static constexpr int kWholeClipFirstFrame = INT_MIN;
    static constexpr int kWholeClipLastFrame = INT_MAX;

    using States = std::vector<AnimationState*>;

    Animation(MemoryLabel label, ObjectCreationMode mode);
    ~Animation() override;

    // The manager's start and end and the field renames.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(int awakeMode) override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Script operations. Failures are logged and change nothing.
    bool Play(const std::string& name, int playMode);
    bool PlayDefaultAnimation(int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    // The queued clone, or null.
    AnimationState* PlayQueued(const std::string& name, float fadeLength, int queueMode, int playMode);
    void Stop();
    void StopByName(const std::string& name);
    void Rewind();
    void RewindByName(const std::string& name);
    void Sample();
    bool IsPlaying();
    bool IsPlayingByName(const std::string& name);
    AnimationState* GetState(const std::string& name);
    // Builds the states first.
    int GetStateCount();
    AnimationState* GetStateAtIndex(int index);
    void AddClip(AnimationClip* clip, const std::string& name, int firstFrame = kWholeClipFirstFrame,
                 int lastFrame = kWholeClipLastFrame, bool addLoopFrame = false);
    void RemoveClip(AnimationClip* clip);
    void RemoveClipByName(const std::string& name);
    int GetClipCount() const { return int(m_Animations.size()); }
    void SyncLayer(int layer) { m_SyncLayers.push_back(layer); }

    PPtr<AnimationClip> GetClip() const { return m_Animation; }
    void SetClip(PPtr<AnimationClip> clip) { m_Animation = clip; }
    const std::vector<PPtr<AnimationClip>>& GetClips() const { return m_Animations; }
    // Sets the clip list as stored data would, before any state is built.
    void SetClips(const std::vector<PPtr<AnimationClip>>& clips) { m_Animations = clips; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int wrapMode);
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int cullingType);
    bool IsVisible() const { return m_Visible; }

    // The manager's call: advance, fire events, run the queue, sample.
    void UpdateAnimation(double globalTime);
    // A culling renderer's event (0 became visible, 1 invisible, 2 destroyed).
    void OnRendererEvent(Renderer& renderer, int eventKind);

    // What the sampling works on, for its tests.
    const States& GetStates() const { return m_States; }
    const std::vector<LegacyCurveTarget>& GetBoundCurves() const { return m_BoundCurves; }
    const std::vector<Transform*>& GetAffectedTransforms() const { return m_AffectedTransforms; }
    int GetTransformChangeMask() const { return m_TransformChangeMask; }
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    // The event callback each bound target holds while it is bound.
    static void BoundTargetEvent(void* userData, Object* sender, int eventKind);
    int GetQueueLength() const { return int(m_Queue.size()); }
    BehaviourListNode& GetManagerNode() { return m_ManagerNode; }
    bool IsLinked() const { return m_ManagerNode.IsInList(); }

    // The blending weights of one pass (exposed for their tests): one weight
    // per state, by layer precedence, normalised to sum to 1 (all 0 when
    // nothing weighs). Layer weights take the states whose bit is set in the
    // mask; curve weights the states that sample and drive that bound curve.
    static void CalculateLayerWeights(const AnimationState* const* states, int count, float* weights,
                                      uint32_t participation);
    static void CalculateCurveWeights(const AnimationState* const* states, int count, int boundCurve, float* weights);

private:
    struct QueuedAnimation
    {
        int playMode;
        float fadeLength;
        AnimationState* state;
    };

    void BuildAnimationStates();
    AnimationClip* CheckLegacyClip(AnimationClip* clip);
    AnimationState* NewState(const std::string& name, AnimationClip* clip);
    bool HasState(const AnimationState& state) const;
    void PlayState(AnimationState& state, int playMode);
    void CrossFadeState(AnimationState& state, float fadeLength, int playMode, bool clearQueue);
    void BlendState(AnimationState& state, float targetWeight, float fadeLength);
    AnimationState* QueueCrossFadeState(AnimationState& state, float fadeLength, int queueMode, int playMode);
    AnimationState* CloneState(AnimationState& state);
    bool ProcessQueue();
    void ComputeRemainingTimes(int layer, float& onLayer, float& onAllLayers) const;
    // Drops a queue entry whose clone goes with it.
    void DropQueuedClone(AnimationState& clone);
    // Destroys the state at once, or marks it while an update or a sample
    // walks the states; queue entries and shared curves of it go too.
    void RemoveState(AnimationState* state);
    void DestroyStateAt(size_t index);
    void DestroyAllStates();
    void ApplySyncLayer(int layer);
    void LogNotFound(const std::string& name) const;
    void LogNotAttached(const std::string& name) const;

    // Culling.
    void RecomputeCullingRenderers();
    void ClearCullingRenderers();
    void UpdateVisibility();
    void SetVisible(bool visible);

    // Sampling.
    void SampleInternal();
    void RebuildBindings();
    void SortStates();
    bool RebuildActiveStateMasks();
    void BlendMasked();
    void BlendGeneric();
    void HookBoundTargets();
    void UnhookBoundTargets();
    void SendTransformChanges(bool markedWhileWriting);
    bool SubtreeMarkedWhileWriting(Transform& transform) const;

    int m_WrapMode = kWrapDefault;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    int m_CullingType = kAlwaysAnimate;
    std::vector<Transform*> m_AffectedTransforms;
    int m_TransformChangeMask = 0;
    std::vector<Renderer*> m_CullingRenderers;
    std::vector<LegacyCurveTarget> m_BoundCurves;
    // The bound curves' targets, each once (a transform's rotation and position
    // curves share one), sorted. Each calls back when it is destroyed: its
    // entry goes, and the next sample binds anew.
    std::vector<Object*> m_BoundTargets;
    bool m_BoundTargetDestroyed = false;
    // When every bound slot drives a transform's local values, the blend marks
    // each driven transform changed as it writes it (no other code runs while
    // it writes). The change notification then goes only to the topmost
    // transforms whose subtree holds more than driven transforms (a listener,
    // a transform not driven, a child list to repair): those found when the
    // hierarchy's structure, messages or activity last changed.
    bool m_MarkWhileWriting = false;
    std::vector<Transform*> m_DrivenTransforms;
    std::vector<Transform*> m_NotifiedTransforms;
    bool m_NotificationPlanned = false;
    uint64_t m_PlannedStructureCount = 0;
    uint64_t m_PlannedMessageCount = 0;
    States m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int m_ActiveStateCount = 0;
    int m_DirtyMask = 0;
    BehaviourListNode m_ManagerNode{this};
    std::vector<int> m_SyncLayers;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    std::vector<QueuedAnimation> m_Queue;
    // While an update or a sample walks the states, states are only marked
    // for removal: an event handler may remove clips.
    int m_WalkDepth = 0;
};

template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Animation, "m_Animation", kClipFieldMetaFlags);
    transfer.Transfer(m_Animations, "m_Animations", kClipFieldMetaFlags);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_WrapMode, "m_WrapMode");
        transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kClipFieldMetaFlags);
        transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
        transfer.Align();
        transfer.Transfer(m_CullingType, "m_CullingType");
        // Older culling types all meant animating while visible.
        if constexpr (TransferFunction::IsReading())
            if (m_CullingType == 2 || m_CullingType == 3)
                m_CullingType = kBasedOnRenderers;
    }
}
