/*
 * Declares the audio component base and the source component, with the layout in which a source's
 * settings are stored. A source owns its one-shot records and its two channel groups, while the
 * audio manager links it into lists through the two nodes it carries. Settings, playback state and
 * kit handles sit side by side in the fields, but Transfer reads and writes only the settings. The
 * cone, the ignore flags and everything about playback start from the defaults given here.
 */
#pragma once

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/CurveTransfers.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <memory>
#include <vector>

class AudioCustomFilter;

// The base that sources and listeners share; no fields of its own.
class AudioBehaviour : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    AudioBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~AudioBehaviour() override;
    static void InitializeClass() {}
    static void CleanupClass() {}
};

// Adds nothing of its own, but keeps the chain of Super calls unbroken between AudioSource and
// Behaviour.
template <class TransferFunction> void AudioBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// The component that plays clips at its game object's position: one main
// channel and any number of one-shots, routed through its own dry and wet
// groups into the audio manager's tree, placed in 3D every frame, attenuated
// by its rolloff and started with an optional delay on the mixer clock.
class AudioSource : public AudioBehaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The numbers are stored in serialized data as rolloffMode, so they must not be reassigned.
    enum RolloffMode
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    AudioSource(MemoryLabel label, ObjectCreationMode mode);
    ~AudioSource() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(int awakeMode) override;
    void Deactivate(int operation) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    // Refuses infinite and NaN values with an error and keeps the old pitch.
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetPan(float pan);
    void SetDopplerLevel(float level);
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    // Only stores the mode, without checking it; ComputeRolloff reads it on its next call.
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    int GetRolloffMode() const { return m_RolloffMode; }
    // Hands out the curve itself, so edits take effect without passing CheckConsistency.
    AnimationCurve& GetRolloffCurve() { return m_RolloffCustomCurve; }
    void SetConeInsideAngle(float angle);
    void SetConeOutsideAngle(float angle);
    void SetConeOutsideVolume(float volume);
    // The three bypass setters only store their flag. The routing follows at the next SetupGroups,
    // which Play, PlayOneShot and ApplyAllSettings run.
    void SetBypassEffects(bool bypass) { m_BypassEffects = bypass; }
    void SetBypassListenerEffects(bool bypass) { m_BypassListenerEffects = bypass; }
    void SetBypassReverbZones(bool bypass) { m_BypassReverbZones = bypass; }
    bool GetIgnoreListenerPause() const { return m_IgnoreListenerPause; }

    void ApplyAllSettings();
    void SetupGroups();
    // Delay in seconds: 0 none; negative, from now; positive, absolute audio time.
    void Play(double delay = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f);
    void Stop(bool stopOneShots = true);
    void Pause();
    bool IsPlaying() const;
    bool IsPausedByUser() const { return m_PausedByUser; }
    void SetClip(AudioClip* clip);
    AudioClip* GetClip() const;
    void ReleaseAll();
    void ChannelEnded(const audiokit::Channel& channel);
    // Changes nothing and needs no channel, so it can be asked for any distance.
    float ComputeRolloff(float distance) const;

    const audiokit::Channel& GetMainChannel() const { return m_Channel; }
    size_t GetOneShotCount() const { return m_OneShots.size(); }
    // The index is not checked and must be below GetOneShotCount. The returned handle can go stale
    // once the one-shot ends.
    audiokit::Channel GetOneShotChannel(size_t index) const { return m_OneShots[index]->channel; }
    bool HasStartDelay() const { return m_HasStartDelay; }
    // Set from outside the class; Stop, ChannelEnded and a stale main channel clear it.
    void SetHasStartDelay(bool has) { m_HasStartDelay = has; }
    // Null until SetupGroups has succeeded, and again after the groups are released, so callers
    // must not hold on to it.
    audiokit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    audiokit::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    // Puts the built-in filters of this game object into the Wet Group,
    // inactive while the source bypasses effects.
    void ApplyFilters();
    // A unit of the game object's filters, in component order, and the script
    // filter it belongs to (null for a built-in filter's).
    struct FilterUnit
    {
        audiokit::DSP* unit;
        AudioCustomFilter* script;
    };
    // Builds a new list on each call. The units belong to the filter components and not to the
    // list.
    std::vector<FilterUnit> GetFilterUnits(bool createScriptUnits) const;
    // 0 undecided, 1 channels placed in FixedUpdate, 2 in Update.
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

    // The audio manager's list links: active-or-paused and scheduled.
    IntrusiveListNode<AudioSource>& GetMembershipNode() { return m_MembershipNode; }
    IntrusiveListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    // Kept here for the scheduling code; the source itself does not read it.
    double GetScheduledDelay() const { return m_ScheduledDelay; }
    void SetScheduledDelay(double delay) { m_ScheduledDelay = delay; }
    // Global pause: the one-shots follow the manager's pause flag.
    void PauseOneShots(bool paused);
    void ShiftDelays(uint64_t ticks);
    void ResumeFromGlobalPause();

    // A one-shot: its channel carries the record's address with bit 0 set.
    struct OneShot
    {
        audiokit::Channel channel;
        PPtr<AudioClip> clip;
        // Multiplied by the source's volume each time that is set.
        float volumeScale = 1.0f;
        // Leads from the channel's user data back to the source. It stays valid because the source
        // owns the record.
        AudioSource* source = nullptr;
    };
    // Returns null for null user data.
    static AudioSource* GetSourceFromChannelUserData(void* userData);

private:
    bool IsActiveAndEnabled() const;
    void PlaceChannel(const audiokit::Channel& channel);
    void UpdateChannels();
    bool PausedByGlobalPause() const;
    void ReleaseGroups();
    void ForEachChannel(void (*apply)(AudioSource&, const audiokit::Channel&, float), float value);
    void FileWithManager(bool paused);

    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

    // With both angles at 360 degrees every direction lies inside the inner cone, so the source
    // sounds the same all round.
    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    bool m_IgnoreListenerVolume = false;
    bool m_IgnoreListenerPause = false;
    // A null handle while there is no main channel. It can also outlive its channel, which
    // UpdateChannels detects and clears.
    audiokit::Channel m_Channel;
    // Held by pointer because each channel's user data contains its record's address, which must
    // not move when the vector grows.
    std::vector<std::unique_ptr<OneShot>> m_OneShots;
    // Channels play into the dry group; the wet group holds the filters and is left out of the
    // path when effects are bypassed.
    audiokit::ChannelGroup* m_DryGroup = nullptr;
    audiokit::ChannelGroup* m_WetGroup = nullptr;
    bool m_HasStartDelay = false;
    bool m_HasEndDelay = false;
    int m_VelocityUpdateMode = 0;
    // Position at the last placement or awake, from which the velocity of an object without a
    // rigidbody is measured.
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    // True until the first Play starts a channel; after that Pause sets it. IsPlaying uses it to
    // tell a user's pause from a global one.
    bool m_PausedByUser = true;
    IntrusiveListNode<AudioSource> m_MembershipNode{this};
    IntrusiveListNode<AudioSource> m_ScheduledNode{this};
    double m_ScheduledDelay = 0.0;
    // The script filter played as the main channel when there is no clip.
    AudioCustomFilter* m_DirectFilter = nullptr;
};

template <class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // The stored names do not always match the fields, as here and in Pan2D. Names and order are
    // the data format, so renaming a field must leave the string alone.
    transfer.Transfer(m_AudioClip, "m_audioClip");
    // A pass that only remaps object references needs nothing below. A new PPtr field has to be
    // transferred above this line, or its reference will not be remapped.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
        // Pads after the bool so the floats that follow are aligned. A bool added to one of these
        // runs must stay before its Align.
        transfer.Align();
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(m_Loop, "Loop");
        transfer.Transfer(m_Mute, "Mute");
        transfer.Align();
        transfer.Transfer(m_Priority, "Priority");
        transfer.Transfer(m_DopplerLevel, "DopplerLevel");
        transfer.Transfer(m_MinDistance, "MinDistance");
        transfer.Transfer(m_MaxDistance, "MaxDistance");
        transfer.Transfer(m_Pan, "Pan2D");
        transfer.Transfer(m_RolloffMode, "rolloffMode");
        transfer.Transfer(m_BypassEffects, "BypassEffects");
        transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
        transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
        transfer.Align();
        transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
        transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
        transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
    }
}
