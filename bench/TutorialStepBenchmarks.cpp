// The tutorial manager's per-frame tick, in the embedded runtime: 100 armed
// guide steps on two scenes, each scene ticking its own, against the 100
// trigger checks called straight through the step interface (the work the
// tick cannot do without).

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
// Frames per timed call.
constexpr int kFrames = 1000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

void RunManaged(benchmark::State& state, const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameTutorial.Benchmarks", "TutorialStepBenchmarks");
    RunManagedSteps(state, klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr, kFrames);
}

void BM_TutorialUpdateSteps(benchmark::State& state)
{
    RunManaged(state, "UpdateStepsFrames");
}
BENCHMARK(BM_TutorialUpdateSteps)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TutorialUpdateSteps, BM_TutorialPlainTriggerCalls);

// Baseline: each frame, the hundred steps' trigger checks called directly.
void BM_TutorialPlainTriggerCalls(benchmark::State& state)
{
    RunManaged(state, "PlainTriggerFrames");
}
BENCHMARK(BM_TutorialPlainTriggerCalls)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The steps reach no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
