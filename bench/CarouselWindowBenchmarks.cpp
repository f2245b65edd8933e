// The squad's carousel against the plain way of the same work: the hero's
// detail panel filled (its slots, labels, bonds, values and stars) against
// the same texts and sprite names written to the same widgets directly; and
// 1000 drag events of the finger on the carousel against 1000 bare position
// writes of a transform. "per_item" is one fill or one run of 1000 drags.

#include "Classes/App/PlayerLoop.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kFillsPerStep = 10;
constexpr int kSwipeRunsPerStep = 10;

// The squad's parts start in the window's first frames.
void StartParts()
{
    for (int i = 0; i < 5 && WindowStepResult("Started") != 1.0f; i++)
        PlayerLoop();
}

void BM_SquadShowHero(benchmark::State& state)
{
    StartParts();
    RunWindowSteps(state, "ShowHero", kFillsPerStep);
}
BENCHMARK(BM_SquadShowHero)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SquadShowHero, BM_SquadShowHero_DirectWrites);

// Baseline: the fill's texts and sprite names written directly.
void BM_SquadShowHero_DirectWrites(benchmark::State& state)
{
    StartParts();
    RunWindowSteps(state, "DirectWrites", kFillsPerStep);
}
BENCHMARK(BM_SquadShowHero_DirectWrites)->Unit(benchmark::kMicrosecond);

void BM_CarouselSwipe1000(benchmark::State& state)
{
    StartParts();
    RunWindowSteps(state, "SwipeDrags", kSwipeRunsPerStep);
}
BENCHMARK(BM_CarouselSwipe1000)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_CarouselSwipe1000, BM_CarouselSwipe1000_BareWrites);

// Baseline: 1000 local position writes of a bare transform.
void BM_CarouselSwipe1000_BareWrites(benchmark::State& state)
{
    RunWindowSteps(state, "BareWrites", kSwipeRunsPerStep);
}
BENCHMARK(BM_CarouselSwipe1000_BareWrites)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"CarouselWindowResources", "GameWindow.CarouselBenchmarks", "CarouselWindowBenchmarks",
                                   720, 1280});
}
