/*
 * Declares a common base that owns one kit unit and a family of components that differ in their
 * parameters. Each concrete class adds fields with setters, overrides the reset, consistency and
 * update hooks through a shared macro, and lists its fields in a Transfer template. Loading fills
 * the fields through Transfer, and the base's AwakeAfterLoad then pushes them to the unit. The
 * reverb works from an indexed value array and a table of presets, whose row type is declared here
 * as well.
 */
#pragma once

#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/CurveTransfers.h"

// The built-in filter components: each puts one of the kit's effect units on
// its game object, in the source's Wet Group or the listener's effects group,
// and holds, clamps and pushes that unit's parameters.
class AudioFilter : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(AudioFilter, Behaviour, 181, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    AudioFilter(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~AudioFilter() override;
    static void InitializeClass() {}
    static void CleanupClass() {}

    // The unit, created on first use (bypassed while the filter is disabled);
    // null while the kit is not running.
    audiokit::DSP* GetOrCreateUnit();
    // Does not create anything: null before the first successful GetOrCreateUnit and again after
    // ReleaseUnit.
    audiokit::DSP* GetUnit() const { return m_Unit; }
    // The component can be used again afterwards, as the next GetOrCreateUnit makes a new unit
    // from the stored fields.
    void ReleaseUnit();
    // Pushes the parameters to the unit, when there is one.
    virtual void UpdateParameters() {}

    void AddToManager() override;
    void RemoveFromManager() override;
    void AwakeAfterLoad(int awakeMode) override;

protected:
    // Filled in by the derived constructors. It is read when a unit is created, so a later change
    // would not alter an existing one.
    int m_UnitType = 0;
    void PushParameter(int index, float value);

private:
    // Puts the unit where the game object's source or listener mixes.
    void AttachToOwner();
    // Owned here and private, so subclasses reach it through PushParameter, which copes with null.
    audiokit::DSP* m_Unit = nullptr;
};

// The base adds no stored field of its own. The unit is not saved either; it is rebuilt from the
// subclass's fields.
template <class TransferFunction> void AudioFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// Declares what the concrete filters have in common. It ends in a public section, so the accessors
// that follow it in a class are public without a label of their own. The matching definitions,
// Transfer included, still have to be written for each class.
#define NEXIL_AUDIO_FILTER_CLASS(Name, ID)                                                                   \
    NEXIL_DECLARE_OBJECT_CLASS(Name, AudioFilter, ID, false)                                                 \
    NEXIL_DECLARE_OBJECT_SERIALIZE()                                                                         \
                                                                                                             \
public:                                                                                                      \
    Name(MemoryLabel label, ObjectCreationMode mode);                                                        \
    static void InitializeClass() {}                                                                         \
    static void CleanupClass() {}                                                                            \
    void Reset() override;                                                                                   \
    void CheckConsistency() override;                                                                        \
    void UpdateParameters() override;

// Cuts the highs, at a fixed cutoff or at one that follows a curve over distance.
class AudioLowPassFilter : public AudioFilter
{
    NEXIL_AUDIO_FILTER_CLASS(AudioLowPassFilter, 169)
    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    void SetCutoffFrequency(float value);
    float GetResonanceQ() const { return m_LowpassResonanceQ; }
    void SetResonanceQ(float value);
    // Handed out by reference, so edits take effect in place, with no clamping and no push to the
    // unit.
    AnimationCurve& GetCustomCurve() { return m_LowpassLevelCustomCurve; }
    // The cutoff the curve gives at a source's normalized distance t.
    float CutoffAtDistance(float t);

private:
    // Held between 10 and 22000 by the setter and CheckConsistency.
    float m_CutoffFrequency = 5000.0f;
    float m_LowpassResonanceQ = 1.0f;
    // Empty until CheckConsistency seeds it or loading fills it; while it is empty,
    // CutoffAtDistance returns m_CutoffFrequency.
    AnimationCurve m_LowpassLevelCustomCurve;
};

// Counterpart of the low-pass with the same limits on cutoff and resonance, but no distance curve.
class AudioHighPassFilter : public AudioFilter
{
    NEXIL_AUDIO_FILTER_CLASS(AudioHighPassFilter, 165)
    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    void SetCutoffFrequency(float value);
    float GetResonanceQ() const { return m_HighpassResonanceQ; }
    void SetResonanceQ(float value);

private:
    float m_CutoffFrequency = 5000.0f;
    float m_HighpassResonanceQ = 1.0f;
};

class AudioEchoFilter : public AudioFilter
{
    NEXIL_AUDIO_FILTER_CLASS(AudioEchoFilter, 168)
    unsigned int GetDelay() const { return m_Delay; }
    void SetDelay(unsigned int value);
    float GetDecayRatio() const { return m_DecayRatio; }
    void SetDecayRatio(float value);
    float GetWetMix() const { return m_WetMix; }
    void SetWetMix(float value);
    float GetDryMix() const { return m_DryMix; }
    void SetDryMix(float value);

private:
    // Held between 10 and 5000, a range in which the conversion to float for the unit is exact.
    unsigned int m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_WetMix = 1.0f;
    float m_DryMix = 1.0f;
};

class AudioDistortionFilter : public AudioFilter
{
    NEXIL_AUDIO_FILTER_CLASS(AudioDistortionFilter, 170)
    float GetDistortionLevel() const { return m_DistortionLevel; }
    void SetDistortionLevel(float value);

private:
    float m_DistortionLevel = 0.5f;
};

// Reaches its seven fields by index, so one getter and one setter serve them all.
class AudioChorusFilter : public AudioFilter
{
    NEXIL_AUDIO_FILTER_CLASS(AudioChorusFilter, 166)
    // Index 0 dry, 1-3 the taps' wet mixes, 4 delay, 5 rate, 6 depth: the unit's order.
    float GetValue(int index) const { return *Field(index); }
    void SetValue(int index, float value);

private:
    float* Field(int index);
    // Lets the const getter reuse the index mapping. The result is const again, so nothing can be
    // written through it.
    const float* Field(int index) const { return const_cast<AudioChorusFilter*>(this)->Field(index); }
    float m_DryMix = 0.5f;
    float m_WetMix1 = 0.5f;
    float m_WetMix2 = 0.5f;
    float m_WetMix3 = 0.5f;
    float m_Delay = 40.0f;
    float m_Rate = 0.8f;
    float m_Depth = 0.03f;
};

// Keeps its fields in one array indexed by the enum, with limits and unit parameters in a table
// beside it.
class AudioReverbFilter : public AudioFilter
{
    NEXIL_AUDIO_FILTER_CLASS(AudioReverbFilter, 164)
    // The fields in transfer order, for the bindings and the presets.
    enum Field
    {
        kDryLevel,
        kRoom,
        kRoomHF,
        kRoomRolloff,
        kDecayTime,
        kDecayHFRatio,
        kReflectionsLevel,
        kReverbLevel,
        kReverbDelay,
        kDiffusion,
        kDensity,
        kHFReference,
        kRoomLF,
        kLFReference,
        kReflectionsDelay,
        // Not a field but the size of m_Values, kReverbFields and kNames. A new field goes before
        // it and needs an entry at the same position in both tables.
        kFieldCount,
    };
    // The field must be from 0 to kFieldCount - 1; unlike SetValue, this indexes the array
    // directly.
    float GetValue(int field) const { return m_Values[field]; }
    void SetValue(int field, float value);
    int GetReverbPreset() const { return m_ReverbPreset; }
    // Selecting 0 to 26 overwrites stored fields; 27 leaves them as they are.
    void SetReverbPreset(int preset);
    // Overwrites the preset's fields when the preset is 0 to 26.
    void ApplyPreset();

private:
    // Zero only until the constructor body writes the defaults.
    float m_Values[kFieldCount] = {};
    int m_ReverbPreset = 27;
};

#undef NEXIL_AUDIO_FILTER_CLASS

// A kit reverb record: one row of the 27 environments.
struct ReverbPresetRow
{
    // The member order is the column order of the preset table, so members cannot be moved without
    // rewriting the rows.
    float environment, envDiffusion;
    int room, roomHF;
    float decayTime, decayHFRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay, modulationTime, modulationDepth, diffusion, density;
    int flags;
};
// Both the size of the table and the first number that ApplyPreset takes as no preset.
constexpr int kReverbPresetCount = 27;
const ReverbPresetRow& GetReverbPreset(int preset);

template <class TransferFunction> void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    // The transfer name differs from the member's name, so it must not be changed to match when
    // the member is renamed.
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}

template <class TransferFunction> void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}

template <class TransferFunction> void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}

template <class TransferFunction> void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}

template <class TransferFunction> void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}

template <class TransferFunction> void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    // In enum order, because the loop pairs m_Values[i] with kNames[i]. The array has a fixed
    // size, so a forgotten name at the end would be a null pointer and not a compile error.
    static constexpr const char* kNames[kFieldCount] = {
        "m_DryLevel",    "m_Room",      "m_RoomHF",  "m_RoomRolloff", "m_DecayTime",
        "m_DecayHFRatio", "m_ReflectionsLevel", "m_ReverbLevel", "m_ReverbDelay", "m_Diffusion",
        "m_Density",     "m_HFReference", "m_RoomLF", "m_LFReference", "m_ReflectionsDelay"};
    Super::Transfer(transfer);
    for (int i = 0; i < kFieldCount; ++i)
        transfer.Transfer(m_Values[i], kNames[i]);
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}
