/*
 * Checks the triangle lists built for a 17 x 17 vertex patch under the 16 edge masks, and the
 * cache that serves them to drawing. Lists are built afresh with BuildPatchTriangleList and judged
 * by count, tiling and edge vertices; cached slots are then compared with them. Slots outlive a
 * single test, so the cache tests must not assume an empty cache, and they need a process where no
 * strip builder was installed when the slots were filled.
 */
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "tests/Runtime/Terrain/PatchStripOracle.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

namespace
{
struct TriangleList
{
    std::unique_ptr<std::uint32_t[]> indices;
    int length = 0;
};

// The builder returns a new array and sets the length through its reference; the unique_ptr takes
// ownership.
TriangleList Build(unsigned mask)
{
    TriangleList list;
    list.indices.reset(BuildPatchTriangleList(mask, list.length));
    return list;
}

} // namespace

TEST(PatchIndexStrips, EveryMaskTilesThePatchOnceClockwiseWithEightTrianglesPerFullEdge)
{
    for (unsigned mask = 0; mask < 16; ++mask)
    {
        SCOPED_TRACE(mask);
        const TriangleList list = Build(mask);
        const int fullEdges = std::popcount(mask);
        // An edge at full resolution has 16 segments instead of 8, hence eight more triangles.
        // Mask 15 gives 480 + 32 = 512, two for each of the 256 quads.
        EXPECT_EQ(list.length, 3 * (480 + 8 * fullEdges));
        EXPECT_EQ(CheckPatchTiling(CanonicalTriangles(list.indices.get(), list.length)), "");

        // An edge drawn at half resolution never touches its odd vertices.
        for (int i = 0; i < list.length; ++i)
        {
            const std::uint32_t v = list.indices[i];
            const std::uint32_t x = v / 17, z = v % 17;
            // Bits 1, 2, 4 and 8 stand for the edges x = 0, x = 16, z = 16 and z = 0. Vertex 1 is
            // (0, 1), so it may be used only when bit 1 is set. Corners have even coordinates and
            // are allowed under every mask.
            const bool crack = ((x == 0 && !(mask & 1)) || (x == 16 && !(mask & 2))) ? (z % 2) == 1
                               : ((z == 16 && !(mask & 4)) || (z == 0 && !(mask & 8))) ? (x % 2) == 1
                                                                                        : false;
            if (crack)
            {
                ADD_FAILURE() << "uses odd edge vertex " << v;
                break;
            }
        }
    }
}

TEST(PatchIndexStrips, FullResolutionMaskIsThePlainQuadGridInRowOrder)
{
    const TriangleList list = Build(15);
    ASSERT_EQ(list.length, 1536);
    int i = 0;
    for (int z = 0; z < 16; ++z)
    {
        for (int x = 0; x < 16; ++x)
        {
            const std::uint32_t expected[6] = {
                17u * x + z, 17u * x + z + 1, 17u * (x + 1) + z + 1, 17u * x + z, 17u * (x + 1) + z + 1,
                17u * (x + 1) + z};
            for (std::uint32_t e : expected)
                ASSERT_EQ(list.indices[i++], e) << "quad " << x << "," << z;
        }
    }
}

TEST(PatchIndexStrips, MasksAboveFifteenUseTheirLowFourBits)
{
    const TriangleList low = Build(5);
    // 5 + 16 * 7 = 117, whose low four bits are 5 again.
    const TriangleList high = Build(5 + 16 * 7);
    ASSERT_EQ(low.length, high.length);
    EXPECT_TRUE(std::equal(low.indices.get(), low.indices.get() + low.length, high.indices.get()));

    EXPECT_EQ(GetPatchIndexStrip(5).indices, GetPatchIndexStrip(5 + 16 * 7).indices);
}

TEST(PatchIndexStrips, TheCacheBuildsEachSlotOnceAndKeepsItsArray)
{
    const int before = GetBuiltPatchIndexStripCount();
    const PatchIndexStrip first = GetPatchIndexStrip(9);
    const int afterFirst = GetBuiltPatchIndexStripCount();
    const PatchIndexStrip second = GetPatchIndexStrip(9);
    // Another test in the same process may have filled slot 9 already, so the first request adds
    // one slot or none.
    EXPECT_LE(afterFirst - before, 1);
    EXPECT_EQ(GetBuiltPatchIndexStripCount(), afterFirst);
    EXPECT_EQ(first.indices, second.indices);
    EXPECT_EQ(first.indexCount, second.indexCount);
    EXPECT_GT(first.indexCount, 0u);
}

// Without a strip builder the slot keeps the triangle list, so the mask still draws.
TEST(PatchIndexStrips, WithoutAStripBuilderTheSlotDrawsItsTriangleList)
{
    for (unsigned mask = 0; mask < 16; ++mask)
    {
        SCOPED_TRACE(mask);
        const PatchIndexStrip slot = GetPatchIndexStrip(mask);
        ASSERT_EQ(slot.topology, kPatchIndexTriangles);
        const TriangleList list = Build(mask);
        ASSERT_EQ(static_cast<int>(slot.indexCount), list.length);
        for (int i = 0; i < list.length; ++i)
            ASSERT_EQ(slot.indices[i], list.indices[i]);
    }
}
