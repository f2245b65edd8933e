// The challenge's timed goods list against the bare work under it: the list
// of 20 entries built again with its first frame against 20 bare copies of
// its cell, and one frame of the list against 20 countdown texts asked for
// directly. "per_item" is one build with its frame, or one frame.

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
constexpr int kBuildsPerStep = 10;
constexpr int kFramesPerStep = 1000;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("ChallengeResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.ChallengeBenchmarks", "ChallengeBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The challenge's 20 timed entries and their list, opened from its prefab.
bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void BM_TimedGoodsBuildAndFrame(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("BuildAndFrame"), Method("Check"), kBuildsPerStep);
}
BENCHMARK(BM_TimedGoodsBuildAndFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TimedGoodsBuildAndFrame, BM_TwentyCellCopies);

// Baseline: 20 bare copies of the cell, made and destroyed.
void BM_TwentyCellCopies(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("CellCopies"), Method("Check"), kBuildsPerStep);
}
BENCHMARK(BM_TwentyCellCopies)->Unit(benchmark::kMicrosecond);

void BM_TimedGoodsFrame(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("Frames"), Method("Check"), kFramesPerStep);
}
BENCHMARK(BM_TimedGoodsFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TimedGoodsFrame, BM_TwentyCountdownTexts);

// Baseline: the 20 countdowns' texts, asked for directly.
void BM_TwentyCountdownTexts(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("CountdownTexts"), nullptr, kFramesPerStep);
}
BENCHMARK(BM_TwentyCountdownTexts)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
