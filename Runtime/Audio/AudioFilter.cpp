/*
 * Keeps effect settings and a kit unit in step. Enabling a filter goes through AddToManager, which
 * creates the unit or revives the existing one, lifts its bypass and asks the source or listener
 * on the same object to take it in; disabling leaves the unit in place, bypassed. The base class
 * owns the unit, while the subclasses choose its type in their constructors and override
 * UpdateParameters to send their fields by index. Setters store first and push second, so settings
 * made while there is no unit are kept and reach it on creation.
 */
#include "Runtime/Audio/AudioFilter.h"

#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
// A value below the range (or NaN) becomes the low end, above it the high end.
float ClampFilterValue(float value, float low, float high)
{
    // std::clamp hands NaN straight back, since both of its comparisons are false, so NaN has to
    // be caught first. With the range 10 to 22000, NaN and 3 give 10, 500 stays as it is and 30000
    // gives 22000.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

// Rows are filled in by position, so the columns must follow the member order of ReverbPresetRow.
// The first column is the row index minus one: row 0 holds -1 and row 26 holds 25. ApplyPreset
// copies from here without clamping, so the values it takes have to lie within the limits in
// kReverbFields, as they do now.
constexpr ReverbPresetRow kReverbPresets[kReverbPresetCount] = {
    {-1.0f, 1.0f, -10000, -10000, 1.0f, 1.0f, -2602, 0.007f, 200, 0.011f, 0.25f, 0.0f, 0.0f, 0.0f, 831},
    {0.0f, 1.0f, -1000, -100, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {1.0f, 1.0f, -1000, -6000, 0.17f, 0.1f, -1204, 0.001f, 207, 0.002f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {2.0f, 1.0f, -1000, -454, 0.4f, 0.83f, -1646, 0.002f, 53, 0.003f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {3.0f, 1.0f, -1000, -1200, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 0.25f, 0.0f, 100.0f, 60.0f, 63},
    {4.0f, 1.0f, -1000, -6000, 0.5f, 0.1f, -1376, 0.003f, -1104, 0.004f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {5.0f, 1.0f, -1000, -300, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {6.0f, 1.0f, -1000, -476, 4.32f, 0.59f, -789, 0.02f, -289, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {7.0f, 1.0f, -1000, -500, 3.92f, 0.7f, -1230, 0.02f, -2, 0.029f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {8.0f, 1.0f, -1000, 0, 2.91f, 1.3f, -602, 0.015f, -302, 0.022f, 0.25f, 0.0f, 100.0f, 100.0f, 31},
    {9.0f, 1.0f, -1000, -698, 7.24f, 0.33f, -1166, 0.02f, 16, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {10.0f, 1.0f, -1000, -1000, 10.05f, 0.23f, -602, 0.02f, 198, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {11.0f, 1.0f, -1000, -4000, 0.3f, 0.1f, -1831, 0.002f, -1630, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {12.0f, 1.0f, -1000, -300, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {13.0f, 1.0f, -1000, -237, 2.7f, 0.79f, -1214, 0.013f, 395, 0.02f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {14.0f, 0.3f, -1000, -270, 1.49f, 0.86f, -1204, 0.007f, -4, 0.011f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {15.0f, 0.3f, -1000, -3300, 1.49f, 0.54f, -2560, 0.162f, -229, 0.088f, 0.25f, 0.0f, 79.0f, 100.0f, 63},
    {16.0f, 0.5f, -1000, -800, 1.49f, 0.67f, -2273, 0.007f, -1691, 0.011f, 0.25f, 0.0f, 50.0f, 100.0f, 63},
    {17.0f, 0.27f, -1000, -2500, 1.49f, 0.21f, -2780, 0.3f, -1434, 0.1f, 0.25f, 0.0f, 27.0f, 100.0f, 31},
    {18.0f, 1.0f, -1000, -1000, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 0.25f, 0.0f, 100.0f, 100.0f, 63},
    {19.0f, 0.21f, -1000, -2000, 1.49f, 0.5f, -2466, 0.179f, -1926, 0.1f, 0.25f, 0.0f, 21.0f, 100.0f, 63},
    {20.0f, 1.0f, -1000, 0, 1.65f, 1.5f, -1363, 0.008f, -1153, 0.012f, 0.25f, 0.0f, 100.0f, 100.0f, 31},
    {21.0f, 0.8f, -1000, -1000, 2.81f, 0.14f, 429, 0.014f, 1023, 0.021f, 0.25f, 0.0f, 80.0f, 60.0f, 63},
    {22.0f, 1.0f, -1000, -4000, 1.49f, 0.1f, -449, 0.007f, 1700, 0.011f, 1.18f, 0.348f, 100.0f, 100.0f, 63},
    {23.0f, 0.5f, -1000, 0, 8.39f, 1.39f, -115, 0.002f, 985, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 31},
    {24.0f, 0.6f, -1000, -400, 17.23f, 0.56f, -1713, 0.02f, -613, 0.03f, 0.25f, 0.31f, 100.0f, 100.0f, 31},
    {25.0f, 0.5f, -1000, -151, 7.56f, 0.91f, -626, 0.02f, 774, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 31},};

// Upper limit of both pass filters, and the scale between a cutoff and a value on the low-pass
// curve.
constexpr float kMaxCutoff = 22000.0f;
} // namespace

// Numbers outside the table are pulled to the nearest row: -5 gives row 0 and 27 gives row 26.
// ApplyPreset treats the same numbers as no preset at all.
const ReverbPresetRow& GetReverbPreset(int preset)
{
    return kReverbPresets[std::clamp(preset, 0, kReverbPresetCount - 1)];
}

// The base

AudioFilter::~AudioFilter()
{
    // The component owns its unit, so the unit goes with it.
    ReleaseUnit();
}

audiokit::DSP* AudioFilter::GetOrCreateUnit()
{
    if (m_Unit != nullptr)
        return m_Unit;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || !manager->IsKitRunning())
        return nullptr;
    // A failed creation leaves m_Unit null, so the next call tries again.
    if (manager->GetSystem()->CreateDSPByType(m_UnitType, &m_Unit) != audiokit::kKitOK)
        return m_Unit = nullptr;
    // PushParameter drops values while m_Unit is null, so whatever was set before this point has
    // to be pushed now. The virtual call reaches the subclass, which knows its own fields.
    m_Unit->SetBypass(!GetEnabled());
    UpdateParameters();
    return m_Unit;
}

// Clearing the pointer makes a second call do nothing and lets GetOrCreateUnit build a fresh unit
// later.
void AudioFilter::ReleaseUnit()
{
    if (m_Unit != nullptr)
        m_Unit->Release();
    m_Unit = nullptr;
}

// With no unit the value is dropped here but stays in the subclass's field, from where
// GetOrCreateUnit pushes it again.
void AudioFilter::PushParameter(int index, float value)
{
    if (m_Unit != nullptr)
        m_Unit->SetParameter(index, value);
}

// The source is looked up first, so on an object with both a source and a listener the source
// takes the filter. With neither, nothing is attached.
void AudioFilter::AttachToOwner()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (auto* source = static_cast<AudioSource*>(gameObject->QueryComponentDerived(AudioSource::kClassID)))
        source->ApplyFilters();
    else if (auto* listener = static_cast<AudioListener*>(gameObject->QueryComponentDerived(AudioListener::kClassID)))
        listener->ApplyFilters();
}

void AudioFilter::AddToManager()
{
    // A new unit has its parameters already; one that lived on takes any
    // field changed while it was bypassed.
    const bool existed = m_Unit != nullptr;
    if (GetOrCreateUnit() == nullptr)
        return;
    if (existed)
        UpdateParameters();
    // RemoveFromManager leaves a kept unit bypassed, so enabling has to lift that again.
    m_Unit->SetBypass(false);
    AttachToOwner();
}

// The unit is silenced but not released, which is why AddToManager has to cope with one that
// already exists.
void AudioFilter::RemoveFromManager()
{
    if (m_Unit != nullptr)
        m_Unit->SetBypass(true);
}

void AudioFilter::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Loading writes the fields without going through the setters, so a unit that already exists
    // is still holding the old values.
    UpdateParameters();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioFilter)

// Low-pass

AudioLowPassFilter::AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    // The base passes this number to the kit when it creates the unit, so it must be set before
    // the first GetOrCreateUnit.
    m_UnitType = audiokit::kDSPTypeLowPass;
}

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    m_LowpassLevelCustomCurve = AnimationCurve();
    // The curve has just been emptied, and this call gives it back its single key. For a cutoff of
    // 5000 the key's value is 1 - 5000 / 22000, about 0.773.
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // The cutoff is clamped before the curve is seeded because the key is computed from it. A
    // curve that already has keys is left alone.
    m_CutoffFrequency = ClampFilterValue(m_CutoffFrequency, 10.0f, kMaxCutoff);
    m_LowpassResonanceQ = ClampFilterValue(m_LowpassResonanceQ, 1.0f, 10.0f);
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f - m_CutoffFrequency / kMaxCutoff));
}

// Sends the stored cutoff. The distance curve has no part in this and is read through
// CutoffAtDistance.
void AudioLowPassFilter::UpdateParameters()
{
    PushParameter(0, m_CutoffFrequency);
    PushParameter(1, m_LowpassResonanceQ);
}

void AudioLowPassFilter::SetCutoffFrequency(float value)
{
    m_CutoffFrequency = ClampFilterValue(value, 10.0f, kMaxCutoff);
    UpdateParameters();
}

void AudioLowPassFilter::SetResonanceQ(float value)
{
    m_LowpassResonanceQ = ClampFilterValue(value, 1.0f, 10.0f);
    UpdateParameters();
}

float AudioLowPassFilter::CutoffAtDistance(float t)
{
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        return m_CutoffFrequency;
    // One key means a constant, so its value is read directly and t has no influence.
    const float value = m_LowpassLevelCustomCurve.GetKeyCount() == 1 ? m_LowpassLevelCustomCurve.GetKey(0).value
                                                                      : m_LowpassLevelCustomCurve.Evaluate(t);
    // The curve runs against the cutoff: 0 gives 22000, 0.5 gives 11005 and 1 gives 10. The result
    // is not clamped, so curve values outside 0 to 1 leave that range.
    return kMaxCutoff - 21990.0f * value;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioLowPassFilter)

// High-pass

AudioHighPassFilter::AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_UnitType = audiokit::kDSPTypeHighPass;
}

// There is no curve to seed here, and both defaults already lie inside their limits, so no
// consistency pass is needed.
void AudioHighPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_CutoffFrequency = ClampFilterValue(m_CutoffFrequency, 10.0f, kMaxCutoff);
    m_HighpassResonanceQ = ClampFilterValue(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::UpdateParameters()
{
    PushParameter(0, m_CutoffFrequency);
    PushParameter(1, m_HighpassResonanceQ);
}

void AudioHighPassFilter::SetCutoffFrequency(float value)
{
    // Clamping before storing means the getter reports the value in use: setting 50000 reads back
    // as 22000.
    m_CutoffFrequency = ClampFilterValue(value, 10.0f, kMaxCutoff);
    UpdateParameters();
}

void AudioHighPassFilter::SetResonanceQ(float value)
{
    m_HighpassResonanceQ = ClampFilterValue(value, 1.0f, 10.0f);
    UpdateParameters();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioHighPassFilter)

// Echo

AudioEchoFilter::AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_UnitType = audiokit::kDSPTypeEcho;
}

void AudioEchoFilter::Reset()
{
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = 1.0f;
    m_DryMix = 1.0f;
}

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // std::clamp deduces one type from its three arguments, hence the unsigned limits.
    m_Delay = std::clamp(m_Delay, 10u, 5000u);
    m_DecayRatio = ClampFilterValue(m_DecayRatio, 0.0f, 1.0f);
    m_WetMix = ClampFilterValue(m_WetMix, 0.0f, 1.0f);
    m_DryMix = ClampFilterValue(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::UpdateParameters()
{
    PushParameter(0, float(m_Delay));
    PushParameter(1, m_DecayRatio);
    // The indices are the unit's own and do not follow the member order: wet goes to 4 and dry to
    // 3. This class does not set index 2.
    PushParameter(4, m_WetMix);
    PushParameter(3, m_DryMix);
}

void AudioEchoFilter::SetDelay(unsigned int value)
{
    // A negative number converted to unsigned arrives as a huge one and so ends at 5000, not at
    // 10.
    m_Delay = std::clamp(value, 10u, 5000u);
    UpdateParameters();
}

void AudioEchoFilter::SetDecayRatio(float value)
{
    m_DecayRatio = ClampFilterValue(value, 0.0f, 1.0f);
    UpdateParameters();
}

void AudioEchoFilter::SetWetMix(float value)
{
    m_WetMix = ClampFilterValue(value, 0.0f, 1.0f);
    UpdateParameters();
}

void AudioEchoFilter::SetDryMix(float value)
{
    m_DryMix = ClampFilterValue(value, 0.0f, 1.0f);
    UpdateParameters();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioEchoFilter)

// Distortion

AudioDistortionFilter::AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_UnitType = audiokit::kDSPTypeDistortion;
}

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DistortionLevel = ClampFilterValue(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::UpdateParameters()
{
    PushParameter(0, m_DistortionLevel);
}

void AudioDistortionFilter::SetDistortionLevel(float value)
{
    m_DistortionLevel = ClampFilterValue(value, 0.0f, 1.0f);
    // Pushing at once makes the change audible on a live unit without waiting for the next enable
    // or load.
    UpdateParameters();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioDistortionFilter)

// Chorus

namespace
{
struct Range
{
    float low, high;
};
// Limits in the same order as the members in Field, so entry 4 holds the delay to 0.1 to 100 and
// entry 5 the rate to 0 to 20.
constexpr Range kChorusRanges[7] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0.1f, 100}, {0, 20}, {0, 1}};
} // namespace

AudioChorusFilter::AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_UnitType = audiokit::kDSPTypeChorus;
}

// Turns an index into a member so that the loops and SetValue can share one order. The index is
// clamped to keep the pointer valid: -1 gives the dry mix and 9 the depth.
float* AudioChorusFilter::Field(int index)
{
    float* fields[7] = {&m_DryMix, &m_WetMix1, &m_WetMix2, &m_WetMix3, &m_Delay, &m_Rate, &m_Depth};
    return fields[std::clamp(index, 0, 6)];
}

void AudioChorusFilter::Reset()
{
    Super::Reset();
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    for (int i = 0; i < 7; ++i)
        *Field(i) = ClampFilterValue(*Field(i), kChorusRanges[i].low, kChorusRanges[i].high);
}

void AudioChorusFilter::UpdateParameters()
{
    // The loop index doubles as the unit's parameter number, so reordering the list in Field would
    // send values to the wrong parameters.
    for (int i = 0; i < 7; ++i)
        PushParameter(i, *Field(i));
}

void AudioChorusFilter::SetValue(int index, float value)
{
    // Checked here because Field would pull a bad index to a real member: 7 would overwrite the
    // depth.
    if (index < 0 || index >= 7)
        return;
    *Field(index) = ClampFilterValue(value, kChorusRanges[index].low, kChorusRanges[index].high);
    UpdateParameters();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioChorusFilter)

// Reverb

namespace
{
// Describes one slot of m_Values: its default, its limits and the unit parameter that receives it.
struct ReverbField
{
    float defaultValue, low, high;
    int parameter; // -1: stored but never pushed
    // When false, low and high are not used and a value is stored as given.
    bool clamped;
};
// Rows must follow the order of AudioReverbFilter::Field, but the parameter numbers need not: the
// reverb level goes to 7, and the reflections delay in the last row goes to 6.
constexpr ReverbField kReverbFields[AudioReverbFilter::kFieldCount] = {
    {0, -10000, 0, 0, true},           // dry level
    {0, -10000, 0, 1, true},           // room
    {0, -10000, 0, 2, true},           // room HF
    {10, 0, 10, -1, true},             // room rolloff
    {1, 0.1f, 20, 3, true},            // decay time
    {0.5f, 0.1f, 2, 4, true},          // decay HF ratio
    {-10000, -10000, 1000, 5, true},   // reflections level
    {0, -10000, 2000, 7, true},        // reverb level
    {0.04f, 0, 0.1f, 8, true},         // reverb delay
    {100, 0, 100, 9, true},            // diffusion
    {100, 0, 100, 10, true},           // density
    {5000, 20, 20000, 11, true},       // HF reference
    {0, -10000, 0, 12, true},          // room LF
    {250, 20, 10000, 13, true},        // LF reference
    {0, 0, 0, 6, false},               // reflections delay
};
} // namespace

AudioReverbFilter::AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_UnitType = audiokit::kDSPTypeReverb;
    // The member initializer leaves zeros, which differ from several defaults, such as 1 for the
    // decay time and 5000 for the HF reference.
    for (int i = 0; i < kFieldCount; ++i)
        m_Values[i] = kReverbFields[i].defaultValue;
}

void AudioReverbFilter::Reset()
{
    Super::Reset();
    for (int i = 0; i < kFieldCount; ++i)
        m_Values[i] = kReverbFields[i].defaultValue;
    // One past the last table row, so ApplyPreset does nothing and the fields can be set one by
    // one.
    m_ReverbPreset = 27;
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // An unclamped row has 0 for both limits, so clamping it anyway would turn its value into 0.
    for (int i = 0; i < kFieldCount; ++i)
        if (kReverbFields[i].clamped)
            m_Values[i] = ClampFilterValue(m_Values[i], kReverbFields[i].low, kReverbFields[i].high);
}

// Writes into the stored fields, not just into the unit, so switching back to 27 keeps the last
// preset's numbers. Dry level, room rolloff and reflections delay are left as they were. Preset 1,
// for example, gives room -1000, room HF -100, decay time 1.49 and reverb level 200.
void AudioReverbFilter::ApplyPreset()
{
    if (m_ReverbPreset < 0 || m_ReverbPreset >= kReverbPresetCount)
        return;
    const ReverbPresetRow& row = kReverbPresets[m_ReverbPreset];
    m_Values[kRoom] = float(row.room);
    m_Values[kRoomHF] = float(row.roomHF);
    // The table has no column for the LF room level or the two reference frequencies, so they
    // return to their defaults of 0, 5000 and 250.
    m_Values[kRoomLF] = 0.0f;
    m_Values[kDecayTime] = row.decayTime;
    m_Values[kDecayHFRatio] = row.decayHFRatio;
    m_Values[kReflectionsLevel] = float(row.reflections);
    m_Values[kReverbLevel] = float(row.reverb);
    m_Values[kReverbDelay] = row.reverbDelay;
    m_Values[kHFReference] = 5000.0f;
    m_Values[kLFReference] = 250.0f;
    m_Values[kDiffusion] = row.diffusion;
    m_Values[kDensity] = row.density;
}

void AudioReverbFilter::UpdateParameters()
{
    // The preset goes in before the push, so while one from 0 to 26 is selected it wins over
    // SetValue for the fields it covers: with preset 1, setting the room to -500 still ends at
    // -1000.
    ApplyPreset();
    for (int i = 0; i < kFieldCount; ++i)
        if (kReverbFields[i].parameter >= 0)
            PushParameter(kReverbFields[i].parameter, m_Values[i]);
}

void AudioReverbFilter::SetValue(int field, float value)
{
    if (field < 0 || field >= kFieldCount)
        return;
    m_Values[field] = kReverbFields[field].clamped ? ClampFilterValue(value, kReverbFields[field].low, kReverbFields[field].high)
                                                   : value;
    UpdateParameters();
}

void AudioReverbFilter::SetReverbPreset(int preset)
{
    // Stored unchecked, since ApplyPreset tests the range; a number outside 0 to 26 selects manual
    // values.
    m_ReverbPreset = preset;
    UpdateParameters();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)
