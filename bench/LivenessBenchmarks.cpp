// The managed-object liveness walk over a heap of about 300,000 managed
// objects reached from one static field (its nursery collection, the heap's
// copy and the walk), against a full collection of the same heap: the one the
// level switch runs in the frame after the walk's.

#include "Runtime/Mono/LivenessState.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "tests/support/enginehost/EngineRuntime.h"

#include <benchmark/benchmark.h>

#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-gc.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int kObjectCount = 300000;
MonoClass* s_NodeClass = nullptr;

void CountReported(void**, int count, void* userData)
{
    *static_cast<int64_t*>(userData) += count;
}

void BM_LivenessFromStatics(benchmark::State& state)
{
    int64_t reported = 0;
    for (auto _ : state)
    {
        LivenessState* liveness = liveness_begin(s_NodeClass, kObjectCount, &CountReported, &reported);
        liveness_from_statics(liveness);
        liveness_end(liveness);
    }
    state.counters["reported_per_walk"] = double(reported) / double(state.iterations());
}
BENCHMARK(BM_LivenessFromStatics)->Unit(benchmark::kMillisecond);

void BM_FullCollectionOnly(benchmark::State& state)
{
    for (auto _ : state)
        mono_gc_collect(mono_gc_max_generation());
}
BENCHMARK(BM_FullCollectionOnly)->Unit(benchmark::kMillisecond);

bool BuildGraph()
{
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), NEXIL_BENCHMARK_ASSEMBLY);
    if (assembly == nullptr)
        return false;
    MonoImage* image = mono_assembly_get_image(assembly);
    s_NodeClass = mono_class_from_name(image, "NexilEngine.Benchmarks", "LivenessNode");
    MonoClass* graph = mono_class_from_name(image, "NexilEngine.Benchmarks", "LivenessGraph");
    MonoMethod* build = graph != nullptr ? mono_class_get_method_from_name(graph, "Build", 1) : nullptr;
    if (s_NodeClass == nullptr || build == nullptr)
        return false;
    int count = kObjectCount;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(build, nullptr, arguments, &exception);
    return exception == nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartEngineRuntimeBeside(NEXIL_BENCHMARK_ASSEMBLY) || !BuildGraph())
    {
        std::fprintf(stderr, "the managed runtime or the benchmark graph did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
