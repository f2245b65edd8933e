#include "Runtime/objects/InstanceIDMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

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

// Each round inserts keys, as a clone does, then erases them, as its
// destruction does: the bucket counts the table had after each insertion of
// each round, from smallest to largest.
std::vector<std::set<size_t>> BucketCountsOverRounds(InstanceIDHashMap<uintptr_t>& map, int32_t firstKey, int count,
                                                     int rounds)
{
    std::vector<std::set<size_t>> buckets(static_cast<size_t>(rounds));
    int32_t next = firstKey;
    for (int round = 0; round < rounds; ++round)
    {
        const int32_t start = next;
        for (int i = 0; i < count; ++i)
        {
            map.ResizeDelta(1);
            map.InsertNoResize(next++, 1);
            buckets[size_t(round)].insert(map.bucket_count());
        }
        for (int32_t key = start; key < next; ++key)
            map.Erase(key);
    }
    return buckets;
}

TEST(InstanceIDMapTests, CountSwingingByHalf_ShrinksOnceThenKeepsItsBuckets)
{
    // 200 entries stay; 200 more come and go each round. The first insertion
    // after the erases shrinks the registry-sized table once; from then on no
    // insertion shrinks or grows it.
    InstanceIDHashMap<uintptr_t> map(131072);
    for (int32_t key = 0; key < 200; ++key)
    {
        map.ResizeDelta(1);
        map.InsertNoResize(key, 1);
    }
    const std::vector<std::set<size_t>> buckets = BucketCountsOverRounds(map, 1000, 200, 6);
    EXPECT_EQ(buckets[0], std::set<size_t>{131072u});
    ASSERT_EQ(buckets[1].size(), 1u);
    const size_t settled = *buckets[1].begin();
    EXPECT_LT(settled, 131072u);
    EXPECT_GE(settled, 400u * 2);
    for (size_t round = 2; round < buckets.size(); ++round)
        EXPECT_EQ(buckets[round], std::set<size_t>{settled}) << round;
    EXPECT_EQ(map.size(), 200u);
}

TEST(InstanceIDMapTests, MostlyEmptiedTable_ShrinksAtTheNextInsertion)
{
    InstanceIDHashMap<uintptr_t> map;
    for (int32_t key = 0; key < 4000; ++key)
    {
        map.ResizeDelta(1);
        map.InsertNoResize(key, 1);
    }
    const size_t full = map.bucket_count();
    EXPECT_EQ(full, 8192u);
    // A sixteenth of 8192 is 512: 600 entries left keep the table.
    for (int32_t key = 600; key < 4000; ++key)
        map.Erase(key);
    map.ResizeDelta(1);
    map.InsertNoResize(5000, 1);
    EXPECT_EQ(map.bucket_count(), full);
    // 100 left: the table shrinks until they fill at least a sixteenth of it.
    for (int32_t key = 100; key < 600; ++key)
        map.Erase(key);
    map.Erase(5000);
    map.ResizeDelta(1);
    map.InsertNoResize(5001, 1);
    EXPECT_EQ(map.bucket_count(), 1024u);
    for (int32_t key = 0; key < 100; ++key)
        EXPECT_NE(map.Find(key), map.end()) << key;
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

namespace
{
struct MapStep
{
    bool erase;
    int32_t first;
    int32_t count;
};

std::vector<std::pair<int32_t, uintptr_t>> Contents(const InstanceIDHashMap<uintptr_t>& map)
{
    return std::vector<std::pair<int32_t, uintptr_t>>(map.begin(), map.end());
}
} // namespace

TEST(InstanceIDMapTests, Insert_LeavesTheBucketsThatResizeDeltaThenInsertNoResizeLeave)
{
    // Growth from the smallest table, erases leaving deleted markers, shrinks at
    // the next insertion (the first one due at a marker key, which is refused),
    // keys already present: after every insertion both maps must hold the same
    // buckets in the same order.
    const std::vector<MapStep> steps = {
        {false, 0, 3000},    {true, 100, 2800},   {false, -2, 2},   {false, 5000, 50},
        {false, 0, 20},      {true, 0, 100},      {false, 9000, 700}, {true, 9000, 690},
        {false, -40, 30},    {false, 20000, 4000}, {true, 20000, 4000}, {false, 30000, 1},
    };
    InstanceIDHashMap<uintptr_t> inserted;
    InstanceIDHashMap<uintptr_t> resizedThenInserted;
    for (const MapStep& step : steps)
    {
        for (int32_t key = step.first; key < step.first + step.count; ++key)
        {
            if (step.erase)
            {
                EXPECT_EQ(inserted.Erase(key), resizedThenInserted.Erase(key));
                continue;
            }
            const uintptr_t value = uintptr_t(key) * 3u;
            resizedThenInserted.ResizeDelta(1);
            const bool expected = resizedThenInserted.InsertNoResize(key, value);
            ASSERT_EQ(inserted.Insert(key, value), expected) << key;
            ASSERT_EQ(inserted.bucket_count(), resizedThenInserted.bucket_count()) << key;
        }
        ASSERT_EQ(Contents(inserted), Contents(resizedThenInserted)) << step.first;
    }
    EXPECT_EQ(inserted.size(), resizedThenInserted.size());
}
