/*
 * Checks that ids count up from 1 and that released ones return in last-in, first-out order.
 */
#include "Runtime/foundation/ids/IdPool.h"

#include <gtest/gtest.h>

namespace
{
TEST(IdPool, HandsOutFromOneAndReusesTheLastReleasedFirst)
{
    IdPool pool;
    EXPECT_EQ(pool.Allocate(), 1);
    EXPECT_EQ(pool.Allocate(), 2);
    EXPECT_EQ(pool.Allocate(), 3);

    pool.Release(2);
    EXPECT_EQ(pool.Allocate(), 2);

    pool.Release(1);
    pool.Release(3);
    EXPECT_EQ(pool.Allocate(), 3);
    EXPECT_EQ(pool.Allocate(), 1);
    EXPECT_EQ(pool.Allocate(), 4);
}

TEST(IdPool, IgnoresIdsItNeverHandedOut)
{
    IdPool pool;
    EXPECT_EQ(pool.Allocate(), 1);
    pool.Release(0);
    pool.Release(-5);
    // 2 is the next fresh id; accepting this release would hand it out twice.
    pool.Release(2);
    pool.Release(1000);
    EXPECT_EQ(pool.Allocate(), 2);
    EXPECT_EQ(pool.Allocate(), 3);
}

TEST(IdPool, MeshPoolIsOneInstance)
{
    EXPECT_EQ(&GetMeshIdPool(), &GetMeshIdPool());
    IdPool& pool = GetMeshIdPool();
    const int id = pool.Allocate();
    EXPECT_GE(id, 1);
    pool.Release(id);
    EXPECT_EQ(pool.Allocate(), id);
    // The pool outlives this test, so the id is given back.
    pool.Release(id);
}
} // namespace
