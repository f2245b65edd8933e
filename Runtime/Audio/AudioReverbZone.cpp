/*
 * Holds a reverb zone's settings and mirrors them into a kit reverb, which Init creates on the
 * first AddToManager that finds the kit running. Most setters store a value, clamp it through
 * CheckConsistency and push it with SetProperties, which does nothing until the kit reverb exists.
 * GetProperties decides what the kit receives: a table row while the preset index is in range, the
 * zone's own fields otherwise. Removal from the manager only deactivates the kit reverb;
 * destruction releases it.
 */
#include "Runtime/Audio/AudioReverbZone.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
// A value below the range (or NaN) becomes the low end, above it the high end.
float ClampZoneValue(float value, float low, float high)
{
    // NaN needs its own test: both comparisons in std::clamp are false for it, so it would come
    // back unchanged.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

int ClampZoneLevel(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

bool IsPreset(int preset)
{
    // Guards the table lookup: -1 or kReverbPresetCount itself is not a preset and selects the
    // zone's own fields.
    return preset >= 0 && preset < kReverbPresetCount;
}

audiokit::ReverbProperties PresetProperties(int preset)
{
    const ReverbPresetRow& row = GetReverbPreset(preset);
    audiokit::ReverbProperties p;
    p.instance = 0;
    p.environment = int(row.environment);
    p.envDiffusion = row.envDiffusion;
    p.room = row.room;
    p.roomHF = row.roomHF;
    // This and the other literals below are the same for each preset; ApplyPreset copies roomLF,
    // hfReference and lfReference on into the zone's fields.
    p.roomLF = 0;
    p.decayTime = row.decayTime;
    p.decayHFRatio = row.decayHFRatio;
    p.decayLFRatio = 1.0f;
    p.reflections = row.reflections;
    p.reflectionsDelay = row.reflectionsDelay;
    p.reverb = row.reverb;
    p.reverbDelay = row.reverbDelay;
    p.modulationTime = row.modulationTime;
    p.modulationDepth = row.modulationDepth;
    p.hfReference = 5000.0f;
    p.lfReference = 250.0f;
    p.diffusion = row.diffusion;
    p.density = row.density;
    p.flags = unsigned(row.flags);
    return p;
}
} // namespace

AudioReverbZone::AudioReverbZone(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    m_Node.RemoveFromList();
}

void AudioReverbZone::Reset()
{
    Super::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    // The preset must be set before ApplyPreset, which fills the level and time fields from row 1.
    m_ReverbPreset = 1;
    ApplyPreset();
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    m_MinDistance = std::isnan(m_MinDistance) ? 0.0f : std::max(m_MinDistance, 0.0f);
    // Uses the minimum already clamped above, so the order matters. With a minimum of 20 and a
    // maximum of 15, the maximum becomes 20; lowering the minimum later does not bring 15 back.
    m_MaxDistance = std::isnan(m_MaxDistance) ? m_MinDistance : std::max(m_MaxDistance, m_MinDistance);
    m_Room = ClampZoneLevel(m_Room, -10000, 0);
    m_RoomHF = ClampZoneLevel(m_RoomHF, -10000, 0);
    m_RoomLF = ClampZoneLevel(m_RoomLF, -10000, 0);
    m_DecayTime = ClampZoneValue(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = ClampZoneValue(m_DecayHFRatio, 0.1f, 2.0f);
    m_Reflections = ClampZoneLevel(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = ClampZoneValue(m_ReflectionsDelay, 0.0f, 0.3f);
    m_Reverb = ClampZoneLevel(m_Reverb, -10000, 2000);
    m_ReverbDelay = ClampZoneValue(m_ReverbDelay, 0.0f, 0.1f);
    m_HFReference = ClampZoneValue(m_HFReference, 1000.0f, 20000.0f);
    m_RoomRolloffFactor = ClampZoneValue(m_RoomRolloffFactor, 0.0f, 10.0f);
    m_Diffusion = ClampZoneValue(m_Diffusion, 0.0f, 100.0f);
    m_Density = ClampZoneValue(m_Density, 0.0f, 100.0f);
    m_LFReference = ClampZoneValue(m_LFReference, 20.0f, 1000.0f);
}

audiokit::ReverbProperties AudioReverbZone::GetProperties() const
{
    if (IsPreset(m_ReverbPreset))
        return PresetProperties(m_ReverbPreset);
    // Reached only for an index outside the table. Values without a field in the zone are fixed
    // here.
    audiokit::ReverbProperties p;
    p.instance = 0;
    p.environment = -1;
    p.envDiffusion = 1.0f;
    p.room = m_Room;
    p.roomHF = m_RoomHF;
    p.roomLF = m_RoomLF;
    p.decayTime = m_DecayTime;
    p.decayHFRatio = m_DecayHFRatio;
    p.decayLFRatio = 1.0f;
    p.reflections = m_Reflections;
    p.reflectionsDelay = m_ReflectionsDelay;
    p.reverb = m_Reverb;
    p.reverbDelay = m_ReverbDelay;
    p.modulationTime = 0.25f;
    p.modulationDepth = 0.0f;
    p.hfReference = m_HFReference;
    p.lfReference = m_LFReference;
    p.diffusion = m_Diffusion;
    p.density = m_Density;
    p.flags = 831;
    return p;
}

void AudioReverbZone::ApplyPreset()
{
    // For an index outside the table this returns the zone's own values, so the copies below leave
    // them as they were.
    const audiokit::ReverbProperties p = GetProperties();
    m_Room = p.room;
    m_RoomHF = p.roomHF;
    m_RoomLF = p.roomLF;
    m_DecayTime = p.decayTime;
    m_DecayHFRatio = p.decayHFRatio;
    m_Reflections = p.reflections;
    m_ReflectionsDelay = p.reflectionsDelay;
    m_Reverb = p.reverb;
    m_ReverbDelay = p.reverbDelay;
    m_HFReference = p.hfReference;
    m_LFReference = p.lfReference;
    m_Diffusion = p.diffusion;
    m_Density = p.density;
    m_RoomRolloffFactor = 0.0f;
}

void AudioReverbZone::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    ApplyPreset();
    SetProperties();
}

void AudioReverbZone::Init()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || !manager->IsKitRunning())
        return;
    // A kit reverb kept from an earlier activation is reused. On failure the pointer is nulled, so
    // the check below holds whatever the call wrote to it.
    if (m_KitReverb == nullptr &&
        !manager->CheckKitResult(manager->GetSystem()->CreateReverb(&m_KitReverb), "AudioReverbZone::Init"))
        m_KitReverb = nullptr;
    if (m_KitReverb == nullptr)
        return;
    m_KitReverb->SetActive(true);
    SetProperties();
    // Runs after activation and SetProperties, so the new reverb already has its position,
    // distances and levels when the system updates.
    manager->GetSystem()->Update();
}

void AudioReverbZone::ReleaseReverb()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->Release();
    // Nulling makes a second release harmless and lets a later Init create a new reverb.
    m_KitReverb = nullptr;
}

void AudioReverbZone::Apply3DAttributes()
{
    // A zone without a game object or transform is placed at the origin.
    const Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const audiokit::Vector3 at{position.x, position.y, position.z};
    // No null check here: SetProperties and Update test m_KitReverb before calling.
    m_KitReverb->Set3DAttributes(&at, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::SetProperties()
{
    if (m_KitReverb == nullptr)
        return;
    Apply3DAttributes();
    m_KitReverb->SetProperties(GetProperties());
}

void AudioReverbZone::AddToManager()
{
    // The zone joins the manager's list even if Init could not create a kit reverb.
    Init();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddReverbZone(*this);
}

void AudioReverbZone::RemoveFromManager()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->SetActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
    // Unlinks the node even when there is no manager to do it.
    m_Node.RemoveFromList();
}

void AudioReverbZone::Update()
{
    // Follows a moving transform by resending position and distances only; levels are sent by
    // SetProperties.
    if (m_KitReverb != nullptr)
        Apply3DAttributes();
}

void AudioReverbZone::SetReverbPreset(int preset)
{
    // Stored unclamped, since an index outside the table is how the zone's own fields are chosen.
    m_ReverbPreset = preset;
    ApplyPreset();
    SetProperties();
}

void AudioReverbZone::SetMinDistance(float distance)
{
    m_MinDistance = distance;
    CheckConsistency();
    SetProperties();
}

void AudioReverbZone::SetMaxDistance(float distance)
{
    // A maximum below the minimum is raised to it: 5 with a minimum of 10 is stored as 10.
    m_MaxDistance = distance;
    CheckConsistency();
    SetProperties();
}

void AudioReverbZone::SetRoom(int room)
{
    // A room of 50 is stored as 0. While a preset is in range, the kit still receives the preset's
    // room level.
    m_Room = room;
    CheckConsistency();
    SetProperties();
}

void AudioReverbZone::SetDecayTime(float seconds)
{
    m_DecayTime = seconds;
    CheckConsistency();
    SetProperties();
}

void AudioReverbZone::SetRoomRolloffFactor(float factor)
{
    m_RoomRolloffFactor = factor;
    // Nothing is pushed, because GetProperties does not carry the rolloff factor.
    CheckConsistency();
}

void AudioReverbZone::SetReverb(int level)
{
    m_Reverb = level;
    CheckConsistency();
    SetProperties();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)
