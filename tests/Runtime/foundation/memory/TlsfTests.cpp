/*
 * Tests a TLSF pool allocator that keeps its control structure and its blocks inside memory
 * supplied by the caller. WalkPool turns the allocator's callback walk into a vector, which lets
 * the tests see how blocks split and merge, while tlsf_check confirms that sizes, flags and free
 * lists agree. The fixture tests share a fresh 64 KiB pool and run that check again on teardown.
 * Other tests build their own pools to reach the smallest and largest sizes allowed.
 */
#include "Runtime/foundation/memory/Tlsf.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <sys/mman.h>
#include <vector>

namespace
{
struct WalkedBlock
{
    void* memory;
    size_t size;
    bool used;
};

// The lambda captures nothing, so it converts to the plain function pointer the C interface takes;
// the vector reaches it through the user argument. Blocks keep the order of the walk, and the
// tests rely on index 0 being the pool's first block.
std::vector<WalkedBlock> WalkPool(tlsf_t tlsf)
{
    std::vector<WalkedBlock> blocks;
    tlsf_walk_pool(
        tlsf,
        [](void* memory, size_t size, int used, void* user) {
            static_cast<std::vector<WalkedBlock>*>(user)->push_back({memory, size, used != 0});
        },
        &blocks);
    return blocks;
}

// A pool in a buffer of the test's own.
class TlsfPoolTest : public testing::Test
{
protected:
    static constexpr size_t kPoolBytes = 64 * 1024;

    void SetUp() override
    {
        // Elements of uint32_t give the buffer at least 4-byte alignment; 65536 / 4 makes 16384 of
        // them.
        m_Memory.resize(kPoolBytes / sizeof(uint32_t));
        m_Tlsf = tlsf_create(m_Memory.data(), kPoolBytes);
        ASSERT_NE(m_Tlsf, nullptr);
    }

    // Runs after each fixture test, so a body has to leave the pool consistent, even if it damaged
    // it on purpose.
    void TearDown() override { EXPECT_EQ(tlsf_check(m_Tlsf), 0); }

    std::vector<uint32_t> m_Memory;
    tlsf_t m_Tlsf = nullptr;
};
}

TEST(Tlsf, Create_OutsideTheSizeLimits_FailsWithTheMessage)
{
    alignas(16) static char memory[4096];
    // Some of these sizes are far larger than the 4096-byte buffer, so they must be rejected
    // before anything is written at the pool's end. 3204 is the multiple of 4 just below the
    // minimum.
    for (size_t bytes : {size_t(0), size_t(3207), size_t(3204), kTlsfMaximumPoolBytes + 4, size_t(1) << 31})
    {
        SCOPED_TRACE(bytes);
        tlsf_t tlsf = nullptr;
        const std::string printed = CaptureConsole([&] { tlsf = tlsf_create(memory, bytes); });
        EXPECT_EQ(tlsf, nullptr);
        EXPECT_EQ(printed, "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n");
    }
}

TEST(Tlsf, Create_WithTheMinimumSize_HoldsOneTwelveByteFreeBlock)
{
    alignas(16) static char memory[kTlsfMinimumPoolBytes + 3];
    // 3,211 bytes round down to 3,208.
    tlsf_t tlsf = tlsf_create(memory, sizeof(memory));
    // The handle is the start of the memory itself, as the control structure sits at the front of
    // the pool.
    ASSERT_EQ(tlsf, static_cast<void*>(memory));
    const std::vector<WalkedBlock> blocks = WalkPool(tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, 12u);
    EXPECT_FALSE(blocks[0].used);
    // The first block's memory follows the control structure and one 4-byte size word.
    EXPECT_EQ(blocks[0].memory, memory + kTlsfControlSize + 4);
    EXPECT_EQ(tlsf_check(tlsf), 0);

    void* p = tlsf_malloc(tlsf, 12);
    EXPECT_EQ(p, blocks[0].memory);
    // The only block is taken, so even a single byte finds no room.
    EXPECT_EQ(tlsf_malloc(tlsf, 1), nullptr);
    tlsf_free(tlsf, p);
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

TEST_F(TlsfPoolTest, Malloc_ZeroOrTwoToThe30Bytes_Fails)
{
    EXPECT_EQ(tlsf_malloc(m_Tlsf, 0), nullptr);
    EXPECT_EQ(tlsf_malloc(m_Tlsf, kTlsfMaximumBlockSize), nullptr);
    // 64 KiB is a legal request size, but the control structure takes part of the pool, so no free
    // block is that large.
    EXPECT_EQ(tlsf_malloc(m_Tlsf, kPoolBytes), nullptr);
}

TEST_F(TlsfPoolTest, Malloc_OneByte_TakesATwelveByteBlockAndSplitsTheRest)
{
    const size_t freeBefore = WalkPool(m_Tlsf)[0].size;
    void* p = tlsf_malloc(m_Tlsf, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 4));
    // 12 bytes is the smallest block, so a request for 1 is raised to 12 and not just to 4.
    EXPECT_EQ(tlsf_block_size(p), 12u);
    const std::vector<WalkedBlock> blocks = WalkPool(m_Tlsf);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0].used);
    EXPECT_FALSE(blocks[1].used);
    // The split costs the remainder's 4-byte size word.
    EXPECT_EQ(blocks[1].size, freeBefore - 12 - 4);
    tlsf_free(m_Tlsf, p);
}

TEST_F(TlsfPoolTest, Malloc_RoundsRequestsUpToMultiplesOfFour)
{
    for (size_t size : {size_t(13), size_t(14), size_t(15), size_t(16), size_t(17), size_t(126), size_t(1000)})
    {
        SCOPED_TRACE(size);
        void* p = tlsf_malloc(m_Tlsf, size);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(tlsf_block_size(p), size);
        EXPECT_EQ(tlsf_block_size(p) % 4, 0u);
        // Writes to the last requested byte; the check after it would notice a damaged size word
        // behind the block.
        std::memset(p, 0xAB, size);
        EXPECT_EQ(tlsf_check(m_Tlsf), 0);
        tlsf_free(m_Tlsf, p);
    }
}

TEST_F(TlsfPoolTest, Free_ThreeAdjacentBlocksInAnyOrder_LeavesOneFreeBlock)
{
    // next_permutation visits all six orders only when it starts from the sorted one.
    std::array<int, 3> order = {0, 1, 2};
    do
    {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        const size_t freeBefore = WalkPool(m_Tlsf)[0].size;
        void* blocks[3];
        for (void*& block : blocks)
            block = tlsf_malloc(m_Tlsf, 100);
        // A guard keeps the three away from the pool's remaining free block.
        void* guard = tlsf_malloc(m_Tlsf, 100);
        for (int index : order)
        {
            tlsf_free(m_Tlsf, blocks[index]);
            EXPECT_EQ(tlsf_check(m_Tlsf), 0);
        }
        std::vector<WalkedBlock> walked = WalkPool(m_Tlsf);
        // Expects the merged block, the guard and the pool's remaining free block.
        ASSERT_EQ(walked.size(), 3u);
        EXPECT_FALSE(walked[0].used);
        // Merging turns the size words of the second and third block into usable space: 3 * 100 +
        // 2 * 4 = 308.
        EXPECT_EQ(walked[0].size, 3 * 100 + 2 * 4u);
        EXPECT_TRUE(walked[1].used);
        tlsf_free(m_Tlsf, guard);
        walked = WalkPool(m_Tlsf);
        ASSERT_EQ(walked.size(), 1u);
        // With the guard gone everything joins up again, so each order starts from the same single
        // free block.
        EXPECT_EQ(walked[0].size, freeBefore);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(TlsfPoolTest, Realloc_IntoAFreeNextBlock_GrowsInPlace)
{
    char* p = static_cast<char*>(tlsf_malloc(m_Tlsf, 64));
    std::memset(p, 7, 64);
    // Nothing was allocated after p, so the free rest of the pool lies directly behind it and can
    // be absorbed.
    void* grown = tlsf_realloc(m_Tlsf, p, 1000);
    EXPECT_EQ(grown, p);
    EXPECT_GE(tlsf_block_size(grown), 1000u);
    EXPECT_EQ(p[63], 7);
    EXPECT_EQ(tlsf_check(m_Tlsf), 0);

    void* shrunk = tlsf_realloc(m_Tlsf, grown, 40);
    EXPECT_EQ(shrunk, p);
    EXPECT_EQ(tlsf_block_size(shrunk), 40u);
    EXPECT_EQ(WalkPool(m_Tlsf).size(), 2u); // the trimmed rest joined the free block behind it
    tlsf_free(m_Tlsf, shrunk);
}

TEST_F(TlsfPoolTest, Realloc_WhenTheNextBlockIsUsed_MovesAndKeepsTheData)
{
    char* p = static_cast<char*>(tlsf_malloc(m_Tlsf, 64));
    for (int i = 0; i < 64; ++i)
        p[i] = static_cast<char>(i);
    // Occupies the space right behind p, which leaves moving as the only way to reach 500 bytes.
    void* neighbour = tlsf_malloc(m_Tlsf, 64);
    char* moved = static_cast<char*>(tlsf_realloc(m_Tlsf, p, 500));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, p);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(moved[i], static_cast<char>(i));
    EXPECT_EQ(tlsf_check(m_Tlsf), 0);
    tlsf_free(m_Tlsf, moved);
    tlsf_free(m_Tlsf, neighbour);
}

TEST_F(TlsfPoolTest, Realloc_EdgeArguments)
{
    // Reallocating null works as a plain allocation.
    void* fromNull = tlsf_realloc(m_Tlsf, nullptr, 32);
    ASSERT_NE(fromNull, nullptr);
    // A size of 2^30 fails and leaves the block alone.
    EXPECT_EQ(tlsf_realloc(m_Tlsf, fromNull, kTlsfMaximumBlockSize), nullptr);
    EXPECT_EQ(tlsf_block_size(fromNull), 32u);
    // No room anywhere: null, and the block is kept.
    EXPECT_EQ(tlsf_realloc(m_Tlsf, fromNull, kPoolBytes), nullptr);
    EXPECT_EQ(tlsf_check(m_Tlsf), 0);
    // Size 0 frees.
    EXPECT_EQ(tlsf_realloc(m_Tlsf, fromNull, 0), nullptr);
    // One remaining block shows that the memory was freed and merged, so there is nothing left to
    // release.
    EXPECT_EQ(WalkPool(m_Tlsf).size(), 1u);
}

TEST_F(TlsfPoolTest, Check_ReportsAFlagThatDisagreesWithItsNeighbour)
{
    void* a = tlsf_malloc(m_Tlsf, 64);
    void* b = tlsf_malloc(m_Tlsf, 64);
    // b stays in use and keeps a from merging with the rest, so b's size word now carries the flag
    // for a free block before it.
    tlsf_free(m_Tlsf, a);
    ASSERT_EQ(tlsf_check(m_Tlsf), 0);
    // Clear the "previous block is free" flag of b.
    uint32_t word;
    std::memcpy(&word, static_cast<char*>(b) - 4, sizeof(word));
    // The flag is bit 1 of the size word. For b, with 64 bytes in use, 66 becomes 64 and the size
    // itself is unchanged.
    const uint32_t corrupted = word & ~2u;
    std::memcpy(static_cast<char*>(b) - 4, &corrupted, sizeof(corrupted));
    EXPECT_LT(tlsf_check(m_Tlsf), 0);
    // The flag has to be restored before b is freed, because freeing uses it to merge with a, and
    // the teardown check needs a consistent pool.
    std::memcpy(static_cast<char*>(b) - 4, &word, sizeof(word));
    tlsf_free(m_Tlsf, b);
}

TEST_F(TlsfPoolTest, WalkPool_WithoutAWalker_PrintsEveryBlock)
{
    void* p = tlsf_malloc(m_Tlsf, 20);
    const std::vector<WalkedBlock> blocks = WalkPool(m_Tlsf);
    char expected[256];
    // Sizes are printed in hexadecimal, so 20 bytes appear as 14. The address in brackets is the
    // block header, 8 bytes before its memory.
    std::snprintf(expected, sizeof(expected), "\t%p used size: 14 (%p)\n\t%p free size: %x (%p)\n", blocks[0].memory,
                  static_cast<void*>(static_cast<char*>(blocks[0].memory) - 8), blocks[1].memory,
                  static_cast<unsigned>(blocks[1].size), static_cast<void*>(static_cast<char*>(blocks[1].memory) - 8));
    EXPECT_EQ(CaptureConsole([&] { tlsf_walk_pool(m_Tlsf, nullptr, nullptr); }), expected);
    tlsf_free(m_Tlsf, p);
}

// The largest pool holds one block of 2^30 bytes, one past the last first level:
// it must still be listed, found and kept consistent.
TEST(Tlsf, LargestPool_ServesAndReleasesItsWholeBlock)
{
    const size_t mappedBytes = kTlsfMaximumPoolBytes + 4096;
    // Reserves about 1 GiB of address space; with MAP_NORESERVE and private anonymous pages,
    // memory is used only for the pages actually touched.
    void* memory = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    tlsf_t tlsf = tlsf_create(memory, kTlsfMaximumPoolBytes);
    ASSERT_NE(tlsf, nullptr);
    std::vector<WalkedBlock> blocks = WalkPool(tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, kTlsfMaximumBlockSize);
    EXPECT_EQ(tlsf_check(tlsf), 0);

    // A request for 2^30 itself is refused, so this is the largest multiple of 4 that can be
    // served. The 4 bytes left over are too few for a block of their own.
    void* p = tlsf_malloc(tlsf, kTlsfMaximumBlockSize - 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(tlsf_check(tlsf), 0);
    tlsf_free(tlsf, p);
    EXPECT_EQ(tlsf_check(tlsf), 0);

    void* small = tlsf_malloc(tlsf, 100);
    ASSERT_NE(small, nullptr);
    tlsf_free(tlsf, small);
    // The small block split the large one; after its release the two must merge back to the full
    // 2^30 bytes.
    blocks = WalkPool(tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, kTlsfMaximumBlockSize);
    EXPECT_EQ(tlsf_check(tlsf), 0);
    munmap(memory, mappedBytes);
}
