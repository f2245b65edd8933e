// The game framework's hot paths, in the embedded runtime against a baseline
// in the same run: a notification posted through the notification centre
// against the same handlers invoked as one multicast delegate, and the
// manager registry's typed lookup against a plain dictionary lookup.

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kPostSteps = 100000;
constexpr int kLookupSteps = 1000000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

void RunManaged(benchmark::State& state, const char* name, int steps)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameFramework.Benchmarks", "GameFrameworkBenchmarks");
    RunManagedSteps(state, klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr, steps);
}

void BM_NotificationPostToFourObservers(benchmark::State& state)
{
    RunManaged(state, "PostToObservers", kPostSteps);
}
BENCHMARK(BM_NotificationPostToFourObservers)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_NotificationPostToFourObservers, BM_NotificationMulticastInvoke);

// Baseline: the same notification and handlers, without the centre.
void BM_NotificationMulticastInvoke(benchmark::State& state)
{
    RunManaged(state, "InvokeMulticast", kPostSteps);
}
BENCHMARK(BM_NotificationMulticastInvoke)->Unit(benchmark::kMillisecond);

void BM_ManagerRegistryGetManager(benchmark::State& state)
{
    RunManaged(state, "RegistryLookups", kLookupSteps);
}
BENCHMARK(BM_ManagerRegistryGetManager)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagerRegistryGetManager, BM_ManagerDictionaryLookup);

// Baseline: a dictionary lookup under a key made once.
void BM_ManagerDictionaryLookup(benchmark::State& state)
{
    RunManaged(state, "DictionaryLookups", kLookupSteps);
}
BENCHMARK(BM_ManagerDictionaryLookup)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The paths measured reach no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
