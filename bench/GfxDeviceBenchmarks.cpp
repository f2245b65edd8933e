#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// What the engine adds to a GL context before its first frame: filling the
// capabilities (strings, limits, extensions, the OpenGL ES 2 format probe),
// building the device with its state reset, and one frame (the OpenGL ES 3
// device clears at the frame's start). The baseline is a frame of the bare
// context: a glClear of colour, depth and stencil, finished. The context is
// OpenGL ES 3 as the driver comes, OpenGL ES 2 under
// MESA_GLES_VERSION_OVERRIDE=2.0. The driver renders on threads of its own,
// so the times are wall-clock times. Both draw into a 1024 x 768 back buffer
// of RGBA8 colour and packed depth-stencil, as the shell's is.
namespace
{
constexpr GLsizei kBackBufferWidth = 1024;
constexpr GLsizei kBackBufferHeight = 768;

struct BenchContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

void BindBackBuffer(BenchContext& bench)
{
    glGenFramebuffers(1, &bench.framebuffer);
    glGenRenderbuffers(2, bench.renderbuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, bench.framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, bench.renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, bench.context->API() == kGlesRenderingAPI3 ? GL_RGBA8 : GL_RGBA4,
                          kBackBufferWidth, kBackBufferHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, bench.renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, bench.renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kBackBufferWidth, kBackBufferHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, bench.renderbuffers[1]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, bench.renderbuffers[1]);
    glViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
}

std::string BenchCachesFolder()
{
    return "/tmp/nexil-gfxdevice-bench-caches";
}

// Made once and kept: the EGL display outlives the benchmarks.
GlesContext* Context()
{
    static BenchContext* s_Context = [] {
        auto* made = new BenchContext();
        made->context = MakeBenchGlesContext(made->platform);
        if (made->context && GlesContext::setCurrentContext(made->context.get()))
            BindBackBuffer(*made);
        // Device creation prints its capabilities; the program binaries go to a folder of the benchmark's.
        SetConsoleOutputStream(nullptr);
        ApplicationShellFolders folders;
        folders.GetCachesFolder = &BenchCachesFolder;
        SetApplicationShellFolders(folders);
        return made;
    }();
    return s_Context->context.get();
}

GfxDevice* CreateDevice(int api)
{
    return api == kGlesRenderingAPI3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
}

void ClearFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFinish();
}

void BM_BareContextClearFrame(benchmark::State& state)
{
    GlesContext* context = Context();
    if (context == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    for (auto _ : state)
        ClearFrame();
    state.SetLabel("OpenGL ES " + std::to_string(context->API()));
}
BENCHMARK(BM_BareContextClearFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DeviceCreationAndFirstFrame(benchmark::State& state)
{
    GlesContext* context = Context();
    if (context == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    for (auto _ : state)
    {
        std::unique_ptr<GfxDevice> device(CreateDevice(context->API()));
        device->BeginFrame();
        device->EndFrame();
        device->FinishRendering();
        benchmark::DoNotOptimize(device.get());
    }
    state.SetLabel("OpenGL ES " + std::to_string(context->API()));
}
BENCHMARK(BM_DeviceCreationAndFirstFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A frame of a device that exists already, against the bare clear above.
void BM_DeviceFrame(benchmark::State& state)
{
    GlesContext* context = Context();
    if (context == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    std::unique_ptr<GfxDevice> device(CreateDevice(context->API()));
    for (auto _ : state)
    {
        device->BeginFrame();
        device->EndFrame();
        device->FinishRendering();
    }
    state.SetLabel("OpenGL ES " + std::to_string(context->API()));
}
BENCHMARK(BM_DeviceFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_DeviceFrame, BM_BareContextClearFrame);
} // namespace

BENCHMARK_MAIN();
