#pragma once

#include "Runtime/objects/IntrusiveList.h"

#include <cstdint>
#include <string>
#include <utility>

class Animation;
class AnimationClip;
typedef struct _MonoObject MonoObject;

// Wrap mode numbers of the legacy player.
enum AnimationWrapMode : int
{
    kWrapDefault = 0,
    kWrapOnce = 1,
    kWrapLoop = 2,
    kWrapPingPong = 4,
    kWrapClampForever = 8,
};

// The time inside the clip range (start, stop) under the wrap mode: loop and
// ping-pong fold times outside it back in, once and clamp forever hold them
// at its ends, the default mode leaves them as they are. An empty range
// (start == stop) folds every time onto its start.
float WrapAnimationTime(float time, std::pair<float, float> range, int wrapMode);

// The playback record of one clip inside one Animation component: its
// time, speed, weight, layer, wrap mode and fades, and the cursor into the
// clip's events. States are made, owned and destroyed by their component;
// they are not persistent objects. Main thread only.
class AnimationState
{
public:
    // Bits of the dirty mask the owning component collects.
    static constexpr int kDirtyRebind = 1;
    static constexpr int kDirtySort = 2;
    // Weights at or below this take no part in sampling.
    static constexpr float kMinimumWeight = 0.0001f;
    // The weight at which a state that a fade-out stopped shows its last frame.
    static constexpr float kFinalFrameWeight = 0.0001001f;

    // The clip's curve that drives one bound curve of the component (a float,
    // Vector3f or Quaternionf curve, by the bound curve's kind), or null.
    using CurveArray = void**;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // A state of a clip (none: the name stays empty) at time 0, weight 0,
    // disabled, last updated at globalTime.
    void Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone);
    // Forgets the clip and the curves, leaves the clip's list and detaches
    // the script wrapper.
    void Cleanup();

    // Advances the time from the global time, fires the events it passes and
    // fades; true when a fade-out stopped the state in this call.
    bool UpdateTime(double globalTime, Animation& owner);

    void SetEnabled(bool enabled);
    void SetTime(float seconds);
    void SetNormalizedTime(float value) { SetTime(value * m_ClipRange.second); }
    void SetSpeed(float speed);
    void SetNormalizedSpeed(float value);
    void SetLayer(int layer);
    void SetWrapMode(int wrapMode);
    void Stop();
    void SetWeightTarget(float target, float fadeTime, bool stopWhenFaded);
    void SetWeightImmediate(float weight, bool stopWhenFaded);
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }
    // The layer sync's speed; the set speed stays.
    void SetSyncedSpeed(float speed) { m_SyncedSpeed = speed; }

    // The final-frame sample of a state a fade-out stopped: its last wrapped
    // time, enabled, at the smallest weight that samples.
    void BeginFinalFrameSample();
    void EndFinalFrameSample();

    void AllocateCurves(int count);
    void ReleaseCurves();
    void ShareCurves(const AnimationState& source);
    CurveArray GetCurves() const { return m_Curves; }
    bool OwnsCurves() const { return m_OwnsCurves; }

    // The clip-changed hook: a changed clip's range and events are read
    // again, a destroyed clip (null) is forgotten; either way its states rebind.
    static void OnClipChanged(AnimationClip* clip, IntrusiveList<AnimationState>& states);

    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    float GetNormalizedTime() const;
    float GetSpeed() const { return m_Speed; }
    float GetSyncedSpeed() const { return m_SyncedSpeed; }
    float GetNormalizedSpeed() const;
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    int GetLayer() const { return m_Layer; }
    int GetWrapMode() const { return m_WrapMode; }
    std::pair<float, float> GetClipRange() const { return m_ClipRange; }
    // The length scripts see: the stop of the range, not its span.
    float GetLength() const { return m_ClipRange.second; }
    float GetFadeOutLength() const { return m_FadeOutLength; }
    bool IsEnabled() const { return m_Enabled; }
    bool IsFading() const { return m_Fading; }
    bool IsClone() const { return m_IsClone; }
    bool GetAutoCleanup() const { return m_AutoCleanup; }
    void SetAutoCleanup(bool value) { m_AutoCleanup = value; }
    bool IsMarkedForRemoval() const { return m_MarkedForRemoval; }
    void MarkForRemoval() { m_MarkedForRemoval = true; }
    bool ClipHasEvents() const { return m_ClipHasEvents; }
    int GetEventCursor() const { return m_EventCursor; }
    // Takes part in sampling: a clip, enabled, weight above the minimum.
    bool ShouldSample() const { return m_Clip != nullptr && m_Enabled && m_Weight > kMinimumWeight; }

    int GetDirtyMask() const { return m_DirtyMask; }
    // The mask as it was; the state's own is cleared.
    int TakeDirtyMask()
    {
        const int mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void ClearDirtyMask() { m_DirtyMask = 0; }

    // The script's AnimationState object of this state, made on first use; null without a runtime.
    MonoObject* GetScriptWrapper();
    // The state a script's AnimationState object stands for; null once the state is gone.
    static AnimationState* FromScriptWrapper(MonoObject* wrapper);

private:
    enum class CursorState : uint8_t
    {
        kValid,
        kSeek,
        kParked,
    };

    // Detaches the script's object (it outlives the state) and frees its handle.
    void ReleaseScriptWrapper();
    void UpdateFadeOutEnd();
    bool UpdateBlend(float deltaTime, bool snap);
    bool UpdateFading(float deltaTime);
    // One pass over the events towards a wrapped time; false when a handler
    // moved or reversed the playback.
    bool FireEvents(float to, bool forward, Animation& owner, float reference, double base, bool reversed);
    void FireEventPasses(float wrapped, float delta, Animation& owner);

    uint32_t m_ScriptWrapper = 0;
    CurveArray m_Curves = nullptr;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    int m_Layer = 0;
    float m_Speed = 1.0f;
    float m_SyncedSpeed = 1.0f;
    float m_FadeOutEnd = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_TargetWeight = 0.0f;
    bool m_Fading = false;
    bool m_Enabled = false;
    bool m_StopWhenFadedOut = false;
    bool m_AutoCleanup = false;
    bool m_OwnsCurves = false;
    bool m_AutoFadeOutStarted = false;
    bool m_MarkedForRemoval = false;
    bool m_ClipHasEvents = false;
    bool m_IsClone = false;
    CursorState m_CursorState = CursorState::kSeek;
    int m_EventCursor = -1;
    int m_DirtyMask = kDirtyRebind | kDirtySort;
    int m_WrapMode = kWrapDefault;
    float m_FadeSpeed = 0.0f;
    float m_SavedWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    std::pair<float, float> m_ClipRange{0.0f, 0.0f};
    AnimationClip* m_Clip = nullptr;
    IntrusiveListNode<AnimationState> m_ClipNode{this};
    std::string m_Name;
    std::string m_ParentName;
};
