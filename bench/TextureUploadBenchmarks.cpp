#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the device's texture upload costs over the one GL call it ends in: a
// 2048 x 2048 RGBA32 image through UploadTexture2D (bind through the unit
// cache, format resolution, statistics) against glBindTexture plus
// glTexImage2D of the same bytes. Also the device's upload of an ARGB32 image
// of that size, which OpenGL ES converts on the CPU first. OpenGL ES 3 as the
// driver comes, OpenGL ES 2 under MESA_GLES_VERSION_OVERRIDE=2.0; CPU times.
namespace
{
constexpr int kSize = 2048;

struct UploadBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    std::vector<std::uint8_t> pixels;
    int textureID = 0;
    GLuint rawTexture = 0;
};

UploadBench* Bench()
{
    static UploadBench* s_Bench = []
    {
        auto* made = new UploadBench();
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        SetConsoleOutputStream(nullptr);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        made->pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
        for (size_t i = 0; i < made->pixels.size(); ++i)
            made->pixels[i] = static_cast<std::uint8_t>(i * 131 + (i >> 13));
        made->textureID = made->device->CreateTextureID();
        glGenTextures(1, &made->rawTexture);
        return made;
    }();
    return s_Bench->device ? s_Bench : nullptr;
}

std::string Label()
{
    return "OpenGL ES " + std::to_string(Bench()->context->API());
}

void BM_RawTexImage2D(benchmark::State& state)
{
    UploadBench* bench = Bench();
    if (!bench)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto _ : state)
    {
        glBindTexture(GL_TEXTURE_2D, bench->rawTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, bench->pixels.data());
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bench->pixels.size()));
    state.SetLabel(Label());
}
BENCHMARK(BM_RawTexImage2D)->Unit(benchmark::kMillisecond);

void BM_DeviceUploadTexture2D(benchmark::State& state)
{
    UploadBench* bench = Bench();
    if (!bench)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const int format = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        bench->device->UploadTexture2D(bench->textureID, kTexDim2D, bench->pixels.data(),
                                       static_cast<int>(bench->pixels.size()), kSize, kSize, format, 1, 0, 0, 0, 0);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bench->pixels.size()));
    state.SetLabel(Label() + (format == RGBA32 ? ", RGBA32" : ", ARGB32 converted"));
}
BENCHMARK(BM_DeviceUploadTexture2D)->Arg(RGBA32)->Arg(ARGB32)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_DeviceUploadTexture2D, BM_RawTexImage2D);
} // namespace

BENCHMARK_MAIN();
