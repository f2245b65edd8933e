#include "Runtime/objects/InstanceIDMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

TEST(InstanceIDHashTests, MixesLikeThePublishedSixStepHash)
{
    // Reference values of the six-step add, shift and xor mix.
    InstanceIDHash hash;
    EXPECT_EQ(hash(0), 0x6b4ed927u);
    EXPECT_EQ(hash(1), 0xb48681b6u);
    EXPECT_EQ(hash(-12), 0x8a5e3b9bu);
}

TEST(InstanceIDMapTests, StartsWithTheAskedBucketCount)
{
    InstanceIDHashMap<uintptr_t> map(131072);
    EXPECT_EQ(map.bucket_count(), 131072u);
    InstanceIDHashMap<uintptr_t> small;
    EXPECT_EQ(small.bucket_count(), 32u);
}

TEST(InstanceIDMapTests, InsertFindAndErase)
{
    InstanceIDHashMap<uintptr_t> map;
    map.ResizeDelta(1);
    EXPECT_TRUE(map.InsertNoResize(42, 7));
    // An existing entry stays as it is.
    EXPECT_FALSE(map.InsertNoResize(42, 8));
    ASSERT_NE(map.Find(42), map.end());
    EXPECT_EQ(map.Find(42)->second, 7u);
    EXPECT_EQ(map.Find(43), map.end());
    EXPECT_EQ(map.Erase(42), 1u);
    EXPECT_EQ(map.Find(42), map.end());
}

TEST(InstanceIDMapTests, MarkerKeysAreNeverStoredOrFound)
{
    InstanceIDHashMap<uintptr_t> map;
    EXPECT_FALSE(map.InsertNoResize(-1, 1));
    EXPECT_FALSE(map.InsertNoResize(-2, 1));
    EXPECT_EQ(map.Find(-1), map.end());
    EXPECT_EQ(map.Find(-2), map.end());
    EXPECT_EQ(map.Erase(-1), 0u);
    EXPECT_TRUE(map.empty());
}

TEST(InstanceIDMapTests, ResizeDelta_MakesRoomSoInsertionsDoNotRehash)
{
    InstanceIDHashMap<uintptr_t> map;
    map.ResizeDelta(100);
    const size_t buckets = map.bucket_count();
    EXPECT_GT(buckets * 0.5, 100.0);
    for (int32_t key = 0; key < 100; ++key)
        map.InsertNoResize(key * 2, uintptr_t(key));
    EXPECT_EQ(map.bucket_count(), buckets);
    EXPECT_EQ(map.size(), 100u);
}

TEST(InstanceIDMapTests, GrowsOnlyWhenMoreThanHalfFull)
{
    InstanceIDHashMap<uintptr_t> map;
    for (int32_t key = 0; key < 16; ++key)
    {
        map.ResizeDelta(1);
        map.InsertNoResize(key, 1);
    }
    EXPECT_EQ(map.bucket_count(), 32u);
    map.ResizeDelta(1);
    map.InsertNoResize(16, 1);
    EXPECT_EQ(map.bucket_count(), 64u);
}

TEST(InstanceIDMapTests, RegistrySizedMap_Holds65536EntriesBeforeGrowing)
{
    InstanceIDHashMap<uintptr_t> map(131072);
    map.ResizeDelta(65536);
    EXPECT_EQ(map.bucket_count(), 131072u);
    map.ResizeDelta(65537);
    EXPECT_EQ(map.bucket_count(), 262144u);
}

TEST(InstanceIDMapTests, IterationVisitsEveryEntryOnceSkippingDeleted)
{
    InstanceIDHashMap<uintptr_t> map;
    for (int32_t key = 2; key <= 20; key += 2)
    {
        map.ResizeDelta(1);
        map.InsertNoResize(key, uintptr_t(key));
    }
    map.Erase(10);
    std::set<int32_t> seen;
    auto it = map.begin();
    InstanceIDHashMap<uintptr_t>::AdvancePastEmptyAndDeleted(it);
    for (; it != map.end(); ++it)
        EXPECT_TRUE(seen.insert(it->first).second);
    EXPECT_EQ(seen, (std::set<int32_t>{2, 4, 6, 8, 12, 14, 16, 18, 20}));
}
