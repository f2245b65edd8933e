// One headless battle of twelve units over at most 30 rounds, computed by the
// battle data as the battle scene does (property tables, target selectors,
// the record's writes, the damage formula), against the same strikes as
// plain array arithmetic in C#: the managed limit of the computation; the
// sixteen attack ranges' selections against a plain scan for the first
// living enemy; and the step views of a skill with parameter sets against
// the same values in plain arrays.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kBattles = 20;
constexpr int kStrikes = 20000;
constexpr int kSelections = 16000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* FindMethod(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameBattle.Benchmarks", "BattleSimulationBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunManaged(benchmark::State& state, const char* name, int steps)
{
    RunManagedSteps(state, FindMethod(name), steps);
}

// Besides the time, the managed bytes a started battle allocates a round
// (the runtime's count of the thread's allocations): the battle's own
// per-round garbage, its units' building left out; measured after the timed
// battles, over kCountedBattles more, with how many of them allocated at all.
constexpr int kCountedBattles = 200;

void BM_BattleSimulation(benchmark::State& state)
{
    RunManaged(state, "Battles", kBattles);
    MonoMethod* allocating = FindMethod("AllocatingBattles");
    if (allocating != nullptr)
        state.counters["allocating_battles"] = InvokeManagedSteps(allocating, kCountedBattles);
    MonoMethod* bytes = FindMethod("BytesPerRound");
    if (bytes != nullptr)
        state.counters["bytes_per_round"] = InvokeManagedSteps(bytes, kCountedBattles);
}
BENCHMARK(BM_BattleSimulation)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_AIM(BM_BattleSimulation, BM_BattleArrayLoop, 10);

// Baseline: the battle's strikes over plain arrays.
void BM_BattleArrayLoop(benchmark::State& state)
{
    RunManaged(state, "ArrayBattles", kBattles);
}
BENCHMARK(BM_BattleArrayLoop)->Unit(benchmark::kMillisecond);

void BM_BattleStrikes(benchmark::State& state)
{
    RunManaged(state, "Strikes", kStrikes);
}
BENCHMARK(BM_BattleStrikes)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BattleStrikes, BM_BattleArrayStrikes);

// Baseline: as many strikes over plain arrays.
void BM_BattleArrayStrikes(benchmark::State& state)
{
    RunManaged(state, "ArrayStrikes", kStrikes);
}
BENCHMARK(BM_BattleArrayStrikes)->Unit(benchmark::kMillisecond);

void BM_TargetSelections(benchmark::State& state)
{
    RunManaged(state, "Selections", kSelections);
}
BENCHMARK(BM_TargetSelections)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_TargetSelections, BM_FirstLivingScans);

// Baseline: as many scans for the first living enemy.
void BM_FirstLivingScans(benchmark::State& state)
{
    RunManaged(state, "ArraySelections", kSelections);
}
BENCHMARK(BM_FirstLivingScans)->Unit(benchmark::kMillisecond);

// A real skill's step views, each step's effect named in its parameter set.
constexpr int kStepViews = 30000;

void BM_SkillStepViews(benchmark::State& state)
{
    RunManaged(state, "SkillStepViews", kStepViews);
}
BENCHMARK(BM_SkillStepViews)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SkillStepViews, BM_SkillStepArrays);

// Baseline: as many steps' values read from plain arrays.
void BM_SkillStepArrays(benchmark::State& state)
{
    RunManaged(state, "ArraySkillSteps", kStepViews);
}
BENCHMARK(BM_SkillStepArrays)->Unit(benchmark::kMicrosecond);

// The battle draws from the scripts' random generator.
void InstallRandomBindings()
{
    AddInternalCallRegistrar(&RegisterRandomBindings);
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallRandomBindings, s_Image);
}
