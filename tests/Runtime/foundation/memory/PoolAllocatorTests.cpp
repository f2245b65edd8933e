#include "Runtime/foundation/memory/PoolAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <set>

namespace
{
TEST(PoolAllocatorTest, NodesComeFromOneRegisteredPoolPerNodeSize)
{
    const int poolsBefore = GetRegisteredMemoryPoolCount();
    std::set<int32_t, std::less<int32_t>, pool_allocator<int32_t>> first;
    first.insert(1);
    const int poolsWithSets = GetRegisteredMemoryPoolCount();
    std::set<int32_t, std::less<int32_t>, pool_allocator<int32_t>> second;
    for (int32_t i = 0; i < 100; ++i)
        second.insert(i);
    // A second set of the same node size shares the pool.
    EXPECT_EQ(GetRegisteredMemoryPoolCount(), poolsWithSets);
    EXPECT_LE(poolsWithSets, poolsBefore + 1);

    // One pool per block size, its blocks of that size (pointer-sized links make node sizes vary).
    const int blockSize = int(5 * sizeof(void*));
    MemoryPool& pool = GetSharedBlockPool(blockSize);
    EXPECT_EQ(pool.GetBlockSize(), blockSize);
    EXPECT_EQ(pool.GetBubbleSize(), 32768);
    EXPECT_EQ(&GetSharedBlockPool(blockSize), &pool);
    EXPECT_NE(&GetSharedBlockPool(blockSize + 8), &pool);

    // Blocks go back to the pool and are handed out again.
    std::list<int64_t, pool_allocator<int64_t>> nodes;
    nodes.push_back(7);
    const int64_t* place = &nodes.back();
    nodes.clear();
    nodes.push_back(8);
    EXPECT_EQ(&nodes.back(), place);
    EXPECT_EQ(second.size(), 100u);
}
} // namespace
