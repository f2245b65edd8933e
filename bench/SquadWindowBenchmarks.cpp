// The formation arrangement window against the plain way of the same work:
// 1000 drag events of a pressed slot (each moves the slot by the touch's
// movement times the drag factor) against 1000 bare local position writes;
// and the formation's six models built (each under its slot, sized, placed,
// its labels filled and its turn started) against six bare copies of the
// same model prefab. "per_item" is one run of 1000 drags or one build.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kDragRunsPerStep = 10;
constexpr int kBuildsPerStep = 10;

void BM_FormationDrag1000(benchmark::State& state)
{
    RunWindowSteps(state, "Drag", kDragRunsPerStep);
}
BENCHMARK(BM_FormationDrag1000)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_FormationDrag1000, BM_FormationDrag1000_BareWrites);

// Baseline: 1000 local position writes of a bare transform.
void BM_FormationDrag1000_BareWrites(benchmark::State& state)
{
    RunWindowSteps(state, "BareWrites", kDragRunsPerStep);
}
BENCHMARK(BM_FormationDrag1000_BareWrites)->Unit(benchmark::kMicrosecond);

void BM_FormationBuildModels6(benchmark::State& state)
{
    RunWindowSteps(state, "BuildModels", kBuildsPerStep);
}
BENCHMARK(BM_FormationBuildModels6)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_FormationBuildModels6, BM_FormationBuildModels6_BareCopies);

// Baseline: six copies of the model prefab made under one parent.
void BM_FormationBuildModels6_BareCopies(benchmark::State& state)
{
    RunWindowSteps(state, "SixCopies", kBuildsPerStep);
}
BENCHMARK(BM_FormationBuildModels6_BareCopies)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"SquadWindowResources", "GameWindow.SquadBenchmarks", "SquadWindowBenchmarks", 720, 1280});
}
