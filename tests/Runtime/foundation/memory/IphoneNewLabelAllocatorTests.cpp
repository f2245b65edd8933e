/*
 * Checks an allocator that hands out system heap blocks and can still tell its own from those of
 * malloc or the low-level allocator. The tests allocate, resize and release through it, and ask
 * OwnsPointer at each stage, because ownership must follow a block when it moves and end when it
 * is freed. One case does this from four threads at once.
 */
#include "Runtime/foundation/memory/IphoneNewLabelAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <thread>
#include <vector>

TEST(IphoneNewLabelAllocator, Blocks_AreSystemHeapBlocksItRecognises)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    void* p = allocator.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_TRUE(allocator.OwnsPointer(p));
    // Addresses inside the block are refused whether misaligned (4) or aligned (16); only the
    // start counts.
    EXPECT_FALSE(allocator.OwnsPointer(static_cast<char*>(p) + 4));
    EXPECT_FALSE(allocator.OwnsPointer(static_cast<char*>(p) + 16));
    // The size is what the system heap made usable, which may exceed the 100 bytes requested.
    EXPECT_GE(allocator.GetBlockSize(p), 100u);
    EXPECT_EQ(allocator.GetBlockSize(p), malloc_usable_size(p));
    // Zero although a block is live: this allocator reports no byte totals, so they cannot be used
    // to find leaks.
    EXPECT_EQ(allocator.GetAllocatedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    allocator.Deallocate(p);
    EXPECT_FALSE(allocator.OwnsPointer(p));
}

TEST(IphoneNewLabelAllocator, OwnsPointer_IsFalseForBlocksOfOtherHeaps)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    void* fromMalloc = std::malloc(64);
    void* lowLevel = LowLevelAllocator::Malloc(64);
    int onTheStack = 0;
    EXPECT_FALSE(allocator.OwnsPointer(fromMalloc));
    EXPECT_FALSE(allocator.OwnsPointer(lowLevel));
    EXPECT_FALSE(allocator.OwnsPointer(&onTheStack));
    EXPECT_FALSE(allocator.OwnsPointer(nullptr));
    // Refusing must not free the block, or the std::free after it would be a double free.
    EXPECT_FALSE(allocator.TryDeallocate(fromMalloc));
    std::free(fromMalloc);
    LowLevelAllocator::Free(lowLevel);
}

TEST(IphoneNewLabelAllocator, LargeAlignments_AreHonoured)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    for (int alignment : {32, 64, 256, 4096})
    {
        SCOPED_TRACE(alignment);
        char* p = static_cast<char*>(allocator.Allocate(100, alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, static_cast<size_t>(alignment)));
        std::memset(p, 1, 100);
        // A plain realloc promises only the default alignment, so growing an over-aligned block
        // needs care to keep both address and data right.
        char* grown = static_cast<char*>(allocator.Reallocate(p, 100000, alignment));
        ASSERT_NE(grown, nullptr);
        EXPECT_TRUE(IsAligned(grown, static_cast<size_t>(alignment)));
        EXPECT_EQ(grown[99], 1);
        EXPECT_TRUE(allocator.OwnsPointer(grown));
        EXPECT_TRUE(allocator.TryDeallocate(grown));
    }
}

TEST(IphoneNewLabelAllocator, Reallocate_KeepsDataAndOwnership)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    char* p = static_cast<char*>(allocator.Reallocate(nullptr, 10, 16));
    ASSERT_NE(p, nullptr);
    // Nine letters and the terminating zero make 10 bytes, which fills the block exactly.
    std::memcpy(p, "abcdefghi", 10);
    char* grown = static_cast<char*>(allocator.Reallocate(p, 1 << 20, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "abcdefghi");
    EXPECT_TRUE(allocator.OwnsPointer(grown));
    // Growth may happen in place; only after a move is the old address no longer owned.
    if (grown != p)
    {
        EXPECT_FALSE(allocator.OwnsPointer(p));
    }
    // Shrinking to 0 keeps a valid block rather than freeing it.
    char* empty = static_cast<char*>(allocator.Reallocate(grown, 0, 16));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(allocator.OwnsPointer(empty));
    allocator.Deallocate(empty);
}

TEST(IphoneNewLabelAllocator, ConcurrentUse_NeverLosesABlock)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&allocator, t] {
            std::vector<void*> blocks;
            for (int i = 0; i < 5000; ++i)
            {
                blocks.push_back(allocator.Allocate(static_cast<size_t>(8 + (i + t) % 200), 16));
                // Every fourth step frees the newest block, leaving 3,750 of 5,000 per thread for
                // the final loop.
                if (i % 4 == 3)
                {
                    // A failing ASSERT here returns from the lambda only, ending this thread's
                    // work but not the test.
                    ASSERT_TRUE(allocator.TryDeallocate(blocks.back()));
                    blocks.pop_back();
                }
            }
            for (void* p : blocks)
            {
                ASSERT_TRUE(allocator.OwnsPointer(p));
                ASSERT_TRUE(allocator.TryDeallocate(p));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}
