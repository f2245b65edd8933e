// The UI animation helpers' frame cost against empty behaviour updates: one
// game frame of 100 animators (50 sprite frame animators, 50 scale pulses)
// against 100 empty updates of script behaviours. "per_item" is one frame of
// all 100.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowSceneBench.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kFramesPerStep = 100;
MonoImage* s_Image = nullptr;

void InstallNatives()
{
    InstallWindowSceneNatives("UIAnimatorResources");
}

MonoMethod* Method(const char* name)
{
    return WindowSceneMethod(s_Image, "GameWindow.AnimatorBenchmarks", "UIAnimatorBenchmarks", name);
}

// The 100 animators and the 100 empty behaviours.
bool BuildScene()
{
    s_Image = StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280);
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void BM_HundredAnimatorsFrame(benchmark::State& state)
{
    RunWindowSceneSteps(state, Method("AnimatorFrames"), kFramesPerStep, Method("Check"));
}
BENCHMARK(BM_HundredAnimatorsFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_HundredAnimatorsFrame, BM_HundredEmptyUpdates);

// Baseline: one frame of 100 empty behaviour updates.
void BM_HundredEmptyUpdates(benchmark::State& state)
{
    RunWindowSceneSteps(state, Method("EmptyFrames"), kFramesPerStep, Method("Check"));
}
BENCHMARK(BM_HundredEmptyUpdates)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
