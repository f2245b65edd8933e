/*
 * Times batches of equal small blocks taken and given back, once through MemAlloc and MemFree and
 * once through a MemoryPool, under the same memory label. One item is an allocation with its
 * release.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/MemoryPool.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kBlockSize = 24;
constexpr int kBubbleSize = 32768;
// A whole batch is live at once: 256 * 24 = 6144 bytes, well under kBubbleSize.
constexpr int kBatch = 256;

// Baseline: the same blocks straight from the memory manager.
void BM_MemAllocFreeBatch(benchmark::State& state)
{
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (void*& block : blocks)
            block = MemAlloc(kBlockSize, kMemPoolAlloc);
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            MemFree(block, kMemPoolAlloc);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_MemAllocFreeBatch);

void BM_MemoryPoolAllocateDeallocateBatch(benchmark::State& state)
{
    // Built outside the timed loop, so later batches can reuse what earlier ones returned and the
    // pool's construction is not measured.
    MemoryPool pool(false, "bench", kBlockSize, kBubbleSize, kMemPoolAlloc);
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (void*& block : blocks)
            block = pool.Allocate();
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            pool.Deallocate(block);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_MemoryPoolAllocateDeallocateBatch);
NEXIL_BENCHMARK_BASELINE(BM_MemoryPoolAllocateDeallocateBatch, BM_MemAllocFreeBatch);
} // namespace

BENCHMARK_MAIN();
