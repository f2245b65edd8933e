/*
 * Checks where the in-place, chained and labelled allocators put memory, and how self-relative
 * pointers resolve inside and across memory blocks. The allocator tests fill a block to its exact
 * limit and then ask for slightly more, so the expected addresses and block counts follow from the
 * sizes. Leaks are measured as the change in the animation label's live block count around the
 * work. The pointer tests first move a whole buffer with its targets, then link separate
 * allocations and copy a single pointer.
 */
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/OffsetPtr.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

using motive::OffsetArray;
using motive::OffsetPtr;
using motive::memory::ChainedAllocator;
using motive::memory::InPlaceAllocator;
using motive::memory::MotiveAllocator;

namespace
{
uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// Returns -1 when the label has no allocator; callers then skip their count checks, so a count is
// compared only when the starting value is 0 or more.
int AnimationLiveBlocks()
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemAnimation);
    return allocator != nullptr ? allocator->GetLiveBlockCount() : -1;
}

// A small relocatable record: a header with an array of values and a
// pointer to a nested record, all inside one byte buffer.
struct Nested
{
    float value;
};
// The fields hold offsets rather than addresses, which lets a byte copy of the whole buffer stay
// usable. Nothing sets none, so it keeps its constructed null state.
struct Header
{
    OffsetArray<int> values;
    OffsetPtr<Nested> nested;
    OffsetPtr<Nested> none;
};
} // namespace

TEST(MotiveMemoryTests, InPlaceAllocator_RefusesWhatDoesNotFitAndKeepsItsCursor)
{
    alignas(16) unsigned char block[112];
    // The allocator is told of 100 of the 112 bytes. The limit under test is therefore the size
    // passed in, and it is no multiple of 8.
    InPlaceAllocator allocator(block, 100);
    void* first = allocator.Allocate(96, 16);
    EXPECT_EQ(first, block);
    // 96 of 100 bytes are taken, so 8 more cannot fit. The refusal must leave the cursor at 96, or
    // the 4-byte request further down would fail too.
    EXPECT_EQ(allocator.Allocate(8, 4), nullptr);
    EXPECT_EQ(allocator.GetCursor(), Address(block) + 96);
    // The rounding counts: 4 bytes fit, but not at an 8-byte boundary past 100.
    EXPECT_EQ(allocator.Allocate(4, 4), block + 96);
    // The block is 16-byte aligned, so the next 8-byte boundary after 100 is 104, beyond the
    // limit.
    EXPECT_EQ(allocator.Allocate(1, 8), nullptr);
    // Adding SIZE_MAX to the cursor would wrap to one below it and look as if it fitted.
    EXPECT_EQ(allocator.Allocate(SIZE_MAX, 1), nullptr) << "a huge request cannot wrap around";
}

TEST(MotiveMemoryTests, ChainedAllocator_GivesLargeRequestsABlockOfTheirOwn)
{
    ChainedAllocator allocator(262144);
    void* large = allocator.Allocate(300000, 16);
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(allocator.GetBlockDataSize(0), 262144u) << "the default first block stays unused";
    EXPECT_EQ(allocator.GetBlockDataSize(1), 300000u);
    EXPECT_TRUE(allocator.BlockContains(1, large));
    // The block has no spare bytes for padding, so its data must itself start on a 16-byte
    // boundary.
    EXPECT_EQ(Address(large) % 16, 0u);

    // The large block is exactly full: the next request chains another one.
    void* small = allocator.Allocate(8, 4);
    // Block 0 is still empty but is not gone back to: the search does not return to earlier
    // blocks.
    EXPECT_TRUE(allocator.BlockContains(2, small));
    EXPECT_EQ(allocator.GetBlockDataSize(2), 262144u);
    ChainedAllocator roomy(262144);
    void* a = roomy.Allocate(100, 16);
    void* b = roomy.Allocate(24, 8);
    EXPECT_EQ(roomy.GetBlockCount(), 1);
    // 100 rounded up to a multiple of 8 is 104.
    EXPECT_EQ(Address(b), Address(a) + 104);
}

TEST(MotiveMemoryTests, ChainedAllocator_ReserveAndReset)
{
    // Other animation memory may already be live, so the counts are compared with this baseline.
    const int liveBefore = AnimationLiveBlocks();
    {
        ChainedAllocator allocator(1024);
        allocator.Reserve(0);
        EXPECT_EQ(allocator.GetBlockCount(), 0) << "Reserve(0) does nothing";
        allocator.Reserve(40);
        ASSERT_EQ(allocator.GetBlockCount(), 1);
        EXPECT_EQ(allocator.GetBlockDataSize(0), 40u) << "the first block is exactly the reserved size";
        // The fit test leaves room for alignment - 1 bytes of padding.
        void* p = allocator.Allocate(25, 16);
        // 25 + 15 = 40, so this request just passes the fit test.
        EXPECT_TRUE(allocator.BlockContains(0, p));
        // At most 15 bytes are left in block 0, and this call chains a new block even though 10 is
        // less than that.
        allocator.Reserve(10);
        ASSERT_EQ(allocator.GetBlockCount(), 2);
        EXPECT_EQ(allocator.GetBlockDataSize(1), 1024u) << "a later block is at least the block size";
        if (liveBefore >= 0)
        {
            // One heap allocation per chained block.
            EXPECT_EQ(AnimationLiveBlocks(), liveBefore + 2);
        }

        allocator.Reset();
        EXPECT_EQ(allocator.GetBlockCount(), 0);
        if (liveBefore >= 0)
        {
            EXPECT_EQ(AnimationLiveBlocks(), liveBefore);
        }
        // Usable again after a reset.
        EXPECT_NE(allocator.Allocate(16, 16), nullptr);
    }
    // The allocation made after the reset left one block for the destructor to free.
    if (liveBefore >= 0)
    {
        EXPECT_EQ(AnimationLiveBlocks(), liveBefore) << "the destructor resets";
    }
}

TEST(MotiveMemoryTests, MotiveAllocator_UsesItsLabel)
{
    MotiveAllocator allocator(kMemAnimation);
    const int liveBefore = AnimationLiveBlocks();
    void* p = allocator.Allocate(48, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Address(p) % 16, 0u);
    if (liveBefore >= 0)
    {
        EXPECT_EQ(AnimationLiveBlocks(), liveBefore + 1);
    }
    allocator.Deallocate(p);
    // Freeing null must not lower the count, which is compared right after.
    allocator.Deallocate(nullptr);
    if (liveBefore >= 0)
    {
        EXPECT_EQ(AnimationLiveBlocks(), liveBefore);
    }
}

TEST(MotiveMemoryTests, OffsetPointers_ResolveInsideAMemcpyCopyWithoutWriting)
{
    alignas(16) unsigned char original[128] = {};
    auto* header = new (original) Header();
    int* values = reinterpret_cast<int*>(original + 64);
    values[0] = 5;
    values[1] = 6;
    header->values.count = 2;
    // The offset is measured from the pointer's own address, so the header must already be in its
    // final place.
    header->values.data.Set(values);
    auto* nested = reinterpret_cast<Nested*>(original + 80);
    nested->value = 2.5f;
    header->nested.Set(nested);

    alignas(16) unsigned char copy[128];
    std::memcpy(copy, original, sizeof copy);
    // Overwriting the source makes a pointer that still led back to it read wrong values.
    std::memset(original, 0xAB, sizeof original);
    const std::vector<unsigned char> before(copy, copy + sizeof copy);

    const auto* copied = reinterpret_cast<const Header*>(copy);
    EXPECT_EQ(Address(copied->values.begin()), Address(copy + 64));
    EXPECT_EQ(copied->values[1], 6);
    EXPECT_EQ(copied->nested->value, 2.5f);
    EXPECT_EQ(Address(copied->nested.Get()), Address(copy + 80));
    EXPECT_TRUE(copied->none.IsNull());
    // It follows that such a pointer cannot have its own address as target.
    EXPECT_EQ(copied->none.Get(), nullptr) << "offset 0 is null although its own address is valid";
    EXPECT_EQ(std::vector<unsigned char>(copy, copy + sizeof copy), before) << "resolving wrote into the blob";
}

TEST(MotiveMemoryTests, OffsetPointers_ReachBlocksFromSeparateAllocations)
{
    // A small block and a large one come from different heap regions, often
    // much further apart than 32 bits can say.
    auto* holder = static_cast<OffsetPtr<Nested>*>(MemAlloc(sizeof(OffsetPtr<Nested>), kMemAnimation, 16));
    auto* far = static_cast<Nested*>(MemAlloc(4 << 20, kMemAnimation, 16));
    // MemAlloc gives raw storage, so the pointer is constructed before Set uses it.
    new (holder) OffsetPtr<Nested>();
    far->value = 9.0f;
    ASSERT_TRUE(holder->Set(far));
    EXPECT_EQ(holder->Get(), far);
    EXPECT_EQ((*holder)->value, 9.0f);
    EXPECT_TRUE(holder->Set(nullptr));
    EXPECT_EQ(holder->Get(), nullptr);
    MemFree(far, kMemAnimation);
    MemFree(holder, kMemAnimation);

    // A copy made by assignment points at the same target from its own address.
    Nested target{1.0f};
    OffsetPtr<Nested> a;
    a.Set(&target);
    // Here the pointer moves and the target does not, so the offset has to be worked out again.
    // Copying its bytes would miss the target by the distance between a and b.
    OffsetPtr<Nested> b = a;
    EXPECT_EQ(b.Get(), &target);
}
