/*
 * Turns a clip's source, which is encoded bytes, a range of a file or samples supplied by hooks,
 * into a sound of the audio kit, and hands out channels that play it. The setters only store the
 * source; LoadSound releases the old sound, has CreateKitSound build the new one and reads its
 * properties back into the clip. Samples share one sound among their channels, while streams keep
 * a list of instances, one for each channel in use. GetData and SetData convert between floats and
 * the stored sample format inside a Lock and Unlock pair, and refuse streams.
 */
#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

using namespace audiokit;

namespace
{
void WarnWithClip(const std::string& message, const AudioClip& clip)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning, clip.GetInstanceID());
}

void ErrorWithClip(const char* message, const AudioClip& clip)
{
    ErrorStringObject(message, clip.GetInstanceID());
}

// A float scaled into an integer the way stored samples are: toward zero,
// held at the 32-bit limits, and 0 for not-a-number.
int32_t SaturatingInt32(double value)
{
    // Not-a-number fails both comparisons below and would reach the cast, which is undefined for
    // it, as it is for values outside the integer's range.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// Types the kit is asked to hold as a compressed sample. ComputeMode opens the others, Ogg Vorbis
// among them, as a stream over the bytes in memory when the clip is to stay compressed.
bool CompressedSampleType(int type)
{
    return type == kSoundTypeAIFF || type == kSoundTypeIT || type == kSoundTypeMOD || type == kSoundTypeMPEG ||
           type == kSoundTypeS3M || type == kSoundTypeWAV || type == kSoundTypeXM || type == kSoundTypeXMA;
}

bool AccurateTimeType(int type)
{
    return type == kSoundTypeIT || type == kSoundTypeMOD || type == kSoundTypeMPEG || type == kSoundTypeS3M ||
           type == kSoundTypeXM;
}
} // namespace

// Expects the extension without its dot: "WAV" gives the WAV type, ".wav" gives unknown. Null is
// treated as an empty string and also gives unknown.
int GetAudioTypeFromExtension(const char* extension)
{
    std::string lower = extension != nullptr ? extension : "";
    // Only ASCII letters are lowered, by hand, so the result does not depend on the current
    // locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (lower == "ogg")
        return kSoundTypeOggVorbis;
    if (lower == "mp2" || lower == "mp3")
        return kSoundTypeMPEG;
    if (lower == "wav")
        return kSoundTypeWAV;
    if (lower == "it")
        return kSoundTypeIT;
    if (lower == "xm")
        return kSoundTypeXM;
    if (lower == "s3m")
        return kSoundTypeS3M;
    if (lower == "mod")
        return kSoundTypeMOD;
    return kSoundTypeUnknown;
}

// Ogg Vorbis is recognised as a type above, yet answers false here.
bool IsAudioFormatSupported(const char* extension)
{
    const int type = GetAudioTypeFromExtension(extension);
    return type != kSoundTypeUnknown && type != kSoundTypeOggVorbis;
}

AudioClip::AudioClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip()
{
    ReleaseSounds();
}

// Only stores the values; the sound changes at the next LoadSound. A streamed path that is still
// set takes precedence over these bytes.
void AudioClip::SetAudioData(const std::vector<UInt8>& bytes, int type, int format, int loadMode, bool is3D)
{
    m_AudioData = bytes;
    m_Type = type;
    m_Format = format;
    m_Stream = loadMode;
    m_3D = is3D;
}

void AudioClip::SetStreamedResource(const std::string& path, uint32_t offset, uint32_t size)
{
    m_StreamedPath = path;
    m_StreamedOffset = offset;
    m_StreamedSize = size;
}

void AudioClip::AwakeAfterLoadThreaded()
{
    LoadSound();
}

void AudioClip::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // The flag says the threaded hook has already loaded the sound, so it is not built a second
    // time here.
    if ((awakeMode & kDataLoadedOnLoadingThread) == 0)
        LoadSound();
}

// A streamed path always means a stream from file. Otherwise the bytes are opened from memory,
// either kept compressed or, for the other load modes, with neither the stream nor the compressed
// flag. An MPEG clip set to kCompressedInMemory thus gets the memory, compressed sample and
// accurate time flags.
uint32_t AudioClip::ComputeMode() const
{
    uint32_t mode = kModeLoopNormal | kModeSoftware | kModeMPEGSearch | kModeCustomRolloff | (m_3D ? kMode3D : kMode2D);
    if (!m_StreamedPath.empty())
        mode |= kModeCreateStream;
    else if (m_Stream == kCompressedInMemory)
        mode |= kModeOpenMemory | (CompressedSampleType(m_Type) ? kModeCreateCompressedSample : kModeCreateStream);
    else
        mode |= kModeOpenMemory;
    if (AccurateTimeType(m_Type))
        mode |= kModeAccurateTime;
    return mode;
}

namespace
{
// Called by the kit when it wants samples of a user sound. The clip comes from the user data set
// in CreateKitSound, and the hook is given a count of floats, not bytes: 4096 bytes are 1024
// floats over all channels together.
int ReadUserSamples(Sound* sound, void* data, unsigned int bytes)
{
    auto* clip = static_cast<AudioClip*>(sound->GetUserData());
    const AudioClipUserSoundHooks& hooks = AudioClipUserSoundLink::Current();
    if (clip != nullptr && hooks.readSamples != nullptr)
        hooks.readSamples(*clip, static_cast<float*>(data), bytes / sizeof(float));
    return kKitOK;
}

int SetUserSoundPosition(Sound* sound, int, unsigned int position)
{
    auto* clip = static_cast<AudioClip*>(sound->GetUserData());
    const AudioClipUserSoundHooks& hooks = AudioClipUserSoundLink::Current();
    if (clip != nullptr && hooks.setPosition != nullptr)
        hooks.setPosition(*clip, int(position));
    return kKitOK;
}
} // namespace

bool AudioClip::CreateUserSound(const std::string& name, unsigned int lengthSamples, short channels, int frequency,
                                bool is3D, bool stream)
{
    // Must come before LoadSound: with the bytes and the path cleared below, a sound still held
    // would look like an already decoded clip and be kept.
    ReleaseSounds();
    SetName(name.c_str());
    m_AudioData.clear();
    m_StreamedPath.clear();
    m_StreamedSize = 0;
    m_UserFrames = lengthSamples;
    m_UserStream = stream;
    m_Channels = channels;
    m_Frequency = frequency;
    m_BitsPerSample = 32;
    m_Format = kSampleFormatFloat;
    m_Type = kSoundTypeRaw;
    m_3D = is3D;
    m_Stream = stream ? kStreamFromResource : kDecompressOnLoad;
    if (LoadSound())
        return true;
    // A frame count other than 0 is what marks a user sound, so a failed creation takes the mark
    // away again.
    m_UserFrames = 0;
    return false;
}

// The sources are tried in a fixed order: user samples, then the streamed file, then the bytes in
// memory. The caller owns the result, and null means there is no manager, no usable source or the
// kit refused.
Sound* AudioClip::CreateKitSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    CreateSoundInfo info;
    // The product is formed in 64 bits, where it cannot overflow: 44100 stereo frames are 44100 *
    // 2 * 4 = 352800 bytes. A channel count of 0 or less makes it 0 and is refused as well.
    if (m_UserFrames != 0)
    {
        // The kit's length is in bytes of 32-bit floats; more than it counts is refused.
        const uint64_t bytes = uint64_t(m_UserFrames) * uint64_t(m_Channels > 0 ? m_Channels : 0) * sizeof(float);
        if (bytes == 0 || bytes > UINT32_MAX)
            return nullptr;
        info.length = static_cast<unsigned int>(bytes);
        info.format = kSampleFormatFloat;
        info.numChannels = m_Channels;
        info.defaultFrequency = m_Frequency;
        info.userData = this;
        info.pcmReadCallback = &ReadUserSamples;
        info.pcmSetPositionCallback = &SetUserSoundPosition;
        const uint32_t mode = kModeLoopNormal | kModeSoftware | kModeCustomRolloff | kModeOpenUser |
                              (m_UserStream ? kModeCreateStream : kModeCreateSample) | (m_3D ? kMode3D : kMode2D);
        return manager->CreateSound(nullptr, &info, mode, m_UseHardware);
    }
    const uint32_t mode = ComputeMode();
    info.format = m_Format;
    info.numChannels = m_Channels;
    info.defaultFrequency = m_Frequency;
    info.suggestedSoundType = m_Type;
    info.userData = this;
    if (!m_StreamedPath.empty())
    {
        info.length = m_StreamedSize;
        info.fileOffset = m_StreamedOffset;
        // An empty range would read the whole file: there is no sound.
        if (m_StreamedSize == 0)
            return nullptr;
        return manager->CreateSound(m_StreamedPath.c_str(), &info, mode, m_UseHardware);
    }
    if (m_AudioData.empty())
        return nullptr;
    // The bytes travel through the parameter that carries the path for files; kModeOpenMemory in
    // the mode tells the two apart, and the length has to be given because the data has no
    // terminator.
    info.length = static_cast<unsigned int>(m_AudioData.size());
    Sound* sound =
        manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), &info, mode, m_UseHardware);
    // The kit keeps what it needs of a decoded sample or compressed sample.
    if (sound != nullptr && (mode & kModeCreateStream) == 0)
    {
        m_AudioData.clear();
        m_AudioData.shrink_to_fit();
    }
    return sound;
}

// On failure the clip is left without a sound, because the old one is released before the new one
// is attempted.
bool AudioClip::LoadSound()
{
    // The kit already holds a decoded clip whose bytes it took: loading again
    // (the load hooks after a play on awake) keeps that sound.
    if (m_Sound != nullptr && m_AudioData.empty() && m_StreamedPath.empty())
        return true;
    ReleaseSounds();
    m_Sound = CreateKitSound();
    if (m_Sound == nullptr)
        return false;
    m_LoadState = kLoaded;
    uint32_t mode = 0;
    m_Sound->GetMode(&mode);
    // The first sound of a stream is entered as an idle instance with no channel and owner 0, so
    // the first CreateChannel plays it instead of building another.
    if ((mode & kModeCreateStream) != 0 && !m_UseHardware)
        m_StreamInstances.push_back({m_Sound, Channel(), 0});
    int type = 0;
    int format = 0;
    float frequency = 0.0f;
    m_Sound->GetFormat(&type, &format, &m_Channels, &m_BitsPerSample);
    // A type or format of 0 is filled in from what the kit found; a value set beforehand stays.
    // Channels, bits and frequency are overwritten with the kit's figures in any case.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    m_Sound->GetDefaults(&frequency);
    m_Frequency = int(frequency);
    m_3D = (mode & kMode3D) != 0;
    return true;
}

// Once LoadSound has entered m_Sound in the instance list, the loop releases it with the others,
// so the single release belongs in the else branch; doing both would release it twice. Channels
// are stopped before the sound they play goes away.
void AudioClip::ReleaseSounds()
{
    if (!m_StreamInstances.empty())
    {
        for (StreamInstance& instance : m_StreamInstances)
        {
            instance.channel.Stop();
            instance.sound->Release();
        }
        m_StreamInstances.clear();
    }
    else if (m_Sound != nullptr)
        m_Sound->Release();
    // LoadSound and the queries take a null m_Sound to mean that there is nothing loaded.
    m_Sound = nullptr;
}

// A null channel is the answer when there is no manager, no sound or no further stream instance to
// be had. source may be null; the instance then records owner 0.
Channel AudioClip::CreateChannel(AudioSource* source)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || m_Sound == nullptr)
        return Channel();
    Channel channel;
    if (!IsStreamed())
        channel = manager->CreateChannel(m_Sound, true);
    else
    {
        StreamInstance* chosen = nullptr;
        for (StreamInstance& instance : m_StreamInstances)
        {
            // An instance that has not been given a channel yet is free at once, with nobody to
            // notify.
            if (instance.channel.IsNull())
            {
                chosen = &instance;
                break;
            }
            bool playing = false;
            bool paused = false;
            instance.channel.IsPlaying(&playing);
            instance.channel.GetPaused(&paused);
            // A paused channel still counts as in use, since its source may resume it. Both flags
            // start false, so a channel that reports nothing is taken as finished.
            if (!playing && !paused)
            {
                // Tell the owner its channel ended before the instance plays again.
                Object* owner = Object::FindLoadedObject(instance.ownerInstanceID);
                // The owner is kept by ID because the source may be gone by now, in which case the
                // lookup finds nothing. The class is checked before the cast, as the ID alone does
                // not prove the object is an AudioSource.
                if (owner != nullptr && owner->GetClassID() == AudioSource::kClassID)
                    static_cast<AudioSource*>(owner)->ChannelEnded(instance.channel);
                chosen = &instance;
                break;
            }
        }
        if (chosen == nullptr)
        {
            // All instances are busy, so another stream is opened on the same source. The list
            // therefore grows to the largest number of channels used at once and shrinks only in
            // ReleaseSounds.
            Sound* sound = CreateKitSound();
            if (sound == nullptr)
                return Channel();
            m_StreamInstances.push_back({sound, Channel(), 0});
            // Taken after the push, because growing the list may move its elements.
            chosen = &m_StreamInstances.back();
        }
        channel = manager->CreateChannel(chosen->sound, true);
        chosen->channel = channel;
        chosen->ownerInstanceID = source != nullptr ? source->GetInstanceID() : 0;
    }
    if (!channel.IsNull())
        channel.SetMode(m_3D ? kMode3D : kMode2D);
    return channel;
}

// The flag is stored as well as applied, so that sounds and channels made later follow it too.
void AudioClip::Set3D(bool is3D)
{
    m_3D = is3D;
    if (m_Sound != nullptr)
        m_Sound->SetMode(is3D ? kMode3D : kMode2D);
    for (StreamInstance& instance : m_StreamInstances)
        instance.channel.SetMode(is3D ? kMode3D : kMode2D);
}

bool AudioClip::InitFromMemory(const uint8_t* bytes, size_t size, bool is3D, bool useHardware, int loadMode,
                               int type, int format)
{
    // Bytes in the clip defeat LoadSound's early return, so a sound already held is replaced
    // instead of kept. The data is copied, and the caller may free its buffer afterwards.
    m_AudioData.assign(bytes, bytes + size);
    m_3D = is3D;
    m_UseHardware = useHardware;
    m_Stream = loadMode;
    m_Type = type;
    m_Format = format;
    return LoadSound();
}

// Not a plain query: a clip that has no sound yet is loaded here, on the calling thread.
bool AudioClip::IsReadyToPlay()
{
    if (m_LoadState == kLoaded || m_Sound != nullptr)
        return true;
    // Clips loaded from data are ready once they have a sound.
    if (LoadSound())
        return true;
    m_LoadState = kNotLoaded;
    return false;
}

// With bytes or a path present, LoadSound releases the old sound and builds a new one. Other clips
// have nothing to rebuild from and are passed over.
void AudioClip::ReloadAfterRestart()
{
    if (!m_AudioData.empty() || !m_StreamedPath.empty())
        LoadSound();
}

float AudioClip::GetLengthSeconds() const
{
    unsigned int milliseconds = 0;
    if (m_Sound == nullptr || m_Sound->GetLength(&milliseconds, kTimeUnitMilliseconds) != kKitOK)
        return 0.0f;
    return float(milliseconds) / 1000.0f;
}

// Counts samples per channel: one second of stereo at 44100 Hz is 44100, not 88200. GetData and
// SetData use the same unit for samples and offset.
unsigned int AudioClip::GetSampleCount() const
{
    unsigned int samples = 0;
    if (m_Sound == nullptr || m_Sound->GetLength(&samples, kTimeUnitPCM) != kKitOK)
        return 0;
    return samples;
}

// Asks the kit for the sound's real mode rather than trusting m_Stream, because a clip kept
// compressed in memory can be a stream as well.
bool AudioClip::IsStreamed() const
{
    uint32_t mode = 0;
    if (m_Sound == nullptr)
        return false;
    m_Sound->GetMode(&mode);
    return (mode & kModeCreateStream) != 0;
}

// destination must hold samples times the channel count in floats, as the channels are
// interleaved.
void AudioClip::GetData(float* destination, int samples, int offset)
{
    if (m_Sound == nullptr || destination == nullptr || samples <= 0 || offset < 0)
        return;
    if (IsStreamed())
    {
        ErrorWithClip("Cannot get data from streamed sample", *this);
        return;
    }
    const unsigned int length = GetSampleCount();
    if (unsigned(samples) > length)
    {
        char message[512];
        std::snprintf(message, sizeof(message), "Data longer than the AudioClip: %s. %i sample(s) copied", GetName(),
                      int(length));
        WarnWithClip(message, *this);
        samples = int(length);
    }
    int format = 0;
    int channels = 0;
    m_Sound->GetFormat(nullptr, &format, &channels, nullptr);
    // A width of 0 means the format has no fixed size per sample, so neither offsets nor a
    // conversion can be worked out.
    const int width = BytesPerSample(format);
    if (width == 0)
    {
        ErrorWithClip("Conversion from this format NOT supported", *this);
        return;
    }
    // Frames become bytes: 100 samples from offset 10 in 16-bit stereo ask for 400 bytes from byte
    // 40. The products are 64-bit so the check below can catch what Lock's 32-bit arguments could
    // not hold.
    const uint64_t requested = uint64_t(samples) * uint64_t(channels) * uint64_t(width);
    const uint64_t start = uint64_t(offset) * uint64_t(channels) * uint64_t(width);
    if (requested > std::numeric_limits<unsigned int>::max() || start > std::numeric_limits<unsigned int>::max())
        return;
    void* first = nullptr;
    void* second = nullptr;
    unsigned int firstLength = 0;
    unsigned int secondLength = 0;
    const int result = m_Sound->Lock(static_cast<unsigned int>(start), static_cast<unsigned int>(requested), &first,
                                     &second, &firstLength, &secondLength);
    if (result != kKitOK)
    {
        ErrorWithClip(KitResultText(result), *this);
        return;
    }
    // The copy is bounded by the lengths Lock returned, not by the request, so a larger answer
    // would run past the end of destination. The sound is still locked at this point and must be
    // unlocked before leaving.
    if (uint64_t(firstLength) + secondLength > requested)
    {
        char message[256];
        std::snprintf(message, sizeof(message), "Array can not hold the number of samples (%d)",
                      int(uint64_t(firstLength) + secondLength - requested));
        WarnWithClip(message, *this);
        m_Sound->Unlock(first, second, firstLength, secondLength);
        return;
    }
    // out runs on across both regions, so the second continues where the first ended. A region of
    // length 0 is never dereferenced.
    size_t out = 0;
    for (int region = 0; region < 2; ++region)
    {
        const auto* bytes = static_cast<const uint8_t*>(region == 0 ? first : second);
        const unsigned int count = (region == 0 ? firstLength : secondLength) / unsigned(width);
        for (unsigned int i = 0; i < count; ++i)
            destination[out++] = ReadPCMSample(bytes + size_t(i) * size_t(width), format, false, false);
    }
    m_Sound->Unlock(first, second, firstLength, secondLength);
}

void AudioClip::SetData(const float* source, int samples, int offset)
{
    if (m_Sound == nullptr || source == nullptr || samples <= 0 || offset < 0)
        return;
    if (IsStreamed())
    {
        ErrorWithClip("Cannot set data on streamed sample", *this);
        return;
    }
    const unsigned int length = GetSampleCount();
    // Here the offset counts towards the limit: with a length of 1000, offset 900 and 300 samples,
    // 200 are reported as discarded and 100 are written.
    if (uint64_t(offset) + uint64_t(samples) > length)
    {
        const uint64_t excess = uint64_t(offset) + uint64_t(samples) - length;
        char message[512];
        std::snprintf(message, sizeof(message), "Data too long to fit the audioclip: %s. %i sample(s) discarded",
                      GetName(), int(excess));
        WarnWithClip(message, *this);
        // With the offset at or past the end nothing can be written, and the unsigned subtraction
        // below would wrap round.
        if (unsigned(offset) >= length)
            return;
        samples = int(length - unsigned(offset));
    }
    int format = 0;
    int channels = 0;
    m_Sound->GetFormat(nullptr, &format, &channels, nullptr);
    const int width = BytesPerSample(format);
    // The switch below has no 24-bit case, so that format is turned away before anything is
    // locked.
    if (width == 0 || format == kSampleFormatPCM24)
        return;
    const uint64_t requested = uint64_t(samples) * uint64_t(channels) * uint64_t(width);
    const uint64_t start = uint64_t(offset) * uint64_t(channels) * uint64_t(width);
    void* first = nullptr;
    void* second = nullptr;
    unsigned int firstLength = 0;
    unsigned int secondLength = 0;
    const int result = m_Sound->Lock(static_cast<unsigned int>(start), static_cast<unsigned int>(requested), &first,
                                     &second, &firstLength, &secondLength);
    if (result != kKitOK)
    {
        ErrorWithClip(KitResultText(result), *this);
        return;
    }
    auto* bytes = static_cast<uint8_t*>(first);
    // Counts single values over all channels, so 100 stereo samples make 200. The locked length
    // also limits it, which keeps the writes inside the first region.
    const size_t count = std::min<size_t>(firstLength / unsigned(width), size_t(requested / uint64_t(width)));
    for (size_t i = 0; i < count; ++i)
    {
        const float x = source[i];
        uint8_t* out = bytes + i * size_t(width);
        // Each width saturates at its own limits, so full scale stays full
        // scale and reads back as written.
        switch (format)
        {
        case kSampleFormatPCM8:
        {
            // 8-bit samples are signed: 0.5 becomes 64, -1.0 becomes -128, and 1.0 scales to 128
            // and is held at 127.
            const int32_t v = std::clamp(SaturatingInt32(double(x) * 128.0), -128, 127);
            out[0] = uint8_t(int8_t(v));
            break;
        }
        case kSampleFormatPCM16:
        {
            const int32_t v = std::clamp(SaturatingInt32(double(x) * 32768.0), -32768, 32767);
            // Low byte first, whatever the byte order of the machine: 0.5 becomes 16384, stored as
            // 0x00, 0x40.
            out[0] = uint8_t(v & 0xFF);
            out[1] = uint8_t((v >> 8) & 0xFF);
            break;
        }
        case kSampleFormatPCM32:
        {
            // No clamp is needed here, since the limits of SaturatingInt32 are those of the
            // format: 1.0 becomes 2147483647.
            const int32_t v = SaturatingInt32(double(x) * 2147483648.0);
            const auto u = uint32_t(v);
            out[0] = uint8_t(u);
            out[1] = uint8_t(u >> 8);
            out[2] = uint8_t(u >> 16);
            out[3] = uint8_t(u >> 24);
            break;
        }
        case kSampleFormatFloat:
            // Floats are stored unscaled and unclamped, so values beyond 1.0 survive. memcpy
            // avoids any demand on the alignment of out.
            std::memcpy(out, &x, 4);
            break;
        default:
            break;
        }
    }
    // Takes the same pointers and lengths that Lock handed out, including the second region that
    // was not written.
    m_Sound->Unlock(first, second, firstLength, secondLength);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioClip)
