// Natives of NexilEngine.AudioClip and NexilEngine.AudioSource: a clip's
// length and format and copies of its samples; a source's playback, one-shots
// and settings. Sample arrays are interleaved, the audio module counts in
// frames (one sample per channel). Clips made by scripts read their samples
// through the clip's two managed entry points, called on the thread that reads.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryLabel.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// 1 / 44100: the delay of the older Play is counted in samples at 44.1 kHz.
constexpr double kSecondsPerDelaySample = 1.0 / 44100.0;

// Every clip native starts here. For a wrapper whose clip is gone it raises the managed
// NullReferenceException and returns null, so callers only have to leave; the 0 or false they
// return then is a filler, not a reading.
AudioClip* Clip(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<AudioClip>(self);
}

// The counterpart of Clip for sources, with the same rule: null means the exception has already
// been raised, and the caller must not raise another.
AudioSource* Source(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<AudioSource>(self);
}

float AudioClip_get_length(MonoObject* self)
{
    AudioClip* clip = Clip(self);
    return clip != nullptr ? clip->GetLengthSeconds() : 0.0f;
}

// Counts frames, not array elements: a stereo clip with 44100 samples per channel reports 44100,
// while an array holding all of it needs 88200 floats.
int AudioClip_get_samples(MonoObject* self)
{
    AudioClip* clip = Clip(self);
    return clip != nullptr ? int(clip->GetSampleCount()) : 0;
}

int AudioClip_get_channels(MonoObject* self)
{
    AudioClip* clip = Clip(self);
    return clip != nullptr ? clip->GetChannelCount() : 0;
}

int AudioClip_get_frequency(MonoObject* self)
{
    AudioClip* clip = Clip(self);
    return clip != nullptr ? clip->GetFrequency() : 0;
}

// The null test comes first, so a missing clip reads as not ready in addition to the raised
// exception.
bool AudioClip_get_isReadyToPlay(MonoObject* self)
{
    AudioClip* clip = Clip(self);
    return clip != nullptr && clip->IsReadyToPlay();
}

// The array's whole frames: a clip without channels takes none.
int Frames(MonoArray* data, const AudioClip& clip)
{
    // The channel count is tested before the division, which would otherwise divide by zero for a
    // clip without sound.
    const int channels = clip.GetChannelCount();
    // Integer division drops an incomplete last frame: 1001 floats for a stereo clip make 500
    // frames, and the last float is left out.
    return data != nullptr && channels > 0 ? GetScriptingArrayLength(data) / channels : 0;
}

// Points straight into the managed array, so whatever is written through it is what the script
// sees. A null or empty array gives null, because it has no element 0 to point at.
float* Samples(MonoArray* data)
{
    return data != nullptr && GetScriptingArrayLength(data) > 0
               ? static_cast<float*>(GetScriptingArrayElementPtr(data, 0, int(sizeof(float))))
               : nullptr;
}

// Raises nothing for a null or empty array, unlike AudioClip_SetData: Samples gives null and
// Frames gives 0, so the clip is asked for no frames. The offset is in frames and is passed on
// unchecked.
void AudioClip_GetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    if (AudioClip* clip = Clip(self))
        clip->GetData(Samples(data), Frames(data, *clip), offsetSamples);
}

// Checks the offset before the data, so a call with both wrong reports the offset. Nothing is
// written unless both checks pass.
void AudioClip_SetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip* clip = Clip(self);
    if (clip == nullptr)
        return;
    // Both sides are widened to 64 bits so that a signed offset and an unsigned count compare by
    // value. A clip of 100 frames accepts offsets 0 to 99; an empty clip refuses every offset.
    if (offsetSamples < 0 || std::int64_t(offsetSamples) >= std::int64_t(clip->GetSampleCount()))
    {
        SetPendingArgumentException("AudioClip.SetData failed; invalid offsetSamples");
        return;
    }
    // The null test has to stay first, since the length is read from the array itself.
    if (data == nullptr || GetScriptingArrayLength(data) == 0)
    {
        SetPendingArgumentException("AudioClip.SetData failed; invalid data");
        return;
    }
    clip->SetData(Samples(data), Frames(data, *clip), offsetSamples);
}

// A clip for Create: no reset and no awake, the sound comes from Init_Internal.
MonoObject* AudioClip_Construct_Internal()
{
    Object* clip = Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault);
    return clip != nullptr ? GetScriptingWrapper(clip) : nullptr;
}

// The second half of making a clip: AudioClip_Construct_Internal supplies the bare object and this
// gives it its sound. A negative length becomes 0 here, because converting it to unsigned would
// wrap, -1 turning into 4294967295.
void AudioClip_Init_Internal(MonoObject* self, MonoString* name, int lengthSamples, int channels, int frequency,
                             MonoBoolean threeD, MonoBoolean stream)
{
    AudioClip* clip = Clip(self);
    if (clip == nullptr)
        return;
    // Create has refused lengths of 0 or less already.
    const unsigned int frames = lengthSamples > 0 ? unsigned(lengthSamples) : 0u;
    // A failure is logged against the clip but not raised, so the script continues with a clip
    // object that did not get its sound.
    if (!clip->CreateUserSound(ScriptingStringToStdString(name), frames, short(channels), frequency, threeD != 0,
                               stream != 0))
        ErrorStringObject("AudioClip.Create could not make the sound", clip->GetInstanceID());
}

// Calls the clip's managed entry point with one argument on this thread,
// attached to the runtime for the call; an exception is logged with the clip.
MonoObject* InvokeClipEntryPoint(AudioClip& clip, const char* method, void* argument)
{
    // The return value is the exception, not the method's result. Null comes back after a
    // successful call, but also when there is no wrapper or no such method, so it does not prove
    // that managed code ran.
    MonoObject* wrapper = GetScriptingWrapper(&clip);
    if (wrapper == nullptr)
        return nullptr;
    // Found by name and by its single parameter. Renaming the managed method or changing its
    // parameter count makes the lookup fail, and the call is then skipped silently.
    MonoMethod* entry = mono_class_get_method_from_name(mono_object_get_class(wrapper), method, 1);
    if (entry == nullptr)
        return nullptr;
    // Mono takes a reference argument as the object pointer itself and a value type as a pointer
    // to the value. That is why ReadClipSamples passes its array directly and SetClipPosition
    // passes an address.
    void* arguments[] = {argument};
    MonoObject* exception = nullptr;
    // Giving Mono a place for the exception keeps it from being thrown through the native caller.
    mono_runtime_invoke(entry, wrapper, arguments, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, clip.GetInstanceID());
    return exception;
}

// Fills a native buffer by way of a managed array; count is in floats, across all channels. On
// every early return, and after an exception, the buffer keeps what it held before.
void ReadClipSamples(AudioClip& clip, float* data, unsigned int count)
{
    ScriptingThreadAttachScope attach;
    // Managed code measures the array with a signed int, so larger counts are refused before
    // anything is allocated.
    if (!attach.IsAttached() || count > unsigned(INT32_MAX))
        return;
    // A new array is made for every read, and Mono fills it with zeros. Elements the script leaves
    // alone therefore arrive as silence.
    MonoArray* samples = mono_array_new(mono_domain_get(), mono_get_single_class(), count);
    if (samples == nullptr)
        return;
    // Copies only if no exception came back, so a half-filled array is not passed on. For 1024
    // floats this moves 4096 bytes.
    if (InvokeClipEntryPoint(clip, "InvokePCMReaderCallback_Internal", samples) == nullptr)
        std::memcpy(data, mono_array_addr_with_size(samples, sizeof(float), 0), size_t(count) * sizeof(float));
}

// Tells the script where reading continues. If the thread cannot be attached, the notice is
// dropped.
void SetClipPosition(AudioClip& clip, int position)
{
    ScriptingThreadAttachScope attach;
    // The address of the local is enough, since the call is finished before this function returns.
    if (attach.IsAttached())
        InvokeClipEntryPoint(clip, "InvokePCMSetPositionCallback_Internal", &position);
}

float AudioSource_get_volume(MonoObject* self)
{
    AudioSource* source = Source(self);
    return source != nullptr ? source->GetVolume() : 0.0f;
}

void AudioSource_set_volume(MonoObject* self, float value)
{
    if (AudioSource* source = Source(self))
        source->SetVolume(value);
}

float AudioSource_get_pitch(MonoObject* self)
{
    AudioSource* source = Source(self);
    return source != nullptr ? source->GetPitch() : 0.0f;
}

// The value is checked before the source. An infinite or NaN pitch on a destroyed source therefore
// logs a warning and raises nothing; only a finite value reaches the raising conversion.
void AudioSource_set_pitch(MonoObject* self, float value)
{
    // The conversion that does not raise is used to get an ID for the warnings; a missing source
    // logs with ID 0.
    AudioSource* source = Bindings::ScriptingObjectToObject<AudioSource>(self);
    const int instanceID = source != nullptr ? source->GetInstanceID() : 0;
    if (std::isinf(value))
    {
        LogString("Attempt to set pitch to infinite value from script ignored!", 0, __FILE__, __LINE__,
                  kLogModeWarning, instanceID);
        return;
    }
    if (std::isnan(value))
    {
        LogString("Attempt to set pitch to NaN value from script ignored!", 0, __FILE__, __LINE__, kLogModeWarning,
                  instanceID);
        return;
    }
    // Called for its exception: it resolves the same wrapper again, and when it succeeds the
    // pointer from above is usable.
    if (Source(self) != nullptr)
        source->SetPitch(value);
}

MonoObject* AudioSource_get_clip(MonoObject* self)
{
    AudioSource* source = Source(self);
    return source != nullptr ? GetScriptingWrapper(source->GetClip()) : nullptr;
}

// Only a missing source raises. A null or destroyed clip reaches SetClip as null, so scripts can
// assign null without an error.
void AudioSource_set_clip(MonoObject* self, MonoObject* clip)
{
    if (AudioSource* source = Source(self))
        source->SetClip(Bindings::ScriptingObjectToObject<AudioClip>(clip));
}

// The delay is counted at 44.1 kHz whatever the clip's own frequency, so 22050 means half a
// second. Any nonzero delay logs the deprecation warning but is still honoured.
void AudioSource_Play(MonoObject* self, std::uint64_t delay)
{
    AudioSource* source = Source(self);
    if (source == nullptr)
        return;
    if (delay != 0)
        LogString("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!", 0,
                  __FILE__, __LINE__, kLogModeWarning, source->GetInstanceID());
    source->Play(double(delay) * kSecondsPerDelaySample);
}

void AudioSource_Stop(MonoObject* self)
{
    if (AudioSource* source = Source(self))
        source->Stop();
}

// The prefix is part of the name under which the native is registered, so it must match the
// managed declaration.
void AudioSource_INTERNAL_CALL_Pause(MonoObject* self)
{
    if (AudioSource* source = Source(self))
        source->Pause();
}

bool AudioSource_get_isPlaying(MonoObject* self)
{
    AudioSource* source = Source(self);
    return source != nullptr && source->IsPlaying();
}

// The source is converted first and raises when missing, even if the clip is missing too. A
// missing clip alone is ignored without a message.
void AudioSource_PlayOneShot(MonoObject* self, MonoObject* clip, float volumeScale)
{
    AudioSource* source = Source(self);
    AudioClip* oneShot = Bindings::ScriptingObjectToObject<AudioClip>(clip);
    if (source != nullptr && oneShot != nullptr)
        source->PlayOneShot(*oneShot, volumeScale);
}

bool AudioSource_get_loop(MonoObject* self)
{
    AudioSource* source = Source(self);
    return source != nullptr && source->GetLoop();
}

void AudioSource_set_loop(MonoObject* self, bool value)
{
    if (AudioSource* source = Source(self))
        source->SetLoop(value);
}

void AudioSource_set_playOnAwake(MonoObject* self, bool value)
{
    if (AudioSource* source = Source(self))
        source->SetPlayOnAwake(value);
}

int AudioSource_get_priority(MonoObject* self)
{
    AudioSource* source = Source(self);
    return source != nullptr ? source->GetPriority() : 0;
}

// The number is handed on as given, with no range check at this level.
void AudioSource_set_priority(MonoObject* self, int value)
{
    if (AudioSource* source = Source(self))
        source->SetPriority(value);
}

void AudioSource_set_mute(MonoObject* self, bool value)
{
    if (AudioSource* source = Source(self))
        source->SetMute(value);
}

NEXIL_REGISTER_INTERNAL_CALL(AudioClip, get_length)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, get_samples)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, get_channels)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, get_frequency)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, get_isReadyToPlay)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, GetData)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, SetData)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, Construct_Internal)
NEXIL_REGISTER_INTERNAL_CALL(AudioClip, Init_Internal)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, get_volume)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, set_volume)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, get_pitch)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, set_pitch)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, get_clip)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, set_clip)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, Play)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, Stop)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, INTERNAL_CALL_Pause)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, get_isPlaying)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, PlayOneShot)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, get_loop)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, set_loop)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, set_playOnAwake)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, get_priority)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, set_priority)
NEXIL_REGISTER_INTERNAL_CALL(AudioSource, set_mute)
} // namespace

// Gives the audio module its way back into scripts without depending on Mono itself. Both
// functions attach the calling thread on their own, so they can be called from whichever thread
// reads the clip.
AudioClipUserSoundHooks AudioClipUserSoundTable()
{
    AudioClipUserSoundHooks hooks;
    hooks.readSamples = &ReadClipSamples;
    hooks.setPosition = &SetClipPosition;
    return hooks;
}

// Must list every native registered above, for both classes, and run before scripts use them.
void RegisterAudioBindings()
{
    Register_AudioClip_get_length();
    Register_AudioClip_get_samples();
    Register_AudioClip_get_channels();
    Register_AudioClip_get_frequency();
    Register_AudioClip_get_isReadyToPlay();
    Register_AudioClip_GetData();
    Register_AudioClip_SetData();
    Register_AudioClip_Construct_Internal();
    Register_AudioClip_Init_Internal();
    Register_AudioSource_get_volume();
    Register_AudioSource_set_volume();
    Register_AudioSource_get_pitch();
    Register_AudioSource_set_pitch();
    Register_AudioSource_get_clip();
    Register_AudioSource_set_clip();
    Register_AudioSource_Play();
    Register_AudioSource_Stop();
    Register_AudioSource_INTERNAL_CALL_Pause();
    Register_AudioSource_get_isPlaying();
    Register_AudioSource_PlayOneShot();
    Register_AudioSource_get_loop();
    Register_AudioSource_set_loop();
    Register_AudioSource_set_playOnAwake();
    Register_AudioSource_get_priority();
    Register_AudioSource_set_priority();
    Register_AudioSource_set_mute();
}
