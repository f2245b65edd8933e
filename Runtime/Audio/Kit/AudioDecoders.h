#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/Audio/Kit/AudioKitResult.h"

// The decoders behind the audio kit's sounds: parsers of our own for WAV and
// AIFF, and Ogg Vorbis, MPEG audio and tracker modules through their
// libraries. Every decoder reads only the bytes it was given; malformed input
// answers kKitErrFormat and nothing past the input (or past what its headers
// declare) is read.
namespace audiokit
{
// Sound types, in the kit's numbers.
enum SoundType : int
{
    kSoundTypeUnknown = 0,
    kSoundTypeAIFF = 2,
    kSoundTypeIT = 10,
    kSoundTypeMOD = 12,
    kSoundTypeMPEG = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3M = 17,
    kSoundTypeWAV = 20,
    kSoundTypeXM = 21,
    kSoundTypeXMA = 22,
    kSoundTypeAudioQueue = 24,
};

// Sample formats, in the kit's numbers.
enum SampleFormat : int
{
    kSampleFormatNone = 0,
    kSampleFormatPCM8 = 1,
    kSampleFormatPCM16 = 2,
    kSampleFormatPCM24 = 3,
    kSampleFormatPCM32 = 4,
    kSampleFormatFloat = 5,
};

// Bytes of one sample of a PCM format; 0 for any other format.
int BytesPerSample(int format);
bool IsTrackerType(int type);

// Where the samples of a WAV or AIFF file lie inside the file's bytes.
struct PCMLayout
{
    int format = kSampleFormatNone;
    int channels = 0;
    int frequency = 0;
    const uint8_t* data = nullptr;
    size_t byteCount = 0;  // whole frames only
    bool bigEndian = false;
    bool unsignedBytes = false; // 8-bit WAV stores unsigned samples
    uint64_t FrameCount() const;
};

// 0, or kKitErrFormat for anything that is not a readable file of the kind.
int ParseWAV(const uint8_t* bytes, size_t size, PCMLayout& layout);
int ParseAIFF(const uint8_t* bytes, size_t size, PCMLayout& layout);
// The type a file's first bytes announce; kSoundTypeUnknown when none matches.
int DetectSoundType(const uint8_t* bytes, size_t size);

// Sample i of a PCM layout (or of kit storage, which is little-endian and
// signed) as a float in -1..1.
float ReadPCMSample(const uint8_t* sample, int format, bool bigEndian, bool unsignedBytes);
// Copies a layout's samples into little-endian signed storage of its format.
void CopyPCMToStorage(const PCMLayout& layout, uint8_t* destination);

// A source of interleaved float frames.
class Decoder
{
public:
    virtual ~Decoder() = default;
    int Channels() const { return m_Channels; }
    int Frequency() const { return m_Frequency; }
    // Frames in the whole sound.
    uint64_t LengthFrames() const { return m_Length; }
    // Reads up to `frames` frames into out (frames x Channels() floats);
    // fewer only at the end of the sound.
    virtual size_t Read(float* out, size_t frames) = 0;
    // Back to the first frame; false when the source cannot seek.
    virtual bool Rewind() = 0;

protected:
    int m_Channels = 0;
    int m_Frequency = 0;
    uint64_t m_Length = 0;
};

// A decoder over the bytes (which must outlive it) of a sound of the type;
// raw PCM (type 16) takes the layout from `rawLayout`. 0 or the kit's code.
int OpenDecoder(int type, const uint8_t* bytes, size_t size, const PCMLayout* rawLayout,
                std::unique_ptr<Decoder>& decoder);
// Whether tracker modules can be decoded in this build.
bool TrackerModulesSupported();
// Readies the tracker decoder's own tables, so that the first module opened
// later does not pay for them; the sound system calls it as it starts.
void PrepareTrackerModules();
} // namespace audiokit
