// The talisman compose window's two heavy steps against the plain way of the
// same work: one step of its rest-of-the-list build (an icon and a page with
// its ring of six pieces, each slot filled) against the same objects made
// bare, and the compose animation's start (a page made in front, its pieces
// drawn and flashed) against a redraw of an existing page. "per_item" is one
// step.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kStepsPerCall = 10;

void BM_TalismanBuildRemainingStep(benchmark::State& state)
{
    RunWindowSteps(state, "BuildStep", kStepsPerCall);
}
BENCHMARK(BM_TalismanBuildRemainingStep)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TalismanBuildRemainingStep, BM_TalismanBuildRemainingStep_Bare);

// Baseline: the icon, the page and its six cells made with nothing filled.
void BM_TalismanBuildRemainingStep_Bare(benchmark::State& state)
{
    RunWindowSteps(state, "BareStep", kStepsPerCall);
}
BENCHMARK(BM_TalismanBuildRemainingStep_Bare)->Unit(benchmark::kMicrosecond);

void BM_TalismanPlayCompose(benchmark::State& state)
{
    RunWindowSteps(state, "PlayCompose", kStepsPerCall);
}
BENCHMARK(BM_TalismanPlayCompose)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TalismanPlayCompose, BM_TalismanPlayCompose_Redraw);

// Baseline: the current page's pieces drawn again in place.
void BM_TalismanPlayCompose_Redraw(benchmark::State& state)
{
    RunWindowSteps(state, "Redraw", kStepsPerCall);
}
BENCHMARK(BM_TalismanPlayCompose_Redraw)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"TalismanWindowResources", "GameWindow.TalismanBenchmarks", "TalismanWindowBenchmarks",
                                   720, 1280});
}
