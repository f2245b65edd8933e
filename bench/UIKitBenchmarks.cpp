// The UI toolkit's per-frame building blocks in the embedded runtime: a
// 4,000-vertex buffer rebuilt through the toolkit's list against the class
// library's list, and a kilobyte of label text stripped of its colour
// symbols against a plain scan for the symbols' brackets.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kRebuildsPerStep = 10;
constexpr int kStripsPerStep = 100;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UIKitBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_UIListRebuild4000(benchmark::State& state)
{
    RunManagedSteps(state, Method("UIListRebuild"), kRebuildsPerStep);
}
BENCHMARK(BM_UIListRebuild4000)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_UIListRebuild4000, BM_ListRebuild4000);

void BM_ListRebuild4000(benchmark::State& state)
{
    RunManagedSteps(state, Method("ListRebuild"), kRebuildsPerStep);
}
BENCHMARK(BM_ListRebuild4000)->Unit(benchmark::kMicrosecond);

void BM_StripColorSymbols1KB(benchmark::State& state)
{
    RunManagedSteps(state, Method("StripColorSymbols"), kStripsPerStep);
}
BENCHMARK(BM_StripColorSymbols1KB)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_StripColorSymbols1KB, BM_BracketScan1KB);

void BM_BracketScan1KB(benchmark::State& state)
{
    RunManagedSteps(state, Method("BracketScan"), kStripsPerStep);
}
BENCHMARK(BM_BracketScan1KB)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The list and the symbol scan reach no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
