// Two device services against what they stand in for, on the context as the
// driver comes (OpenGL ES 3) or under MESA_GLES_VERSION_OVERRIDE=2.0:
// - 2,000 coloured quads drawn in immediate mode (collected vertex by vertex
//   and flushed every 511 quads) against one dynamic-buffer quad chunk holding
//   the same vertices, each finished with glFinish;
// - a GLSL program linked from its cached binary against compiling and
//   linking it from its texts.
// The driver renders on threads of its own, so the times are wall-clock times.
// Each draw is a frame of the device, as the player's are.

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Two pairs of benchmarks share one offscreen 256 x 256 target and one device, which Bench()
// creates on first use. The quad pair sends the same grid of positions through two drawing paths,
// one device frame per iteration. The program pair runs one function that switches the
// program-binary capability on or off for its duration and then puts it back. When no context
// could be made the device stays null, and every benchmark checks for that first and reports
// itself skipped.
constexpr int kQuadCount = 2000;
constexpr int kVertexCount = kQuadCount * 4;

std::string ImmediateBenchCachesFolder()
{
    return "/tmp/nexil-immediate-bench-caches";
}

// The context is made from the platform and the device from the context, and the members are
// declared in that order, so destruction would take the device first. A null device marks a failed
// setup.
struct ImmediateBenchContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
};

// Made once and kept: the EGL display outlives the benchmarks.
ImmediateBenchContext& Bench()
{
    static ImmediateBenchContext* s_Bench = []
    {
        auto* made = new ImmediateBenchContext();
        SetConsoleOutputStream(nullptr);
        ApplicationShellFolders folders;
        folders.GetCachesFolder = &ImmediateBenchCachesFolder;
        SetApplicationShellFolders(folders);
        made->context = MakeBenchGlesContext(made->platform);
        // GL calls need a current context, so everything below depends on both steps succeeding;
        // otherwise the object is returned without a device.
        if (made->context && GlesContext::setCurrentContext(made->context.get()))
        {
            glGenFramebuffers(1, &made->framebuffer);
            glGenRenderbuffers(1, &made->renderbuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, made->renderbuffer);
            // RGBA8 is a core renderbuffer format in OpenGL ES 3, while core ES 2 guarantees only
            // smaller ones such as RGBA4.
            glRenderbufferStorage(GL_RENDERBUFFER, made->context->API() == kGlesRenderingAPI3 ? GL_RGBA8 : GL_RGBA4,
                                  256, 256);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made->renderbuffer);
            made->device.reset(CreateBenchDevice(*made->context));
            // Only the raw pointer is handed over; the unique_ptr keeps ownership, and as the
            // bench object is never deleted the pointer stays valid.
            SetGfxDevice(made->device.get());
            made->device->SetViewport(0, 0, 256, 256);
        }
        return made;
    }();
    return *s_Bench;
}

// Quad q's corner k in clip space, on a 50 x 40 grid.
void Corner(int q, int k, float& x, float& y)
{
    // A cell is 0.04 wide and high, and k walks around it: lower left, lower right, upper right,
    // upper left. Quad 51 is column 1, row 1, so its corner 2 is at (-0.92, -0.92). The last quad,
    // 1999, ends at (1.0, 0.6), leaving the top of the target empty.
    const float size = 2.0f / 50.0f;
    x = -1.0f + static_cast<float>(q % 50) * size + ((k == 1 || k == 2) ? size : 0.0f);
    y = -1.0f + static_cast<float>(q / 50) * size + (k >= 2 ? size : 0.0f);
}

void BM_QuadsDynamicChunk(benchmark::State& state)
{
    ImmediateBenchContext& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    // The mask names the channels the loop below writes, position and colour, and must agree with
    // the two bindings above and with the 16-byte vertex.
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    DynamicVBO& dynamic = bench.device->GetDynamicVBO();
    for (auto _ : state)
    {
        // Lives outside the lambda because a return in there only leaves the frame's work; the
        // benchmark itself is stopped after the frame has ended.
        bool chunk = false;
        RunDeviceFrame(*bench.device,
                       [&]
                       {
                           void* vertices = nullptr;
                           void* indices = nullptr;
                           // No indices are requested, so only the vertex pointer is used: 8,000
                           // vertices of 16 bytes, 128,000 bytes in all.
                           chunk = dynamic.GetChunk(mask, kVertexCount, 0, kDrawQuads, &vertices, &indices);
                           if (!chunk)
                               return;
                           uint8_t* out = static_cast<uint8_t*>(vertices);
                           // On a little-endian machine this is stored as the bytes FF 80 20 FF,
                           // which read as red, green, blue, alpha come to about 1, 0.5, 0.125, 1,
                           // the colour the immediate path sets.
                           const uint32_t color = 0xFF2080FFu;
                           for (int q = 0; q < kQuadCount; ++q)
                           {
                               for (int k = 0; k < 4; ++k, out += 16)
                               {
                                   float position[3] = {0.0f, 0.0f, 0.0f};
                                   Corner(q, k, position[0], position[1]);
                                   // Twelve bytes of position, then the colour at offset 12.
                                   // Copying bytes avoids writing floats and integers through a
                                   // cast pointer.
                                   std::memcpy(out, position, sizeof(position));
                                   std::memcpy(out + 12, &color, sizeof(color));
                               }
                           }
                           // The chunk is released with the number of vertices written, after the
                           // last write and before the draw.
                           dynamic.ReleaseChunk(kVertexCount, 0);
                           dynamic.DrawChunk(channels);
                       });
        if (!chunk)
        {
            state.SkipWithError("no chunk");
            return;
        }
        // Waits for the rendering itself; without it an iteration could end with commands merely
        // queued.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}

void BM_QuadsImmediate(benchmark::State& state)
{
    ImmediateBenchContext& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GfxDeviceGLES& device = *bench.device;
    for (auto _ : state)
    {
        RunDeviceFrame(device,
                       [&]
                       {
                           device.ImmediateBegin(kPrimitiveQuads);
                           // Set once ahead of all the vertices, where the chunk path stores the
                           // colour in each one.
                           device.ImmediateColor(1.0f, 0.5f, 0.125f, 1.0f);
                           for (int q = 0; q < kQuadCount; ++q)
                           {
                               for (int k = 0; k < 4; ++k)
                               {
                                   float x = 0.0f;
                                   float y = 0.0f;
                                   Corner(q, k, x, y);
                                   device.ImmediateVertex(x, y, 0.0f);
                               }
                           }
                           device.ImmediateEnd();
                       });
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}

// One text holds both stages: the define picks a main, and the varying stands outside the
// conditionals so that both stages declare it alike.
const char kBenchProgram[] =
    "varying vec4 benchColor;\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesColor;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; benchColor = _glesColor; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() { gl_FragColor = benchColor * vec4(0.5, 0.25, 1.0, 1.0); }\n"
    "#endif\n";

void RunProgramCreation(benchmark::State& state, bool cached)
{
    ImmediateBenchContext& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GraphicsCapabilities& caps = GetGraphicsCaps();
    // Remembered because the flag is overwritten for the run. Both early returns come before the
    // overwrite, so they have nothing to restore.
    const bool available = caps.hasProgramBinary;
    if (cached && !available)
    {
        state.SkipWithError("the driver offers no program binaries");
        return;
    }
    // Clearing the flag keeps the uncached run on the compile path even where the driver offers
    // binaries.
    caps.hasProgramBinary = cached;
    const std::string text =
        std::string(bench.context->API() == kGlesRenderingAPI3 ? "!!GLES3" : "!!GLES") + kBenchProgram;
    // The cached run writes its binary once, before the timing.
    if (cached)
    {
        CreateGpuProgramOutput output;
        delete bench.device->CreateGpuProgram(text, output);
    }
    for (auto _ : state)
    {
        CreateGpuProgramOutput output;
        GpuProgram* program = bench.device->CreateGpuProgram(text, output);
        // Read only: the library's read-write form of this call hands GCC's
        // address-sanitizer builds the variable's stack address back as its value.
        benchmark::DoNotOptimize(static_cast<const GpuProgram*>(program));
        // Deletion falls inside the timed loop, so both variants pay for it, and programs do not
        // pile up over the iterations.
        delete program;
    }
    // The capabilities are shared with whatever runs next, so the driver's real answer goes back.
    caps.hasProgramBinary = available;
}

void BM_ProgramCompileAndLink(benchmark::State& state)
{
    RunProgramCreation(state, false);
}

void BM_ProgramFromCachedBinary(benchmark::State& state)
{
    RunProgramCreation(state, true);
}
} // namespace

// UseRealTime also makes wall-clock time decide how many iterations run, not this thread's CPU
// time.
BENCHMARK(BM_QuadsDynamicChunk)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_QuadsImmediate)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_QuadsImmediate, BM_QuadsDynamicChunk);
BENCHMARK(BM_ProgramCompileAndLink)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ProgramFromCachedBinary)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_ProgramFromCachedBinary, BM_ProgramCompileAndLink);

BENCHMARK_MAIN();
