// The batch selection window's two forms over a thousand items for sale: the
// list view's reload (the rows in sight made once, every row reachable at
// once), and the placed form's fill of 100 or 1,000 rows, which slides four
// rows in and adds the rest one a frame behind its input block, driven
// through the player loop until the block closes (its frame count and mean
// frames as counters). "per_item" is one reload or one whole fill.

#include "Classes/App/PlayerLoop.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
constexpr int kReloadsPerStep = 1;
// A fill that has not closed its block after this many frames is a fault.
constexpr int kMostFrames = 2000;

using Clock = std::chrono::steady_clock;

// The list view's reload of the thousand items: its rows in sight made once.
void BM_BatchSale1000_ListViewReload(benchmark::State& state)
{
    RunWindowSteps(state, "ListViewReload", kReloadsPerStep);
}
BENCHMARK(BM_BatchSale1000_ListViewReload)->Unit(benchmark::kMicrosecond);

// The placed form's fill of 100 or 1,000 rows, frame by frame until its last
// row is there and its block closes; "frame_us" is the mean frame and
// "last_frames_us" the mean of the last tenth, where most rows are alive. A
// frame's cost that grew with the rows alive would make the fill quadratic.
void BM_BatchSalePlacedFill(benchmark::State& state)
{
    const bool many = state.range(0) >= 1000;
    int frames = 0;
    double total = 0.0, last = 0.0;
    int lastCount = 0;
    for (auto _ : state)
    {
        WindowStepResult(many ? "StartPlacedFill1000" : "StartPlacedFill100");
        frames = 1;
        total = last = 0.0;
        lastCount = 0;
        while (WindowStepResult("PlacedFilling") != 0.0f && frames < kMostFrames)
        {
            const Clock::time_point start = Clock::now();
            PlayerLoop();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            total += us;
            if (frames >= state.range(0) * 9 / 10)
            {
                last += us;
                ++lastCount;
            }
            frames++;
        }
    }
    if (frames >= kMostFrames || WindowStepResult("CheckPlaced") != 1.0f)
        state.SkipWithError("the fill did not place every row and close its block");
    state.counters["frames"] = frames;
    state.counters["frame_us"] = total / std::max(frames - 1, 1);
    state.counters["last_frames_us"] = lastCount > 0 ? last / lastCount : 0.0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchSalePlacedFill)->Unit(benchmark::kMillisecond)->Arg(100)->Arg(1000);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"SelectWindowResources", "GameWindow.SelectBenchmarks", "SelectWindowBenchmarks",
                                   720, 1280});
}
