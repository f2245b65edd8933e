/*
 * Times render target switches and pixel readback through the OpenGL ES device against raw GL
 * calls, all on one shared context. Bench() builds the context, the device, its surfaces and the
 * raw framebuffers on the first call and hands out the same set afterwards; when it returns null,
 * a benchmark reports an error and returns before its loop. The benchmarks share the context's
 * binding state, so the two readback ones set and clear their target themselves.
 */
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/RenderSurface.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// What the framebuffer cache costs per target change, and what a screenshot
// costs over the plain read. Targets: the device switching between two cached
// render-texture setups (on OpenGL ES 2.0 the switch binds at the next state
// change, here a repeated blend set), against glBindFramebuffer between two
// framebuffers. Screenshot: CaptureScreenshot of a 1024 x 1024 render texture
// against glReadPixels of the same framebuffer. OpenGL ES 3 as the driver
// comes, OpenGL ES 2 under MESA_GLES_VERSION_OVERRIDE=2.0; CPU times.
namespace
{
constexpr int kTargetSize = 64;
constexpr int kShotSize = 1024;

struct BenchContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    RenderSurfaceHandle colors[2] = {nullptr, nullptr};
    RenderSurfaceHandle depth = nullptr;
    RenderSurfaceHandle shotColor = nullptr;
    RenderSurfaceHandle shotDepth = nullptr;
    GLuint rawFramebuffers[2] = {0, 0};
    GLuint rawTextures[2] = {0, 0};
};

BenchContext* Bench()
{
    // The lambda runs once, on the first call, and what it makes is never deleted, so the handles
    // stay valid from one benchmark to the next.
    static BenchContext* s_Bench = []
    {
        auto* made = new BenchContext();
        made->context = MakeBenchGlesContext(made->platform);
        // Without a context the object is kept with a null device, which the last return turns
        // into nullptr. Setup isn't tried again, so later benchmarks are skipped too.
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        SetConsoleOutputStream(nullptr);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        GfxDeviceGLES& device = *made->device;
        for (RenderSurfaceHandle& color : made->colors)
            color = device.CreateRenderColorSurface(device.CreateTextureID(), kTargetSize, kTargetSize, 1, 1, kTexDim2D,
                                                    kRTFormatARGB32, 0);
        made->depth = device.CreateRenderDepthSurface(0, kTargetSize, kTargetSize, 1, kTexDim2D, kDepthFormat16, 0);
        made->shotColor = device.CreateRenderColorSurface(device.CreateTextureID(), kShotSize, kShotSize, 1, 1,
                                                          kTexDim2D, kRTFormatARGB32, 0);
        made->shotDepth = device.CreateRenderDepthSurface(0, kShotSize, kShotSize, 1, kTexDim2D, kDepthFormat16, 0);

        glGenTextures(2, made->rawTextures);
        glGenFramebuffers(2, made->rawFramebuffers);
        for (int i = 0; i < 2; ++i)
        {
            glBindTexture(GL_TEXTURE_2D, made->rawTextures[i]);
            // Null data gives the texture storage with undefined contents, which is enough because
            // these framebuffers are bound but never read.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTargetSize, kTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glBindFramebuffer(GL_FRAMEBUFFER, made->rawFramebuffers[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->rawTextures[i], 0);
        }
        return made;
    }();
    return s_Bench->device && s_Bench->colors[0] ? s_Bench : nullptr;
}

std::string Label()
{
    // Bench() is dereferenced without a test, so call this only after it has returned non-null, as
    // the benchmarks do.
    return "OpenGL ES " + std::to_string(Bench()->context->API());
}

void BM_RawBindFramebuffer(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    int frame = 0;
    // The index runs 1, 0, 1, 0, so after the first bind each one names the framebuffer that the
    // previous bind replaced.
    for (auto _ : state)
        glBindFramebuffer(GL_FRAMEBUFFER, bench->rawFramebuffers[++frame & 1]);
    state.SetLabel(Label());
}
BENCHMARK(BM_RawBindFramebuffer);

void BM_DeviceSetRenderTargets(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    GfxDeviceGLES& device = *bench->device;
    // One and zero make the source replace the destination. The state object is made once, outside
    // the timed loop.
    BlendStateDesc blend;
    blend.srcBlend = blend.srcBlendAlpha = kBlendOne;
    blend.dstBlend = blend.dstBlendAlpha = kBlendZero;
    const BlendStateObject* opaque = device.CreateBlendState(blend);
    int frame = 0;
    for (auto _ : state)
    {
        device.SetRenderTargets(1, &bench->colors[++frame & 1], bench->depth, 0, -1);
        // Binds the lazily applied OpenGL ES 2.0 targets; filtered out otherwise.
        device.SetBlendState(opaque, 0.0f);
    }
    state.SetLabel(Label());
}
BENCHMARK(BM_DeviceSetRenderTargets);
NEXIL_BENCHMARK_BASELINE(BM_DeviceSetRenderTargets, BM_RawBindFramebuffer);

void BM_RawReadPixels1024(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    GfxDeviceGLES& device = *bench->device;
    // glReadPixels reads whichever framebuffer is bound, so the device has to apply this target
    // before the loop. The clear gives the texture defined contents to read.
    device.SetRenderTargets(1, &bench->shotColor, bench->shotDepth, 0, -1);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    device.Clear(kGfxClearAll, grey, 1.0f, 0);
    // 1024 x 1024 pixels of four bytes make 4,194,304 bytes. A row is 4,096 bytes, a multiple of
    // GL's default pack alignment of 4, so the rows follow one another without padding.
    std::vector<uint8_t> pixels(static_cast<size_t>(kShotSize) * kShotSize * 4);
    for (auto _ : state)
    {
        glReadPixels(0, 0, kShotSize, kShotSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(Label());
}
BENCHMARK(BM_RawReadPixels1024)->Unit(benchmark::kMillisecond);

void BM_CaptureScreenshot1024(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    GfxDeviceGLES& device = *bench->device;
    // The target, size and clear match BM_RawReadPixels1024, so the gap between the two times is
    // what CaptureScreenshot adds to the read.
    device.SetRenderTargets(1, &bench->shotColor, bench->shotDepth, 0, -1);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    device.Clear(kGfxClearAll, grey, 1.0f, 0);
    std::vector<uint8_t> pixels(static_cast<size_t>(kShotSize) * kShotSize * 4);
    for (auto _ : state)
    {
        device.CaptureScreenshot(0, 0, kShotSize, kShotSize, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(Label());
}
BENCHMARK(BM_CaptureScreenshot1024)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_CaptureScreenshot1024, BM_RawReadPixels1024);
} // namespace

BENCHMARK_MAIN();
