// The batch selection window's two forms over four hundred items for sale: the
// list view's reload (the rows in sight made once, every row reachable at
// once), against the placed form's fill, which slides four rows in and adds
// the rest one a frame behind its input block, driven through the player
// loop until the block closes (its frame count as a counter). "per_item" is
// one reload or one whole fill.

#include "Runtime/Player/PlayerLoop.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kReloadsPerStep = 1;
// A fill that has not closed its block after this many frames is a fault.
constexpr int kMostFrames = 2000;

void BM_BatchSale400_ListViewReload(benchmark::State& state)
{
    RunWindowSteps(state, "ListViewReload", kReloadsPerStep);
}
BENCHMARK(BM_BatchSale400_ListViewReload)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_BatchSale400_ListViewReload, BM_BatchSale400_PlacedFill);

// Baseline: the same four hundred items listed by the placed form, frame by
// frame until its last row is there.
void BM_BatchSale400_PlacedFill(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state)
    {
        WindowStepResult("StartPlacedFill");
        frames = 1;
        while (WindowStepResult("PlacedFilling") != 0.0f && frames < kMostFrames)
        {
            PlayerLoop();
            frames++;
        }
    }
    if (frames >= kMostFrames || WindowStepResult("CheckPlaced") != 1.0f)
        state.SkipWithError("the fill did not place every row and close its block");
    state.counters["frames"] = frames;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchSale400_PlacedFill)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"SelectWindowResources", "GameWindow.SelectBenchmarks", "SelectWindowBenchmarks",
                                   720, 1280});
}
