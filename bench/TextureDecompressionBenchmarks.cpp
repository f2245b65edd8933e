// CPU decoding of 1024x1024 ETC2 and PVRTC levels, against Mesa's upload of
// the same ETC2 data (Mesa decodes formats llvmpipe lacks when they are
// uploaded) and memcpy of the decoded bytes.

#include "Runtime/graphics/image/TextureDecompression.h"
#include "tests/support/MesaTextureDecoder.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int kSide = 1024;

std::vector<std::uint8_t> RandomLevel(TextureFormat format)
{
    std::vector<std::uint8_t> data(static_cast<size_t>(CalculateImageSize(kSide, kSide, format)));
    // The fixed seed gives the same bytes on each call for a format, so the CPU decoder and Mesa
    // work on identical ETC2 RGB8 data.
    std::mt19937 engine(3);
    // Each draw is 32 bits wide and only its low byte is kept.
    for (std::uint8_t& b : data)
        b = static_cast<std::uint8_t>(engine());
    return data;
}

void RunDecode(benchmark::State& state, TextureFormat format)
{
    const std::vector<std::uint8_t> data = RandomLevel(format);
    // Four bytes per pixel, 4,194,304 in all. Allocating and zeroing happen here once, so neither
    // is timed.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    for (auto _ : state)
    {
        if (!DecompressNativeTextureFormat(format, kSide, kSide, data.data(), kSide, kSide, pixels.data()))
        {
            state.SkipWithError("the format was not decoded");
            // SkipWithError does not leave the loop by itself, so the break is needed to stop
            // decoding.
            break;
        }
        // Together these two make the compiler treat the decoded pixels as read, so the writes
        // cannot be dropped as dead.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    // An item is one pixel, 1,048,576 per iteration, here and in the upload and memcpy benchmarks,
    // so their item rates compare although their byte counts differ.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_DecodeETC2RGB8(benchmark::State& state) { RunDecode(state, ETC2_RGB8); }
void BM_DecodeETC2PunchThrough(benchmark::State& state) { RunDecode(state, ETC2_RGB8_PUNCHTHROUGH_ALPHA1); }
void BM_DecodeETC2RGBA8(benchmark::State& state) { RunDecode(state, ETC2_RGBA8); }
void BM_DecodePVRTC4BPP(benchmark::State& state) { RunDecode(state, PVRTC_RGBA_4BPP); }
void BM_DecodePVRTC2BPP(benchmark::State& state) { RunDecode(state, PVRTC_RGBA_2BPP); }

void BM_MesaUploadETC2RGB8(benchmark::State& state)
{
    // Made before the loop, so creating the decoder is not timed; a null result skips the
    // benchmark instead of failing the run.
    const std::unique_ptr<MesaTextureDecoder> mesa = MesaTextureDecoder::Create();
    if (!mesa)
    {
        state.SkipWithError("no OpenGL ES 3 context on this machine");
        return;
    }
    const std::vector<std::uint8_t> data = RandomLevel(ETC2_RGB8);
    for (auto _ : state)
        if (!mesa->Upload(kGLCompressedRGB8ETC2, kSide, kSide, data))
        {
            state.SkipWithError("Mesa refused the texture");
            break;
        }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_MemcpyDecodedBytes(benchmark::State& state)
{
    // Filling the source and zeroing the destination touch both buffers up front, which keeps
    // first-touch page faults out of the copy's time.
    std::vector<std::uint8_t> source(static_cast<size_t>(kSide) * kSide * 4, 0x5A);
    std::vector<std::uint8_t> destination(source.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
} // namespace

BENCHMARK(BM_MemcpyDecodedBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MesaUploadETC2RGB8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeETC2RGB8)->Unit(benchmark::kMillisecond);
// Only the RGB8 decoder is paired with a baseline, since the Mesa benchmark uploads that format
// alone.
NEXIL_BENCHMARK_BASELINE(BM_DecodeETC2RGB8, BM_MesaUploadETC2RGB8);
BENCHMARK(BM_DecodeETC2PunchThrough)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeETC2RGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePVRTC4BPP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePVRTC2BPP)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
