// The particle renderer's CPU work and its draw. Billboards: 5,333 particles
// (one full chunk) written in each of the four modes against a memcpy of the
// same 1.1 MB. Sorting: 10,000 particles by distance, every array and the
// render data moved with them, against std::sort of the same integer keys.
// Drawing: the renderer's draw path for 5,333 camera-facing particles into the
// device's dynamic buffer on the headless OpenGL ES context (llvmpipe),
// against the same vertices sent by hand with glBufferData and drawn with
// glDrawElements over a static quad index buffer. Every frame ends with
// glFinish, so the draw times are wall-clock times of the whole frame.
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/Particles/ParticleDrawing.h"
#include "Runtime/Particles/ParticleRenderData.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/MessageHandler.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "tests/support/ObjectModelFixture.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kChunkParticles = ParticleSystemRenderer::kMaxChunkParticles;
constexpr int kSortParticles = 10000;
constexpr int kTargetSize = 256;

// Particles on a grid in front of an identity view, moving and turned.
ParticleArrays GridParticles(int n)
{
    ParticleArrays p;
    p.Resize(std::size_t(n));
    // 73 squared is 5,329, so a chunk of 5,333 fills 73 rows and puts its last four particles in
    // one more row at y = 2. The 10,000 sorted particles run on to row index 136, where y is about
    // 5.45.
    const int side = 73;
    for (int i = 0; i < n; ++i)
    {
        const float x = float(i % side) / float(side) * 4.0f - 2.0f;
        const float y = float(i / side) / float(side) * 4.0f - 2.0f;
        // The product modulo 101 moves the depth on by 41 hundredths, wrapped, so the sort does
        // not meet ordered input: i = 0, 1, 2, 3 give z = -5.00, -5.41, -5.82, -5.22. There are
        // 101 distinct depths from -5 to -6, so 10,000 particles hold many equal keys.
        p.position[std::size_t(i)] = Vector3f(x, y, -5.0f - float((i * 7919) % 101) * 0.01f);
        p.velocity[std::size_t(i)] = Vector3f(0.5f, 0.25f, 0.0f);
        p.frameVelocity[std::size_t(i)] = Vector3f(0, 0, 0);
        p.rotation[std::size_t(i)] = float(i) * 0.01f;
        p.size[std::size_t(i)] = 0.18f;
        p.color[std::size_t(i)] = ColorRGBA32(255, std::uint8_t(i), 80, 255);
        p.randomSeed[std::size_t(i)] = std::uint32_t(i);
        // Remaining life runs from 1.0 to 2.2 out of 3.0, so each particle is alive and partly
        // aged.
        p.lifetime[std::size_t(i)] = 1.0f + float(i % 13) * 0.1f;
        p.startLifetime[std::size_t(i)] = 3.0f;
    }
    return p;
}

ParticleRenderData RenderDataOf(const ParticleArrays& p)
{
    // Entry i belongs to particle i. Reordering the particles means moving this data along with
    // them, which is why SortParticles is given both.
    ParticleRenderData data(p.GetParticleCount());
    for (std::size_t i = 0; i < p.GetParticleCount(); ++i)
    {
        data.colors[i] = p.color[i];
        data.sizes[i] = p.size[i];
    }
    return data;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

void BM_GenerateBillboards(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const ParticleArrays particles = GridParticles(kChunkParticles);
    const ParticleRenderData data = RenderDataOf(particles);
    ParticleDrawParams params = MakeParticleDrawParams(Identity(), mode, 1.0f, 1, 1);
    params.sizeSlope = -0.5f;
    params.sizeConstant = 0.0f;
    // GenerateBillboards gets a bare pointer and no length, so the buffer has to hold four
    // vertices for each particle of the chunk beforehand: 21,332 in all. Making it here also keeps
    // the allocation out of the timing.
    std::vector<ParticleVertex> out(4 * std::size_t(kChunkParticles));
    const Matrix4x4f identity = Identity();
    for (auto _ : state)
    {
        GenerateBillboards(params, particles, data, 0, std::size_t(kChunkParticles), identity, identity, out.data(),
                           mode);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChunkParticles);
    static const char* const kNames[] = {"billboard", "stretch", "horizontal", "vertical"};
    state.SetLabel(kNames[mode]);
}
BENCHMARK(BM_GenerateBillboards)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GenerateBillboards, BM_CopyBillboardBytes);

// The baseline: the same 208 bytes a particle copied from a ready buffer.
void BM_CopyBillboardBytes(benchmark::State& state)
{
    const std::size_t bytes = 4 * std::size_t(kChunkParticles) * sizeof(ParticleVertex);
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChunkParticles);
}
BENCHMARK(BM_CopyBillboardBytes)->Unit(benchmark::kMicrosecond);

void BM_SortParticlesByDistance(benchmark::State& state)
{
    const ParticleArrays source = GridParticles(kSortParticles);
    for (auto _ : state)
    {
        // The sort works in place, so every iteration needs a fresh unsorted copy; otherwise all
        // but the first would time input already in order. The copying is kept off the clock.
        state.PauseTiming();
        ParticleArrays particles = source;
        ParticleRenderData data = RenderDataOf(particles);
        state.ResumeTiming();
        SortParticles(Identity(), particles, kParticleSortByDistance, &data);
        benchmark::DoNotOptimize(particles.position.data());
    }
    state.SetItemsProcessed(state.iterations() * kSortParticles);
}
BENCHMARK(BM_SortParticlesByDistance)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SortParticlesByDistance, BM_StdSortOfTheKeys);

// The baseline: the same keys, as plain integers, through std::sort.
void BM_StdSortOfTheKeys(benchmark::State& state)
{
    const ParticleArrays source = GridParticles(kSortParticles);
    std::vector<std::int32_t> keys(kSortParticles);
    for (auto _ : state)
    {
        state.PauseTiming();
        // The factor spreads the depths over integers: -5.00 becomes about -200,000 and -6.00
        // about -240,000, with neighbouring depths some 400 apart, so truncation merges none of
        // them. The keys are rebuilt each time because std::sort leaves them ordered.
        for (int i = 0; i < kSortParticles; ++i)
            keys[std::size_t(i)] = std::int32_t(source.position[std::size_t(i)].z * 40000.0f);
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kSortParticles);
}
BENCHMARK(BM_StdSortOfTheKeys)->Unit(benchmark::kMicrosecond);

// ---- The draw on the headless context ----

struct DrawBench
{
    // The order of these three counts: members are destroyed last to first, so the device would go
    // before the context, and the context before the platform it was made from. The program and
    // the two object pointers are plain handles that the struct does not free.
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDevice> device;
    GLuint program = 0;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
};

std::string BenchCachesFolder()
{
    return "/tmp/nexil-particle-renderer-bench-caches";
}

// Attribute 0 the position, 1 the colour, as the device binds its channels;
// the projection of a 60-degree view.
void MakeProgram(DrawBench& bench)
{
    // 1.732 is 1 / tan(30°), the scale for a 60-degree view. With w = -z, a vertex at x = -2, z =
    // -5 gets clip x = -3.464 and w = 5, about -0.69 after the divide. Depth comes out as 1 - 0.2
    // / distance, which is -1 at distance 0.1 and nears 1 far away, so there is a near plane but
    // no far one.
    bench.program = MakeBenchProgram("attribute vec4 _glesVertex;\n"
                                     "attribute vec4 _glesColor;\n"
                                     "varying lowp vec4 colour;\n"
                                     "void main() {\n"
                                     "  gl_Position = vec4(_glesVertex.x * 1.732, _glesVertex.y * 1.732,\n"
                                     "                     -_glesVertex.z - 0.2, -_glesVertex.z);\n"
                                     "  colour = _glesColor; }\n",
                                     "varying lowp vec4 colour;\nvoid main() { gl_FragColor = colour; }\n",
                                     {{0, "_glesVertex"}, {1, "_glesColor"}});
}

void MakeSystem(DrawBench& bench)
{
    // The order matters: class callbacks are registered before RegisterAllClasses, the message
    // handler is created before the classes are initialised, and objects are produced last.
    // Bench() runs this once, as it sets up state for the whole process.
    InitializeObjectRegistry();
    RegisterSceneBaseClassCallbacks();
    ParticleSystem::ClassRegistrationStub();
    Renderer::ClassRegistrationStub();
    ParticleSystemRenderer::ClassRegistrationStub();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    CreateRenderManager();
    bench.system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    bench.renderer = static_cast<ParticleSystemRenderer*>(
        Object::Produce(ParticleSystemRenderer::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    bench.renderer->Reset();
    bench.system->GetInitialModule().maxNumParticles = kChunkParticles;
    const ParticleArrays grid = GridParticles(kChunkParticles);
    std::vector<ScriptParticle> records(kChunkParticles);
    grid.WriteScriptParticles(records.data(), records.size());
    bench.system->SetParticles(records.data(), kChunkParticles);
}

ChannelAssigns DrawChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    return channels;
}

// Both draw benchmarks end their frames here, so each pays for the same EndFrame and the same wait
// for GL.
void EndBenchFrame(DrawBench& bench)
{
    bench.device->EndFrame();
    glFinish();
}

DrawBench* Bench()
{
    // Set up on first use and kept for the process. If the context cannot be made or made current,
    // the object comes back without a device. That outcome is kept too, so every later call
    // returns null and the draw benchmarks skip.
    static DrawBench* s_Bench = [] {
        auto* made = new DrawBench();
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        KeepBenchHeapSteady();
        SetConsoleOutputStream(nullptr);
        ApplicationShellFolders folders;
        folders.GetCachesFolder = &BenchCachesFolder;
        SetApplicationShellFolders(folders);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        BindBenchColorTarget(*made->context, kTargetSize, kTargetSize);
        glViewport(0, 0, kTargetSize, kTargetSize);
        MakeProgram(*made);
        MakeSystem(*made);
        return made;
    }();
    return s_Bench->device ? s_Bench : nullptr;
}

// The driver's first frames of a draw are far slower than the rest.
void WarmUp(DrawBench& bench, void (*frame)(DrawBench&))
{
    for (int i = 0; i < 30; ++i)
        frame(bench);
}

void ParticleFrame(DrawBench& bench)
{
    bench.device->BeginFrame();
    glUseProgram(bench.program);
    bench.device->SetViewMatrix(Identity());
    RenderParticles(*bench.system, *bench.renderer, DrawChannels(), nullptr, std::size_t(kChunkParticles));
    EndBenchFrame(bench);
}

void BM_RenderParticlesOnTheDevice(benchmark::State& state)
{
    DrawBench* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    // The two draw benchmarks share one device, and the baseline changes GL bindings without going
    // through it, so state the device remembers cannot be relied on at the start of a run.
    bench->device->InvalidateState();
    WarmUp(*bench, &ParticleFrame);
    for (auto _ : state)
        ParticleFrame(*bench);
    state.SetItemsProcessed(state.iterations() * kChunkParticles);
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_RenderParticlesOnTheDevice)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_RenderParticlesOnTheDevice, BM_RenderHandWrittenBufferData);

// The baseline: the same billboards, written once, into one GL buffer with
// glBufferData every frame and one glDrawElements.
void BM_RenderHandWrittenBufferData(benchmark::State& state)
{
    DrawBench* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    bench->device->InvalidateState();
    const ParticleArrays particles = GridParticles(kChunkParticles);
    const ParticleRenderData data = RenderDataOf(particles);
    std::vector<ParticleVertex> vertices(4 * std::size_t(kChunkParticles));
    const ParticleDrawParams params = MakeParticleDrawParams(Identity(), kParticleRenderBillboard, 1.0f, 1, 1);
    // Written once, outside the timed loop: a baseline frame pays for the upload and the draw, not
    // for making vertices.
    GenerateBillboards(params, particles, data, 0, std::size_t(kChunkParticles), Identity(), Identity(),
                       vertices.data(), kParticleRenderBillboard);
    std::vector<std::uint16_t> indices(6 * std::size_t(kChunkParticles));
    for (int quad = 0; quad < kChunkParticles; ++quad)
    {
        // The highest index is 5,332 * 4 + 3 = 21,331, which fits 16 bits. Each quad becomes two
        // triangles sharing the edge from v to v + 2; quad 1 gives 4, 5, 6 and 4, 6, 7.
        const std::uint16_t v = std::uint16_t(quad * 4);
        const std::uint16_t pattern[6] = {v, std::uint16_t(v + 1), std::uint16_t(v + 2),
                                          v, std::uint16_t(v + 2), std::uint16_t(v + 3)};
        std::memcpy(&indices[std::size_t(quad) * 6], pattern, sizeof(pattern));
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    auto frame = [&] {
        bench->device->BeginFrame();
        glUseProgram(bench->program);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // These calls record the buffer bound to GL_ARRAY_BUFFER at that moment, so they have to
        // follow the bind above. The null offset relies on the position being the first field of
        // ParticleVertex.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
        // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                              reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
        // Bound again in each frame, so the draw does not depend on the index binding surviving
        // the device's own calls.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        EndBenchFrame(*bench);
    };
    // WarmUp takes a plain function pointer, which a capturing lambda does not convert to, so the
    // same 30 untimed frames are run here.
    for (int i = 0; i < 30; ++i)
        frame();
    for (auto _ : state)
        frame();
    // The context outlives this benchmark, so its buffers are unbound and deleted before anything
    // else uses it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    state.SetItemsProcessed(state.iterations() * kChunkParticles);
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_RenderHandWrittenBufferData)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
