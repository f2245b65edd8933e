// The legion list's build over 100 listed legions (every cell made under
// the list, given its legion and its place, then the load-more cell),
// against 100 bare copies of the same cell added under the same list in the
// same rows; the legion log's build over 200 events (each row's portrait,
// level, time and line), against 200 copies of its cell with the same
// labels set to ready texts; and the 200 lines alone, against 200 plain
// concatenations of the same parts. "per_item" is one whole list.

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

void BM_LegionLog_200Entries(benchmark::State& state)
{
    RunWindowSteps(state, "BuildLog", kListsPerStep);
}
BENCHMARK(BM_LegionLog_200Entries)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LegionLog_200Entries, BM_LegionLog_BareLabelSets);

// Baseline: 200 copies of the cell with their labels set to ready texts.
void BM_LegionLog_BareLabelSets(benchmark::State& state)
{
    RunWindowSteps(state, "SetBareLogLabels", kListsPerStep);
}
BENCHMARK(BM_LegionLog_BareLabelSets)->Unit(benchmark::kMicrosecond);

void BM_LegionLogLines_200(benchmark::State& state)
{
    RunWindowSteps(state, "Describe", kListsPerStep);
}
BENCHMARK(BM_LegionLogLines_200)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LegionLogLines_200, BM_LegionLogLines_PlainConcat);

// Baseline: 200 plain concatenations of a line's parts.
void BM_LegionLogLines_PlainConcat(benchmark::State& state)
{
    RunWindowSteps(state, "ConcatLines", kListsPerStep);
}
BENCHMARK(BM_LegionLogLines_PlainConcat)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"LegionWindowResources", "GameWindow.LegionBenchmarks", "LegionWindowBenchmarks",
                                   720, 1280});
}
