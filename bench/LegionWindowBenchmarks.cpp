// The legion list's build over 100 listed legions (every cell made under
// the list, given its legion and its place, then the load-more cell),
// against 100 bare copies of the same cell added under the same list in the
// same rows.
// "per_item" is one whole list.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kListsPerStep = 1;

void BM_LegionList_100Legions(benchmark::State& state)
{
    RunWindowSteps(state, "BuildList", kListsPerStep);
}
BENCHMARK(BM_LegionList_100Legions)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LegionList_100Legions, BM_LegionList_BareAddChild);

// Baseline: 100 bare copies of the cell under the same list.
void BM_LegionList_BareAddChild(benchmark::State& state)
{
    RunWindowSteps(state, "AddBareCells", kListsPerStep);
}
BENCHMARK(BM_LegionList_BareAddChild)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"LegionWindowResources", "GameWindow.LegionBenchmarks", "LegionWindowBenchmarks",
                                   720, 1280});
}
