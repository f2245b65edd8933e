// The hero windows against the plain way of the same work: the hero list of
// 300 heroes rebuilt in its list-view form (the heroes listed, the rows in
// sight filled from reused cells) and in its pooled form (every row a pooled
// copy, filled and placed, with the rows it spreads over frames added at
// once), both against 300 bare UITools.AddChild of the same row; and the unit
// detail window's run-time sections (26 labels made from the label prefab
// and filled) against as many label copies placed and given their texts
// directly. "per_item" is one list or one drawing.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kListsPerStep = 1;
constexpr int kDrawingsPerStep = 10;

void BM_HeroList300_ListView(benchmark::State& state)
{
    RunWindowSteps(state, "ListViewRebuild", kListsPerStep);
}
BENCHMARK(BM_HeroList300_ListView)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_HeroList300_ListView, BM_HeroList300_BareRows);

void BM_HeroList300_Pooled(benchmark::State& state)
{
    RunWindowSteps(state, "PooledRebuild", kListsPerStep);
}
BENCHMARK(BM_HeroList300_Pooled)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_HeroList300_Pooled, BM_HeroList300_BareRows);

// Baseline: the previous 300 copies destroyed and 300 bare copies of the row added.
void BM_HeroList300_BareRows(benchmark::State& state)
{
    RunWindowSteps(state, "BareRows", kListsPerStep);
}
BENCHMARK(BM_HeroList300_BareRows)->Unit(benchmark::kMicrosecond);

void BM_UnitDetailSections(benchmark::State& state)
{
    RunWindowSteps(state, "DrawDetails", kDrawingsPerStep);
}
BENCHMARK(BM_UnitDetailSections)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_UnitDetailSections, BM_UnitDetailSections_PlainLabels);

// Baseline: as many label copies made, placed and given their texts directly.
void BM_UnitDetailSections_PlainLabels(benchmark::State& state)
{
    RunWindowSteps(state, "PlainLabels", kDrawingsPerStep);
}
BENCHMARK(BM_UnitDetailSections_PlainLabels)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"HeroWindowResources", "GameWindow.HeroBenchmarks", "HeroWindowBenchmarks", 720, 1280});
}
