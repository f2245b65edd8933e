// The salvage pick window's hero list over 500 candidates: the list view
// form reloaded (its cells made once for the rows in sight, then reused),
// against the first frame of the form that makes its rows itself (four rows
// at once, the rest later, one every 0.1 s). Each step is one whole load.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kStepsPerIteration = 1;

void BM_SalvagePickTable_500Candidates(benchmark::State& state)
{
    RunWindowSteps(state, "ReloadTable", kStepsPerIteration);
}
BENCHMARK(BM_SalvagePickTable_500Candidates)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SalvagePickTable_500Candidates, BM_SalvagePick_MakingFirstFrame);

// Baseline: the making form's first frame over the same candidates.
void BM_SalvagePick_MakingFirstFrame(benchmark::State& state)
{
    RunWindowSteps(state, "FillFirstRows", kStepsPerIteration);
}
BENCHMARK(BM_SalvagePick_MakingFirstFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"SalvageWindowResources", "GameWindow.SalvageBenchmarks", "SalvageWindowBenchmarks",
                                   720, 1280});
}
