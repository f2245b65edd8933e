/*
 * Exercises a stack allocator that serves requests from one fixed block and passes what does not
 * fit to the manager's overflow allocator. Both kinds of allocation form one chain from the top
 * down, so the tests follow GetTop, the byte counters and the overflow allocator's own count. A
 * block released below the top is only marked, and goes when those above it are gone. Tests that
 * compare the overflow allocator's count are skipped where labels go to the system heap.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr size_t kBlockSize = 65536;

// The allocator that serves the overflow blocks (label TempOverflow).
BaseAllocator* OverflowAllocator()
{
    return GetMemoryManager().GetAllocator(kMemTempOverflow);
}

// Each test gets a new, empty stack, so the first allocation lands at the start of the block.
class StackAllocatorTest : public testing::Test
{
protected:
    StackAllocator m_Stack{kBlockSize, "ALLOC_TEMP_THREAD"};
};
}

TEST_F(StackAllocatorTest, BlockSizeRequests_FitOrOverflowAtTheEdge)
{
    // 65,520 bytes with their 32-byte header need 65,552: more than the block.
    void* overflowing = m_Stack.Allocate(65520, 16);
    ASSERT_NE(overflowing, nullptr);
    EXPECT_FALSE(m_Stack.IsInsideBlock(overflowing));
    EXPECT_TRUE(IsAligned(overflowing, 16));
    // The overflow block has to go first: while it is the top, the next request would overflow
    // too, whatever its size.
    m_Stack.Deallocate(overflowing);

    // 65,000 + 32 = 65,032 bytes, which the 65,536-byte block can hold.
    void* fitting = m_Stack.Allocate(65000, 16);
    ASSERT_NE(fitting, nullptr);
    EXPECT_TRUE(m_Stack.IsInsideBlock(fitting));
    std::memset(fitting, 0, 65000);
    m_Stack.Deallocate(fitting);
}

TEST_F(StackAllocatorTest, FirstAllocation_SitsAfterItsHeaderAtTheBlockStart)
{
    char* first = static_cast<char*>(m_Stack.Allocate(10, 16));
    char* second = static_cast<char*>(m_Stack.Allocate(10, 16));
    // The first data ends at offset 10, which rounds to 16; the header then puts the second at
    // first + 48.
    EXPECT_TRUE(m_Stack.IsInsideBlock(first));
    // The second region starts at the first's end rounded to 16, then its 32-byte header.
    EXPECT_EQ(second - first, 16 + 32);
    EXPECT_TRUE(IsAligned(first, 16));
    char* wide = static_cast<char*>(m_Stack.Allocate(10, 64));
    EXPECT_TRUE(IsAligned(wide, 64));
    m_Stack.Deallocate(wide);
    m_Stack.Deallocate(second);
    m_Stack.Deallocate(first);
    EXPECT_EQ(m_Stack.GetTop(), nullptr);
}

TEST_F(StackAllocatorTest, OutOfOrderRelease_PopsWhenTheBlocksAboveAreGone)
{
    void* a = m_Stack.Allocate(100, 16);
    void* b = m_Stack.Allocate(200, 16);
    void* c = m_Stack.Allocate(300, 16);
    // b is below the top, so it is marked and keeps its space and its count: 100 + 200 + 300 stays
    // 600.
    m_Stack.Deallocate(b);
    EXPECT_EQ(m_Stack.GetTop(), c);
    EXPECT_EQ(m_Stack.GetAllocatedBytes(), 600u) << "a block released out of order still counts";
    EXPECT_EQ(m_Stack.GetLiveBlockCount(), 3);
    // Popping c uncovers the marked b, which is popped as well, so the top falls straight to a.
    m_Stack.Deallocate(c);
    EXPECT_EQ(m_Stack.GetTop(), a);
    EXPECT_EQ(m_Stack.GetAllocatedBytes(), 100u);
    // The space of b and c is free again.
    void* d = m_Stack.Allocate(10, 16);
    // Regions start at a's end rounded to 16, so b and d both sit at a + 112 + 32, whatever their
    // sizes.
    EXPECT_EQ(d, b);
    m_Stack.Deallocate(d);
    m_Stack.Deallocate(a);
    EXPECT_EQ(m_Stack.GetTop(), nullptr);
}

TEST_F(StackAllocatorTest, OverflowBlocks_StackAboveTheBlockAndGoBackToTheManager)
{
    SKIP_IF_SYSTEM_MALLOC();
    const size_t overflowBefore = OverflowAllocator()->GetAllocatedBytes();
    void* a = m_Stack.Allocate(100, 16);
    void* o = m_Stack.Allocate(100000, 16);
    // 16 bytes would fit in the block, but the chain has to keep overflow blocks above those
    // inside it.
    void* s = m_Stack.Allocate(16, 16);
    EXPECT_TRUE(m_Stack.IsInsideBlock(a));
    EXPECT_FALSE(m_Stack.IsInsideBlock(o));
    EXPECT_FALSE(m_Stack.IsInsideBlock(s)) << "once the top overflows, every request does";
    EXPECT_TRUE(m_Stack.OwnsPointer(o));
    EXPECT_TRUE(m_Stack.OwnsPointer(s));
    // Compared with "greater", as the overflow allocator's count may include more than the
    // requested bytes.
    EXPECT_GT(OverflowAllocator()->GetAllocatedBytes(), overflowBefore);
    m_Stack.Deallocate(s);
    m_Stack.Deallocate(o);
    m_Stack.Deallocate(a);
    EXPECT_EQ(OverflowAllocator()->GetAllocatedBytes(), overflowBefore);
    EXPECT_EQ(m_Stack.GetTop(), nullptr);
}

TEST_F(StackAllocatorTest, Ownership_CoversTheBlockAndTheOverflowChain)
{
    int onTheStack = 0;
    EXPECT_FALSE(m_Stack.OwnsPointer(nullptr));
    void* a = m_Stack.Allocate(100, 16);
    void* o = m_Stack.Allocate(100000, 16);
    EXPECT_TRUE(m_Stack.HoldsPointer(a));
    // Inside the block the answer depends on the range alone: this address lies far beyond the 100
    // bytes of a.
    EXPECT_TRUE(m_Stack.HoldsPointer(static_cast<char*>(a) + 5000)) << "anywhere in the block";
    EXPECT_TRUE(m_Stack.HoldsPointer(o));
    // An overflow block is recognized by its start only, unlike an address inside the block.
    EXPECT_FALSE(m_Stack.HoldsPointer(static_cast<char*>(o) + 16));
    EXPECT_FALSE(m_Stack.HoldsPointer(&onTheStack));
    m_Stack.Deallocate(o);
    m_Stack.Deallocate(a);
    EXPECT_FALSE(m_Stack.HoldsPointer(a)) << "an empty stack holds nothing";
}

TEST_F(StackAllocatorTest, Statistics_CountSizesHeadersAndTheBlock)
{
    void* a = m_Stack.Allocate(100, 16);
    void* o = m_Stack.Allocate(70000, 16);
    EXPECT_EQ(m_Stack.GetAllocatedBytes(), 70100u);
    EXPECT_EQ(m_Stack.GetUsedBytesWithOverhead(), 70100u + 2 * StackAllocator::kHeaderSize);
    // Reserved bytes cover the fixed block; the 70,000 overflow bytes are not part of it.
    EXPECT_EQ(m_Stack.GetReservedBytes(), kBlockSize);
    EXPECT_EQ(m_Stack.GetBlockSize(a), 100u);
    EXPECT_EQ(m_Stack.GetBlockSize(o), 70000u);
    EXPECT_EQ(m_Stack.GetPeakAllocatedBytes(), 70100u);
    m_Stack.Deallocate(o);
    m_Stack.Deallocate(a);
    EXPECT_EQ(m_Stack.GetAllocatedBytes(), 0u);
    EXPECT_EQ(m_Stack.GetUsedBytesWithOverhead(), 0u);
}

TEST_F(StackAllocatorTest, Reallocate_TopThatStillFits_StaysInPlace)
{
    char* p = static_cast<char*>(m_Stack.Allocate(100, 16));
    std::memset(p, 1, 100);
    EXPECT_EQ(m_Stack.Reallocate(p, 5000, 16), p);
    EXPECT_EQ(m_Stack.GetBlockSize(p), 5000u);
    // The top can change size without a move because nothing lies above it; the counter follows
    // the new size, not the largest one.
    EXPECT_EQ(m_Stack.Reallocate(p, 50, 16), p);
    EXPECT_EQ(m_Stack.GetAllocatedBytes(), 50u);
    EXPECT_EQ(p[49], 1);
    m_Stack.Deallocate(p);
}

TEST_F(StackAllocatorTest, Reallocate_BlockBelowTheTop_ShrinksInPlaceAndMovesToGrow)
{
    char* a = static_cast<char*>(m_Stack.Allocate(100, 16));
    char* b = static_cast<char*>(m_Stack.Allocate(100, 16));
    std::memset(a, 2, 100);
    // Shrinking needs no space beyond the block's own, so it works even with b above it.
    EXPECT_EQ(m_Stack.Reallocate(a, 60, 16), a);

    // b stands in the way of growth, so a new region goes on top and the 60 kept bytes are copied;
    // grown[59] is the last of them.
    char* grown = static_cast<char*>(m_Stack.Reallocate(a, 400, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, a);
    EXPECT_EQ(m_Stack.GetTop(), grown);
    EXPECT_EQ(grown[59], 2);
    EXPECT_EQ(m_Stack.GetAllocatedBytes(), 60 + 100 + 400u) << "the old block waits, marked, to be popped";
    m_Stack.Deallocate(grown);
    EXPECT_EQ(m_Stack.GetTop(), b);
    m_Stack.Deallocate(b);
    EXPECT_EQ(m_Stack.GetTop(), nullptr) << "b's release also popped the marked a";
}

TEST_F(StackAllocatorTest, Reallocate_OverflowBlocks_MoveThroughTheManagerAndStayChained)
{
    SKIP_IF_SYSTEM_MALLOC();
    const size_t overflowBefore = OverflowAllocator()->GetAllocatedBytes();
    char* a = static_cast<char*>(m_Stack.Allocate(100, 16));
    char* o1 = static_cast<char*>(m_Stack.Allocate(70000, 16));
    // Small enough for the block, yet it overflows because o1 is the top; this gives a chain of
    // two overflow blocks.
    char* o2 = static_cast<char*>(m_Stack.Allocate(1000, 16));
    std::memset(o1, 3, 70000);
    std::memset(o2, 4, 1000);

    // o1 is below the top: o2's previous word must follow it.
    char* moved1 = static_cast<char*>(m_Stack.Reallocate(o1, 200000, 16));
    ASSERT_NE(moved1, nullptr);
    // The last byte of the old 70,000, so the whole content has to be carried over.
    EXPECT_EQ(moved1[69999], 3);
    EXPECT_EQ(m_Stack.GetTop(), o2);
    EXPECT_TRUE(m_Stack.OwnsPointer(moved1));
    // The top moves and stays the top; another alignment moves header and data.
    char* moved2 = static_cast<char*>(m_Stack.Reallocate(o2, 3000, 128));
    ASSERT_NE(moved2, nullptr);
    EXPECT_TRUE(IsAligned(moved2, 128));
    EXPECT_EQ(moved2[999], 4);
    EXPECT_EQ(m_Stack.GetTop(), moved2);
    EXPECT_EQ(m_Stack.GetAllocatedBytes(), 100 + 200000 + 3000u);

    // Releasing from the top down walks the links: a stale one in moved2 would show as a wrong top
    // after the first step.
    m_Stack.Deallocate(moved2);
    EXPECT_EQ(m_Stack.GetTop(), moved1);
    m_Stack.Deallocate(moved1);
    EXPECT_EQ(m_Stack.GetTop(), a);
    m_Stack.Deallocate(a);
    EXPECT_EQ(OverflowAllocator()->GetAllocatedBytes(), overflowBefore);
}

TEST_F(StackAllocatorTest, Reallocate_WhenTheManagerFails_KeepsTheOldBlock)
{
    SKIP_IF_SYSTEM_MALLOC();
    char* inBlock = static_cast<char*>(m_Stack.Allocate(100, 16));
    char* overflow = static_cast<char*>(m_Stack.Allocate(70000, 16));
    std::memset(inBlock, 5, 100);
    std::memset(overflow, 6, 70000);
    // 2,147,483,648 is one more than a 31-bit size can hold, so the request fails without
    // depending on free memory.
    const size_t tooLarge = size_t(1) << 31;
    void* failedOverflow = overflow;
    void* failedInBlock = inBlock;
    // The failures print a report, which is captured here to keep it out of the test output.
    CaptureConsole([&] {
        failedOverflow = m_Stack.Reallocate(overflow, tooLarge, 16);
        failedInBlock = m_Stack.Reallocate(inBlock, tooLarge, 16);
    });
    EXPECT_EQ(failedOverflow, nullptr);
    EXPECT_EQ(failedInBlock, nullptr);
    // A failed call must leave the chain, the sizes and the contents unchanged, so that the caller
    // can go on using and releasing both blocks.
    EXPECT_EQ(m_Stack.GetTop(), overflow);
    EXPECT_EQ(m_Stack.GetBlockSize(overflow), 70000u);
    EXPECT_EQ(overflow[69999], 6);
    EXPECT_EQ(inBlock[99], 5);
    m_Stack.Deallocate(overflow);
    m_Stack.Deallocate(inBlock);
}

TEST_F(StackAllocatorTest, RelinkOfABlockNotInTheChain_LogsTheError)
{
    void* a = m_Stack.Allocate(100, 16);
    void* o = m_Stack.Allocate(70000, 16);
    int unrelated = 0;
    // The address belongs to neither a nor o. The search is expected to end with a logged error,
    // and both blocks can still be released in order afterwards.
    const std::string printed = CaptureConsole([&] { m_Stack.RelinkOverflowBlock(&unrelated, &unrelated); });
    EXPECT_NE(printed.find("Allocation no found in temp allocation list"), std::string::npos);
    // The line number is part of the expected text, so a report that prints another number fails
    // this test.
    EXPECT_NE(printed.find("Line: 182"), std::string::npos);
    m_Stack.Deallocate(o);
    m_Stack.Deallocate(a);
}

TEST(StackAllocator, Destruction_ReleasesWhatIsLeft)
{
    SKIP_IF_SYSTEM_MALLOC();
    BaseAllocator* overflow = OverflowAllocator();
    const size_t overflowBefore = overflow->GetAllocatedBytes();
    {
        StackAllocator stack(4096, "ALLOC_TEMP_THREAD");
        // The first request fits into the 4,096 bytes and the other two overflow. None is released
        // by hand, which leaves the two overflow blocks to the destructor.
        stack.Allocate(100, 16);
        stack.Allocate(10000, 16);
        stack.Allocate(20000, 16);
        EXPECT_GT(overflow->GetAllocatedBytes(), overflowBefore);
    }
    // Read after the scope has ended, when the destructor has run.
    EXPECT_EQ(overflow->GetAllocatedBytes(), overflowBefore);
}

TEST(StackAllocator, WithoutAnyBlockMemory_EveryRequestOverflows)
{
    // With a block of size zero even 16 bytes have to come from the manager, and the chain must
    // work with no block beneath it.
    StackAllocator stack(0, "ALLOC_TEMP_THREAD");
    void* p = stack.Allocate(16, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(stack.IsInsideBlock(p));
    EXPECT_TRUE(stack.OwnsPointer(p));
    stack.Deallocate(p);
    EXPECT_EQ(stack.GetTop(), nullptr);
}
