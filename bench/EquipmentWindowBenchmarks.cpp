// The equipment windows against the plain way of the same work: the detail
// window filled for a piece whose whole set of four its wearer wears (head,
// stars, attributes, gains, members and the three bonus blocks) against the
// same texts and sprite names written to the same widgets directly; and one
// row's scroll of the bag's list of 300 pieces (the row that left parked, a
// row handed out, filled from its piece and placed) against the same scroll
// of a list view whose rows fill nothing. "per_item" is one fill or one move.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kFillsPerStep = 10;
constexpr int kMovesPerStep = 100;

void BM_EquipDetailOpen_SetOfFour(benchmark::State& state)
{
    RunWindowSteps(state, "OpenDetail", kFillsPerStep);
}
BENCHMARK(BM_EquipDetailOpen_SetOfFour)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_EquipDetailOpen_SetOfFour, BM_EquipDetailOpen_PlainWrites);

// Baseline: the same texts and sprite names written to the same widgets.
void BM_EquipDetailOpen_PlainWrites(benchmark::State& state)
{
    RunWindowSteps(state, "PlainWrites", kFillsPerStep);
}
BENCHMARK(BM_EquipDetailOpen_PlainWrites)->Unit(benchmark::kMicrosecond);

void BM_EquipBag300_ScrollOneRow(benchmark::State& state)
{
    RunWindowSteps(state, "ScrollBag", kMovesPerStep);
}
BENCHMARK(BM_EquipBag300_ScrollOneRow)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_EquipBag300_ScrollOneRow, BM_EquipBag300_ScrollTrivialRows);

// Baseline: the same moves over a list view of rows that only keep their entry.
void BM_EquipBag300_ScrollTrivialRows(benchmark::State& state)
{
    RunWindowSteps(state, "ScrollTrivial", kMovesPerStep);
}
BENCHMARK(BM_EquipBag300_ScrollTrivialRows)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"EquipmentWindowResources", "GameWindow.EquipmentBenchmarks",
                                   "EquipmentWindowBenchmarks", 720, 1280});
}
