// A hero record built from its hero record in the embedded runtime: seven
// attribute writes, each storing the recomputed fight value of a six-hero
// team in the player's attributes (and posting the change), against the same
// seven values written into a plain table (the cost of the values alone).

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kRecords = 10000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

void RunManaged(benchmark::State& state, const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameData.Benchmarks", "PlayerModelBenchmarks");
    RunManagedSteps(state, klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr, kRecords);
}

void BM_HeroRecordConstruction(benchmark::State& state)
{
    RunManaged(state, "BuildHeroRecords");
}
BENCHMARK(BM_HeroRecordConstruction)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_AIM(BM_HeroRecordConstruction, BM_HeroBaseValuesIntoATable, 10);

// Baseline: the same seven values into a fresh table, nothing recomputed.
void BM_HeroBaseValuesIntoATable(benchmark::State& state)
{
    RunManaged(state, "FillPlainTables");
}
BENCHMARK(BM_HeroBaseValuesIntoATable)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The player model reaches no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
