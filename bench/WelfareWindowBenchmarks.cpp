// The level reward list's build over 40 rewards of 3 goods each (every row
// made under the list, given its reward, its three item slots made and
// filled, then placed), against the same 160 copies (40 rows, 120 slots)
// added bare in the same places. "per_item" is one whole list.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kListsPerStep = 1;

void BM_LevelRewardList_40Rows(benchmark::State& state)
{
    RunWindowSteps(state, "BuildList", kListsPerStep);
}
BENCHMARK(BM_LevelRewardList_40Rows)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LevelRewardList_40Rows, BM_LevelRewardList_BareAddChild);

// Baseline: 40 bare copies of the row and 120 of the item slot.
void BM_LevelRewardList_BareAddChild(benchmark::State& state)
{
    RunWindowSteps(state, "AddBareRows", kListsPerStep);
}
BENCHMARK(BM_LevelRewardList_BareAddChild)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"WelfareWindowResources", "GameWindow.WelfareBenchmarks", "WelfareWindowBenchmarks",
                                   720, 1280});
}
