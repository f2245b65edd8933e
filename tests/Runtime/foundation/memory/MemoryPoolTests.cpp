/*
 * Checks a pool that cuts fixed-size blocks out of larger chunks, called bubbles, and links free
 * blocks into a list that is served last in, first out. Most tests choose a block size and a
 * bubble size, then infer the pool's state from block addresses and the bubble count. The registry
 * tests hand over pools built in MemAlloc storage and must run the start-up and clean-up steps
 * themselves, since clean-up is what frees the registered pools.
 */
#include "Runtime/foundation/memory/MemoryPool.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace
{
// Collects standard output and standard error, where the logging prints.
class ConsoleCapture
{
public:
    // Google Test allows one active capture per stream, so two of these objects must not be
    // capturing at the same time.
    ConsoleCapture()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~ConsoleCapture() { Finish(); }

    // The first call ends the capture and keeps the text; later calls, including the destructor's,
    // return the stored text. Standard output comes before standard error whatever order they were
    // printed in, and the reference is valid only as long as this object.
    const std::string& Finish()
    {
        if (!m_Finished)
        {
            m_Text = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            m_Finished = true;
        }
        return m_Text;
    }

private:
    bool m_Finished = false;
    std::string m_Text;
};

// Works on integers because blocks may lie in different bubbles, where subtracting or ordering the
// raw pointers is not defined by the language.
uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

constexpr const char* kPoolName = "test pool";
} // namespace

TEST(MemoryPoolTest, BlockSizeIsRaisedToHoldTheFreeListLink)
{
    // The requested size of 2 is too small for a link, so the pool has to raise it to
    // kMinBlockSize.
    MemoryPool pool(false, kPoolName, 2, 64, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlockSize(), MemoryPool::kMinBlockSize);
    EXPECT_GE(MemoryPool::kMinBlockSize, 4);
    EXPECT_GE(size_t(MemoryPool::kMinBlockSize), sizeof(void*));

    void* first = pool.Allocate();
    void* second = pool.Allocate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Address(second) - Address(first), uintptr_t(MemoryPool::kMinBlockSize));
    // Every block of the bubble is usable to its full size.
    std::memset(first, 0xAB, size_t(MemoryPool::kMinBlockSize));
    std::memset(second, 0xCD, size_t(MemoryPool::kMinBlockSize));
    // Reads the last byte of the first block after the second was filled, so overlapping blocks
    // would show as 0xCD.
    EXPECT_EQ(static_cast<uint8_t*>(first)[MemoryPool::kMinBlockSize - 1], 0xAB);
}

TEST(MemoryPoolTest, FifthBlockOfFourPerBubbleTakesASecondBubble)
{
    MemoryPool pool(false, kPoolName, 16, 64, kMemPoolAlloc);
    // Construction takes no memory for blocks; the first bubble comes with the first allocation.
    EXPECT_EQ(pool.GetBubbleCount(), 0);

    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i)
        blocks.push_back(pool.Allocate(16));
    EXPECT_EQ(pool.GetBubbleCount(), 1);
    // The first bubble's blocks come out front to back.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Address(blocks[size_t(i)]) - Address(blocks[0]), uintptr_t(16 * i));
    EXPECT_EQ(Address(blocks[0]) % 16, 0u);

    void* fifth = pool.Allocate(16);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2);
    // The first bubble covers 64 / 16 = 4 blocks, so the fifth address must lie outside those 64
    // bytes.
    EXPECT_TRUE(Address(fifth) < Address(blocks[0]) || Address(fifth) >= Address(blocks[0]) + 64);

    for (void* block : blocks)
        std::memset(block, 0x5A, 16);
    std::memset(fifth, 0xA5, 16);
}

TEST(MemoryPoolTest, ReleasedBlockIsHandedOutAgainFirst)
{
    MemoryPool pool(false, kPoolName, 16, 64, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Deallocate(b);
    EXPECT_EQ(pool.Allocate(), b);

    pool.Deallocate(a);
    pool.Deallocate(c);
    // The block released last comes back first: a went in before c, so c is handed out and then a.
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.GetBubbleCount(), 1);
}

TEST(MemoryPoolTest, DeallocatingNullIsIgnored)
{
    MemoryPool pool(false, kPoolName, 16, 64, kMemPoolAlloc);
    void* a = pool.Allocate();
    pool.Deallocate(nullptr);
    pool.Deallocate(a);
    EXPECT_EQ(pool.Allocate(), a);
}

TEST(MemoryPoolTest, OversizedRequestIsLoggedAndLeavesThePoolAlone)
{
    MemoryPool pool(false, kPoolName, 16, 64, kMemPoolAlloc);
    void* before = pool.Allocate(16);

    // Started after the valid allocation, so the text holds only what the refused request prints.
    ConsoleCapture console;
    EXPECT_EQ(pool.Allocate(17), nullptr);
    const std::string output = console.Finish();
    EXPECT_NE(output.find("requested larger amount than block size! requested: 17, blocksize: 16"), std::string::npos)
        << output;

    EXPECT_EQ(pool.GetBubbleCount(), 1);
    // The free list is as it was: the next block follows the first.
    EXPECT_EQ(Address(pool.Allocate(16)) - Address(before), 16u);
    // A request below the block size is served with a whole block; only larger ones are refused.
    EXPECT_NE(pool.Allocate(1), nullptr);
}

TEST(MemoryPoolTest, RemainderOfAnUnevenBubbleIsNotUsed)
{
    // 70 bytes hold four 16-byte blocks; the last 6 bytes stay unused.
    MemoryPool pool(false, kPoolName, 16, 70, kMemPoolAlloc);
    std::set<uintptr_t> firstBubble;
    for (int i = 0; i < 4; ++i)
        firstBubble.insert(Address(pool.Allocate()));
    EXPECT_EQ(pool.GetBubbleCount(), 1);
    const uintptr_t start = *firstBubble.begin();
    // Four blocks start at 0, 16, 32 and 48, so the highest address is 48 past the lowest.
    EXPECT_EQ(*firstBubble.rbegin() - start, 48u);

    void* fifth = pool.Allocate();
    EXPECT_EQ(pool.GetBubbleCount(), 2);
    // Offset 64 is where the 6 spare bytes begin, and a block placed there would run past the
    // bubble.
    EXPECT_NE(Address(fifth), start + 64);
}

TEST(MemoryPoolTest, UnalignedBlockSizeKeepsTheFreeListIntact)
{
    // 12-byte blocks put every other link off pointer alignment.
    MemoryPool pool(false, kPoolName, 12, 120, kMemPoolAlloc);
    std::vector<void*> blocks;
    for (int i = 0; i < 25; ++i)
        blocks.push_back(pool.Allocate());
    // Each bubble holds 120 / 12 = 10 blocks, so 25 blocks need three, with five left free in the
    // last.
    EXPECT_EQ(pool.GetBubbleCount(), 3);
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (void* block : blocks)
        pool.Deallocate(block);
    // Releasing all 25 in order puts the last one on top, so they return in reverse, starting with
    // index 24.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(pool.Allocate(), blocks[size_t(24 - i)]);
    EXPECT_EQ(pool.GetBubbleCount(), 3);
}

TEST(MemoryPoolTest, DeallocateAllGivesBackEveryBubble)
{
    MemoryPool pool(false, kPoolName, 32, 64, kMemPoolAlloc);
    for (int i = 0; i < 5; ++i)
        pool.Allocate();
    // Two 32-byte blocks fit in 64 bytes, so five blocks take three bubbles.
    EXPECT_EQ(pool.GetBubbleCount(), 3);

    // Blocks still handed out become invalid here, but the pool itself can be used again and takes
    // a new bubble on demand.
    pool.DeallocateAll();
    EXPECT_EQ(pool.GetBubbleCount(), 0);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1);
}

TEST(MemoryPoolTest, BubbleSmallerThanABlockHandsOutNothing)
{
    MemoryPool pool(false, kPoolName, 64, 32, kMemPoolAlloc);
    // 32 / 64 gives no whole block, so the pool answers null and keeps no useless bubble.
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 0);
}

TEST(MemoryPoolRegistryTest, RegistryOwnsItsPoolsAndFreesThemAtCleanup)
{
    RegisterRuntimeInitializeAndCleanup::ExecuteInitializations();
    // Start-up may register pools of its own, so the count and indexes below are relative to this
    // figure.
    const int before = GetRegisteredMemoryPoolCount();

    // Built in MemAlloc storage and handed to the registry, which owns it from then on; the test
    // must not destroy it.
    MemoryPool* events =
        new (MemAlloc(sizeof(MemoryPool), kMemManager)) MemoryPool(true, "EventManager", 24, 4096, kMemPoolAlloc);
    MemoryPool* nodes =
        new (MemAlloc(sizeof(MemoryPool), kMemPoolAlloc)) MemoryPool(true, "mempoolalloc", 24, 32768, kMemPoolAlloc);
    RegisterMemoryPool(events);
    RegisterMemoryPool(nodes);
    ASSERT_EQ(GetRegisteredMemoryPoolCount(), before + 2);
    EXPECT_EQ(GetRegisteredMemoryPool(before), events);
    EXPECT_EQ(GetRegisteredMemoryPool(before + 1), nodes);
    // A 4096-byte bubble holds 170 blocks of 24 bytes, so 200 blocks make clean-up free more than
    // one bubble for this pool.
    for (int i = 0; i < 200; ++i)
        events->Allocate();
    nodes->Allocate();

    // The pools, their bubbles and the registry are freed here; the sanitizer
    // build reports any of them that is not.
    RegisterRuntimeInitializeAndCleanup::ExecuteCleanup();
    EXPECT_EQ(GetRegisteredMemoryPoolCount(), 0);
}

TEST(MemoryPoolRegistryTest, PoolRegisteredBeforeStartUpIsKept)
{
    MemoryPool* early =
        new (MemAlloc(sizeof(MemoryPool), kMemPoolAlloc)) MemoryPool(false, kPoolName, 8, 64, kMemPoolAlloc);
    // Registered before the start-up step on purpose: the initialization must keep entries already
    // in the list.
    RegisterMemoryPool(early);
    RegisterRuntimeInitializeAndCleanup::ExecuteInitializations();
    // Fatal when the list is empty, because the next line would then ask for index -1.
    ASSERT_GE(GetRegisteredMemoryPoolCount(), 1);
    EXPECT_EQ(GetRegisteredMemoryPool(GetRegisteredMemoryPoolCount() - 1), early);
    RegisterRuntimeInitializeAndCleanup::ExecuteCleanup();
    EXPECT_EQ(GetRegisteredMemoryPoolCount(), 0);
}
