// Blits between the common formats of a 2048x2048 image, each against memcpy
// of the same source bytes (the limit) and a plain per-pixel loop doing the
// same conversion with constants.

#include "Runtime/graphics/image/Image.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// The side is even, so halving pairs every source row and column: the last output row, 1023, reads
// source rows 2046 and 2047.
constexpr int kSide = 2048;

// The generator starts from the fixed seed 11, so two calls with one format give the same pixel
// bytes, and a blit and its plain loop convert identical data.
Image MakeSource(TextureFormat format)
{
    Image image(kSide, kSide, format);
    std::mt19937 engine(11);
    const size_t bytes = static_cast<size_t>(image.GetRowBytes()) * kSide;
    for (size_t i = 0; i < bytes; i += 4)
    {
        const std::uint32_t v = engine();
        // The size is cut to what is left, so a buffer whose length is not a multiple of 4 is not
        // overrun: with 6 bytes the second step copies 2.
        std::memcpy(image.GetImageData() + i, &v, std::min<size_t>(4, bytes - i));
    }
    return image;
}

// The product is taken in 64 bits. At 4 bytes a pixel and rows without padding it is 8192 * 2048 =
// 16,777,216 bytes.
std::int64_t SourceBytes(const Image& image) { return std::int64_t(image.GetRowBytes()) * image.GetHeight(); }

// Both images are made before the timed loop, so an iteration holds the blit alone. The
// destination's side is a parameter because the halving benchmarks write a smaller image than they
// read.
void RunBlit(benchmark::State& state, TextureFormat from, TextureFormat to, int destinationSide, BlitMode mode)
{
    const Image source = MakeSource(from);
    Image destination(destinationSide, destinationSide, to);
    for (auto _ : state)
    {
        destination.BlitImage(source, mode);
        // This and the clobber below make the compiler treat the pixels as read by someone else,
        // so it cannot drop or merge the stores of successive iterations.
        benchmark::DoNotOptimize(destination.GetImageData());
        benchmark::ClobberMemory();
    }
    // Throughput counts source bytes even where the destination is smaller, which keeps the figure
    // comparable with BM_Memcpy and with the plain loops, which count the same way.
    state.SetBytesProcessed(state.iterations() * SourceBytes(source));
}

// The argument is the bytes per pixel: 4 copies 16 MiB an iteration and 2 copies 8 MiB.
void BM_Memcpy(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0)) * kSide * kSide;
    // Both vectors write all their elements while being built, so the first touch of their memory
    // falls outside the timed loop.
    std::vector<std::uint8_t> source(bytes, 0x5A);
    std::vector<std::uint8_t> destination(bytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// BGRA32 (bytes b, g, r, a) to RGB565: the specialised row.
void BM_BlitBGRA32ToRGB565(benchmark::State& state) { RunBlit(state, BGRA32, RGB565, kSide, BlitMode::Copy); }

void BM_PlainLoopBGRA32ToRGB565(benchmark::State& state)
{
    const Image source = MakeSource(BGRA32);
    Image destination(kSide, kSide, RGB565);
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            // Row pointers are fetched anew for each row, so the loop does not depend on rows
            // lying back to back.
            const std::uint8_t* in = source.GetRowPtr(y);
            std::uint8_t* out = destination.GetRowPtr(y);
            for (int x = 0; x < kSide; ++x, in += 4, out += 2)
            {
                // Each channel keeps its top bits: 5 of red, 6 of green, 5 of blue. For b = 0x10,
                // g = 0x80, r = 0xFF the parts are 0xF800, 0x0400 and 0x0002, giving 0xFC02.
                const std::uint16_t p = static_cast<std::uint16_t>((in[2] >> 3) << 11 | (in[1] >> 2) << 5 | in[0] >> 3);
                // The pixel goes through memcpy because the row is a byte pointer; this makes no
                // demand on alignment or aliasing.
                std::memcpy(out, &p, 2);
            }
        }
        benchmark::DoNotOptimize(destination.GetImageData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SourceBytes(source));
}

// RGBA32 to RGB24: not standard formats, so the generic 4-to-3-byte row.
void BM_BlitRGBA32ToRGB24(benchmark::State& state) { RunBlit(state, RGBA32, RGB24, kSide, BlitMode::Copy); }

void BM_PlainLoopRGBA32ToRGB24(benchmark::State& state)
{
    const Image source = MakeSource(RGBA32);
    Image destination(kSide, kSide, RGB24);
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            const std::uint8_t* in = source.GetRowPtr(y);
            std::uint8_t* out = destination.GetRowPtr(y);
            for (int x = 0; x < kSide; ++x, in += 4, out += 3)
            {
                // Both formats start with red, green and blue in the same order, so three bytes
                // are copied as they are and the fourth, alpha, is skipped by the step of 4.
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
        benchmark::DoNotOptimize(destination.GetImageData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SourceBytes(source));
}

// RGB565 to ARGB4444: the specialised row, two pixels per word.
void BM_BlitRGB565ToARGB4444(benchmark::State& state) { RunBlit(state, RGB565, ARGB4444, kSide, BlitMode::Copy); }

void BM_PlainLoopRGB565ToARGB4444(benchmark::State& state)
{
    const Image source = MakeSource(RGB565);
    Image destination(kSide, kSide, ARGB4444);
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            const std::uint8_t* in = source.GetRowPtr(y);
            std::uint8_t* out = destination.GetRowPtr(y);
            for (int x = 0; x < kSide; ++x, in += 2, out += 2)
            {
                std::uint16_t p;
                std::memcpy(&p, in, 2);
                // Each mask keeps the top four bits of a channel, and alpha is set to full because
                // the source has none. For p = 0xFC02 red gives 0x0F00, green 0x0080 and blue
                // 0x0001, so q is 0xFF81.
                const std::uint16_t q =
                    static_cast<std::uint16_t>(0xF000 | ((p >> 4) & 0x0F00) | ((p >> 3) & 0x00F0) | ((p >> 1) & 0x000F));
                std::memcpy(out, &q, 2);
            }
        }
        benchmark::DoNotOptimize(destination.GetImageData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SourceBytes(source));
}

// Bilinear halving, as mip maps are built: BGRA32 takes the specialised row,
// RGBA32 the generic one.
void BM_BilinearHalvingBGRA32(benchmark::State& state)
{
    RunBlit(state, BGRA32, BGRA32, kSide / 2, BlitMode::BilinearScale);
}
void BM_BilinearHalvingRGBA32(benchmark::State& state)
{
    RunBlit(state, RGBA32, RGBA32, kSide / 2, BlitMode::BilinearScale);
}

// The same halving as a plain loop: each output byte the mean of a 2x2 square.
void BM_PlainLoopHalving(benchmark::State& state)
{
    const Image source = MakeSource(RGBA32);
    Image destination(kSide / 2, kSide / 2, RGBA32);
    for (auto _ : state)
    {
        for (int y = 0; y < kSide / 2; ++y)
        {
            const std::uint8_t* top = source.GetRowPtr(2 * y);
            const std::uint8_t* bottom = source.GetRowPtr(2 * y + 1);
            std::uint8_t* out = destination.GetRowPtr(y);
            // x counts output bytes, not pixels: 1024 pixels of 4 channels make 4096 steps a row.
            for (int x = 0; x < kSide / 2 * 4; ++x)
            {
                // Maps an output byte to the same channel of the left source pixel of its pair.
                // Byte 5 (pixel 1, channel 1) gives 1 * 8 + 1 = 9, and c + 4 = 13 is that channel
                // one pixel to the right.
                const int c = (x / 4) * 8 + x % 4;
                // Each halving rounds down, so the result can lie below the exact mean: 1 and 2
                // over 2 and 2 give 1 and 2, then 1, where the exact mean is 1.75.
                out[x] = static_cast<std::uint8_t>((((top[c] + top[c + 4]) >> 1) + ((bottom[c] + bottom[c + 4]) >> 1)) >> 1);
            }
        }
        benchmark::DoNotOptimize(destination.GetImageData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SourceBytes(source));
}
} // namespace

// Memcpy of the source bytes of a 32-bit and of a 16-bit 2048x2048 image.
BENCHMARK(BM_Memcpy)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitBGRA32ToRGB565)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BlitBGRA32ToRGB565, BM_PlainLoopBGRA32ToRGB565);
BENCHMARK(BM_PlainLoopBGRA32ToRGB565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitRGBA32ToRGB24)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BlitRGBA32ToRGB24, BM_PlainLoopRGBA32ToRGB24);
BENCHMARK(BM_PlainLoopRGBA32ToRGB24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitRGB565ToARGB4444)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BlitRGB565ToARGB4444, BM_PlainLoopRGB565ToARGB4444);
BENCHMARK(BM_PlainLoopRGB565ToARGB4444)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilinearHalvingBGRA32)->Unit(benchmark::kMillisecond);
// The loop treats the four channels alike, so its RGBA32 run also serves as the baseline for
// BGRA32.
NEXIL_BENCHMARK_BASELINE(BM_BilinearHalvingBGRA32, BM_PlainLoopHalving);
BENCHMARK(BM_BilinearHalvingRGBA32)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BilinearHalvingRGBA32, BM_PlainLoopHalving);
BENCHMARK(BM_PlainLoopHalving)->Unit(benchmark::kMillisecond);

// The registrations and baseline pairs above are made during static initialisation, so they are in
// place before this main runs.
BENCHMARK_MAIN();
