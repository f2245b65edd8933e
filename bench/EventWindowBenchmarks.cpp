// The reward preview's three grids over 40 rewards each (every slot made
// under its anchor, given its item and its place), against 120 bare copies
// of the same slot added under the same anchors in the same places; and the
// tiered rewards' countdown over 1000 frames, against 1000 writes of a
// ready text to the same label; the recruit event's draw log of 200 rows,
// against 200 bare copies of its row with the same two label writes.
// "per_item" is one whole preview, one thousand frames or one whole log.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kStepsPerIteration = 1;

void BM_RewardPreview_120Rewards(benchmark::State& state)
{
    RunWindowSteps(state, "BuildPreview", kStepsPerIteration);
}
BENCHMARK(BM_RewardPreview_120Rewards)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_RewardPreview_120Rewards, BM_RewardPreview_BareAddChild);

// Baseline: 120 bare copies of the slot under the same anchors.
void BM_RewardPreview_BareAddChild(benchmark::State& state)
{
    RunWindowSteps(state, "AddBareSlots", kStepsPerIteration);
}
BENCHMARK(BM_RewardPreview_BareAddChild)->Unit(benchmark::kMicrosecond);

void BM_TieredCountdown_1000Frames(benchmark::State& state)
{
    RunWindowSteps(state, "UpdateCountdown", kStepsPerIteration);
}
BENCHMARK(BM_TieredCountdown_1000Frames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TieredCountdown_1000Frames, BM_TieredCountdown_BareLabelSets);

// Baseline: 1000 writes of a ready countdown text to the same label.
void BM_TieredCountdown_BareLabelSets(benchmark::State& state)
{
    RunWindowSteps(state, "SetBareCountdown", kStepsPerIteration);
}
BENCHMARK(BM_TieredCountdown_BareLabelSets)->Unit(benchmark::kMicrosecond);
void BM_RecruitLog_200Rows(benchmark::State& state)
{
    RunWindowSteps(state, "BuildRecruitLog", kStepsPerIteration);
}
BENCHMARK(BM_RecruitLog_200Rows)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_RecruitLog_200Rows, BM_RecruitLog_BareAddChild);

// Baseline: 200 bare copies of the log row with their two texts written.
void BM_RecruitLog_BareAddChild(benchmark::State& state)
{
    RunWindowSteps(state, "AddBareLogRows", kStepsPerIteration);
}
BENCHMARK(BM_RecruitLog_BareAddChild)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"EventWindowResources", "GameWindow.EventBenchmarks", "EventWindowBenchmarks",
                                   720, 1280});
}
