#include "Runtime/Audio/VideoTexture.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/objects/Object.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// One 1280 x 720 camera frame through a video texture, as each rendered frame
// takes a new one: the spare row and column filled from the frame's edges and
// the padded 1281 x 721 rectangle uploaded into its 2048 x 1024 texture (a
// device without arbitrary texture sizes). The baseline uploads the same
// frame's 1280 x 720 pixels with a bare glTexSubImage2D into a texture of the
// same size. Each iteration ends with glFinish; RGBA pixels on both sides, so
// only the padding differs; wall-clock times.
namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class FrameTexture final : public BaseVideoTexture
{
public:
    FrameTexture() : BaseVideoTexture(kMemTexture, ObjectCreationMode::CreateDefault) {}
    int GetClassID() const override { return 0; }
    void Update() override {}
    int GetBufferFormat() const override { return RGBA32; }
};

struct UploadBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
};

// Made once and kept: the EGL display outlives the benchmarks.
UploadBench& Bench()
{
    static UploadBench* s_Bench = []
    {
        auto* made = new UploadBench();
        SetConsoleOutputStream(nullptr);
        InitializeObjectRegistry();
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        BindBenchColorTarget(*made->context, 64, 64);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        return made;
    }();
    return *s_Bench;
}

void BM_VideoFrameUpload(benchmark::State& state)
{
    UploadBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const int npot = GetGraphicsCaps().npotTextureSupport;
    GetGraphicsCaps().npotTextureSupport = 0;
    FrameTexture texture;
    texture.InitVideoMemory(kWidth, kHeight);
    GetGraphicsCaps().npotTextureSupport = npot;
    if (texture.GetImageBuffer() == nullptr || texture.GetPaddedWidth() != kWidth + 1)
    {
        state.SkipWithError("the padded buffer was not made");
        return;
    }
    for (auto _ : state)
    {
        texture.UploadTextureData();
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_VideoFrameUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_VideoFrameUpload, BM_PlainTexSubImage);

void BM_PlainTexSubImage(benchmark::State& state)
{
    UploadBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const std::vector<uint32_t> frame(size_t(kWidth) * kHeight, 0xFF3366CCu);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2048, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (auto _ : state)
    {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        glFinish();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &name);
    bench.device->InvalidateState();
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PlainTexSubImage)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
