// One UI panel's frame of 500 sprite widgets through the toolkit's draw
// batch (each widget's quad into panel space, onto the batch's buffers, and
// the batch's upload into its alternating dynamic meshes) against a plain C#
// loop filling the same vertex, uv and colour arrays and uploading them into
// one dynamic mesh. The engine's mesh, material and shader classes run on the
// OpenGL ES device of the headless context; "per_frame" is one frame's batch.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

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

// The toolkit's scene, then the benchmark's widgets.
bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
    if (s_Image == nullptr)
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
