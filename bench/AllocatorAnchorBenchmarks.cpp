// The memory manager's default route against Debian's mimalloc (the aim: at
// most 1.1 times its time) and jemalloc (for scale): 32-byte blocks and
// batches of mixed sizes, on one thread and on four at once. Both libraries
// replace malloc when linked. mimalloc is loaded instead (dlopen, local
// symbols) and called through mi_malloc and mi_free, so the program's malloc
// stays glibc's; jemalloc cannot be loaded so (its thread-local storage must
// be there at start), so its program (NEXIL_ANCHOR_JEMALLOC) links it and
// calls mallocx and dallocx, the engine's routes then taking their large
// chunks from it.
#include "bench/AllocatorBenchmarks.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#if defined(NEXIL_ANCHOR_JEMALLOC)
#include <jemalloc/jemalloc.h>
#endif

#include <string>

namespace
{
using AllocateFunction = void* (*)(size_t);
using FreeFunction = void (*)(void*);
using AllocateFlagsFunction = void* (*)(size_t, int);
using FreeFlagsFunction = void (*)(void*, int);

// A library loaded once with its two entry points; null ones when it is missing.
template <class Allocate, class Free> struct LoadedHeap
{
    Allocate allocate = nullptr;
    Free free = nullptr;

    LoadedHeap(const char* library, const char* allocateName, const char* freeName)
    {
        void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        allocate = reinterpret_cast<Allocate>(dlsym(handle, allocateName));
        free = reinterpret_cast<Free>(dlsym(handle, freeName));
    }
};

const LoadedHeap<AllocateFunction, FreeFunction>& Mimalloc()
{
    static const LoadedHeap<AllocateFunction, FreeFunction> s_Heap("libmimalloc.so.2", "mi_malloc", "mi_free");
    return s_Heap;
}

struct MimallocHeap
{
    static void* Allocate(size_t size) { return Mimalloc().allocate(size); }
    static void Free(void* p) { Mimalloc().free(p); }
};

#if defined(NEXIL_ANCHOR_JEMALLOC)
struct JemallocHeap
{
    static void* Allocate(size_t size) { return mallocx(size, 0); }
    static void Free(void* p) { dallocx(p, 0); }
};
#endif

// A heap that could not be loaded skips its benchmarks.
template <class Heap, void (*Loop)(benchmark::State&)> void IfLoaded(benchmark::State& state, bool loaded)
{
    if (!loaded)
    {
        state.SkipWithError("the library is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    Loop(state);
}

#if defined(NEXIL_ANCHOR_JEMALLOC)
void BM_SmallAllocateFreeJemalloc(benchmark::State& state)
{
    BM_SmallAllocateFree<JemallocHeap>(state);
}
void BM_MixedBatchJemalloc(benchmark::State& state)
{
    BM_MixedBatch<JemallocHeap>(state);
}
#else
void BM_SmallAllocateFreeMimalloc(benchmark::State& state)
{
    IfLoaded<MimallocHeap, BM_SmallAllocateFree<MimallocHeap>>(state, Mimalloc().allocate && Mimalloc().free);
}
void BM_MixedBatchMimalloc(benchmark::State& state)
{
    IfLoaded<MimallocHeap, BM_MixedBatch<MimallocHeap>>(state, Mimalloc().allocate && Mimalloc().free);
}
#endif
void BM_SmallAllocateFreeDefault(benchmark::State& state)
{
    BM_SmallAllocateFree<DefaultRoute>(state);
}
void BM_MixedBatchDefault(benchmark::State& state)
{
    BM_MixedBatch<DefaultRoute>(state);
}
} // namespace

#if defined(NEXIL_ANCHOR_JEMALLOC)
BENCHMARK(BM_SmallAllocateFreeJemalloc)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MixedBatchJemalloc)->Threads(1)->Threads(4)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_SmallAllocateFreeDefault, BM_SmallAllocateFreeJemalloc);
NEXIL_BENCHMARK_BASELINE(BM_MixedBatchDefault, BM_MixedBatchJemalloc);
#else
BENCHMARK(BM_SmallAllocateFreeMimalloc)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MixedBatchMimalloc)->Threads(1)->Threads(4)->UseRealTime();
NEXIL_BENCHMARK_AIM(BM_SmallAllocateFreeDefault, BM_SmallAllocateFreeMimalloc, 1.1);
NEXIL_BENCHMARK_AIM(BM_MixedBatchDefault, BM_MixedBatchMimalloc, 1.1);
#endif
BENCHMARK(BM_SmallAllocateFreeDefault)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MixedBatchDefault)->Threads(1)->Threads(4)->UseRealTime();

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
