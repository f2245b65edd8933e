// The arena's fifty challenge cards counting down to the settlement: each
// card on its own repeating call of one second (as the arena keeps them),
// against one call a second that updates the fifty cards' labels. Each
// step is one second of the player loop (four frames of a quarter second on
// a clock of the benchmark's own, so that every card's call comes due once)
// and the fifty countdowns it shows (the server clock moved on by a second
// first, as the game's second tick moves it); "per_item" is one such second.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kFramesPerSecond = 4;
constexpr double kFrameSeconds = 0.25;
// A fill that has not placed every card after this many frames is a fault.
constexpr int kMostFrames = 400;

void OneSecond()
{
    for (int i = 0; i < kFramesPerSecond; i++)
        RunWindowFrame(kFrameSeconds);
}

// The arena's cards placed once, before either benchmark runs.
bool FillArena()
{
    static bool s_Filled = false;
    if (s_Filled)
        return true;
    for (int frames = 0; frames < kMostFrames && !s_Filled; frames++)
    {
        RunWindowFrame(kFrameSeconds / 8.0);
        s_Filled = WindowStepResult("Filled") == 1.0f;
    }
    return s_Filled;
}

void RunSeconds(benchmark::State& state, const char* mode, const char* afterSecond)
{
    if (!FillArena() || WindowStepResult(mode) != 1.0f)
    {
        state.SkipWithError("the arena did not place its fifty cards");
        return;
    }
    for (auto _ : state)
    {
        WindowStepResult("NextServerSecond");
        OneSecond();
        WindowStepResult(afterSecond);
    }
    float changed = WindowStepResult("CountdownsChanged");
    if (changed != 1.0f)
        state.SkipWithError("the cards' countdowns did not follow the seconds");
    state.SetItemsProcessed(state.iterations());
}

void BM_Arena50Cards_OwnTimers(benchmark::State& state)
{
    RunSeconds(state, "UseCardTimers", "Unchanged");
}
BENCHMARK(BM_Arena50Cards_OwnTimers)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_Arena50Cards_OwnTimers, BM_Arena50Cards_OneWindowTick);

// Baseline: the cards' own calls stopped, one call a second updating them all.
void BM_Arena50Cards_OneWindowTick(benchmark::State& state)
{
    RunSeconds(state, "UseOneTick", "TickAll");
}
BENCHMARK(BM_Arena50Cards_OneWindowTick)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"ArenaWindowResources", "GameWindow.ArenaBenchmarks", "ArenaWindowBenchmarks",
                                   720, 1280});
}
