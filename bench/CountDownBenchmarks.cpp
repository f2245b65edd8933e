// The countdown service's per-frame update pass over 200 running timers in
// the embedded runtime (the copy of the ids, the lookups, the end tests),
// against the same elapsed-time arithmetic over a plain array of the timers'
// start times (the cost of the counting alone).

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
// Update passes per call; each pass walks every timer.
constexpr int kPasses = 1000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

void RunManaged(benchmark::State& state, const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameData.Benchmarks", "CountDownBenchmarks");
    RunManagedSteps(state, klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr, kPasses);
}

void BM_CountDownUpdatePass(benchmark::State& state)
{
    RunManaged(state, "UpdatePasses");
}
BENCHMARK(BM_CountDownUpdatePass)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_CountDownUpdatePass, BM_CountDownPlainArithmetic);

// Baseline: the elapsed time of each timer into a plain array.
void BM_CountDownPlainArithmetic(benchmark::State& state)
{
    RunManaged(state, "PlainPasses");
}
BENCHMARK(BM_CountDownPlainArithmetic)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The countdowns reach no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
