// One UI panel's frame of 500 sprite widgets through the toolkit's draw
// batch (each widget's quad into panel space, onto the batch's buffers, and
// the batch's upload into its alternating dynamic meshes) against a plain C#
// loop filling the same vertex, uv and colour arrays and uploading them into
// one dynamic mesh. The engine's mesh, material and shader classes run on the
// OpenGL ES device of the headless context; "per_frame" is one frame's batch.

#include "Runtime/foundation/files/PathNames.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "tests/game/support/GameTestRendering.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int kFramesPerStep = 10;
// Two triangles per widget.
constexpr float kTrianglesPerFrame = 1000.0f;
constexpr float kVerticesPerFrame = 2000.0f;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UIDrawBatchBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// Runs the frames and checks, after the timing, that every frame uploaded
// the whole batch.
void RunFrames(benchmark::State& state, const char* name, float perFrame)
{
    MonoMethod* method = Method(name);
    RunManagedSteps(state, method, kFramesPerStep);
    if (method != nullptr && InvokeManagedSteps(method, 1) != perFrame)
        state.SkipWithError("a frame did not upload the whole batch");
    state.counters["per_frame"] = benchmark::Counter(double(state.iterations()) * kFramesPerStep,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DrawBatch500Sprites(benchmark::State& state)
{
    RunFrames(state, "DrawBatch", kTrianglesPerFrame);
}
BENCHMARK(BM_DrawBatch500Sprites)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_DrawBatch500Sprites, BM_PlainLoop500Sprites);

void BM_PlainLoop500Sprites(benchmark::State& state)
{
    RunFrames(state, "PlainLoop", kVerticesPerFrame);
}
BENCHMARK(BM_PlainLoop500Sprites)->Unit(benchmark::kMicrosecond);

// The game's assemblies and the benchmark's on the rendering classes, which
// find the toolkit's shaders by name.
bool BuildScene()
{
    if (!MakeGameTestRenderingContext())
    {
        std::fprintf(stderr, "no headless OpenGL ES context\n");
        return false;
    }
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", assembly});
    options.registerExtraClasses = &RegisterGameTestRenderingClasses;
    // Never stopped: the scene lives until the process ends, as the runtime does.
    static EngineHost s_Host;
    if (!s_Host.Start(options))
        return false;
    StartGameTestRendering();
    s_Image = s_Host.ScriptImage(2);
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartEngineRuntimeBeside(NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    if (!BuildScene())
    {
        std::fprintf(stderr, "the benchmark scene could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
