#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/NexilDefaultAllocator.h"
#include "Runtime/foundation/memory/PointerMap.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
using Heap = NexilDefaultAllocator<LowLevelAllocator>;
using ControlledHeap = NexilDefaultAllocator<ControlledLowLevelAllocator>;

// Blocks from a bump arena aligned to 8,192 bytes, so that a test knows which
// blocks share a leaf of the pointer map; tables come from the system heap.
struct ArenaLowLevelAllocator
{
    static constexpr size_t kArenaSize = 64 * 1024;
    static inline char* arena = nullptr;
    static inline size_t next = 0;

    // Has to run before the heap's first allocation, and Finish after the heap is gone, because
    // Free tells blocks from tables by the arena's bounds.
    static void Start()
    {
        arena = static_cast<char*>(std::aligned_alloc(8192, kArenaSize));
        next = 0;
    }
    static void Finish()
    {
        std::free(arena);
        arena = nullptr;
    }
    // The next block starts at this offset into the arena.
    static void PlaceNextAt(size_t offset) { next = offset; }

    static void* Malloc(size_t n)
    {
        void* p = arena + next;
        // Keeps the next address a multiple of 16: a 51-byte request moves next on by 64.
        next += (n + 15) & ~size_t(15);
        return p;
    }
    static void* Calloc(size_t count, size_t size) { return LowLevelAllocator::Calloc(count, size); }
    static void* Realloc(void*, size_t) { return nullptr; }
    static void Free(void* p)
    {
        // Arena blocks are given back together by Finish; an address outside the arena is a table
        // from Calloc and returns to the system heap.
        if (p < arena || p >= arena + kArenaSize)
            LowLevelAllocator::Free(p);
    }
};

using ArenaHeap = NexilDefaultAllocator<ArenaLowLevelAllocator>;

class DefaultHeapOverControlledMemory : public testing::Test
{
protected:
    void SetUp() override { ControlledLowLevelAllocator::Reset(); }
    void TearDown() override { ControlledLowLevelAllocator::Reset(); }
};
}

TEST(NexilDefaultAllocator, Allocate_AlignsAndCountsEveryBlock)
{
    Heap heap("ALLOC_DEFAULT");
    struct Case
    {
        size_t size;
        int alignment;
        size_t expectedAlignment;
    };
    // Alignments below 16 are raised to 16 and larger ones kept. The sizes add up to 4,321 bytes,
    // and the empty request still counts as a live block.
    const Case cases[] = {{0, 16, 16}, {1, 4, 16}, {24, 8, 16}, {100, 16, 16}, {100, 32, 32}, {4096, 256, 256}};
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
        std::memset(p, 0xEE, c.size);
        blocks.push_back(p);
        requested += c.size;
    }
    EXPECT_EQ(heap.GetAllocatedBytes(), requested);
    EXPECT_EQ(heap.GetLiveBlockCount(), 6);
    EXPECT_EQ(heap.GetReservedBytes(), requested + 6 * AllocationHeader::kBlockOverhead);
    // A lower bound, since the number of map tables depends on where the system heap puts the
    // blocks; one 68-byte leaf is the least.
    EXPECT_GE(heap.GetUsedBytesWithOverhead(), requested + 6 * AllocationHeader::kBlockOverhead + 68);
    for (void* p : blocks)
        heap.Deallocate(p);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetPeakAllocatedBytes(), requested);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
}

TEST(NexilDefaultAllocator, OwnsPointer_OnlyForTheStartOfALiveBlock)
{
    Heap heap("ALLOC_DEFAULT");
    char* p = static_cast<char*>(heap.Allocate(64, 16));
    int onTheStack = 0;
    void* fromMalloc = std::malloc(64);
    EXPECT_TRUE(heap.OwnsPointer(p));
    // p + 4 breaks the 16-byte alignment of blocks, while p + 16 keeps it and still lies inside
    // the 64 bytes, so both kinds of inner pointer are tried.
    EXPECT_FALSE(heap.OwnsPointer(p + 4));
    EXPECT_FALSE(heap.OwnsPointer(p + 16));
    EXPECT_FALSE(heap.OwnsPointer(&onTheStack));
    EXPECT_FALSE(heap.OwnsPointer(fromMalloc));
    EXPECT_FALSE(heap.OwnsPointer(nullptr));
    // A refused release has to leave the block alone: the next call, with the true start, still
    // succeeds.
    EXPECT_FALSE(heap.TryDeallocate(p + 16));
    EXPECT_TRUE(heap.TryDeallocate(p));
    EXPECT_FALSE(heap.OwnsPointer(p));
    std::free(fromMalloc);
}

TEST(NexilDefaultAllocator, LastBlockInAnEightKilobyteRange_ReleasesItsLeafTable)
{
    ArenaLowLevelAllocator::Start();
    {
        ArenaHeap heap("ALLOC_DEFAULT");
        // The arena starts on an 8,192-byte boundary, so offsets 0 and 1,024 fall into one leaf's
        // range and 8,192 opens the next.
        ArenaLowLevelAllocator::PlaceNextAt(0);
        void* first = heap.Allocate(32, 16);
        ArenaLowLevelAllocator::PlaceNextAt(1024);
        void* sameRange = heap.Allocate(32, 16);
        ArenaLowLevelAllocator::PlaceNextAt(8192);
        // Read once the upper tables exist, so that the difference of 119 bytes is one block and
        // one leaf.
        const size_t beforeNewLeaf = heap.GetUsedBytesWithOverhead();
        void* nextRange = heap.Allocate(32, 16);
        // A block in a new range costs its 19 bytes and a 68-byte leaf.
        EXPECT_EQ(heap.GetUsedBytesWithOverhead() - beforeNewLeaf, 32 + 19 + 68u);

        size_t before = heap.GetUsedBytesWithOverhead();
        heap.Deallocate(first);
        EXPECT_EQ(before - heap.GetUsedBytesWithOverhead(), 32 + 19u) << "the range still holds a block";
        before = heap.GetUsedBytesWithOverhead();
        heap.Deallocate(sameRange);
        EXPECT_EQ(before - heap.GetUsedBytesWithOverhead(), 32 + 19 + 68u);
        EXPECT_FALSE(heap.OwnsPointer(first));
        EXPECT_TRUE(heap.OwnsPointer(nextRange));
        // Even the heap's last block gives back just 119 bytes: the tables above the leaf stay
        // counted.
        before = heap.GetUsedBytesWithOverhead();
        heap.Deallocate(nextRange);
        EXPECT_EQ(before - heap.GetUsedBytesWithOverhead(), 32 + 19 + 68u);
    }
    ArenaLowLevelAllocator::Finish();
}

TEST_F(DefaultHeapOverControlledMemory, Header_RawAddressTwelveModSixteen_HasNoPaddingWord)
{
    {
        ControlledHeap heap("ALLOC_DEFAULT");
        struct Case
        {
            size_t rawOffset;
            bool padded;
            size_t padding;
        };
        // The header word takes 4 bytes and padding fills the rest up to a multiple of 16. From
        // 12, 12 + 4 = 16 needs none; from 4, 4 + 4 leaves 8 to fill.
        const Case cases[] = {{12, false, 0}, {0, true, 12}, {4, true, 8}, {8, true, 4}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.rawOffset);
            ControlledLowLevelAllocator::addressOffset = c.rawOffset;
            void* p = heap.Allocate(100, 16);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(IsAligned(p, 16));
            EXPECT_EQ(AllocationHeader::HasPadding(p), c.padded);
            EXPECT_EQ(AllocationHeader::GetPadding(p), c.padding);
            EXPECT_EQ(AllocationHeader::GetSize(p), 100u);
            heap.Deallocate(p);
        }
    }
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST_F(DefaultHeapOverControlledMemory, Reallocate_MovesTheDataWhenThePaddingChanges)
{
    {
        ControlledHeap heap("ALLOC_DEFAULT");
        ControlledLowLevelAllocator::addressOffset = 12;
        // The first block needs no padding, the moved one needs 8 bytes. Realloc copies raw bytes,
        // so the data lands 4 bytes after the raw start while the new pointer lies 12 after it:
        // the heap has to shift the data by 8.
        ControlledLowLevelAllocator::reallocOffset = 4;
        char* p = static_cast<char*>(heap.Allocate(100, 16));
        for (int i = 0; i < 100; ++i)
            p[i] = static_cast<char>(i * 3);
        char* grown = static_cast<char*>(heap.Reallocate(p, 200, 16));
        ASSERT_NE(grown, nullptr);
        EXPECT_TRUE(IsAligned(grown, 16));
        EXPECT_EQ(AllocationHeader::GetPadding(grown), 8u);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(grown[i], static_cast<char>(i * 3));
        EXPECT_TRUE(heap.OwnsPointer(grown));
        // Realloc places the new block before it frees the old one, so the two addresses differ.
        EXPECT_FALSE(heap.OwnsPointer(p));
        EXPECT_EQ(heap.GetAllocatedBytes(), 200u);
        EXPECT_EQ(heap.GetLiveBlockCount(), 1);

        // From a larger alignment to a smaller one: the kept bytes survive.
        char* aligned = static_cast<char*>(heap.Reallocate(grown, 200, 128));
        ASSERT_NE(aligned, nullptr);
        EXPECT_TRUE(IsAligned(aligned, 128));
        char* back = static_cast<char*>(heap.Reallocate(aligned, 150, 16));
        ASSERT_NE(back, nullptr);
        // Only the first 100 bytes were ever written, so only they can be compared.
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(back[i], static_cast<char>(i * 3));
        heap.Deallocate(back);
    }
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST_F(DefaultHeapOverControlledMemory, Reallocate_WhenTheSystemRefuses_KeepsTheOldBlock)
{
    {
        ControlledHeap heap("ALLOC_DEFAULT");
        char* p = static_cast<char*>(heap.Allocate(100, 16));
        std::memset(p, 0x42, 100);
        // Set after the first allocation, because Calloc goes through Place too and the limit
        // would also apply to the pointer map's tables.
        ControlledLowLevelAllocator::failAbove = 150;
        EXPECT_EQ(heap.Reallocate(p, 1000, 16), nullptr);
        EXPECT_TRUE(heap.OwnsPointer(p));
        EXPECT_EQ(heap.GetBlockSize(p), 100u);
        EXPECT_EQ(heap.GetAllocatedBytes(), 100u);
        EXPECT_EQ(heap.GetLiveBlockCount(), 1);
        EXPECT_EQ(p[99], 0x42);
        heap.Deallocate(p);
    }
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
}

TEST_F(DefaultHeapOverControlledMemory, Allocate_WhenThePointerMapCannotGrow_FailsCleanly)
{
    ControlledHeap heap("ALLOC_DEFAULT");
    ControlledLowLevelAllocator::failCalloc = true;
    EXPECT_EQ(heap.Allocate(64, 16), nullptr);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
    // Read while the heap is still alive: a block obtained before the table failed must have been
    // handed back by now.
    EXPECT_EQ(ControlledLowLevelAllocator::liveBlocks, 0);
    ControlledLowLevelAllocator::failCalloc = false;
    void* p = heap.Allocate(64, 16);
    ASSERT_NE(p, nullptr);
    ControlledLowLevelAllocator::failCalloc = true;
    // Without spare tables a reallocation could not record its new block: it is refused.
    EXPECT_EQ(heap.Reallocate(p, 128, 16), nullptr);
    EXPECT_TRUE(heap.OwnsPointer(p));
    ControlledLowLevelAllocator::failCalloc = false;
    heap.Deallocate(p);
}

TEST_F(DefaultHeapOverControlledMemory, Allocate_WhenTheSystemRefuses_AnswersNull)
{
    ControlledHeap heap("ALLOC_DEFAULT");
    ControlledLowLevelAllocator::failAbove = 100;
    EXPECT_EQ(heap.Allocate(200, 16), nullptr);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    // Sizes that do not fit the 31-bit size word never reach the system heap.
    ControlledLowLevelAllocator::failAbove = SIZE_MAX;
    // mallocCalls also counts refused requests, so an unchanged count shows that the heap turned
    // the size down itself.
    const int calls = ControlledLowLevelAllocator::mallocCalls;
    EXPECT_EQ(heap.Allocate(AllocationHeader::kMaxSize + 1, 16), nullptr);
    EXPECT_EQ(ControlledLowLevelAllocator::mallocCalls, calls);
}

TEST(NexilDefaultAllocator, ConcurrentUse_KeepsTheCountersExact)
{
    Heap heap("ALLOC_DEFAULT");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // t is captured by value because the loop goes on changing it; heap can be a reference
        // since the threads are joined before it is destroyed.
        threads.emplace_back([&heap, t] {
            std::vector<void*> blocks;
            for (int i = 0; i < 3000; ++i)
            {
                // Sizes run from 1 to 500: i = 100 in thread 2 gives 1 + 702 % 500 = 203.
                void* p = heap.Allocate(static_cast<size_t>(1 + (i * 7 + t) % 500), 16);
                blocks.push_back(p);
                if (i % 2 == 1)
                {
                    // For i = 1, 3, 5 the index is 1, 2, 3, so no block is grown twice, and 600
                    // exceeds the largest first size. The old pointer is dead afterwards, so its
                    // slot must be overwritten.
                    void* grown = heap.Reallocate(blocks[blocks.size() / 2], 600, 16);
                    ASSERT_NE(grown, nullptr);
                    blocks[blocks.size() / 2] = grown;
                }
            }
            for (void* p : blocks)
                ASSERT_TRUE(heap.TryDeallocate(p));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(heap.GetAllocatedBytes(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetLiveBlockCount(), 0);
}

TEST(PointerMap, AddressesBeyondFortyEightBits_AreNeverRecorded)
{
    PointerMap<LowLevelAllocator, false> map;
    size_t tableBytes = 0;
    // The first address that needs a 49th bit. A refused insert must not build tables, so
    // tableBytes stays 0.
    const void* high = reinterpret_cast<const void*>(uintptr_t(1) << 48);
    EXPECT_FALSE(map.Insert(high, tableBytes));
    EXPECT_FALSE(map.Contains(high));
    EXPECT_EQ(tableBytes, 0u);
    alignas(16) static char block[16];
    EXPECT_TRUE(map.Insert(block, tableBytes));
    EXPECT_TRUE(map.Contains(block));
    // The first insert builds one table on each upper level and one leaf, and adds their sizes to
    // tableBytes.
    EXPECT_EQ(tableBytes, sizeof(PointerMap<LowLevelAllocator, false>::Level1Table) +
                              sizeof(PointerMap<LowLevelAllocator, false>::Level2Table) +
                              sizeof(PointerMap<LowLevelAllocator, false>::Level3Table) + 68);
}
