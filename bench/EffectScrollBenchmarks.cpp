// The texture scroll's frame against empty behaviour updates: one game frame
// of 200 KxUvScroll components, each writing the offset of its own material
// copy, against 200 empty updates of script behaviours. "per_item" is one
// frame of all 200. And one frame of 100 sprite animations fed by their set
// lists, each moved on to its next frame, against 100 bare quad UV writes on
// the same meshes ("per_item": one frame of all 100). On the engine's rendering classes and the headless
// OpenGL ES context, where the toolkit's shaders are found by name.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kFramesPerStep = 100;
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameEffects.ScrollBenchmarks", "EffectScrollBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
    if (s_Image == nullptr)
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void BM_TwoHundredUvScrollsFrame(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("ScrollFrames"), Method("Check"), kFramesPerStep);
}
BENCHMARK(BM_TwoHundredUvScrollsFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TwoHundredUvScrollsFrame, BM_TwoHundredEmptyUpdates);

// Baseline: one frame of 200 empty behaviour updates.
void BM_TwoHundredEmptyUpdates(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("EmptyFrames"), nullptr, kFramesPerStep);
}
BENCHMARK(BM_TwoHundredEmptyUpdates)->Unit(benchmark::kMicrosecond);
void BM_HundredSetListSpritesFrame(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("SpriteFramesStep"), Method("CheckSprites"), kFramesPerStep);
}
BENCHMARK(BM_HundredSetListSpritesFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_HundredSetListSpritesFrame, BM_HundredBareQuadUVs);

// Baseline: 100 quad UV writes of the same frames.
void BM_HundredBareQuadUVs(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("BareQuadUVs"), nullptr, kFramesPerStep);
}
BENCHMARK(BM_HundredBareQuadUVs)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
