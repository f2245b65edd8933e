// The great-soldier detail's fifty bonus rows: built by the window's own
// routine, a row a frame (a wait of 0.005 s between rows, so the frames set
// the pace: about fifty of them at 60 frames a second), against the same
// fifty rows made and drawn in one call. Each step is one whole list; the
// routine's step counts the player loop's frames it takes ("frames").

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kFrameSeconds = 1.0 / 60.0;
// A list that is not whole after this many frames is a fault.
constexpr int kMostFrames = 200;

void BM_GreatSoldierRows_RowAFrame(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state)
    {
        WindowStepResult("StartRows");
        int taken = 0;
        while (WindowStepResult("RowsDone") != 1.0f && taken < kMostFrames)
        {
            RunWindowFrame(kFrameSeconds);
            taken++;
        }
        if (taken == kMostFrames)
        {
            state.SkipWithError("the rows were not built");
            return;
        }
        frames = taken;
    }
    state.counters["frames"] = frames;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GreatSoldierRows_RowAFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GreatSoldierRows_RowAFrame, BM_GreatSoldierRows_AllInOneCall);

// Baseline: the fifty rows made and drawn in one call, no frame between.
void BM_GreatSoldierRows_AllInOneCall(benchmark::State& state)
{
    RunWindowSteps(state, "BuildAtOnce", 1);
}
BENCHMARK(BM_GreatSoldierRows_AllInOneCall)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"GreatSoldierWindowResources", "GameWindow.GreatSoldierBenchmarks",
                                   "GreatSoldierWindowBenchmarks", 720, 1280});
}
