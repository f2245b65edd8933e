// Reads arbitrary bytes as every kind of sound file the clips open: the WAV
// and AIFF parsers of our own, and Ogg Vorbis, MPEG audio and tracker modules
// through their libraries. A file taken must place its samples inside the
// input, in whole frames; a decoder must never hand back more frames than it
// was asked for, nor a frame shape outside what it announced.
#include "Runtime/Audio/Kit/AudioDecoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace audiokit;

namespace
{
// Frames read from one decoder: enough to pass every header and a few blocks.
constexpr size_t kFramesPerRead = 512;
constexpr int kReads = 16;

void CheckLayout(const std::vector<std::uint8_t>& bytes, const PCMLayout& layout)
{
    const size_t frameBytes = size_t(BytesPerSample(layout.format) * layout.channels);
    const std::uint8_t* begin = bytes.data();
    const std::uint8_t* end = begin + bytes.size();
    if (frameBytes == 0 || layout.byteCount % frameBytes != 0)
        std::abort();
    if (layout.byteCount > 0 && (layout.data < begin || layout.data > end || layout.byteCount > size_t(end - layout.data)))
        std::abort();
    // Exactly as large as the samples: a write past them is caught.
    std::vector<std::uint8_t> storage(layout.byteCount);
    CopyPCMToStorage(layout, storage.data());
    float sum = 0.0f;
    const size_t width = size_t(BytesPerSample(layout.format));
    for (size_t i = 0; i + width <= storage.size(); i += width)
        sum += ReadPCMSample(storage.data() + i, layout.format, false, false);
    (void)sum;
}

void Drain(Decoder& decoder)
{
    const int channels = decoder.Channels();
    if (channels < 1 || channels > 8 || decoder.Frequency() < 1)
        std::abort();
    std::vector<float> out(kFramesPerRead * size_t(channels));
    for (int i = 0; i < kReads; ++i)
    {
        const size_t got = decoder.Read(out.data(), kFramesPerRead);
        if (got > kFramesPerRead)
            std::abort();
        if (got == 0)
            break;
    }
    if (decoder.Rewind())
        decoder.Read(out.data(), kFramesPerRead);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // A block of exactly the input's size, so that a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    PCMLayout layout;
    if (ParseWAV(bytes.data(), bytes.size(), layout) == kKitOK)
        CheckLayout(bytes, layout);
    if (ParseAIFF(bytes.data(), bytes.size(), layout) == kKitOK)
        CheckLayout(bytes, layout);
    for (int type : {kSoundTypeUnknown, kSoundTypeWAV, kSoundTypeAIFF, kSoundTypeOggVorbis, kSoundTypeMPEG,
                     kSoundTypeMOD, kSoundTypeXM})
    {
        std::unique_ptr<Decoder> decoder;
        const int result = OpenDecoder(type, bytes.data(), bytes.size(), nullptr, decoder);
        if (result != kKitOK)
        {
            if (decoder != nullptr || (result != kKitErrFormat && result != kKitErrMemory))
                std::abort();
            continue;
        }
        if (decoder == nullptr)
            std::abort();
        Drain(*decoder);
    }
    return 0;
}
