#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/Mesh/MeshRecords.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// One terrain patch made drawable again, as a node renderer does when its
// patch becomes drawn: the 289 vertices computed from the heights (with the
// eight-neighbour normals) and uploaded with the shared strip of its edge
// mask into the device's vertex buffer. The baseline uploads the same 9,248
// vertex bytes, made beforehand, with a plain glBufferData. Each iteration
// ends with glFinish so the driver's copy is counted; the context is OpenGL
// ES 3 as the driver comes, OpenGL ES 2 under MESA_GLES_VERSION_OVERRIDE=2.0,
// and the times are wall-clock times.
namespace
{
constexpr size_t kPatchBytes = 289 * 32;

struct UploadBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    std::unique_ptr<Heightmap> heightmap;
};

// Made once and kept: the EGL display outlives the benchmarks.
UploadBench& Bench()
{
    static UploadBench* s_Bench = []
    {
        auto* made = new UploadBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        BindBenchColorTarget(*made->context, 64, 64);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        made->heightmap = std::make_unique<Heightmap>(nullptr);
        terrain_assets::FillHeightmap(*made->heightmap, 5, Vector3f(2.0f, 40.0f, 2.0f), &terrain_assets::Waves);
        made->heightmap->Validate();
        return made;
    }();
    return *s_Bench;
}

void BM_TerrainPatchRefillAndUpload(benchmark::State& state)
{
    UploadBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    VBO* buffer = bench.device->CreateVBO();
    SubMesh record;
    int patch = 0;
    for (auto _ : state)
    {
        // A different patch each time, as patches come into view.
        const int x = patch % 32;
        const int z = (patch / 32) % 32;
        ++patch;
        bench.heightmap->UpdatePatchMesh(*buffer, record, x, z, 0, 15, nullptr);
        bench.heightmap->UpdatePatchIndices(*buffer, record, x, z, 0, 15);
        glFinish();
    }
    bench.device->DeleteVBO(buffer);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPatchBytes));
}
BENCHMARK(BM_TerrainPatchRefillAndUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainBufferData(benchmark::State& state)
{
    UploadBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const std::vector<unsigned char> bytes(kPatchBytes, 0x5A);
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    for (auto _ : state)
    {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
        glFinish();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &name);
    bench.device->InvalidateState();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPatchBytes));
}
BENCHMARK(BM_PlainBufferData)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_TerrainPatchRefillAndUpload, BM_PlainBufferData);
} // namespace

BENCHMARK_MAIN();
