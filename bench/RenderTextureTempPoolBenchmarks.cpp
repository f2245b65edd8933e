/*
 * Compares frames that borrow render textures from a RenderTextureTempPool with frames that
 * produce and delete them as objects. Bench() sets up once, in this order, the context, the object
 * registry and classes, the device and an offscreen back buffer; both benchmarks skip with an
 * error if it returns null. SideOf, RenderInto and FinishFrame serve both kinds of frame, so
 * sizes, clears and the frame's end are the same in each.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"
#include "Runtime/graphics/gles/RenderTargetsGLES20.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/Object.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// A frame of image effects: ten 256 x 256 render textures of five sizes taken,
// rendered into (a clear each) and given back, then the pool's collection.
// The baseline makes and destroys the same ten render textures each frame.
// The pooled frames create no render textures (so no device surfaces) once
// warm: the "created" counter is the number the measured loop made per frame. The context is
// OpenGL ES 3 as the driver comes, OpenGL ES 2 under
// MESA_GLES_VERSION_OVERRIDE=2.0; wall-clock times, since the driver renders
// on threads of its own.
namespace
{
constexpr int kTexturesPerFrame = 10;
constexpr int kBackSize = 64;

struct PoolBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDevice> device;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

// Builds an offscreen framebuffer from a colour and a depth renderbuffer, wraps both in render
// surfaces and makes the pair the back buffer. The context must be current; Bench() calls this
// after setting the device.
void RegisterBackBuffer(PoolBench& bench)
{
    const bool es3 = bench.context->API() == kGlesRenderingAPI3;
    glGenFramebuffers(1, &bench.framebuffer);
    glGenRenderbuffers(2, bench.renderbuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, bench.framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, bench.renderbuffers[0]);
    // GL_RGBA8 isn't a core renderbuffer format in OpenGL ES 2.0, while GL_RGBA4 is. The 16-bit
    // depth format below exists in both versions, so it needs no such choice.
    glRenderbufferStorage(GL_RENDERBUFFER, es3 ? GL_RGBA8 : GL_RGBA4, kBackSize, kBackSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, bench.renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, bench.renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kBackSize, kBackSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, bench.renderbuffers[1]);
    if (es3)
    {
        RenderSurfaceHandle color =
            CreateBackBufferColorSurfaceGLES3(nullptr, 0, bench.renderbuffers[0], kBackSize, kBackSize, true, 1, true);
        RenderSurfaceHandle depth =
            CreateBackBufferDepthSurfaceGLES3(nullptr, 0, bench.renderbuffers[1], kBackSize, kBackSize, true, 1, true);
        RegisterFramebufferGLES3(color, depth, bench.framebuffer);
        SetBackBufferSurfacesGLES3(color, depth);
    }
    else
    {
        RenderSurfaceHandle color =
            CreateBackBufferColorSurfaceGLES2(nullptr, 0, bench.renderbuffers[0], kBackSize, kBackSize, true, 1, true);
        RenderSurfaceHandle depth =
            CreateBackBufferDepthSurfaceGLES2(nullptr, 0, bench.renderbuffers[1], kBackSize, kBackSize, true, 1, true);
        RegisterFramebufferGLES2(color, depth, bench.framebuffer);
        SetBackBufferSurfacesGLES2(color, depth);
    }
}

// Made once and kept: the EGL display and the object registry outlive the benchmarks.
PoolBench* Bench()
{
    static PoolBench* s_Bench = []
    {
        auto* made = new PoolBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        // This early return leaves the device null, which makes this and every later Bench() call
        // return nullptr.
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        InitializeObjectRegistry();
        RenderTexture::ClassRegistrationStub();
        Object::RegisterAllClasses();
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        RegisterBackBuffer(*made);
        return made;
    }();
    return s_Bench->device ? s_Bench : nullptr;
}

// Indices 0 to 4 give 16, 32, 64, 128 and 256, and 5 to 9 repeat them. A frame holds all ten
// textures at once, so the pool needs two of each size.
int SideOf(int index)
{
    return 16 << (index % 5);
}

void RenderInto(RenderTexture* texture)
{
    static const float kColor[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    RenderTexture::SetActive(texture);
    GetGfxDevice().Clear(kGfxClearAll, kColor, 1.0f, 0);
}

// Makes no texture active before the callers delete their textures or return them to the pool, so
// none goes while still the active target.
void FinishFrame()
{
    RenderTexture::SetActive(nullptr);
    GetGfxDevice().FinishRendering();
}

void BM_RenderTexturesMadeEachFrame(benchmark::State& state)
{
    if (Bench() == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    for (auto _ : state)
    {
        RenderTexture* textures[kTexturesPerFrame];
        for (int i = 0; i < kTexturesPerFrame; ++i)
        {
            textures[i] = static_cast<RenderTexture*>(
                Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
            // The size is set before AwakeAfterLoad, so the texture wakes with its final sides.
            // The formats stay at the object's defaults.
            textures[i]->SetWidth(SideOf(i));
            textures[i]->SetHeight(SideOf(i));
            textures[i]->AwakeAfterLoad(kDefaultAwakeFromLoad);
            RenderInto(textures[i]);
        }
        FinishFrame();
        for (RenderTexture* texture : textures)
            DeleteObjectImmediate(texture);
    }
}
BENCHMARK(BM_RenderTexturesMadeEachFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RenderTexturesFromThePool(benchmark::State& state)
{
    if (Bench() == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    RenderTextureTempPool pool;
    auto frame = [&pool]
    {
        RenderTexture* textures[kTexturesPerFrame];
        for (int i = 0; i < kTexturesPerFrame; ++i)
        {
            textures[i] = pool.GetTempBuffer(SideOf(i), SideOf(i), kDepthFormat24, kRTFormatARGB32, kTempBufferDiscard,
                                             kRTReadWriteLinear, 1);
            RenderInto(textures[i]);
        }
        FinishFrame();
        for (RenderTexture* texture : textures)
            pool.ReleaseTempBuffer(texture);
        // Collection runs after the releases and inside the timed frame. If it dropped textures
        // that the next frame asks for again, the created counter would rise above 0.
        pool.GarbageCollect(15);
    };
    // One untimed frame fills the empty pool, and the count taken after it is the zero point. With
    // 10 created here and 30 after 10 timed frames, the counter would be (30 - 10) / 10 = 2; with
    // the count still at 10 it is 0.
    frame();
    const int warmCount = pool.GetCreatedCount();
    int64_t frames = 0;
    for (auto _ : state)
    {
        frame();
        ++frames;
    }
    state.counters["created"] = frames > 0 ? double(pool.GetCreatedCount() - warmCount) / double(frames) : 0.0;
    // The benchmark library may call this function several times, each with a new pool, so the
    // pool's textures are given up before it goes out of scope.
    pool.ReleaseAll();
}
BENCHMARK(BM_RenderTexturesFromThePool)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_RenderTexturesFromThePool, BM_RenderTexturesMadeEachFrame);
} // namespace

BENCHMARK_MAIN();
