#pragma once

#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstdint>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;

// Script-made sounds read their samples, and hear of a new play position,
// through this table of the script bindings, which the player links the clips
// with at start-up. Its entries run on the thread that reads the sound's
// samples: the caller of CreateUserSound for a sample, the mixer for a stream.
// Without them a sound reads silence and ignores a new position.
struct AudioClipUserSoundHooks
{
    // Fills count interleaved floats (zeros on entry) from the clip's reader.
    void (*readSamples)(AudioClip& clip, float* data, unsigned int count) = nullptr;
    void (*setPosition)(AudioClip& clip, int position) = nullptr;
};

// The clips' link to the bindings (ServiceLink.h); the mixer reads it, so it
// ends only after the audio manager stopped.
using AudioClipUserSoundLink = ServiceLink<AudioClipUserSoundHooks>;

// The sound type of a file extension (ASCII capitals read as small letters).
int GetAudioTypeFromExtension(const char* extension);
// True when the extension's type is known and is not Ogg Vorbis.
bool IsAudioFormatSupported(const char* extension);

// The sound asset: encoded bytes serialized with it (or a range of its
// resource file, streamed), decoded by the kit on load, played through paused
// kit channels that sources take, and read and written sample by sample.
class AudioClip : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(AudioClip, NamedObject, 83, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Load modes of m_Stream.
    static constexpr int kDecompressOnLoad = 0;
    static constexpr int kCompressedInMemory = 1;
    static constexpr int kStreamFromResource = 2;
    static constexpr int kLoaded = 0;
    static constexpr int kNotLoaded = 3;
    static constexpr int kDataLoadedOnLoadingThread = 0x2;

    AudioClip(MemoryLabel label, ObjectCreationMode mode);
    ~AudioClip() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AwakeAfterLoadThreaded() override;
    void AwakeAfterLoad(int awakeMode) override;

    uint32_t ComputeMode() const;
    bool LoadSound();
    void ReleaseSounds();
    // A paused channel for a source, or a null channel.
    audiokit::Channel CreateChannel(AudioSource* source);
    void Set3D(bool is3D);
    bool Is3D() const { return m_3D; }
    bool InitFromMemory(const uint8_t* bytes, size_t size, bool is3D, bool useHardware, int loadMode, int type,
                        int format);
    bool IsReadyToPlay();
    void ReloadAfterRestart();

    float GetLengthSeconds() const;
    unsigned int GetSampleCount() const;
    int GetChannelCount() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    bool IsStreamed() const;
    int GetType() const { return m_Type; }
    int GetFormat() const { return m_Format; }
    int GetLoadMode() const { return m_Stream; }
    int GetLoadState() const { return m_LoadState; }
    audiokit::Sound* GetSound() const { return m_Sound; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    const std::vector<UInt8>& GetAudioData() const { return m_AudioData; }
    // The streamed range of the resource file (size 0 for none).
    const std::string& GetStreamedPath() const { return m_StreamedPath; }
    uint32_t GetStreamedOffset() const { return m_StreamedOffset; }
    uint32_t GetStreamedSize() const { return m_StreamedSize; }
    void SetStreamedResource(const std::string& path, uint32_t offset, uint32_t size);

    // Makes the clip a script-made sound of 32-bit float samples, read through
    // the user-sound hooks: all at once now, or as it plays when streamed.
    // False, leaving no sound, when the kit refuses the format.
    bool CreateUserSound(const std::string& name, unsigned int lengthSamples, short channels, int frequency,
                         bool is3D, bool stream);
    bool IsUserSound() const { return m_UserFrames != 0; }

    void GetData(float* destination, int samples, int offset);
    void SetData(const float* source, int samples, int offset);

    // For authoring: the encoded file bytes and how they are opened.
    void SetAudioData(const std::vector<UInt8>& bytes, int type, int format, int loadMode, bool is3D);

private:
    struct StreamInstance
    {
        audiokit::Sound* sound;
        audiokit::Channel channel;
        // The source that took the channel (by ID: it may be gone since).
        int ownerInstanceID = 0;
    };
    audiokit::Sound* CreateKitSound();

    int m_Format = 0;
    int m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int m_Stream = kDecompressOnLoad;
    std::vector<UInt8> m_AudioData;

    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    std::string m_StreamedPath;
    uint32_t m_StreamedOffset = 0;
    uint32_t m_StreamedSize = 0;
    audiokit::Sound* m_Sound = nullptr;
    // A script-made sound: its length in frames (0 for none) and whether it streams.
    unsigned int m_UserFrames = 0;
    bool m_UserStream = false;
    int m_LoadState = kNotLoaded;
    std::vector<StreamInstance> m_StreamInstances;
};

template <class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_3D, "m_3D");
    transfer.Transfer(m_UseHardware, "m_UseHardware");
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.TransferTypelessData(0, "m_AudioData", 0);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        if (m_Stream == kStreamFromResource)
        {
            // The data lies in the resource file: its size, then its offset.
            UInt32 size = 0;
            UInt32 offset = 0;
            transfer.Transfer(size, "size");
            transfer.Transfer(offset, "offset");
            StreamingInfo info;
            transfer.GetCachedReader().GetStreamingInfo(offset, size, info);
            m_AudioData.clear();
            SetStreamedResource(info.path, info.offset, info.size);
        }
        else
        {
            UInt32 byteCount = 0;
            transfer.TransferTypelessDataHeader(byteCount);
            m_AudioData.resize(byteCount);
            transfer.TransferTypelessData(byteCount, byteCount > 0 ? m_AudioData.data() : nullptr);
        }
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        if (m_Stream == kStreamFromResource)
        {
            UInt32 size = m_StreamedSize;
            UInt32 offset = m_StreamedOffset;
            transfer.Transfer(size, "size");
            transfer.Transfer(offset, "offset");
        }
        else
        {
            const UInt32 byteCount = UInt32(m_AudioData.size());
            transfer.TransferTypelessDataHeader(byteCount);
            transfer.TransferTypelessData(byteCount, m_AudioData.data());
        }
    }
    transfer.Align();
}
