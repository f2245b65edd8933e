// The batch selection window's two forms over items for sale: the list
// view's reload of a thousand (the rows in sight made once, every row
// reachable at once), and the placed form's fill of 100 or 1,000 rows,
// which slides four rows in and adds the rest over frames behind its
// input block, driven through the player loop until the block closes (its
// frame count and mean frames as counters). "per_item" is one reload or one whole fill; each
// fill's time over its rows ("us_per_row") shows how it grows with them.

#include "Classes/App/PlayerLoop.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <numeric>
#include <vector>

namespace
{
constexpr int kReloadsPerStep = 1;
// A fill that has not closed its block after this many frames is a fault.
constexpr int kMostFrames = 2000;

// The fill of 10,000 rows takes seconds: it is measured by hand
// (NEXIL_BENCH_LARGE=1), never in the tests' short run.
bool LargeCasesAsked()
{
    const char* large = std::getenv("NEXIL_BENCH_LARGE");
    return large != nullptr && std::string(large) == "1";
}

using Clock = std::chrono::steady_clock;

// The list view's reload of the thousand items: its rows in sight made once.
void BM_BatchSale1000_ListViewReload(benchmark::State& state)
{
    RunWindowSteps(state, "ListViewReload", kReloadsPerStep);
}
BENCHMARK(BM_BatchSale1000_ListViewReload)->Unit(benchmark::kMicrosecond);

// The placed form's fill, frame by frame until its last row is there and its
// block closes; "frame_us" is the mean frame and "last_frames_us" the mean of
// the last tenth of the frames, where most rows are alive. A frame's cost
// grows with the rows alive, so a fill taking a frame a row is quadratic; a
// linear one keeps "us_per_row" flat from 100 to 1,000.
void BM_BatchSalePlacedFill(benchmark::State& state)
{
    const int rows = int(state.range(0));
    std::vector<double> frameTimes;
    for (auto _ : state)
    {
        WindowStepResult(rows >= 10000 ? "StartPlacedFill10000" : rows >= 1000 ? "StartPlacedFill1000" : "StartPlacedFill100");
        frameTimes.clear();
        while (WindowStepResult("PlacedFilling") != 0.0f && int(frameTimes.size()) < kMostFrames)
        {
            const Clock::time_point start = Clock::now();
            PlayerLoop();
            frameTimes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    if (int(frameTimes.size()) >= kMostFrames || WindowStepResult("CheckPlaced") != 1.0f)
        state.SkipWithError("the fill did not place every row and close its block");
    const size_t count = std::max<size_t>(frameTimes.size(), 1);
    const size_t lastTenth = frameTimes.size() - frameTimes.size() / 10;
    const double total = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0);
    const double last = std::accumulate(frameTimes.begin() + std::ptrdiff_t(lastTenth), frameTimes.end(), 0.0);
    state.counters["frames"] = double(frameTimes.size() + 1);
    state.counters["frame_us"] = total / double(count);
    state.counters["last_frames_us"] = frameTimes.size() > lastTenth ? last / double(frameTimes.size() - lastTenth) : 0.0;
    state.counters["us_per_row"] = total / double(rows);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchSalePlacedFill)->Unit(benchmark::kMillisecond)->Arg(100)->Arg(1000)->Apply([](benchmark::internal::Benchmark* b) {
    if (LargeCasesAsked())
        b->Arg(10000);
});
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"SelectWindowResources", "GameWindow.SelectBenchmarks", "SelectWindowBenchmarks",
                                   720, 1280});
}
