// The animator's name hash as scripts call it (AnimatorStateInfo.IsName hashes
// its argument on every check), measured from managed code against the same
// CRC-32 computed in managed code in the same run.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
constexpr int kHashSteps = 200000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* FindManaged(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "NexilEngine.Benchmarks", "AnimatorHashBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_EngineNameHashes(benchmark::State& state)
{
    RunCountedManagedSteps(state, FindManaged("EngineHashes"), FindManaged("Agree"), kHashSteps);
}
BENCHMARK(BM_EngineNameHashes)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_EngineNameHashes, BM_ManagedNameHashes);

// Baseline: the table-driven CRC-32 in managed code, without crossing into the engine.
void BM_ManagedNameHashes(benchmark::State& state)
{
    RunCountedManagedSteps(state, FindManaged("ManagedHashes"), FindManaged("Agree"), kHashSteps);
}
BENCHMARK(BM_ManagedNameHashes)->Unit(benchmark::kMillisecond);

void InstallHashBindings()
{
    AddInternalCallRegistrar(&RegisterAnimationInfoBindings);
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallHashBindings, s_Image);
}
