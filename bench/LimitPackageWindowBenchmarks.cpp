// The VIP package window listing six tiers of five goods (each row drawn
// with its prices, bought state and goods items from their prefabs) against
// the same rows and items copied and written directly from the known
// record. Each step empties the list first; "per_item" is one listing.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kListingsPerStep = 2;

void BM_LimitVipPackageList(benchmark::State& state)
{
    RunWindowSteps(state, "Draw", kListingsPerStep);
}
BENCHMARK(BM_LimitVipPackageList)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LimitVipPackageList, BM_LimitVipPackageList_BareRows);

// Baseline: the six rows and thirty goods items copied and written directly.
void BM_LimitVipPackageList_BareRows(benchmark::State& state)
{
    RunWindowSteps(state, "BareRows", kListingsPerStep);
}
BENCHMARK(BM_LimitVipPackageList_BareRows)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"LimitPackageWindowResources", "GameWindow.LimitPackageBenchmarks",
                                   "LimitPackageWindowBenchmarks", 720, 1280});
}
