// The engine services scripts reach, measured from managed code in the
// embedded runtime against a baseline in the same run: the scripts' random
// numbers through their internal calls against the class library's
// generator (and the engine's generator called natively), and web-form
// bodies against the class library's escaping of the same text.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "bindings/RandomGenerator.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
constexpr int kRandomSteps = 1000000;
constexpr int kFormSteps = 200;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* FindManaged(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "NexilEngine.Benchmarks", "ServiceBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunManaged(benchmark::State& state, const char* name, int steps)
{
    RunManagedSteps(state, FindManaged(name), steps);
}

void BM_ManagedRandomValues(benchmark::State& state)
{
    RunManaged(state, "RandomValues", kRandomSteps);
}
BENCHMARK(BM_ManagedRandomValues)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedRandomValues, BM_NativeRandomValues);

// Baseline: the class library's generator, without crossing into the engine.
void BM_ManagedSystemRandomValues(benchmark::State& state)
{
    RunManaged(state, "SystemRandomValues", kRandomSteps);
}
BENCHMARK(BM_ManagedSystemRandomValues)->Unit(benchmark::kMillisecond);

// Baseline: the engine's generator called natively.
void BM_NativeRandomValues(benchmark::State& state)
{
    RandomGenerator generator(7u);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kRandomSteps; ++i)
            sum += generator.GetFloat();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRandomSteps);
}
BENCHMARK(BM_NativeRandomValues)->Unit(benchmark::kMillisecond);

void BM_ManagedRandomRanges(benchmark::State& state)
{
    RunManaged(state, "RandomRanges", kRandomSteps);
}
BENCHMARK(BM_ManagedRandomRanges)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedRandomRanges, BM_ManagedSystemRandomRanges);

void BM_ManagedSystemRandomRanges(benchmark::State& state)
{
    RunManaged(state, "SystemRandomRanges", kRandomSteps);
}
BENCHMARK(BM_ManagedSystemRandomRanges)->Unit(benchmark::kMillisecond);

void BM_ManagedFormBodies(benchmark::State& state)
{
    RunManaged(state, "FormBodies", kFormSteps);
}
BENCHMARK(BM_ManagedFormBodies)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedFormBodies, BM_ManagedEscapedStrings);

// Baseline: the class library's URL escaping of the same fields.
void BM_ManagedEscapedStrings(benchmark::State& state)
{
    RunManaged(state, "EscapedStrings", kFormSteps);
}
BENCHMARK(BM_ManagedEscapedStrings)->Unit(benchmark::kMillisecond);

// The random natives need no engine state.
void InstallRandomBindings()
{
    AddInternalCallRegistrar(&RegisterRandomBindings);
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallRandomBindings, s_Image);
}
