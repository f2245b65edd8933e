#include "Runtime/foundation/time/MachTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
std::atomic<int> s_QueryCalls{0};

MachTimebase AppleTimebase()
{
    s_QueryCalls.fetch_add(1);
    return MachTimebase{125, 3};
}

MachTimebase EightToOne()
{
    return MachTimebase{8, 1};
}

class MachTime : public testing::Test
{
protected:
    void SetUp() override { s_QueryCalls = 0; }
    void TearDown() override { SetMachTimebaseQuery(nullptr); }
};
} // namespace

TEST_F(MachTime, DefaultTimebase_IsOneToOne)
{
    EXPECT_EQ(QueryMachTimebase().numer, 1u);
    EXPECT_EQ(QueryMachTimebase().denom, 1u);
    EXPECT_EQ(MachTicksToNanoseconds(0), 0u);
    EXPECT_EQ(MachTicksToNanoseconds(123456789), 123456789u);
}

TEST_F(MachTime, InjectedTimebase_ScalesTicksBothWays)
{
    SetMachTimebaseQuery(&AppleTimebase);
    EXPECT_EQ(MachTicksToNanoseconds(3000000), 125000000u);
    EXPECT_EQ(MachTicksToNanoseconds(0), 0u);
    // Unsigned division truncates: 1 tick is 41.67 ns.
    EXPECT_EQ(MachTicksToNanoseconds(1), 41u);
    // The timebase is asked once and then cached.
    EXPECT_EQ(s_QueryCalls.load(), 1);

    SetMachTimebaseQuery(nullptr);
    EXPECT_EQ(MachTicksToNanoseconds(3000000), 3000000u);
}

TEST_F(MachTime, Product_WrapsModulo2To64)
{
    SetMachTimebaseQuery(&EightToOne);
    EXPECT_EQ(MachTicksToNanoseconds(1ull << 61), 0u);
    EXPECT_EQ(MachTicksToNanoseconds((1ull << 61) + 3), 24u);
}

TEST_F(MachTime, FirstConversionsFromManyThreads_AgreeAndAskOnceEach)
{
    SetMachTimebaseQuery(&AppleTimebase);
    constexpr int kThreads = 8;
    std::vector<std::uint64_t> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&results, i] { results[i] = MachTicksToNanoseconds(6000000); });
    for (std::thread& thread : threads)
        thread.join();
    for (std::uint64_t result : results)
        EXPECT_EQ(result, 250000000u);
    EXPECT_GE(s_QueryCalls.load(), 1);
    EXPECT_LE(s_QueryCalls.load(), kThreads);
}

TEST_F(MachTime, AbsoluteTime_NeverDecreases)
{
    std::uint64_t previous = MachAbsoluteTime();
    for (int i = 0; i < 1000; ++i)
    {
        const std::uint64_t now = MachAbsoluteTime();
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_GT(previous, 0u);
}
