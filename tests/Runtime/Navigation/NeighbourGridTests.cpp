/*
 * Checks the grid that finds nearby ids by the cells their rectangles cover. A grid is reserved
 * once, reset with a cell size, filled by insert and then asked through collect. An id takes one
 * pool item for each cell it covers, and cells share hash buckets, so the tests look at capacity,
 * hashing, repeated ids and result order.
 */
#include "Runtime/Navigation/PathFinding/NeighbourGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<uint16_t> Collect(const dtNeighbourGrid& grid, float minX, float minZ, float maxX, float maxZ,
                              int maxIds = 64, uint8_t flags = 0)
{
    // The buffer has at least one element, so data() points at real storage even when maxIds is 0.
    // It is then cut to the count the grid reports.
    std::vector<uint16_t> ids(size_t(std::max(maxIds, 1)));
    ids.resize(size_t(grid.collect(minX, minZ, maxX, maxZ, ids.data(), maxIds, flags)));
    return ids;
}

TEST(NeighbourGrid, ReserveCapsThePoolAndRoundsTheBucketsUp)
{
    // The pool stops at 65535 items, and the buckets are the next power of two at or above it,
    // never fewer than one: 17 gives 32, and 70000 is cut to 65535 and gives 65536.
    const struct
    {
        int asked, capacity, buckets;
    } cases[] = {{0, 0, 1}, {3, 3, 4}, {16, 16, 16}, {17, 17, 32}, {70000, 65535, 65536}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        dtNeighbourGrid grid;
        ASSERT_TRUE(grid.reserve(c.asked));
        EXPECT_EQ(grid.poolCapacity(), c.capacity);
        EXPECT_EQ(grid.bucketCount(), c.buckets);
    }
}

TEST(NeighbourGrid, BucketsHashCellsWithWrappingProducts)
{
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.reserve(65535));
    // With 65536 buckets the low 16 bits of the hash remain. Cells (1, 0) and (0, 1) show the two
    // factors, 62557 and 16543. For (-1, 2) the products are 65536 - 62557 = 2979 and 2 × 16543 =
    // 33086, and their exclusive or is 35485.
    const struct
    {
        int x, z, bucket;
    } cases[] = {{0, 0, 0}, {1, 0, 62557}, {0, 1, 16543}, {-1, 2, 35485}, {30000, -30000, 25920}, {-7, -9, 60188}};
    for (const auto& c : cases)
        EXPECT_EQ(grid.bucketOf(c.x, c.z), c.bucket) << c.x << ", " << c.z;
}

TEST(NeighbourGrid, RectanglesOnACellBorderAlsoCoverTheNextCell)
{
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.reserve(16));
    grid.reset(2.0f, 2.0f);
    // maxX × 1/2 = 1 exactly: cells 0 and 1 along x.
    grid.insert(7, 0.5f, 0.5f, 2.0f, 1.0f);
    EXPECT_EQ(grid.itemsUsed(), 2);
    // The query lies in cell 1 and does not touch the rectangle itself: the grid answers by cell
    // and leaves exact distances to the caller.
    EXPECT_EQ(Collect(grid, 2.5f, 0.5f, 3.0f, 1.0f), std::vector<uint16_t>{7});
    EXPECT_TRUE(Collect(grid, 4.5f, 0.5f, 5.0f, 1.0f).empty());
}

TEST(NeighbourGrid, MultiCellQueriesReportAnIdOnce_ASingleCellEachItem)
{
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.reserve(32));
    grid.reset(1.0f, 1.0f);
    grid.insert(1, 0.1f, 0.1f, 2.9f, 0.9f); // cells (0..2, 0)
    grid.insert(2, 0.2f, 0.2f, 0.3f, 0.3f); // cell (0, 0)
    grid.insert(3, 0.6f, 0.6f, 2.7f, 0.7f); // cells (0..2, 0)
    // Cell 0 gives 3, 2, 1; cells 1 and 2 hold 3 and 1 again, which are not reported twice.
    EXPECT_EQ(Collect(grid, 0.0f, 0.0f, 2.5f, 0.5f), (std::vector<uint16_t>{3, 2, 1}));
    EXPECT_EQ(Collect(grid, 1.0f, 0.0f, 2.5f, 0.5f), (std::vector<uint16_t>{3, 1}));
    // One cell: every item in it, newest first.
    EXPECT_EQ(Collect(grid, 0.4f, 0.4f, 0.5f, 0.5f), (std::vector<uint16_t>{3, 2, 1}));
    // A full output ends the search, so the newest ids are the ones kept.
    EXPECT_EQ(Collect(grid, 0.4f, 0.4f, 0.5f, 0.5f, 2), (std::vector<uint16_t>{3, 2}));
    EXPECT_EQ(Collect(grid, 0.0f, 0.0f, 2.5f, 0.5f, 1), std::vector<uint16_t>{3});
}

TEST(NeighbourGrid, WalkDirectionsOrderTheResult)
{
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.reserve(8));
    grid.reset(1.0f, 1.0f);
    grid.insert(1, 0.5f, 0.5f, 0.5f, 0.5f);
    grid.insert(2, 1.5f, 0.5f, 1.5f, 0.5f);
    grid.insert(3, 0.5f, 1.5f, 0.5f, 1.5f);
    // The ids stand in cells (0, 0), (1, 0) and (0, 1). The walk goes along x inside each row of
    // z, so turning x round swaps 1 and 2, and turning z round brings 3 to the front.
    const struct
    {
        uint8_t flags;
        std::vector<uint16_t> ids;
    } cases[] = {{0, {1, 2, 3}},
                 {kGridWalkXDescending, {2, 1, 3}},
                 {kGridWalkZDescending, {3, 1, 2}},
                 {kGridWalkXDescending | kGridWalkZDescending, {3, 2, 1}}};
    for (const auto& c : cases)
        EXPECT_EQ(Collect(grid, 0.0f, 0.0f, 1.9f, 1.9f, 64, c.flags), c.ids) << int(c.flags);
}

TEST(NeighbourGrid, AFullPoolKeepsWhatCameFirst_AndQueriesOutsideFindNothing)
{
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.reserve(3));
    grid.reset(1.0f, 1.0f);
    grid.insert(1, 0.5f, 0.5f, 1.5f, 0.5f); // two cells
    grid.insert(2, 2.5f, 0.5f, 3.5f, 0.5f); // only its first cell fits
    grid.insert(3, 0.5f, 0.5f, 0.5f, 0.5f); // nothing left
    // Id 1 takes two items and id 2 the third, so cell 3 never receives id 2 and the query there
    // comes back empty.
    EXPECT_EQ(grid.itemsUsed(), 3);
    EXPECT_EQ(Collect(grid, 0.0f, 0.0f, 9.0f, 0.9f), (std::vector<uint16_t>{1, 2}));
    EXPECT_TRUE(Collect(grid, 3.1f, 0.1f, 3.9f, 0.9f).empty());
    EXPECT_TRUE(Collect(grid, -9.0f, -9.0f, -5.0f, -5.0f).empty());
    EXPECT_TRUE(Collect(grid, 20.0f, 20.0f, 20.5f, 20.5f).empty());
    // A reset empties the cells but keeps the reserved pool.
    grid.reset(1.0f, 1.0f);
    EXPECT_TRUE(Collect(grid, 0.0f, 0.0f, 9.0f, 0.9f).empty());
}

TEST(NeighbourGrid, CellsSharingABucketNeverLeakIds)
{
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.reserve(2));
    // Two buckets leave one bit of the hash, and both factors are odd, so a cell's bucket is the
    // parity of x + z: (0, 0) and (1, 1) meet in bucket 0. The stored cell has to be compared as
    // well, or either query would return both ids.
    ASSERT_EQ(grid.bucketOf(0, 0), grid.bucketOf(1, 1));
    grid.reset(1.0f, 1.0f);
    grid.insert(1, 0.5f, 0.5f, 0.5f, 0.5f);
    grid.insert(2, 1.5f, 1.5f, 1.5f, 1.5f);
    EXPECT_EQ(Collect(grid, 0.2f, 0.2f, 0.8f, 0.8f), std::vector<uint16_t>{1});
    EXPECT_EQ(Collect(grid, 1.2f, 1.2f, 1.8f, 1.8f), std::vector<uint16_t>{2});
    // Across the two cells (and the two empty ones of the same rectangle).
    EXPECT_EQ(Collect(grid, 0.2f, 0.2f, 1.8f, 1.8f), (std::vector<uint16_t>{1, 2}));
}
} // namespace
