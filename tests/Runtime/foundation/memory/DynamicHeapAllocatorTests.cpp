/*
 * Exercises a heap that serves small requests from pools and big ones straight from the low-level
 * allocator, and checks its accounts after each step. Two instantiations are used: one over the
 * real system memory, and one over a controlled source whose static counters and limits let a test
 * refuse memory, shift raw addresses or count calls. Most cases follow one path: allocate, compare
 * pool count, large count and reserved bytes, release, then expect the accounts at zero. The
 * controlled source is shared process state, so the tests that use it run under a fixture that
 * resets it.
 */
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{
// One mebibyte, so a quarter is 262,144 bytes: the 300,000-byte requests below lie above that mark
// and the 100-byte ones far under it.
constexpr size_t kPoolSize = 1048576;

using Fallback = DynamicHeapAllocator<LowLevelAllocator>;
using ControlledHeap = DynamicHeapAllocator<ControlledLowLevelAllocator>;

// The controlled allocator keeps its limits and counters in static members, which outlive a test.
// Resetting on both sides keeps a failAbove left set by one test from refusing memory in the next.
class DynamicHeapOverControlledMemory : public testing::Test
{
protected:
    void SetUp() override { ControlledLowLevelAllocator::Reset(); }
    void TearDown() override { ControlledLowLevelAllocator::Reset(); }
};
}

// A pool is taken only when a request needs it and goes back when its last block does, so an idle
// heap reserves nothing.
TEST(DynamicHeapAllocator, FirstSmallRequest_CreatesOnePool_ReleasedWithItsLastBlock)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    void* p = heap.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    // Reserved bytes count the whole pool, not the 100 bytes asked for.
    EXPECT_EQ(heap.GetReservedBytes(), kPoolSize);
    void* q = heap.Allocate(200, 16);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    // The pool must survive this release because q still lives in it.
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(q);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

TEST(DynamicHeapAllocator, RequestOfAQuarterPoolOrMore_IsALargeAllocation)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    void* p = heap.Allocate(300000, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    // For a large block the reserved figure is the requested size alone; the header's overhead is
    // not included.
    EXPECT_EQ(heap.GetReservedBytes(), 300000u);
    EXPECT_TRUE(heap.OwnsPointer(p));
    std::memset(p, 1, 300000);
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    // p is dangling here and serves only as an address to look up; it must not be read or written.
    EXPECT_FALSE(heap.OwnsPointer(p));
}

TEST(DynamicHeapAllocator, Allocate_KeepsAlignmentAndCounts)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    struct Case
    {
        size_t size;
        int alignment;
    };
    // The sizes add up to 406,118 bytes, and each alignment from 16 to 128 is a power of two.
    const Case cases[] = {{1, 16}, {17, 16}, {100, 32}, {1000, 64}, {5000, 128}, {400000, 32}};
    std::vector<void*> blocks;
    size_t requested = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        void* p = heap.Allocate(c.size, c.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, static_cast<size_t>(c.alignment)));
        EXPECT_EQ(heap.GetBlockSize(p), c.size);
        std::memset(p, 0x5A, c.size);
        blocks.push_back(p);
        requested += c.size;
    }
    // The account sums requested sizes, so rounding, padding and headers must not leak into it.
    // The overhead shows up only in GetUsedBytesWithOverhead, as one fixed amount per block.
    EXPECT_EQ(heap.GetAllocatedBytes(), requested);
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), requested);
    EXPECT_EQ(heap.GetLiveBlockCount(), 6);
    EXPECT_EQ(heap.GetUsedBytesWithOverhead(), requested + 6 * AllocationHeader::kBlockOverhead);
    EXPECT_TRUE(heap.VerifyHeap());
    for (void* p : blocks)
        heap.Deallocate(p);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    // The peak is a high-water mark: releasing every block leaves it where it was.
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), requested);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

TEST(DynamicHeapAllocator, OwnsPointer_AnswersForPoolsAndLargeBlocksOnly)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    // A second heap of the same type and pool size hands out blocks of the same form, so only the
    // ownership lookup can tell them apart.
    Fallback other(kPoolSize, 0, true, "other");
    void* small = heap.Allocate(64, 16);
    // More than the pool holds: a large allocation even though a pool exists.
    void* large = heap.Allocate(2000000, 16);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    void* foreign = other.Allocate(64, 16);
    int onTheStack = 0;
    EXPECT_TRUE(heap.OwnsPointer(small));
    EXPECT_TRUE(heap.OwnsPointer(large));
    EXPECT_FALSE(heap.OwnsPointer(foreign));
    EXPECT_FALSE(heap.OwnsPointer(&onTheStack));
    // A large block is known by its start address alone; an address 16 bytes into it is not
    // accepted.
    EXPECT_FALSE(heap.OwnsPointer(static_cast<char*>(large) + 16));
    // A refused TryDeallocate must leave the block intact, since its real owner still releases it
    // at the end.
    EXPECT_FALSE(heap.TryDeallocate(foreign));
    EXPECT_TRUE(heap.TryDeallocate(small));
    EXPECT_TRUE(heap.TryDeallocate(large));
    other.Deallocate(foreign);
}

TEST(DynamicHeapAllocator, ManyBlocks_SpreadOverPoolsAndAllComeBack)
{
    Fallback heap(64 * 1024, 0, true, "small pools");
    std::vector<void*> blocks;
    // Sizes run from 16 to at most 915 bytes, e.g. i = 25 gives 16 + 925 % 900 = 41. The 500 sizes
    // all differ, so they total at least 132,750 bytes, more than two pools of 65,536 can hold,
    // while each stays well under a quarter pool.
    for (int i = 0; i < 500; ++i)
        blocks.push_back(heap.Allocate(static_cast<size_t>(16 + (i * 37) % 900), 16));
    EXPECT_GT(heap.GetPoolCount(), 1);
    EXPECT_TRUE(heap.VerifyHeap());
    // Release every other block first, then the rest.
    for (size_t i = 0; i < blocks.size(); i += 2)
        heap.Deallocate(blocks[i]);
    // Checked with half of the blocks gone, when free and used blocks are mixed; the second pass
    // then has to empty every pool.
    EXPECT_TRUE(heap.VerifyHeap());
    for (size_t i = 1; i < blocks.size(); i += 2)
        heap.Deallocate(blocks[i]);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
}

// An emptied pool leaves the heap's accounts at once, but up to kMaxSpareChunks of the chunks stay
// with the heap for reuse. GetReservedBytes therefore says 0 while the system still sees live
// blocks, and the two figures must be checked separately.
TEST_F(DynamicHeapOverControlledMemory, ReleasedPools_LeaveTheAccounts_AndABoundedFewKeepTheirMemoryForNewPools)
{
    constexpr size_t kSmallPool = 64 * 1024;
    constexpr int kSpare = ControlledHeap::kMaxSpareChunks;
    {
        ControlledHeap heap(kSmallPool, 0, true, "small pools");
        // 10,000-byte blocks: six fit a pool, so 120 of them take 20 pools, more than are kept.
        std::vector<void*> blocks;
        for (int i = 0; i < 120; ++i)
            blocks.push_back(heap.Allocate(10000, 16));
        // Guards the premise: without more pools than the limit, the later checks could pass
        // without the limit ever being reached.
        ASSERT_GT(heap.GetPoolCount(), kSpare + 1);
        const int pools = heap.GetPoolCount();
        for (void* p : blocks)
            heap.Deallocate(p);

        // Released as far as the heap's accounts go, and no longer owned...
        EXPECT_EQ(heap.GetPoolCount(), 0);
        EXPECT_EQ(heap.GetReservedBytes(), 0u);
        EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
        EXPECT_FALSE(heap.OwnsPointer(blocks.front()));
        EXPECT_FALSE(heap.OwnsPointer(blocks.back()));
        // ...while only the bounded few chunks stay taken from the system.
        EXPECT_EQ(heap.GetSpareChunkCount(), kSpare);
        // Equal to the spare count, so the records of the released pools were freed along with the
        // surplus chunks.
        EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, kSpare);
        ASSERT_GT(pools, kSpare);

        // New pools take the spare chunks first: only their records are new.
        const int callsBefore = ControlledLowLevelAllocator::mallocCalls;
        // The old pointers are dangling after the release, so they are dropped before the list is
        // filled again.
        blocks.clear();
        // Six blocks fill a pool, so this count fills exactly kSpare pools and uses up every spare
        // chunk.
        for (int i = 0; i < 6 * kSpare; ++i)
            blocks.push_back(heap.Allocate(10000, 16));
        EXPECT_EQ(heap.GetPoolCount(), kSpare);
        EXPECT_EQ(heap.GetReservedBytes(), kSpare * kSmallPool);
        EXPECT_EQ(heap.GetSpareChunkCount(), 0);
        // One call per new pool, for its record. A chunk fetched from the system as well would
        // double the figure.
        EXPECT_EQ(ControlledLowLevelAllocator::mallocCalls - callsBefore, kSpare);
        EXPECT_TRUE(heap.VerifyHeap());
        for (void* p : blocks)
            EXPECT_TRUE(heap.OwnsPointer(p));
        // (A pool halved because the system could not give a full one is never kept:
        // NewPool_HalvesItsSizeUntilTheSystemCanGiveIt ends with nothing taken.)
        for (void* p : blocks)
            heap.Deallocate(p);
        EXPECT_EQ(heap.GetSpareChunkCount(), kSpare);
    }
    // The destructor frees the spare chunks too.
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST(DynamicHeapAllocator, Reallocate_InAPool_KeepsTheData)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    char* p = static_cast<char*>(heap.Allocate(40, 16));
    for (int i = 0; i < 40; ++i)
        p[i] = static_cast<char>(i);
    char* grown = static_cast<char*>(heap.Reallocate(p, 4000, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(IsAligned(grown, 16));
    EXPECT_EQ(heap.GetBlockSize(grown), 4000u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(grown[i], static_cast<char>(i));
    // 4,000 rather than 4,040: the old size has to leave the account when the new one enters it.
    EXPECT_EQ(heap.GetAllocatedBytes(), 4000u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 1);

    // A move to another alignment keeps the bytes as well.
    char* realigned = static_cast<char*>(heap.Reallocate(grown, 4000, 64));
    ASSERT_NE(realigned, nullptr);
    EXPECT_TRUE(IsAligned(realigned, 64));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(realigned[i], static_cast<char>(i));
    EXPECT_TRUE(heap.VerifyHeap());
    heap.Deallocate(realigned);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

TEST(DynamicHeapAllocator, Reallocate_BeyondThePool_MovesTheBlockToALargeAllocation)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    char* p = static_cast<char*>(heap.Allocate(100, 16));
    // Byte 99 is the last one of the original block; it is followed through the moves below to
    // show that the whole content is copied.
    std::memset(p, 9, 100);
    // Growing inside the pool stays in the pool, even past a quarter of its size.
    char* inPool = static_cast<char*>(heap.Reallocate(p, 600000, 16));
    ASSERT_NE(inPool, nullptr);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    // 2,000,000 bytes exceed the pool's 1,048,576, so the block has to leave. It was the only one
    // there, which is why the pool count drops to 0 afterwards.
    char* large = static_cast<char*>(heap.Reallocate(inPool, 2000000, 16));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large[99], 9);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 2000000u);
    // Shrinking below the quarter mark brings the block back into a new pool. Only 50 bytes fit,
    // so byte 49 is the last that can be kept.
    char* small = static_cast<char*>(heap.Reallocate(large, 50, 16));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small[49], 9);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(small);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

TEST(DynamicHeapAllocator, Reallocate_OfABlockItDoesNotOwn_FailsWithoutTouchingIt)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    alignas(16) char foreign[64] = {};
    // The pointer starts 16 bytes into the array, so header bytes looked up just in front of it
    // still lie in memory the test owns.
    EXPECT_EQ(heap.Reallocate(foreign + 16, 100, 16), nullptr);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

TEST(DynamicHeapAllocator, Deallocate_OfABlockItDoesNotOwn_LogsAndChangesNothing)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    Fallback other(kPoolSize, 0, true, "other");
    void* mine = heap.Allocate(64, 16);
    void* foreign = other.Allocate(64, 16);
    // Unlike TryDeallocate, which answers false, Deallocate has no result and reports an unknown
    // block on the console.
    const std::string printed = CaptureConsole([&] { heap.Deallocate(foreign); });
    EXPECT_NE(printed.find("Could not find reallocpointer in LargeAllocationlist"), std::string::npos);
    EXPECT_EQ(heap.GetAllocatedBytes(), 64u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 1);
    EXPECT_TRUE(other.OwnsPointer(foreign));
    heap.Deallocate(mine);
    other.Deallocate(foreign);
}

TEST(DynamicHeapAllocator, Histograms_CountFreeAndUsedBlocksByPowerOfTwo)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    void* a = heap.Allocate(100, 16);
    void* b = heap.Allocate(100, 16);
    int used[32] = {};
    heap.GetUsedBlockHistogram(used, 32);
    int usedTotal = 0;
    for (int count : used)
        usedTotal += count;
    EXPECT_EQ(usedTotal, 2);
    // Bucket i counts sizes from 2^i up to, but not including, 2^(i+1).
    EXPECT_EQ(used[6], 2); // 100 + 19 bytes, rounded to the list granule, lie in [64, 128)

    int freeBlocks[8];
    // Filled with 99 so that a bucket the heap fails to write shows up; the histogram must store
    // zeros too, not just add to what is there.
    std::fill(std::begin(freeBlocks), std::end(freeBlocks), 99);
    // With only eight buckets, the nearly 1 MiB remainder, which belongs in bucket 19, has to be
    // counted in the last one.
    heap.GetFreeBlockHistogram(freeBlocks, 8);
    EXPECT_EQ(freeBlocks[7], 1); // the rest of the pool, capped into the last bucket
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(freeBlocks[i], 0);
    heap.Deallocate(a);
    heap.Deallocate(b);
}

// Four threads share one heap, with sizes of 8 to 3,007 bytes that are all small for a 256 KiB
// pool. An update lost between threads would leave a total above or below zero at the end.
TEST(DynamicHeapAllocator, ConcurrentUse_KeepsTheHeapConsistent)
{
    Fallback heap(256 * 1024, 0, true, "ALLOC_FALLBACK");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&heap, t] {
            std::vector<void*> blocks;
            for (int i = 0; i < 2000; ++i)
            {
                blocks.push_back(heap.Allocate(static_cast<size_t>(8 + (i * 13 + t) % 3000), 16));
                // Every third step frees the oldest block, 667 in all, so each thread still holds
                // 1,333 blocks for the loop after it.
                if (i % 3 == 0)
                {
                    heap.Deallocate(blocks.front());
                    blocks.erase(blocks.begin());
                }
            }
            for (void* p : blocks)
                heap.Deallocate(p);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Read after all joins, so no thread can still be changing the accounts.
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_TRUE(heap.VerifyHeap());
}

TEST_F(DynamicHeapOverControlledMemory, NoMemoryForALargeBlock_PrintsAndAnswersNull)
{
    ControlledHeap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    ControlledLowLevelAllocator::failAbove = 1000;
    void* p = nullptr;
    const std::string printed = CaptureConsole([&] { p = heap.Allocate(300000, 16); });
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(printed, "DynamicHeapAllocator out of memory - Could not get memory for large allocation");
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    // Nothing stays taken after the failure, not even memory for the heap's own bookkeeping.
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST_F(DynamicHeapOverControlledMemory, NewPool_HalvesItsSizeUntilTheSystemCanGiveIt)
{
    ControlledHeap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    // The pool size goes 1,048,576, 524,288, 262,144; the last is the first that does not exceed
    // the limit.
    ControlledLowLevelAllocator::failAbove = 300000;
    void* p = heap.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedBytes(), 262144u);
    heap.Deallocate(p);
    // The heap is still alive here, so a zero count also shows that the reduced chunk was not kept
    // as a spare.
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST_F(DynamicHeapOverControlledMemory, PoolTooSmallForTlsf_GivesTheMemoryBackAndServesALargeBlock)
{
    ControlledHeap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    // Pools halve down to 2,048 bytes, which TLSF refuses.
    ControlledLowLevelAllocator::failAbove = 2100;
    void* p = nullptr;
    const std::string printed = CaptureConsole([&] { p = heap.Allocate(1000, 16); });
    ASSERT_NE(p, nullptr);
    // Nine halvings lead from 1,048,576 to 2,048, below the 3,208 minimum in the message. The
    // request then falls through to a large block, which fits under the limit of 2,100.
    EXPECT_EQ(printed, "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n");
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_EQ(heap.GetReservedBytes(), 1000u);
    heap.Deallocate(p);
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST_F(DynamicHeapOverControlledMemory, FailedReallocation_KeepsTheOldBlock)
{
    ControlledHeap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    char* p = static_cast<char*>(heap.Allocate(300000, 16));
    ASSERT_NE(p, nullptr);
    std::memset(p, 3, 300000);
    // Set only after the first block exists: 300,000 bytes were granted, and the 500,000 for the
    // move are now refused.
    ControlledLowLevelAllocator::failAbove = 400000;
    void* moved = nullptr;
    // The captured text is dropped on purpose; capturing just keeps the failure message off the
    // test's console.
    CaptureConsole([&] { moved = heap.Reallocate(p, 500000, 16); });
    EXPECT_EQ(moved, nullptr);
    EXPECT_TRUE(heap.OwnsPointer(p));
    EXPECT_EQ(heap.GetBlockSize(p), 300000u);
    // The last byte still holds its value, so the old block was neither freed nor cut short.
    EXPECT_EQ(p[299999], 3);
    EXPECT_EQ(heap.GetAllocatedBytes(), 300000u);
    heap.Deallocate(p);
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST_F(DynamicHeapOverControlledMemory, Padding_DependsOnTheRawAddress)
{
    // A raw block 12 bytes past a 16-byte boundary needs no padding word for alignment 16.
    ControlledHeap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    ControlledLowLevelAllocator::addressOffset = 12;
    void* p = heap.Allocate(300000, 16);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_FALSE(AllocationHeader::HasPadding(p));
    heap.Deallocate(p);

    // The offset changes only while no block is live. With the raw address on a 16-byte boundary,
    // 12 bytes of padding and 4 of header bring the block to the next boundary.
    ControlledLowLevelAllocator::addressOffset = 0;
    p = heap.Allocate(300000, 16);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_TRUE(AllocationHeader::HasPadding(p));
    EXPECT_EQ(AllocationHeader::GetPadding(p), 12u);
    heap.Deallocate(p);
}

TEST(DynamicHeapAllocator, SizesBeyondTheSizeWord_AreRefused)
{
    Fallback heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    // One past the largest size the header can record; it has to be refused before any pool or
    // large block is taken, hence the zero below.
    EXPECT_EQ(heap.Allocate(AllocationHeader::kMaxSize + 1, 16), nullptr);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}
