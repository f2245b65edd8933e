// The official events' tab bar over 12 events and the event shop over 50
// entries, both built again per step (each tab and row made, filled and
// placed), against as many bare copies of the tab and the row added in the
// same places; and the official events' claim page over 20 tiers built
// again, against 20 bare copies of its panel. "per_item" is one rebuild.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kRebuildsPerStep = 1;

void BM_EventShop_50Entries12Tabs(benchmark::State& state)
{
    RunWindowSteps(state, "Rebuild", kRebuildsPerStep);
}
BENCHMARK(BM_EventShop_50Entries12Tabs)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_EventShop_50Entries12Tabs, BM_EventShop_BareAddChild);

// Baseline: 12 bare copies of the tab and 50 of the shop row.
void BM_EventShop_BareAddChild(benchmark::State& state)
{
    RunWindowSteps(state, "AddBare", kRebuildsPerStep);
}
BENCHMARK(BM_EventShop_BareAddChild)->Unit(benchmark::kMicrosecond);

// The official events' claim page over 20 tiers, built again and laid out.
void BM_EventClaimList_20Tiers(benchmark::State& state)
{
    RunWindowSteps(state, "BuildClaims", kRebuildsPerStep);
}
BENCHMARK(BM_EventClaimList_20Tiers)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_EventClaimList_20Tiers, BM_EventClaimList_BareInstantiate);

// Baseline: 20 bare copies of the tier panel.
void BM_EventClaimList_BareInstantiate(benchmark::State& state)
{
    RunWindowSteps(state, "AddBareClaims", kRebuildsPerStep);
}
BENCHMARK(BM_EventClaimList_BareInstantiate)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"ActivityWindowResources", "GameWindow.ActivityBenchmarks", "ActivityWindowBenchmarks",
                                   720, 1280});
}
