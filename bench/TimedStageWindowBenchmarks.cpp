// The timed stage panel drawing a stage of twelve rewards (table 1103
// searched, both durations written, twelve reward slots made from their
// prefab and filled) against the same labels and slots written directly
// from the known record. Each step empties the reward grid first;
// "per_item" is one draw.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kDrawsPerStep = 4;

void BM_TimedStageDraw(benchmark::State& state)
{
    RunWindowSteps(state, "Draw", kDrawsPerStep);
}
BENCHMARK(BM_TimedStageDraw)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TimedStageDraw, BM_TimedStageDraw_BareSlots);

// Baseline: the two labels and twelve slot copies written directly.
void BM_TimedStageDraw_BareSlots(benchmark::State& state)
{
    RunWindowSteps(state, "BareSlots", kDrawsPerStep);
}
BENCHMARK(BM_TimedStageDraw_BareSlots)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"TimedStageWindowResources", "GameWindow.TimedStageBenchmarks",
                                   "TimedStageWindowBenchmarks", 720, 1280});
}
