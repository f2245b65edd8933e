// Natives of the built-in audio filters: each property reads or sets (clamped
// and pushed to the unit) one field of its filter component.
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Audio/AudioFilter.h"

#include <mono/metadata/object.h>

#include <cmath>

namespace
{
// Getters in this namespace all take the same path: the managed wrapper in self is resolved to the
// native component, and one field of it is returned. A null component gives 0 instead of a read
// through a null pointer, so the returned number alone can't tell a failed lookup from a field
// that really holds 0. The class name is part of each function name because filters share property
// names, such as cutoffFrequency here and on the high-pass filter, and the functions live in one
// namespace.
float AudioLowPassFilter_get_cutoffFrequency(MonoObject* self)
{
    // The template argument must be the class named in the function's prefix. A pasted line with
    // the wrong filter class can still compile when both classes have a method of the same name,
    // as the two pass filters do with GetCutoffFrequency.
    AudioLowPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioLowPassFilter>(self);
    return f != nullptr ? f->GetCutoffFrequency() : float(0);
}

// Setters mirror the getters: resolve the wrapper, then hand the number on. When no component is
// found the assignment is dropped. The value is forwarded exactly as it came from the script, so
// any limit on its range is applied behind SetCutoffFrequency and not at this level; the echo
// delay is the one setter here that adjusts its number first.
void AudioLowPassFilter_set_cutoffFrequency(MonoObject* self, float value)
{
    // Declaring the pointer inside the condition both tests it and confines it to the if, so no
    // later line can use a null component.
    if (AudioLowPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioLowPassFilter>(self))
        f->SetCutoffFrequency(value);
}

// The spelling lowpassResonaceQ is part of the binding name. It appears here, in the registration
// macro line and in the Register_ call, and the three have to be changed together. The native
// accessor for the same value is spelled differently, GetResonanceQ.
float AudioLowPassFilter_get_lowpassResonaceQ(MonoObject* self)
{
    AudioLowPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioLowPassFilter>(self);
    return f != nullptr ? f->GetResonanceQ() : float(0);
}

void AudioLowPassFilter_set_lowpassResonaceQ(MonoObject* self, float value)
{
    if (AudioLowPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioLowPassFilter>(self))
        f->SetResonanceQ(value);
}

// The accessor has the same name as on the low-pass filter but is called on another component
// class, so the two cutoffFrequency properties are resolved and registered separately.
float AudioHighPassFilter_get_cutoffFrequency(MonoObject* self)
{
    AudioHighPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioHighPassFilter>(self);
    return f != nullptr ? f->GetCutoffFrequency() : float(0);
}

void AudioHighPassFilter_set_cutoffFrequency(MonoObject* self, float value)
{
    if (AudioHighPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioHighPassFilter>(self))
        f->SetCutoffFrequency(value);
}

// Carries the Resonace spelling too, with its own prefix, so the property name differs between the
// two pass filters while the native accessor is GetResonanceQ on both.
float AudioHighPassFilter_get_highpassResonaceQ(MonoObject* self)
{
    AudioHighPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioHighPassFilter>(self);
    return f != nullptr ? f->GetResonanceQ() : float(0);
}

void AudioHighPassFilter_set_highpassResonaceQ(MonoObject* self, float value)
{
    if (AudioHighPassFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioHighPassFilter>(self))
        f->SetResonanceQ(value);
}

// The delay is the one echo property that doesn't travel as a plain float: the setter below hands
// the component a whole number, and this getter turns the component's number back into a float.
// Whatever the setter can produce, 0 to 1000000, lies below 2 to the 24th (16777216), so a float
// holds each of those numbers exactly.
float AudioEchoFilter_get_delay(MonoObject* self)
{
    AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self);
    return f != nullptr ? float(f->GetDelay()) : float(0);
}

// Turns the script's float into an unsigned delay limited to 0 through 1000000. 250.9 becomes 250,
// since the cast drops the fraction; -5 and NaN become 0; 2000000 and positive infinity become
// 1000000. A script that sets a fraction should not expect to read the same number back.
void AudioEchoFilter_set_delay(MonoObject* self, float value)
{
    // The tests have to come before the cast, because converting a float to unsigned is undefined
    // in C++ when the truncated value doesn't fit. NaN must be asked for explicitly: it compares
    // false against both 0 and 1e6, so without isnan it would fall through to unsigned(value).
    // Exactly 1e6 isn't greater than the limit and takes the cast, which yields the same 1000000.
    if (AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self))
        f->SetDelay(std::isnan(value) || value < 0.0f ? 0u : value > 1e6f ? 1000000u : unsigned(value));
}

// From here to the end of the echo group the values are passed through in both directions with no
// conversion in this file.
float AudioEchoFilter_get_decayRatio(MonoObject* self)
{
    AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self);
    return f != nullptr ? f->GetDecayRatio() : float(0);
}

void AudioEchoFilter_set_decayRatio(MonoObject* self, float value)
{
    if (AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self))
        f->SetDecayRatio(value);
}

float AudioEchoFilter_get_dryMix(MonoObject* self)
{
    AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self);
    return f != nullptr ? f->GetDryMix() : float(0);
}

void AudioEchoFilter_set_dryMix(MonoObject* self, float value)
{
    if (AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self))
        f->SetDryMix(value);
}

float AudioEchoFilter_get_wetMix(MonoObject* self)
{
    AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self);
    return f != nullptr ? f->GetWetMix() : float(0);
}

// Dry and wet are set by separate calls, and this one makes no call that changes the dry mix. A
// script that wants the two to add up to a fixed total has to set both.
void AudioEchoFilter_set_wetMix(MonoObject* self, float value)
{
    if (AudioEchoFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioEchoFilter>(self))
        f->SetWetMix(value);
}

// The distortion filter is bound with a single property, so one getter and one setter around
// DistortionLevel make up its whole group.
float AudioDistortionFilter_get_distortionLevel(MonoObject* self)
{
    AudioDistortionFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioDistortionFilter>(self);
    return f != nullptr ? f->GetDistortionLevel() : float(0);
}

void AudioDistortionFilter_set_distortionLevel(MonoObject* self, float value)
{
    if (AudioDistortionFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioDistortionFilter>(self))
        f->SetDistortionLevel(value);
}

// Chorus properties go through GetValue and SetValue with a bare slot number instead of an
// accessor each. The numbering is 0 for dryMix, 1 to 3 for wetMix1 to wetMix3, 4 for delay, 5 for
// rate and 6 for depth. The compiler can't catch a wrong index, because every slot is reached
// through the same call, so a getter and its setter must be changed together.
float AudioChorusFilter_get_dryMix(MonoObject* self)
{
    AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self);
    return f != nullptr ? f->GetValue(0) : float(0);
}

// Must use slot 0 like the getter; with another number a script would write one parameter and read
// back a different one.
void AudioChorusFilter_set_dryMix(MonoObject* self, float value)
{
    if (AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self))
        f->SetValue(0, value);
}

// For the three wet mixes the slot number equals the number in the property name, which makes them
// easy to check: wetMix2 is slot 2. The match ends there, as delay follows in slot 4.
float AudioChorusFilter_get_wetMix1(MonoObject* self)
{
    AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self);
    return f != nullptr ? f->GetValue(1) : float(0);
}

void AudioChorusFilter_set_wetMix1(MonoObject* self, float value)
{
    if (AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self))
        f->SetValue(1, value);
}

float AudioChorusFilter_get_wetMix2(MonoObject* self)
{
    AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self);
    return f != nullptr ? f->GetValue(2) : float(0);
}

void AudioChorusFilter_set_wetMix2(MonoObject* self, float value)
{
    if (AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self))
        f->SetValue(2, value);
}

float AudioChorusFilter_get_wetMix3(MonoObject* self)
{
    AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self);
    return f != nullptr ? f->GetValue(3) : float(0);
}

void AudioChorusFilter_set_wetMix3(MonoObject* self, float value)
{
    if (AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self))
        f->SetValue(3, value);
}

float AudioChorusFilter_get_delay(MonoObject* self)
{
    AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self);
    return f != nullptr ? f->GetValue(4) : float(0);
}

// The chorus delay is not cut to a whole number as the echo delay is: 12.5 is handed to slot 4 as
// 12.5, and no limit is applied in this function.
void AudioChorusFilter_set_delay(MonoObject* self, float value)
{
    if (AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self))
        f->SetValue(4, value);
}

// Rate and depth sit in neighbouring slots, 5 and 6, and are handled alike, so swapping the two
// indices would compile and show up only in the sound.
float AudioChorusFilter_get_rate(MonoObject* self)
{
    AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self);
    return f != nullptr ? f->GetValue(5) : float(0);
}

void AudioChorusFilter_set_rate(MonoObject* self, float value)
{
    if (AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self))
        f->SetValue(5, value);
}

float AudioChorusFilter_get_depth(MonoObject* self)
{
    AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self);
    return f != nullptr ? f->GetValue(6) : float(0);
}

void AudioChorusFilter_set_depth(MonoObject* self, float value)
{
    if (AudioChorusFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioChorusFilter>(self))
        f->SetValue(6, value);
}

// Reverb uses the same slot scheme as the chorus, but its slots have names declared in
// AudioReverbFilter. In each pair the constant matches the property, kDryLevel with dryLevel and
// so on, and comparing the two is the quickest check on a copied pair. No numeric slot value is
// written here, so the constants can be renumbered in the component without touching these
// functions.
float AudioReverbFilter_get_dryLevel(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kDryLevel) : float(0);
}

void AudioReverbFilter_set_dryLevel(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kDryLevel, value);
}

// kRoom, kRoomHF, kRoomRolloff and, further down, kRoomLF are four separate slots whose names
// differ only by a suffix, which makes them easy to mix up when editing.
float AudioReverbFilter_get_room(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kRoom) : float(0);
}

void AudioReverbFilter_set_room(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kRoom, value);
}

float AudioReverbFilter_get_roomHF(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kRoomHF) : float(0);
}

void AudioReverbFilter_set_roomHF(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kRoomHF, value);
}

float AudioReverbFilter_get_roomRolloff(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kRoomRolloff) : float(0);
}

void AudioReverbFilter_set_roomRolloff(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kRoomRolloff, value);
}

float AudioReverbFilter_get_decayTime(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kDecayTime) : float(0);
}

// Writes the kDecayTime slot alone; decayHFRatio has its own slot and is neither read nor rescaled
// by this function.
void AudioReverbFilter_set_decayTime(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kDecayTime, value);
}

float AudioReverbFilter_get_decayHFRatio(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kDecayHFRatio) : float(0);
}

void AudioReverbFilter_set_decayHFRatio(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kDecayHFRatio, value);
}

// Reflections and reverb each have a level and a delay, which gives four slots. Both words of the
// constant need checking, since kReflectionsDelay in place of kReverbDelay would compile and
// merely steer the wrong parameter.
float AudioReverbFilter_get_reflectionsLevel(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kReflectionsLevel) : float(0);
}

void AudioReverbFilter_set_reflectionsLevel(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kReflectionsLevel, value);
}

float AudioReverbFilter_get_reflectionsDelay(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kReflectionsDelay) : float(0);
}

void AudioReverbFilter_set_reflectionsDelay(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kReflectionsDelay, value);
}

float AudioReverbFilter_get_reverbLevel(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kReverbLevel) : float(0);
}

void AudioReverbFilter_set_reverbLevel(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kReverbLevel, value);
}

float AudioReverbFilter_get_reverbDelay(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kReverbDelay) : float(0);
}

void AudioReverbFilter_set_reverbDelay(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kReverbDelay, value);
}

float AudioReverbFilter_get_diffusion(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kDiffusion) : float(0);
}

void AudioReverbFilter_set_diffusion(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kDiffusion, value);
}

float AudioReverbFilter_get_density(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kDensity) : float(0);
}

void AudioReverbFilter_set_density(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kDensity, value);
}

float AudioReverbFilter_get_hfReference(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kHFReference) : float(0);
}

void AudioReverbFilter_set_hfReference(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kHFReference, value);
}

// Placed away from the other room properties but working the same way, with the slot kRoomLF to
// itself.
float AudioReverbFilter_get_roomLF(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kRoomLF) : float(0);
}

void AudioReverbFilter_set_roomLF(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kRoomLF, value);
}

// The capitalisation lFReference, beside hfReference above, is part of the binding name. Tidying
// it up in this function alone would break the match with the macro line and the Register_ call
// that carry the same spelling.
float AudioReverbFilter_get_lFReference(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetValue(AudioReverbFilter::kLFReference) : float(0);
}

void AudioReverbFilter_set_lFReference(MonoObject* self, float value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetValue(AudioReverbFilter::kLFReference, value);
}

// The preset is an int with its own accessor pair, so it doesn't go through the float slots. When
// no component is found the result is 0, the same integer that a component with preset 0 returns,
// so 0 is no proof of a failed lookup.
int AudioReverbFilter_get_reverbPreset(MonoObject* self)
{
    AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self);
    return f != nullptr ? f->GetReverbPreset() : int(0);
}

// The integer is passed on without a range check, which leaves the handling of an unknown number
// to SetReverbPreset. No slot is written by this function itself; any effect of a preset on the
// other reverb values would come from inside that call.
void AudioReverbFilter_set_reverbPreset(MonoObject* self, int value)
{
    if (AudioReverbFilter* f = Bindings::ScriptingObjectToObjectOrRaise<AudioReverbFilter>(self))
        f->SetReverbPreset(value);
}

} // namespace

// Each line pairs a class with a method name, and the calls at the end of the file show the
// function name that results, such as Register_AudioLowPassFilter_get_cutoffFrequency. The bound
// functions are still reachable after their unnamed namespace is closed, since its names stay
// visible in the rest of the same source file. Adding a property takes a function, a line here and
// a call in RegisterAudioFilterBindings. Mono finds internal calls by name, so the managed
// declaration has to use the same spelling.
NEXIL_REGISTER_INTERNAL_CALL(AudioLowPassFilter, get_cutoffFrequency)
NEXIL_REGISTER_INTERNAL_CALL(AudioLowPassFilter, set_cutoffFrequency)
NEXIL_REGISTER_INTERNAL_CALL(AudioLowPassFilter, get_lowpassResonaceQ)
NEXIL_REGISTER_INTERNAL_CALL(AudioLowPassFilter, set_lowpassResonaceQ)
NEXIL_REGISTER_INTERNAL_CALL(AudioHighPassFilter, get_cutoffFrequency)
NEXIL_REGISTER_INTERNAL_CALL(AudioHighPassFilter, set_cutoffFrequency)
NEXIL_REGISTER_INTERNAL_CALL(AudioHighPassFilter, get_highpassResonaceQ)
NEXIL_REGISTER_INTERNAL_CALL(AudioHighPassFilter, set_highpassResonaceQ)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, get_delay)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, set_delay)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, get_decayRatio)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, set_decayRatio)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, get_dryMix)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, set_dryMix)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, get_wetMix)
NEXIL_REGISTER_INTERNAL_CALL(AudioEchoFilter, set_wetMix)
NEXIL_REGISTER_INTERNAL_CALL(AudioDistortionFilter, get_distortionLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioDistortionFilter, set_distortionLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, get_dryMix)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, set_dryMix)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, get_wetMix1)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, set_wetMix1)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, get_wetMix2)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, set_wetMix2)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, get_wetMix3)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, set_wetMix3)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, get_delay)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, set_delay)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, get_rate)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, set_rate)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, get_depth)
NEXIL_REGISTER_INTERNAL_CALL(AudioChorusFilter, set_depth)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_dryLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_dryLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_room)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_room)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_roomHF)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_roomHF)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_roomRolloff)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_roomRolloff)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_decayTime)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_decayTime)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_decayHFRatio)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_decayHFRatio)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_reflectionsLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_reflectionsLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_reflectionsDelay)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_reflectionsDelay)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_reverbLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_reverbLevel)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_reverbDelay)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_reverbDelay)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_diffusion)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_diffusion)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_density)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_density)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_hfReference)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_hfReference)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_roomLF)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_roomLF)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_lFReference)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_lFReference)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, get_reverbPreset)
NEXIL_REGISTER_INTERNAL_CALL(AudioReverbFilter, set_reverbPreset)

void RegisterAudioFilterBindings()
{
    // The calls follow the macro lines one for one and in the same order, 64 of each, so a side by
    // side comparison shows a forgotten one. Leaving a call out still compiles, but that property
    // is then not registered from here.
    Register_AudioLowPassFilter_get_cutoffFrequency();
    Register_AudioLowPassFilter_set_cutoffFrequency();
    Register_AudioLowPassFilter_get_lowpassResonaceQ();
    Register_AudioLowPassFilter_set_lowpassResonaceQ();
    Register_AudioHighPassFilter_get_cutoffFrequency();
    Register_AudioHighPassFilter_set_cutoffFrequency();
    Register_AudioHighPassFilter_get_highpassResonaceQ();
    Register_AudioHighPassFilter_set_highpassResonaceQ();
    Register_AudioEchoFilter_get_delay();
    Register_AudioEchoFilter_set_delay();
    Register_AudioEchoFilter_get_decayRatio();
    Register_AudioEchoFilter_set_decayRatio();
    Register_AudioEchoFilter_get_dryMix();
    Register_AudioEchoFilter_set_dryMix();
    Register_AudioEchoFilter_get_wetMix();
    Register_AudioEchoFilter_set_wetMix();
    Register_AudioDistortionFilter_get_distortionLevel();
    Register_AudioDistortionFilter_set_distortionLevel();
    // Fourteen calls, a get and a set for each of the chorus slots 0 to 6, in slot order.
    Register_AudioChorusFilter_get_dryMix();
    Register_AudioChorusFilter_set_dryMix();
    Register_AudioChorusFilter_get_wetMix1();
    Register_AudioChorusFilter_set_wetMix1();
    Register_AudioChorusFilter_get_wetMix2();
    Register_AudioChorusFilter_set_wetMix2();
    Register_AudioChorusFilter_get_wetMix3();
    Register_AudioChorusFilter_set_wetMix3();
    Register_AudioChorusFilter_get_delay();
    Register_AudioChorusFilter_set_delay();
    Register_AudioChorusFilter_get_rate();
    Register_AudioChorusFilter_set_rate();
    Register_AudioChorusFilter_get_depth();
    Register_AudioChorusFilter_set_depth();
    // Thirty calls cover the fifteen named reverb slots, and the preset pair at the end brings the
    // reverb group to 32.
    Register_AudioReverbFilter_get_dryLevel();
    Register_AudioReverbFilter_set_dryLevel();
    Register_AudioReverbFilter_get_room();
    Register_AudioReverbFilter_set_room();
    Register_AudioReverbFilter_get_roomHF();
    Register_AudioReverbFilter_set_roomHF();
    Register_AudioReverbFilter_get_roomRolloff();
    Register_AudioReverbFilter_set_roomRolloff();
    Register_AudioReverbFilter_get_decayTime();
    Register_AudioReverbFilter_set_decayTime();
    Register_AudioReverbFilter_get_decayHFRatio();
    Register_AudioReverbFilter_set_decayHFRatio();
    Register_AudioReverbFilter_get_reflectionsLevel();
    Register_AudioReverbFilter_set_reflectionsLevel();
    Register_AudioReverbFilter_get_reflectionsDelay();
    Register_AudioReverbFilter_set_reflectionsDelay();
    Register_AudioReverbFilter_get_reverbLevel();
    Register_AudioReverbFilter_set_reverbLevel();
    Register_AudioReverbFilter_get_reverbDelay();
    Register_AudioReverbFilter_set_reverbDelay();
    Register_AudioReverbFilter_get_diffusion();
    Register_AudioReverbFilter_set_diffusion();
    Register_AudioReverbFilter_get_density();
    Register_AudioReverbFilter_set_density();
    Register_AudioReverbFilter_get_hfReference();
    Register_AudioReverbFilter_set_hfReference();
    Register_AudioReverbFilter_get_roomLF();
    Register_AudioReverbFilter_set_roomLF();
    Register_AudioReverbFilter_get_lFReference();
    Register_AudioReverbFilter_set_lFReference();
    Register_AudioReverbFilter_get_reverbPreset();
    Register_AudioReverbFilter_set_reverbPreset();
}
