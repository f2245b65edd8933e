// The pack window's sliding form and the treasure strengthening's level rule
// against the plain way of the same work: a fill of the items tab with a
// hundred items, driven frame by frame through the player loop until its
// input block closes (its frame count and worst frame as counters), against
// the hundred rows made and filled in one go; and the level a value reaches
// (at levels 100, 1,000 and 9,990 of the table) by the window's search from
// level 1 against halving the range of levels in place. "per_item" is one
// fill or one lookup.

#include "Classes/App/PlayerLoop.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace
{
constexpr int kBareFillsPerStep = 1;
constexpr int kLookupsPerStep = 100;
// A fill that has not closed its block after this many frames is a fault.
constexpr int kMostFrames = 1000;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

void BM_PackSlideFill100(benchmark::State& state)
{
    // The window's first frames (its tab filled once) go before the timing.
    for (int i = 0; i < 200 && WindowStepResult("Filling") != 0.0f; i++)
        PlayerLoop();
    for (int i = 0; i < 3; i++)
        PlayerLoop();
    double worst = 0.0;
    int frames = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        WindowStepResult("StartFill");
        Clock::time_point end = Clock::now();
        worst = std::max(worst, Microseconds(start, end));
        frames = 1;
        while (WindowStepResult("Filling") != 0.0f && frames < kMostFrames)
        {
            start = Clock::now();
            PlayerLoop();
            end = Clock::now();
            worst = std::max(worst, Microseconds(start, end));
            frames++;
        }
    }
    if (frames >= kMostFrames || WindowStepResult("Check") != 1.0f)
        state.SkipWithError("the fill did not place every row and close its block");
    state.counters["frames"] = frames;
    state.counters["worst_frame_us"] = worst;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PackSlideFill100)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_PackSlideFill100, BM_PackSlideFill100_OneGo);

// Baseline: the hundred rows made, filled and placed in one go.
void BM_PackSlideFill100_OneGo(benchmark::State& state)
{
    RunWindowSteps(state, "BareRows", kBareFillsPerStep);
}
BENCHMARK(BM_PackSlideFill100_OneGo)->Unit(benchmark::kMicrosecond);

// The step of the level a value reaches: levels 100, 1,000 and 9,990.
const char* LevelStep(int64_t level, bool bisection)
{
    if (level <= 100)
        return bisection ? "Bisection100" : "Level100";
    if (level <= 1000)
        return bisection ? "Bisection1000" : "Level1000";
    return bisection ? "Bisection9990" : "Level9990";
}

// The level a value reaches by the window's search, for values at levels 100,
// 1,000 and 9,990 of the table (the argument).
void BM_TreasureLevelForValue(benchmark::State& state)
{
    RunWindowSteps(state, LevelStep(state.range(0), false), kLookupsPerStep);
}
BENCHMARK(BM_TreasureLevelForValue)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(1000)->Arg(9990);
NEXIL_BENCHMARK_AIM(BM_TreasureLevelForValue, BM_TreasureLevelForValue_Bisection, 1.5);

// Baseline: the same levels by halving the range of levels in place.
void BM_TreasureLevelForValue_Bisection(benchmark::State& state)
{
    RunWindowSteps(state, LevelStep(state.range(0), true), kLookupsPerStep);
}
BENCHMARK(BM_TreasureLevelForValue_Bisection)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(1000)->Arg(9990);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"TreasureWindowResources", "GameWindow.TreasureBenchmarks", "TreasureWindowBenchmarks",
                                   720, 1280});
}
