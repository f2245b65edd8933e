// The UI animation helpers' frame cost against empty behaviour updates: one
// game frame of 100 animators (50 sprite frame animators, 50 scale pulses)
// against 100 empty updates of script behaviours. "per_item" is one frame of
// all 100.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kFramesPerStep = 100;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("UIAnimatorResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.AnimatorBenchmarks", "UIAnimatorBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The 100 animators and the 100 empty behaviours.
bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void BM_HundredAnimatorsFrame(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("AnimatorFrames"), Method("Check"), kFramesPerStep);
}
BENCHMARK(BM_HundredAnimatorsFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_HundredAnimatorsFrame, BM_HundredEmptyUpdates);

// Baseline: one frame of 100 empty behaviour updates.
void BM_HundredEmptyUpdates(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("EmptyFrames"), Method("Check"), kFramesPerStep);
}
BENCHMARK(BM_HundredEmptyUpdates)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
