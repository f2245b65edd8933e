/*
 * Keeps a source's settings in its fields and mirrors them onto the kit channels it currently has:
 * a main channel and a list of one-shots. The setters store a value, most of them after clamping
 * it, and push it to live channels; ApplyAllSettings replays them all for a channel that has just
 * been created. Play and PlayOneShot build the groups, create a channel, apply settings and
 * position, set the paused state and then file the source with the audio manager. Update or
 * FixedUpdate, whichever the velocity mode selects, places the channels again and drops dead ones.
 * Stop and ChannelEnded clear the handles and take the source off the manager once no channel is
 * left.
 */
#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace audiokit;

namespace
{
// The operation for which Deactivate returns at once, leaving the groups and the base class
// untouched.
constexpr int kDeactivateKeepingState = 1;
// Added to the minimum to form the lowest maximum that CheckConsistency accepts. With a minimum of
// 0 the maximum is at least 0.000001, so dividing a distance by it stays defined.
constexpr float kMinMaxDistanceGap = 0.000001f;
// Floor for divisors in the spread and the logarithmic rolloff, so a distance or range of 0 gives
// a finite quotient.
constexpr float kMinimumDistance = 0.000001f;

// Clamps that turn not-a-number into the low bound.
float ClampLow(float value, float low, float high)
{
    // std::clamp would hand a NaN back, because both of its comparisons are false, so NaN is
    // tested first.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

float AtLeast(float value, float low)
{
    return std::isnan(value) || value < low ? low : value;
}

// Reports a failed kit call and carries on. Callers that depend on the outcome check the resulting
// pointer or handle afterwards.
void LogKit(int result)
{
    if (result != kKitOK)
        ErrorString(KitResultText(result));
}

Vector3 SourceKitVector(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

// A curve with one key is a constant and an empty one counts as 0, so Evaluate only runs with two
// keys or more.
float CurveValue(AnimationCurve& curve, float t)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    return curve.Evaluate(t);
}

// Starts from a fresh curve instead of adding to the old one, so earlier keys cannot mix with the
// defaults.
void DefaultCurve(AnimationCurve& curve, std::initializer_list<Keyframe> keys)
{
    curve = AnimationCurve();
    for (const Keyframe& key : keys)
        curve.AddKey(key);
}
} // namespace

AudioBehaviour::~AudioBehaviour() = default;

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode)
{
    DefaultCurve(m_RolloffCustomCurve, {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)});
    DefaultCurve(m_PanLevelCustomCurve, {Keyframe(0.0f, 1.0f)});
    DefaultCurve(m_SpreadCustomCurve, {Keyframe(0.0f, 0.0f)});
    // There is no channel yet, so this mainly clamps the fields and lets SetupGroups create the
    // groups if the kit is running.
    if (GetAudioManagerPtr() != nullptr)
        ApplyAllSettings();
}

AudioSource::~AudioSource()
{
    // Channels stop before the groups they play into are released.
    Stop(true);
    ReleaseGroups();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
    // The manager calls above are skipped when there is no manager, so the nodes are unlinked
    // directly as well. A node left in a list would dangle once this object is gone.
    m_MembershipNode.RemoveFromList();
    m_ScheduledNode.RemoveFromList();
}

void AudioSource::InitializeClass() {}
void AudioSource::CleanupClass() {}

// Main channels carry the source's own address, one-shot channels the address of their record with
// bit 0 set. A record at 0x1000 is stored as 0x1001; the odd value marks it, and clearing the bit
// gives the record and through it the source. This relies on both types having even addresses.
AudioSource* AudioSource::GetSourceFromChannelUserData(void* userData)
{
    if (userData == nullptr)
        return nullptr;
    const auto value = reinterpret_cast<uintptr_t>(userData);
    if ((value & 1u) != 0)
        return reinterpret_cast<OneShot*>(value & ~uintptr_t(1))->source;
    return static_cast<AudioSource*>(userData);
}

// Restores the defaults of the serialized settings except the clip, which stays. Only fields
// change here: a running channel sees the new values at the next ApplyAllSettings.
void AudioSource::Reset()
{
    Super::Reset();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    DefaultCurve(m_RolloffCustomCurve, {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)});
    DefaultCurve(m_PanLevelCustomCurve, {Keyframe(0.0f, 1.0f)});
    DefaultCurve(m_SpreadCustomCurve, {Keyframe(0.0f, 0.0f)});
    CheckConsistency();
}

// Brings the fields into range without touching channels.
void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = ClampLow(m_Volume, 0.0f, 1.0f);
    // The range of -3 to 3 is enforced here; SetPitch takes any finite value.
    m_Pitch = ClampLow(m_Pitch, -3.0f, 3.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_DopplerLevel = ClampLow(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = AtLeast(m_MinDistance, 0.0f);
    // Runs after the minimum is fixed because the bound depends on it: a minimum of 10 with a
    // maximum of 5 gives a maximum of about 10.000001.
    m_MaxDistance = AtLeast(m_MaxDistance, m_MinDistance + kMinMaxDistanceGap);
    // The three curves must have at least one key each, so an empty one gets its default back.
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
        DefaultCurve(m_RolloffCustomCurve, {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)});
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        DefaultCurve(m_PanLevelCustomCurve, {Keyframe(0.0f, 1.0f)});
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        DefaultCurve(m_SpreadCustomCurve, {Keyframe(0.0f, 0.0f)});
    for (AnimationCurve* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve})
    {
        // A lone key stands for the whole curve, since CurveValue returns its value directly, so
        // that value is held to 0..1: 1.7 becomes 1. Curves with more keys keep them as they are.
        if (curve->GetKeyCount() == 1)
        {
            Keyframe key = curve->GetKey(0);
            key.value = ClampLow(key.value, 0.0f, 1.0f);
            *curve = AnimationCurve();
            curve->AddKey(key);
        }
    }
}

bool AudioSource::IsActiveAndEnabled() const
{
    GameObject* gameObject = GetGameObject();
    return GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

// Decides whether a channel starts or resumes paused and which way the source is filed with the
// manager. A source that ignores the listener's pause is not held back.
bool AudioSource::PausedByGlobalPause() const
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && manager->GetPause() && !m_IgnoreListenerPause;
}

void AudioSource::FileWithManager(bool paused)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->MoveSource(*this, paused);
}

// Visits the main channel, if there is one, and then the one-shots. The callback is a plain
// function pointer, so a lambda passed here cannot capture; it gets the source as an argument
// instead.
void AudioSource::ForEachChannel(void (*apply)(AudioSource&, const Channel&, float), float value)
{
    if (!m_Channel.IsNull())
        apply(*this, m_Channel, value);
    for (auto& oneShot : m_OneShots)
        apply(*this, oneShot->channel, value);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = ClampLow(volume, 0.0f, 1.0f);
    m_Channel.SetVolume(m_Volume);
    // A one-shot keeps its own scale on top of the source's volume: 0.5 with a scale of 0.4 plays
    // at 0.2.
    for (auto& oneShot : m_OneShots)
        oneShot->channel.SetVolume(m_Volume * oneShot->volumeScale);
}

void AudioSource::SetPitch(float pitch)
{
    // Infinite and NaN pitches are refused before the field is written, so the old pitch stays in
    // force.
    if (std::isinf(pitch))
    {
        ErrorString("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
        return;
    }
    if (std::isnan(pitch))
    {
        ErrorString("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!");
        return;
    }
    m_Pitch = pitch;
    // The pitch is already stored, so a source without a clip keeps it for a later
    // ApplyAllSettings.
    if (GetClip() == nullptr)
        return;
    // Works from the sound's default frequency and not the channel's current one, so repeated
    // calls do not compound: a 44100 Hz sound at pitch 0.5 is set to 22050 each time.
    auto apply = [this](const Channel& channel) {
        Sound* sound = nullptr;
        float frequency = 0.0f;
        if (channel.GetCurrentSound(&sound) == kKitOK && sound != nullptr && sound->GetDefaults(&frequency) == kKitOK)
            channel.SetFrequency(frequency * m_Pitch);
    };
    apply(m_Channel);
    for (auto& oneShot : m_OneShots)
        apply(oneShot->channel);
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([](AudioSource& s, const Channel& c, float) { c.SetPriority(s.m_Priority); }, 0.0f);
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = AtLeast(distance, 0.0f);
    // The kit takes both distances in one call, so either setter sends the pair.
    ForEachChannel([](AudioSource& s, const Channel& c, float) { c.Set3DMinMaxDistance(s.m_MinDistance, s.m_MaxDistance); },
                   0.0f);
}

void AudioSource::SetMaxDistance(float distance)
{
    // Equal distances are allowed here; ComputeRolloff then gives a linear gain of 1 instead of
    // dividing by zero.
    m_MaxDistance = AtLeast(distance, m_MinDistance);
    ForEachChannel([](AudioSource& s, const Channel& c, float) { c.Set3DMinMaxDistance(s.m_MinDistance, s.m_MaxDistance); },
                   0.0f);
}

void AudioSource::SetPan(float pan)
{
    m_Pan = ClampLow(pan, -1.0f, 1.0f);
    ForEachChannel([](AudioSource& s, const Channel& c, float) { c.SetPan(s.m_Pan); }, 0.0f);
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = ClampLow(level, 0.0f, 5.0f);
    ForEachChannel([](AudioSource& s, const Channel& c, float) { c.Set3DDopplerLevel(s.m_DopplerLevel); }, 0.0f);
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    m_Channel.SetMode(loop ? kModeLoopNormal : kModeLoopOff);
    // One-shots play once whatever the source's loop setting is. A looping one would never end,
    // and UpdateChannels would keep it.
    for (auto& oneShot : m_OneShots)
        oneShot->channel.SetMode(kModeLoopOff);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([](AudioSource& s, const Channel& c, float) { c.SetMute(s.m_Mute); }, 0.0f);
}

void AudioSource::SetConeInsideAngle(float angle)
{
    m_ConeInsideAngle = angle;
    ForEachChannel(
        [](AudioSource& s, const Channel& c, float) {
            c.Set3DConeSettings(s.m_ConeInsideAngle, s.m_ConeOutsideAngle, s.m_ConeOutsideVolume);
        },
        0.0f);
}

void AudioSource::SetConeOutsideAngle(float angle)
{
    m_ConeOutsideAngle = angle;
    // The cone goes to the kit as three values read from the fields, so the other cone setters
    // store theirs first and reuse SetConeInsideAngle to send them.
    SetConeInsideAngle(m_ConeInsideAngle);
}

void AudioSource::SetConeOutsideVolume(float volume)
{
    m_ConeOutsideVolume = ClampLow(volume, 0.0f, 1.0f);
    SetConeInsideAngle(m_ConeInsideAngle);
}

// Passes each field back through its setter, which clamps it again and writes it to the channels
// that exist now. A new channel must already be in m_Channel or m_OneShots, or it is missed.
void AudioSource::ApplyAllSettings()
{
    SetConeOutsideAngle(m_ConeOutsideAngle);
    SetConeInsideAngle(m_ConeInsideAngle);
    SetConeOutsideVolume(m_ConeOutsideVolume);
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    // The minimum goes first because SetMaxDistance clamps against it.
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = GetClip();
    // A channel that plays a script filter has no clip and is skipped here; Play has set it to 3D
    // itself.
    if (clip != nullptr && !m_Channel.IsNull())
        m_Channel.SetMode(clip->Is3D() ? kMode3D : kMode2D);
}

// Creates the two groups once and then only rewires them, so it can be called again whenever a
// bypass flag may have changed. It does nothing until the manager's kit is running.
void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || !manager->IsKitRunning())
        return;
    System* system = manager->GetSystem();
    if (m_DryGroup == nullptr)
        LogKit(system->CreateChannelGroup("Dry Group", &m_DryGroup));
    if (m_WetGroup == nullptr)
        LogKit(system->CreateChannelGroup("Wet Group", &m_WetGroup));
    // Either creation may have failed; without both groups there is nothing to connect.
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    ChannelGroup* target = manager->GetChannelGroup(!m_BypassListenerEffects, !m_IgnoreListenerVolume);
    // With effects the path is channel, dry group, wet group with its filters, manager's group.
    // Bypassing them connects the dry group straight to the manager's group, around the wet one.
    if (!m_BypassEffects)
    {
        LogKit(m_WetGroup->AddGroup(m_DryGroup));
        LogKit(target->AddGroup(m_WetGroup));
    }
    else
        LogKit(target->AddGroup(m_DryGroup));
    ApplyFilters();
    // The reverb level is set on each channel and not on a group. Play and PlayOneShot call this
    // method before their channel exists, so they depend on the second pass inside
    // ApplyAllSettings to reach it.
    const int room = m_BypassReverbZones ? -10000 : 0;
    m_Channel.SetReverbProperties(0, room);
    for (auto& oneShot : m_OneShots)
        oneShot->channel.SetReverbProperties(0, room);
}

std::vector<AudioSource::FilterUnit> AudioSource::GetFilterUnits(bool createScriptUnits) const
{
    std::vector<FilterUnit> units;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return units;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (Component* component = gameObject->GetComponentAtIndex(i))
            if (audiokit::DSP* unit = GetFilterUnitOf(*component, createScriptUnits))
            {
                // Only a custom unit's user data is read as an AudioCustomFilter; other units get
                // a null script, which callers use to tell the two kinds apart.
                const bool script = unit->GetType() == audiokit::kDSPTypeCustom;
                units.push_back({unit, script ? static_cast<AudioCustomFilter*>(unit->GetUserData()) : nullptr});
            }
    return units;
}

void AudioSource::ApplyFilters()
{
    if (m_WetGroup == nullptr)
        return;
    for (const FilterUnit& filter : GetFilterUnits(true))
    {
        // This filter is already the sound of the main channel, so it must not also sit in the wet
        // group as an effect.
        if (filter.script != nullptr && filter.script->GetPlayingSource() == this)
            continue;
        // Units already in the group are left alone, because this runs with every SetupGroups.
        if (filter.unit->GetGroup() != m_WetGroup)
            LogKit(m_WetGroup->AddDSP(filter.unit));
        // Only the built-in filters follow BypassEffects.
        if (filter.script == nullptr)
            filter.unit->SetActive(!m_BypassEffects);
    }
}

void AudioSource::ReleaseGroups()
{
    if (m_DryGroup != nullptr)
        m_DryGroup->Release();
    if (m_WetGroup != nullptr)
        m_WetGroup->Release();
    // Cleared so that SetupGroups creates new groups on the next use.
    m_DryGroup = nullptr;
    m_WetGroup = nullptr;
}

AudioClip* AudioSource::GetClip() const
{
    return m_AudioClip;
}

// Setting the clip that is already there changes nothing audible. A different one, or null, stops
// the main channel and the one-shots first, and the new clip waits for a Play.
void AudioSource::SetClip(AudioClip* clip)
{
    if ((clip != nullptr ? clip->GetInstanceID() : 0) != m_AudioClip.GetInstanceID())
        Stop(true);
    m_AudioClip = clip;
}

// Sends position, velocity, cone direction, pan level and spread to one channel. The last two
// depend on the listener's distance and keep their old values when there is no listener.
void AudioSource::PlaceChannel(const Channel& channel)
{
    bool playing = false;
    // IsPlaying serves only to test the handle here; a channel that is valid but not playing is
    // still placed.
    if (channel.IsPlaying(&playing) == kKitErrInvalidHandle)
        return;
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    // A body's velocity is the simulation's; anything else's is measured from the last placement.
    Component* body = GetGameObject()->QueryComponentDerived(kRigidbodyClassID);
    IPhysics* physics = GetIPhysics();
    Vector3f velocity;
    if (body != nullptr && physics != nullptr)
        velocity = physics->GetRigidbodyVelocity(*body);
    else
    {
        const TimeManager* time = GetTimeManagerPtr();
        const float inverseStep = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        // Displacement times the inverse time step: 0.5 units in a 0.02 second frame is 0.5 * 50 =
        // 25 units per second. Without a time manager the velocity is zero.
        velocity = (position - m_LastPosition) * inverseStep;
    }
    const Vector3 kitPosition = SourceKitVector(position);
    const Vector3 kitVelocity = SourceKitVector(velocity);
    channel.Set3DAttributes(&kitPosition, &kitVelocity);
    Vector3f forward = transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
    const float length = Magnitude(forward);
    // Brought to unit length, with a zero vector for a direction too short to divide by safely.
    forward = length > 0.00001f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
    channel.Set3DConeOrientation(SourceKitVector(forward));
    AudioManager* manager = GetAudioManagerPtr();
    AudioListener* listener = manager != nullptr ? manager->GetFirstListener() : nullptr;
    if (listener != nullptr)
    {
        const float distance = Magnitude(position - listener->GetLastPosition());
        // Distance as a fraction of the maximum: 250 units away with a maximum of 500 gives 0.5.
        float t = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
        GameObject* owner = GetGameObject();
        auto* lowPass = owner != nullptr
                            ? static_cast<AudioLowPassFilter*>(owner->QueryComponentExact(AudioLowPassFilter::kClassID))
                            : nullptr;
        // The low-pass cutoff takes the fraction before it is limited to the pan curve's key range
        // below.
        if (lowPass != nullptr && lowPass->GetUnit() != nullptr)
                lowPass->GetUnit()->SetParameter(0, lowPass->CutoffAtDistance(t));
        const std::pair<float, float> range = m_PanLevelCustomCurve.GetRange();
        // The std::max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        t = std::clamp(t, range.first, std::max(range.first, range.second));
        channel.Set3DPanLevel(CurveValue(m_PanLevelCustomCurve, t));
        if (GetClip() != nullptr)
        {
            const std::pair<float, float> spreadRange = m_SpreadCustomCurve.GetRange();
            const float ts = std::clamp(distance / std::max(m_MaxDistance, kMinimumDistance), spreadRange.first,
                                        std::max(spreadRange.first, spreadRange.second));
            // The spread curve's 0..1 covers a full circle in degrees, so 0.25 gives 90.
            channel.Set3DSpread(360.0f * CurveValue(m_SpreadCustomCurve, ts));
        }
    }
    m_LastPosition = position;
}

// Resumes the main channel if it is paused, otherwise starts it from the beginning. It needs an
// enabled component on an active game object, and a manager whose audio is not disabled.
void AudioSource::Play(double delay)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!IsActiveAndEnabled())
    {
        LogString("Can not play a disabled audio source", 0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    SetupGroups();
    AudioClip* clip = GetClip();
    // A clip that is not ready ends the call before any running channel is touched.
    if (clip != nullptr && !clip->IsReadyToPlay())
        return;
    if (!m_Channel.IsNull())
    {
        // SetupGroups may just have created a new dry group, so an existing channel is attached
        // again.
        m_Channel.SetChannelGroup(m_DryGroup);
        bool paused = false;
        // Resume: the channel keeps its position and gets the current settings before it is let
        // go. Under a global pause it stays paused and is filed that way.
        if (m_Channel.GetPaused(&paused) == kKitOK && paused)
        {
            ApplyAllSettings();
            const bool globallyPaused = PausedByGlobalPause();
            m_Channel.SetPaused(globallyPaused);
            if (clip != nullptr)
                m_Channel.SetMode(clip->Is3D() ? kMode3D : kMode2D);
            FileWithManager(globallyPaused);
            return;
        }
        // Restart: the main channel only; the one-shots go on.
        m_Channel.Stop();
        m_Channel = Channel();
    }
    if (clip != nullptr)
        m_Channel = clip->CreateChannel(this);
    else
    {
        // Without a clip the first script filter on the object is played as the channel's sound.
        const std::vector<FilterUnit> units = GetFilterUnits(true);
        if (units.empty())
            return;
        // Only the first unit counts, so a built-in filter placed ahead of a script filter ends
        // here with the warning.
        if (units.front().script == nullptr)
        {
            const std::string name = GetGameObject() != nullptr ? GetGameObject()->GetName() : std::string();
            const std::string message = "Only custom filters can be played. Please add a custom filter or an "
                                        "audioclip to the audiosource (" + name + ").";
            LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
            return;
        }
        m_DirectFilter = units.front().script;
        // Must come before ApplyAllSettings, because ApplyFilters recognises the filter by its
        // playing source and keeps it out of the wet group.
        m_DirectFilter->SetPlayingSource(this);
        LogKit(manager->GetSystem()->PlayDSP(units.front().unit, true, &m_Channel));
        m_Channel.SetMode(kMode3D);
    }
    // Both ways of creating the channel can leave it null.
    if (m_Channel.IsNull())
        return;
    m_Channel.SetChannelGroup(m_DryGroup);
    // The plain address, with bit 0 clear, marks this as a main channel for
    // GetSourceFromChannelUserData.
    m_Channel.SetUserData(this);
    ApplyAllSettings();
    PlaceChannel(m_Channel);
    m_Channel.SetPosition(0, kTimeUnitPCM);
    manager->ScheduleSource(*this, delay);
    m_PausedByUser = false;
    const bool globallyPaused = PausedByGlobalPause();
    // A delayed channel waits paused until the next update gives it its
    // start frame; an output thread would otherwise start it at once.
    m_Channel.SetPaused(globallyPaused || delay != 0.0);
    FileWithManager(globallyPaused);
}

// Adds a channel that plays beside the main one and earlier one-shots. The volume scale is kept in
// the record and multiplied with the source's volume.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!IsActiveAndEnabled())
    {
        LogString("Can not play a disabled audio source", 0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    SetupGroups();
    auto oneShot = std::make_unique<OneShot>();
    oneShot->clip = &clip;
    oneShot->volumeScale = volumeScale;
    oneShot->source = this;
    oneShot->channel = clip.CreateChannel(this);
    // Without a channel the record is simply freed on return; it has not joined the list yet.
    if (oneShot->channel.IsNull())
        return;
    // The handle is copied because the record is moved into the list before the last calls on it.
    const Channel channel = oneShot->channel;
    channel.SetUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(oneShot.get()) | 1u));
    channel.SetChannelGroup(m_DryGroup);
    if (Transform* transform = GetGameObject()->GetTransform())
    {
        const Vector3 position = SourceKitVector(transform->GetPosition());
        // No movement has been measured for a new channel, so it starts without velocity until
        // UpdateChannels places it.
        const Vector3 still;
        channel.Set3DAttributes(&position, &still);
    }
    // Must precede ApplyAllSettings, which reaches one-shots through this list.
    m_OneShots.push_back(std::move(oneShot));
    ApplyAllSettings();
    const bool globallyPaused = PausedByGlobalPause();
    channel.SetPaused(globallyPaused);
    FileWithManager(globallyPaused);
}

// Ends the main channel and, if asked, the one-shots. With false they play on and the source stays
// with the manager as long as some are left.
void AudioSource::Stop(bool stopOneShots)
{
    m_HasStartDelay = false;
    m_HasEndDelay = false;
    m_Channel.Stop();
    m_Channel = Channel();
    if (m_DirectFilter != nullptr)
    {
        if (audiokit::DSP* unit = m_DirectFilter->GetUnit())
            unit->Remove();
        // Once it has no playing source, ApplyFilters treats the filter as an ordinary effect
        // again.
        m_DirectFilter->SetPlayingSource(nullptr);
        m_DirectFilter = nullptr;
    }
    if (stopOneShots)
    {
        for (auto& oneShot : m_OneShots)
            oneShot->channel.Stop();
        m_OneShots.clear();
    }
    // The main channel is gone by now, so an empty list means that nothing plays any more.
    if (m_OneShots.empty())
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveSource(*this);
    }
}

// Holds the main channel only; one-shots play on. Play resumes from the same position.
void AudioSource::Pause()
{
    m_PausedByUser = true;
    m_Channel.SetPaused(true);
}

bool AudioSource::IsPlaying() const
{
    if (m_Channel.IsNull())
        return false;
    bool paused = false;
    if (m_Channel.GetPaused(&paused) != kKitOK)
        return false;
    bool playing = false;
    m_Channel.IsPlaying(&playing);
    // Unless the user paused it, a live channel counts as playing even while a global pause or a
    // delayed start holds it. After a user pause the channel's own state decides. One-shots do not
    // count.
    return !m_PausedByUser || (playing && !paused);
}

void AudioSource::PauseOneShots(bool paused)
{
    // A source that ignores the listener's pause has its one-shots set to unpaused whatever the
    // argument.
    for (auto& oneShot : m_OneShots)
        oneShot->channel.SetPaused(paused && !m_IgnoreListenerPause);
}

// Moves the start and end times along the mixer clock, keeping their spacing: a start at 48000
// shifted by 1024 becomes 49024. A clock of 0 means no time is set and is left so.
void AudioSource::ShiftDelays(uint64_t ticks)
{
    for (bool start : {true, false})
    {
        uint64_t clock = 0;
        if (m_Channel.GetDelay(start, &clock) == kKitOK && clock != 0)
            m_Channel.SetDelay(start, clock + ticks);
    }
}

void AudioSource::ResumeFromGlobalPause()
{
    // Relies on Play's resume branch. That reads the manager's pause flag again, so the flag must
    // be cleared first or the channel is paused once more.
    Play(0.0);
}

// Releases from the source of the sound outward: channels, then filter units, then the groups
// those units sit in.
void AudioSource::ReleaseAll()
{
    Stop(true);
    if (GameObject* gameObject = GetGameObject())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (Component* component = gameObject->GetComponentAtIndex(i))
                ReleaseFilterUnitOf(*component);
    ReleaseGroups();
}

// Finds which of the source's channels ended by comparing handles, and clears that one only.
void AudioSource::ChannelEnded(const Channel& channel)
{
    if (channel == m_Channel)
    {
        m_HasStartDelay = false;
        m_HasEndDelay = false;
        m_Channel.Stop();
        m_Channel = Channel();
    }
    else
    {
        for (auto it = m_OneShots.begin(); it != m_OneShots.end(); ++it)
            if ((*it)->channel == channel)
            {
                (*it)->channel.Stop();
                m_OneShots.erase(it);
                // The erase invalidated the iterator, so the loop must end here.
                break;
            }
    }
    if (m_Channel.IsNull() && m_OneShots.empty())
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveSource(*this);
}

// Gain from 0 to 1 at a distance from the listener, by the rolloff mode; a mode outside the enum
// gives 1.
float AudioSource::ComputeRolloff(float distance) const
{
    const float minimum = m_MinDistance;
    const float maximum = m_MaxDistance;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
    {
        const AudioManager* manager = GetAudioManagerPtr();
        const float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0f;
        float d = distance;
        // The scale stretches only the part beyond the minimum. With minimum 1, distance 4 and
        // scale 2, d is 1 + 2 * 3 = 7 and the gain falls from 1/4 to 1/7.
        if (d > minimum && scale != 1.0f)
            d = minimum + scale * (d - minimum);
        gain = minimum / std::max(d, kMinimumDistance);
        break;
    }
    case kRolloffLinear:
        // With minimum 1 and maximum 5, a distance of 4 gives (5 - 4) / (5 - 1) = 0.25.
        gain = maximum > minimum ? (maximum - distance) / (maximum - minimum) : 1.0f;
        break;
    case kRolloffCustom:
        gain = maximum > 0.0f ? m_RolloffCustomCurve.EvaluateWithoutCache(distance / maximum) : 1.0f;
        break;
    default:
        gain = 1.0f;
        break;
    }
    // Produces the flat ends of the range: the linear example gives 1.25 at distance 0, which
    // becomes 1, and negative gains past the maximum become 0.
    return ClampLow(gain, 0.0f, 1.0f);
}

void AudioSource::UpdateChannels()
{
    if (!IsActiveAndEnabled())
        return;
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        // A one-shot plays its clip once: at a pitch of 0 (or below, which the
        // kit plays as 0) it stands still and would never reach its end, so
        // its channel is released like that of one that has ended.
        bool playing = false;
        float frequency = 0.0f;
        if ((*it)->channel.IsPlaying(&playing) == kKitOK && playing &&
            (*it)->channel.GetFrequency(&frequency) == kKitOK && frequency > 0.0f)
        {
            PlaceChannel((*it)->channel);
            ++it;
        }
        else
        {
            (*it)->channel.Stop();
            // The erase returns the next element, so only the other branch advances the iterator.
            it = m_OneShots.erase(it);
        }
    }
    if (!m_Channel.IsNull())
    {
        bool paused = false;
        // A stale handle is dropped together with its delay flags. A paused channel is kept but
        // not placed.
        if (m_Channel.GetPaused(&paused) == kKitErrInvalidHandle)
        {
            m_HasStartDelay = false;
            m_HasEndDelay = false;
            m_Channel = Channel();
        }
        else if (!paused)
            PlaceChannel(m_Channel);
    }
}

void AudioSource::Update()
{
    // Mode 0 means undecided, and the manager is asked until it gives another value. After that
    // mode 2 updates here and mode 1 in FixedUpdate, so the channels are never placed by both.
    if (m_VelocityUpdateMode == 0 && GetGameObject() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(*GetGameObject());
    if (m_VelocityUpdateMode == 2)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0 && GetGameObject() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(*GetGameObject());
    if (m_VelocityUpdateMode == 1)
        UpdateChannels();
}

void AudioSource::AwakeAfterLoad(int awakeMode)
{
    GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActive();
    if (active)
        SetupGroups();
    ApplyAllSettings();
    // Starts the velocity measurement at the object's real place. Otherwise an object loaded 100
    // units from the origin would seem to cover them in its first frame, 5000 units per second at
    // a 0.02 second step.
    if (active && (awakeMode & (0x1 | 0x4 | 0x8)) != 0)
        if (Transform* transform = gameObject->GetTransform())
            m_LastPosition = transform->GetPosition();
    Super::AwakeAfterLoad(awakeMode);
}

void AudioSource::AddToManager()
{
    // The IsPlaying test matters because Play would restart a channel that is already running.
    if (m_PlayOnAwake && IsGameRunning() && !IsPlaying() && IsActiveAndEnabled())
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    Stop(true);
}

void AudioSource::Deactivate(int operation)
{
    if (operation == kDeactivateKeepingState)
        return;
    Super::Deactivate(operation);
    // The next Play builds the groups again through SetupGroups.
    ReleaseGroups();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioBehaviour)
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioSource)
