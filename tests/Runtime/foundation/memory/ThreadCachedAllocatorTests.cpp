/*
 * Exercises a heap that serves small blocks from per-thread caches and passes large or strictly
 * aligned requests to a header heap. The tests check that counters follow requested sizes, that
 * ownership holds only for the start of a live block of the same heap, and that blocks outlive the
 * thread that allocated them. Small blocks occupy slots of fixed size classes carved from spans,
 * and several tests derive their sizes and counts from those constants. Where a build turns the
 * thread cache off, expectations about slots are skipped or reversed.
 */
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/ThreadCachedAllocator.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
using Heap = ThreadCachedAllocator;
} // namespace

// Keeps all the blocks live together, so the totals can be compared with the sum of the requests:
// 0 + 1 + 24 + 100 + 1024 + 1025 + 4096 + 48 = 6318 bytes.
TEST(ThreadCachedAllocator, Allocate_AlignsAndCountsEveryBlock)
{
    Heap heap("ALLOC_DEFAULT");
    struct Case
    {
        size_t size;
        int alignment;
        size_t expectedAlignment;
    };
    // Small blocks of several classes, a class's largest size, the first large
    // size and a strictly aligned small request (served by the header heap).
    const Case cases[] = {{0, 16, 16},   {1, 16, 16},     {24, 16, 16},   {100, 16, 16},
                          {1024, 16, 16}, {1025, 16, 16}, {4096, 256, 256}, {48, 64, 64}};
    std::vector<void*> blocks;
    size_t requested = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        void* p = heap.Allocate(c.size, c.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, c.expectedAlignment));
        EXPECT_EQ(heap.GetBlockSize(p), c.size);
        EXPECT_TRUE(heap.OwnsPointer(p));
        // Fills the full requested size, so an overlap with a neighbour or with bookkeeping could
        // upset the releases and counts that follow.
        std::memset(p, 0xEE, c.size);
        blocks.push_back(p);
        requested += c.size;
    }
    EXPECT_EQ(heap.GetAllocatedBytes(), requested);
    // The zero-byte request counts as a live block too: it has an address of its own and adds
    // nothing to the byte total.
    EXPECT_EQ(heap.GetLiveBlockCount(), 8);
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), requested);
    EXPECT_GE(heap.GetReservedBytes(), requested);
    for (void* p : blocks)
        EXPECT_TRUE(heap.TryDeallocate(p));
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
    // Releasing blocks lowers the current total but leaves the peak where it was.
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), requested);
}

TEST(ThreadCachedAllocator, UsedBytes_CountEachSmallBlocksSlot)
{
    Heap heap("ALLOC_DEFAULT");
    // The sums below hold only for cached slots; header-heap blocks have a different overhead.
    if (!heap.IsThreadCacheEnabled())
        GTEST_SKIP() << "small blocks are header-heap blocks in this build";
    const size_t before = heap.GetUsedBytesWithOverhead();
    void* a = heap.Allocate(20, 16);
    void* b = heap.Allocate(300, 16);
    // Overhead is counted per slot, not per request: 20 and 300 bytes each cost the whole slot of
    // their class. Measuring the difference leaves out whatever the heap already used.
    EXPECT_EQ(heap.GetUsedBytesWithOverhead() - before, Heap::GetSlotSize(20) + Heap::GetSlotSize(300));
    heap.Deallocate(a);
    heap.Deallocate(b);
    EXPECT_EQ(heap.GetUsedBytesWithOverhead(), before);
}

TEST(ThreadCachedAllocator, OwnsPointer_OnlyForTheStartOfALiveBlockOfThisHeap)
{
    Heap heap("ALLOC_DEFAULT");
    Heap other("ALLOC_GFX");
    char* p = static_cast<char*>(heap.Allocate(64, 16));
    char* large = static_cast<char*>(heap.Allocate(5000, 16));
    void* others = other.Allocate(64, 16);
    int onTheStack = 0;
    void* fromMalloc = std::malloc(64);
    EXPECT_TRUE(heap.OwnsPointer(p));
    EXPECT_TRUE(heap.OwnsPointer(large));
    // An offset of 4 breaks the 16-byte alignment, while the offsets of 16 below are aligned
    // addresses inside a live block. Both must be refused.
    EXPECT_FALSE(heap.OwnsPointer(p + 4));
    EXPECT_FALSE(heap.OwnsPointer(p + 16));
    EXPECT_FALSE(heap.OwnsPointer(large + 16));
    // A live block of another instance looks the same from outside, so ownership has to tell the
    // heaps apart and not just recognise the block's layout.
    EXPECT_FALSE(heap.OwnsPointer(others));
    EXPECT_TRUE(other.OwnsPointer(others));
    EXPECT_FALSE(heap.OwnsPointer(&onTheStack));
    EXPECT_FALSE(heap.OwnsPointer(fromMalloc));
    EXPECT_FALSE(heap.OwnsPointer(nullptr));
    // Releasing goes by the same ownership rule: a refused pointer returns false and its block
    // stays usable, as the later releases show.
    EXPECT_FALSE(heap.TryDeallocate(p + 16));
    EXPECT_FALSE(heap.TryDeallocate(others));
    EXPECT_FALSE(heap.TryDeallocate(fromMalloc));
    EXPECT_TRUE(heap.TryDeallocate(p));
    EXPECT_FALSE(heap.OwnsPointer(p)) << "a released block is no longer live";
    // A second release of the same pointer is refused and must not disturb the counters or the
    // cache.
    EXPECT_FALSE(heap.TryDeallocate(p));
    EXPECT_TRUE(heap.TryDeallocate(large));
    EXPECT_TRUE(other.TryDeallocate(others));
    std::free(fromMalloc);
}

TEST(ThreadCachedAllocator, EveryClass_OwnsExactlyTheStartsOfItsSlots)
{
    Heap heap("ALLOC_DEFAULT");
    // Enough blocks of each class to fill more than one span, so that every
    // slot offset inside a span is met; no other address in them is owned.
    for (size_t size = 16; size <= Heap::kMaxSmallSize; size += 16)
    {
        // Keeps only sizes that are the last multiple of 16 in their class: if size + 1 still fits
        // the same slot, a later step covers that class. The largest small size is kept without
        // asking, since size + 1 would no longer be small.
        if (size != Heap::kMaxSmallSize && Heap::GetSlotSize(size) == Heap::GetSlotSize(size + 1))
            continue;
        SCOPED_TRACE(size);
        // A span holds at most kSpanSize / slot size blocks, so two more force the heap into a
        // second span.
        const size_t count = Heap::kSpanSize / Heap::GetSlotSize(size) + 2;
        std::vector<char*> blocks;
        for (size_t i = 0; i < count; ++i)
            blocks.push_back(static_cast<char*>(heap.Allocate(size, 16)));
        // Mismatches are added up and reported once per class, since a check per address could
        // flood the output.
        int wrong = 0;
        for (char* p : blocks)
        {
            wrong += heap.OwnsPointer(p) ? 0 : 1;
            // Steps through the aligned addresses inside the slot. For a 64-byte slot those are
            // offsets 16, 32 and 48, and none may pass for a block start.
            for (size_t offset = 16; offset < Heap::GetSlotSize(size); offset += 16)
                wrong += heap.OwnsPointer(p + offset) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0);
        for (char* p : blocks)
            ASSERT_TRUE(heap.TryDeallocate(p));
    }
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
}

TEST(ThreadCachedAllocator, Reallocate_KeepsTheBytesAndTheCounts)
{
    Heap heap("ALLOC_DEFAULT");
    struct Case
    {
        size_t from;
        size_t to;
    };
    // Within a class, to a larger class, to a smaller one, small to large,
    // large to small and large to larger.
    const Case cases[] = {{20, 30}, {20, 200}, {200, 20}, {100, 3000}, {3000, 100}, {2000, 9000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        unsigned char* p = static_cast<unsigned char*>(heap.Allocate(c.from, 16));
        ASSERT_NE(p, nullptr);
        // Since 7 is odd, the pattern repeats only after 256 bytes, so bytes copied from a wrong
        // offset show up. Byte 37, for example, holds 259 - 256 = 3.
        for (size_t i = 0; i < c.from; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        unsigned char* q = static_cast<unsigned char*>(heap.Reallocate(p, c.to, 16));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(heap.GetBlockSize(q), c.to);
        EXPECT_TRUE(heap.OwnsPointer(q));
        // Only the part both sizes share is kept: 20 bytes for 200 -> 20, and 100 for 100 -> 3000.
        for (size_t i = 0; i < std::min(c.from, c.to); ++i)
            ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << i;
        // The old size must leave the total as the new one enters; a move that counted both blocks
        // would show c.from + c.to.
        EXPECT_EQ(heap.GetAllocatedBytes(), c.to);
        EXPECT_EQ(heap.GetLiveBlockCount(), 1);
        heap.Deallocate(q);
        EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    }
    // The same slot serves a size of the same class.
    void* p = heap.Allocate(20, 16);
    void* q = heap.Reallocate(p, 30, 16);
    // Without the thread cache the block is expected to move, so the comparison is made in both
    // directions.
    EXPECT_EQ(q == p, heap.IsThreadCacheEnabled());
    heap.Deallocate(q);
}

// The peak follows the bytes live at the same moment. 100 and 2000 bytes held one after the other
// give 2000; held together they give 2100.
TEST(ThreadCachedAllocator, Peak_IsTheHighestTotalOfOneThread)
{
    Heap heap("ALLOC_DEFAULT");
    void* small = heap.Allocate(100, 16);
    heap.Deallocate(small);
    void* large = heap.Allocate(2000, 16);
    heap.Deallocate(large);
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), 2000u);
    large = heap.Allocate(2000, 16);
    small = heap.Allocate(100, 16);
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), 2100u);
    heap.Deallocate(large);
    heap.Deallocate(small);
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), 2100u);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
}

TEST(ThreadCachedAllocator, ConcurrentUse_WithBlocksFreedOnOtherThreads_KeepsTheCountersExact)
{
    Heap heap("ALLOC_DEFAULT");
    constexpr int kThreads = 4;
    constexpr int kBlocks = 3000;
    // Each thread releases half of its own blocks and the other half of its neighbour's.
    std::vector<std::vector<void*>> handedOver(kThreads);
    // Acts as a barrier between the two release phases: a thread adds one when its own list of
    // handed-over blocks is complete.
    std::atomic<int> allocated{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            std::vector<void*> own;
            for (int i = 0; i < kBlocks; ++i)
            {
                // Sizes run from 1 to 1500 and so fall on both sides of the small limit. For t =
                // 0, i = 1 gives 38 and i = 41 gives 1 + 1517 % 1500 = 18.
                const size_t size = static_cast<size_t>(1 + (i * 37 + t) % 1500);
                void* p = heap.Allocate(size, 16);
                ASSERT_NE(p, nullptr);
                std::memset(p, t, size);
                // A third of the blocks grow by 200 bytes, and some of them cross from small to
                // large on the way, such as 900 to 1100.
                if (i % 3 == 1)
                {
                    p = heap.Reallocate(p, size + 200, 16);
                    ASSERT_NE(p, nullptr);
                }
                (i % 2 == 0 ? own : handedOver[static_cast<size_t>(t)]).push_back(p);
            }
            for (void* p : own)
                ASSERT_TRUE(heap.TryDeallocate(p));
            allocated.fetch_add(1);
            // The neighbour's vector is read without a lock, so no thread may go on until all four
            // have stopped appending.
            while (allocated.load() < kThreads)
                std::this_thread::yield();
            // Thread 3 wraps round to the list of thread 0, so each list is released by exactly
            // one thread.
            for (void* p : handedOver[static_cast<size_t>((t + 1) % kThreads)])
            {
                ASSERT_TRUE(heap.OwnsPointer(p));
                ASSERT_TRUE(heap.TryDeallocate(p));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // By now the workers have exited, so the zero shows that counts kept by the freeing threads
    // are folded into the total and cancel those of the allocating threads.
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
    EXPECT_GT(heap.GetPeakAllocatedBytes(), 0u);
}

TEST(ThreadCachedAllocator, BlocksOfAThreadThatExited_StayCountedAndCanBeReleased)
{
    Heap heap("ALLOC_DEFAULT");
    std::vector<void*> kept;
    std::thread worker([&] {
        std::vector<void*> released;
        // Sizes run from 16 to 215 bytes. The 100 even indices are kept and the 100 odd ones go
        // back into the worker's cache before it exits.
        for (int i = 0; i < 200; ++i)
        {
            void* p = heap.Allocate(static_cast<size_t>(16 + i), 16);
            (i % 2 == 0 ? kept : released).push_back(p);
        }
        for (void* p : released)
            heap.Deallocate(p);
    });
    // The join makes the worker's writes to kept visible here, and its thread exit happens before
    // the counts are read.
    worker.join();
    size_t expected = 0;
    for (int i = 0; i < 200; i += 2)
        expected += static_cast<size_t>(16 + i);
    // The kept blocks add up to 100 * 16 + (0 + 2 + ... + 198) = 11500 bytes.
    EXPECT_EQ(heap.GetAllocatedBytes(), expected);
    EXPECT_EQ(heap.GetLiveBlockCount(), 100);
    for (void* p : kept)
        ASSERT_TRUE(heap.TryDeallocate(p));
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
    // The exited thread's cached blocks serve new requests here.
    void* again = heap.Allocate(16, 16);
    EXPECT_TRUE(heap.OwnsPointer(again));
    heap.Deallocate(again);
}

TEST(ThreadCachedAllocator, CleanupThread_GivesTheCacheBackAndTheThreadGoesOn)
{
    Heap heap("ALLOC_DEFAULT");
    void* p = heap.Allocate(40, 16);
    void* q = heap.Allocate(40, 16);
    heap.Deallocate(q);
    // At this point q sits in the cache and p is still live. Giving the cache back must take only
    // q's slot; p stays counted with its 40 bytes.
    heap.CleanupThread();
    EXPECT_EQ(heap.GetAllocatedBytes(), 40u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 1);
    void* r = heap.Allocate(40, 16);
    EXPECT_TRUE(heap.OwnsPointer(r));
    EXPECT_EQ(heap.GetAllocatedBytes(), 80u);
    // p was allocated before the cleanup and is released after it, so its release must not depend
    // on the cache it came from.
    heap.Deallocate(p);
    heap.Deallocate(r);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
}

TEST(ThreadCachedAllocator, ManyHeapsAtOnce_EachKeepsItsOwnBlocks)
{
    // More heaps than the per-thread slots: heaps whose slots collide take
    // turns, and each still answers for exactly its own blocks.
    std::vector<Heap*> heaps;
    std::vector<void*> blocks;
    for (int i = 0; i < 20; ++i)
    {
        heaps.push_back(new Heap("ALLOC_DEFAULT"));
        blocks.push_back(heaps.back()->Allocate(32, 16));
    }
    // In each round a heap is used again after the other 19 have had their turn on this thread, so
    // a displaced cache has to be set up anew without losing blocks.
    for (int round = 0; round < 3; ++round)
    {
        for (size_t i = 0; i < heaps.size(); ++i)
        {
            heaps[i]->Deallocate(blocks[i]);
            blocks[i] = heaps[i]->Allocate(32, 16);
        }
    }
    for (size_t i = 0; i < heaps.size(); ++i)
    {
        EXPECT_TRUE(heaps[i]->OwnsPointer(blocks[i]));
        // Asks the next heap about this block; the index wraps, so heap 19's block is put to heap
        // 0.
        EXPECT_FALSE(heaps[(i + 1) % heaps.size()]->OwnsPointer(blocks[i]));
        EXPECT_EQ(heaps[i]->GetAllocatedBytes(), 32u);
    }
    // Only then are they deleted: the last block is checked against the first heap.
    for (size_t i = 0; i < heaps.size(); ++i)
    {
        heaps[i]->Deallocate(blocks[i]);
        EXPECT_EQ(heaps[i]->GetLiveBlockCount(), 0);
        delete heaps[i];
    }
}
