// The great-soldier detail's fifty bonus rows: built by the window's own
// routine, a row a frame (a wait of 0.005 s between rows, so the frames set
// the pace: about fifty of them at 60 frames a second), against the same
// fifty rows made and drawn in one call. Each step is one whole list; the
// routine's step counts the player loop's frames it takes ("frames").

#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kFrameSeconds = 1.0 / 60.0;
// A list that is not whole after this many frames is a fault.
constexpr int kMostFrames = 200;

double s_Clock = 0.0;

double ReadClock()
{
    return s_Clock;
}

// The benchmark's clock, the time manager restarted on it once, so that
// every wait the routine makes comes due on it.
void TakeClock()
{
    static bool s_Taken = false;
    if (s_Taken)
        return;
    s_Taken = true;
    SetMonotonicClock(&ReadClock);
    TimeManager& time = GetTimeManager();
    time.SetTimeScale(1.0f);
    time.ResetTime();
    time.Update();
    time.Update();
}

void BM_GreatSoldierRows_RowAFrame(benchmark::State& state)
{
    TakeClock();
    int frames = 0;
    for (auto _ : state)
    {
        WindowStepResult("StartRows");
        int taken = 0;
        while (WindowStepResult("RowsDone") != 1.0f && taken < kMostFrames)
        {
            s_Clock += kFrameSeconds;
            PlayerLoop();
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
