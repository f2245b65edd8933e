/*
 * Times copying and assigning ConstantString values, each paired with the std::string copy as its
 * baseline. Each loop hands the resulting character pointer to DoNotOptimize, which keeps the
 * compiler from dropping the work being timed.
 */
#include "Runtime/foundation/strings/ConstantString.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Baseline: copying an object name held as an ordinary string.
void BM_StdStringCopy(benchmark::State& state)
{
    // At 23 characters the name exceeds the inline buffer of the common 64-bit standard libraries
    // (15 in libstdc++, 22 in libc++), so each copy allocates and frees heap memory.
    const std::string name = "Main Camera Rig (Clone)";
    for (auto _ : state)
    {
        std::string copy(name);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStringCopy);

// Sharing an owned copy: one atomic increment and one decrement.
void BM_ConstantStringCopy(benchmark::State& state)
{
    const ConstantString name("Main Camera Rig (Clone)", kMemBaseObject);
    for (auto _ : state)
    {
        ConstantString copy(name);
        benchmark::DoNotOptimize(copy.c_str());
    }
}
BENCHMARK(BM_ConstantStringCopy);
NEXIL_BENCHMARK_BASELINE(BM_ConstantStringCopy, BM_StdStringCopy);

void BM_ConstantStringAssignOwned(benchmark::State& state)
{
    // The name outlives the loop, so from the second pass on each assign also replaces the value
    // left by the one before.
    ConstantString name;
    for (auto _ : state)
    {
        name.assign("Main Camera Rig (Clone)", kMemBaseObject);
        benchmark::DoNotOptimize(name.c_str());
    }
}
BENCHMARK(BM_ConstantStringAssignOwned);
NEXIL_BENCHMARK_BASELINE(BM_ConstantStringAssignOwned, BM_StdStringCopy);

void BM_ConstantStringAssignTableText(benchmark::State& state)
{
    ConstantString name;
    for (auto _ : state)
    {
        name.assign("TextMesh", kMemBaseObject);
        benchmark::DoNotOptimize(name.c_str());
    }
}
BENCHMARK(BM_ConstantStringAssignTableText);
NEXIL_BENCHMARK_BASELINE(BM_ConstantStringAssignTableText, BM_StdStringCopy);
} // namespace

BENCHMARK_MAIN();
