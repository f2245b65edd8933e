// The memory manager's common paths against the system heap: the default route
// (a header heap behind per-thread caches of small blocks), the header heap
// alone, the per-thread temporary allocator and operator new, for small and
// mixed sizes, on one thread and on four at once.
#include "bench/AllocatorBenchmarks.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <string>

// The manager's routes are read against the system heap at the same thread count.
[[maybe_unused]] const bool kBaselinesAdded = [] {
    for (const char* route : {"DefaultRoute", "HeaderHeap", "TemporaryRoute", "GlobalNew"})
    {
        for (const char* family : {"BM_SmallAllocateFree", "BM_MixedBatch"})
            benchmark::AddCustomContext(std::string("baseline:") + family + "<" + route + ">",
                                        std::string(family) + "<SystemHeap>");
    }
    return true;
}();

BENCHMARK_TEMPLATE(BM_SmallAllocateFree, SystemHeap)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_SmallAllocateFree, DefaultRoute)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_SmallAllocateFree, HeaderHeap)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_SmallAllocateFree, TemporaryRoute)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_SmallAllocateFree, GlobalNew)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_MixedBatch, SystemHeap)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_MixedBatch, DefaultRoute)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_MixedBatch, HeaderHeap)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_MixedBatch, TemporaryRoute)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_MixedBatch, GlobalNew)->Threads(1)->Threads(4)->UseRealTime();

int main(int argc, char** argv)
{
    // The runtime start: the main thread's set-up creates the default allocators.
    InitializeThreadMemory(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
