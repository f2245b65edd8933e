// The stage windows' lists, each against the plain way of the same work: the
// recycling list view over 10,000 rows of 100 with its 9 cells, one row's move
// (the cell that crossed an edge parked, handed out, refilled and placed)
// against a ring of 9 transforms moved by hand, and a rebuild at the scroll
// position against the same 9 placed by hand; and the stage selection's act
// list of 50 acts built from its row prefab against 50 bare UITools.AddChild
// of that prefab. "per_item" is one move, one rebuild or one act list.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kMovesPerStep = 1000;
constexpr int kRebuildsPerStep = 100;
constexpr int kListsPerStep = 1;

// Each step must report every item done; afterwards the managed side checks
// what the work left (9 cells on screen in their places, or 50 rows).
void BM_ListViewMoveOneRow(benchmark::State& state)
{
    RunWindowSteps(state, "MoveListView", kMovesPerStep);
}
BENCHMARK(BM_ListViewMoveOneRow)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_ListViewMoveOneRow, BM_PlainRingMoveOneRow, 3);

// Baseline: the row that crossed an edge, its transform moved and refilled by hand.
void BM_PlainRingMoveOneRow(benchmark::State& state)
{
    RunWindowSteps(state, "MovePlainRing", kMovesPerStep);
}
BENCHMARK(BM_PlainRingMoveOneRow)->Unit(benchmark::kMicrosecond);

void BM_ListViewReposition(benchmark::State& state)
{
    RunWindowSteps(state, "RepositionListView", kRebuildsPerStep);
}
BENCHMARK(BM_ListViewReposition)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_ListViewReposition, BM_PlainRingRelayout, 3);

// Baseline: the 9 visible rows refilled and placed by hand.
void BM_PlainRingRelayout(benchmark::State& state)
{
    RunWindowSteps(state, "RelayoutPlainRing", kRebuildsPerStep);
}
BENCHMARK(BM_PlainRingRelayout)->Unit(benchmark::kMicrosecond);

void BM_StageWindowFillActList50(benchmark::State& state)
{
    RunWindowSteps(state, "FillActList", kListsPerStep);
}
BENCHMARK(BM_StageWindowFillActList50)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_StageWindowFillActList50, BM_AddChild50Rows);

// Baseline: the old rows destroyed and 50 bare copies of the row prefab added.
void BM_AddChild50Rows(benchmark::State& state)
{
    RunWindowSteps(state, "AddChildRows", kListsPerStep);
}
BENCHMARK(BM_AddChild50Rows)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"StageListResources", "GameWindow.StageBenchmarks", "StageListBenchmarks", 720, 1280});
}
