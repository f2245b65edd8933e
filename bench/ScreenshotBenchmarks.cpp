#include "Classes/App/ScreenshotTextureServices.h"
#include "Classes/Nexil/ScreenshotImage.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// What the screenshot writer thread spends on one 1024 x 768 frame: the
// conversion to RGB and the PNG encoding, against a plain copy of the frame's
// bytes as the baseline.
namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void FillGradient(ScreenshotImage& image)
{
    uint8_t* p = image.pixels();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, p += 4)
        {
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x ^ y);
            p[3] = 255;
        }
}

void BM_CopyFrameBaseline(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4, 7);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyFrameBaseline);

void BM_ConvertFrameToRGB24(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        ScreenshotImage image;
        image.Init(kWidth, kHeight, kScreenshotImageRGBA32);
        FillGradient(image);
        state.ResumeTiming();
        image.ConvertToRGB24();
        benchmark::DoNotOptimize(image.pixels());
    }
}
BENCHMARK(BM_ConvertFrameToRGB24);
NEXIL_BENCHMARK_BASELINE(BM_ConvertFrameToRGB24, BM_CopyFrameBaseline);

void BM_EncodeFrameAsPNG(benchmark::State& state)
{
    ScreenshotImage image;
    image.Init(kWidth, kHeight, kScreenshotImageRGBA32);
    FillGradient(image);
    image.ConvertToRGB24();
    std::vector<uint8_t> png;
    // The player installs the engine's PNG writer at start-up; without it the
    // call answers false at once and there is nothing to time.
    InstallScreenshotPNGEncoder();
    for (auto _ : state)
    {
        if (!EncodeImageAsPNG(image, png))
        {
            state.SkipWithError("the frame could not be encoded as PNG");
            break;
        }
        benchmark::DoNotOptimize(png.data());
    }
    UninstallScreenshotPNGEncoder();
    state.counters["bytes"] = double(png.size());
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 3);
}
BENCHMARK(BM_EncodeFrameAsPNG)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_EncodeFrameAsPNG, BM_CopyFrameBaseline);
} // namespace

BENCHMARK_MAIN();
