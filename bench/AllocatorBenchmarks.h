#pragma once

// The allocation benchmarks' routes and loops, shared by the memory manager's
// benchmark and its outside anchors (programs linked with another heap).
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/NexilDefaultAllocator.h"
#include "Runtime/foundation/threads/Thread.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr size_t kSmallSize = 32;
constexpr size_t kBatchSize = 64;

// Sizes from 16 to 1,024 bytes, the same sequence on every run. A batch (about
// 35 KB with headers) fits a worker thread's 64 KB temporary block.
const std::array<size_t, kBatchSize>& MixedSizes()
{
    static const std::array<size_t, kBatchSize> sizes = [] {
        std::array<size_t, kBatchSize> result{};
        uint32_t state = 12345;
        for (size_t& size : result)
        {
            state = state * 1664525u + 1013904223u;
            size = 16 + (state >> 8) % 1009;
        }
        return result;
    }();
    return sizes;
}

// Benchmark threads other than the main one run the engine's per-thread set-up.
class ThreadMemoryScope
{
public:
    ThreadMemoryScope() : m_OnWorker(!Thread::CurrentThreadIsMainThread())
    {
        if (m_OnWorker)
            InitializeThreadMemory(0);
    }
    ~ThreadMemoryScope()
    {
        if (m_OnWorker)
            CleanupThreadMemory();
    }
    ThreadMemoryScope(const ThreadMemoryScope&) = delete;
    ThreadMemoryScope& operator=(const ThreadMemoryScope&) = delete;

private:
    bool m_OnWorker;
};

struct SystemHeap
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void Free(void* p) { std::free(p); }
};

template <MemoryLabel Label>
struct ManagerRoute
{
    static void* Allocate(size_t size) { return MemAlloc(size, Label); }
    static void Free(void* p) { MemFree(p, Label); }
};

// The header heap alone (one lock, every block recorded in the pointer map):
// what every default label was served by before the per-thread caches.
struct HeaderHeap
{
    static NexilDefaultAllocator<LowLevelAllocator>& Heap()
    {
        static NexilDefaultAllocator<LowLevelAllocator>* const heap =
            new NexilDefaultAllocator<LowLevelAllocator>("ALLOC_DEFAULT");
        return *heap;
    }
    static void* Allocate(size_t size) { return Heap().Allocate(size, kDefaultMemoryAlignment); }
    static void Free(void* p) { Heap().Deallocate(p); }
};

struct GlobalNew
{
    static void* Allocate(size_t size) { return ::operator new(size); }
    static void Free(void* p) { ::operator delete(p); }
};

template <class Route>
void BM_SmallAllocateFree(benchmark::State& state)
{
    ThreadMemoryScope scope;
    for (auto _ : state)
    {
        void* p = Route::Allocate(kSmallSize);
        benchmark::DoNotOptimize(p);
        Route::Free(p);
    }
    state.SetItemsProcessed(state.iterations());
}

// A batch of mixed sizes, released in reverse order as temporary memory is.
template <class Route>
void BM_MixedBatch(benchmark::State& state)
{
    ThreadMemoryScope scope;
    const std::array<size_t, kBatchSize>& sizes = MixedSizes();
    std::array<void*, kBatchSize> blocks{};
    for (auto _ : state)
    {
        for (size_t i = 0; i < kBatchSize; ++i)
            blocks[i] = Route::Allocate(sizes[i]);
        benchmark::ClobberMemory();
        for (size_t i = kBatchSize; i-- > 0;)
            Route::Free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBatchSize));
}

using DefaultRoute = ManagerRoute<kMemDefault>;
using TemporaryRoute = ManagerRoute<kMemTempAlloc>;
}

