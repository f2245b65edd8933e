/*
 * Drives a DisplayLink with a hand-moved clock, so timing is checked exactly and no test really
 * sleeps. A test moves the time, then polls or waits, and compares the tick count and the seconds
 * left until the next tick. The injected sleep moves that same clock, so a wait ends with its tick
 * due.
 */
#include "Classes/Platform/DisplayLink.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double kRefresh = 1.0 / 60.0;

// A clock the test moves, and a sleep that moves it.
struct ManualClock
{
    // Both returned lambdas hold this object's address, so it must stay in place and outlive the
    // link. The tests declare it before the link for that reason.
    double now = 100.0;
    std::vector<double> sleeps;

    DisplayLink::Clock clock()
    {
        return [this] { return now; };
    }
    DisplayLink::Sleep sleep()
    {
        return [this](double seconds)
        {
            sleeps.push_back(seconds);
            now += seconds;
        };
    }
};

int TicksOverRefreshes(int interval, int refreshes)
{
    ManualClock time;
    int ticks = 0;
    DisplayLink link([&ticks] { ++ticks; }, time.clock(), time.sleep());
    link.setFrameInterval(interval);
    for (int i = 0; i < refreshes; ++i)
    {
        link.poll();
        time.now += kRefresh;
    }
    return ticks;
}
} // namespace

TEST(DisplayLinkTests, Poll_OverOneSecond_FiresSixtyOverIntervalTimes)
{
    struct Case
    {
        int interval;
        int ticks;
    };
    // The first poll fires at once, so a partial period still counts: interval 8 ticks at
    // refreshes 0, 8, up to 56, which is 8 ticks and not 7.
    for (const Case& c : {Case{1, 60}, Case{2, 30}, Case{3, 20}, Case{8, 8}})
    {
        SCOPED_TRACE(c.interval);
        EXPECT_EQ(TicksOverRefreshes(c.interval, 60), c.ticks);
    }
}

TEST(DisplayLinkTests, Poll_FirstCall_FiresAtOnceThenWaitsAWholePeriod)
{
    ManualClock time;
    int ticks = 0;
    DisplayLink link([&ticks] { ++ticks; }, time.clock(), time.sleep());
    link.setFrameInterval(2);
    EXPECT_TRUE(link.poll());
    EXPECT_FALSE(link.poll());
    EXPECT_NEAR(link.secondsUntilNextTick(), 2 * kRefresh, 1e-9);
    time.now += 2 * kRefresh;
    EXPECT_TRUE(link.poll());
    EXPECT_EQ(ticks, 2);
}

TEST(DisplayLinkTests, Poll_AfterAStall_FiresOnceAndDoesNotMakeUpLostTicks)
{
    ManualClock time;
    int ticks = 0;
    DisplayLink link([&ticks] { ++ticks; }, time.clock(), time.sleep());
    link.poll();
    // One second is 60 missed refreshes, yet a single tick follows and the next is due one refresh
    // from now, not from the old schedule.
    time.now += 1.0;
    EXPECT_TRUE(link.poll());
    EXPECT_FALSE(link.poll());
    EXPECT_FALSE(link.poll());
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(link.secondsUntilNextTick(), kRefresh, 1e-9);
}

TEST(DisplayLinkTests, SetFrameInterval_BelowOne_BecomesOne)
{
    DisplayLink link(nullptr);
    link.setFrameInterval(0);
    EXPECT_EQ(link.frameInterval(), 1);
    link.setFrameInterval(-3);
    EXPECT_EQ(link.frameInterval(), 1);
}

TEST(DisplayLinkTests, SetFrameInterval_WhileRunning_MovesTheNextTick)
{
    ManualClock time;
    DisplayLink link(nullptr, time.clock(), time.sleep());
    link.poll();
    // The clock has not moved since the poll, so the due time goes from one refresh ahead to four.
    link.setFrameInterval(4);
    EXPECT_NEAR(link.secondsUntilNextTick(), 4 * kRefresh, 1e-9);
}

TEST(DisplayLinkTests, WaitForNextFrame_SleepsUntilTheTickIsDueThenFires)
{
    ManualClock time;
    int ticks = 0;
    DisplayLink link([&ticks] { ++ticks; }, time.clock(), time.sleep());
    link.setFrameInterval(2);
    link.waitForNextFrame();
    EXPECT_TRUE(time.sleeps.empty());
    // The tick is due two refreshes after the first, so half a refresh later 1.5 remain, or 0.025
    // seconds.
    time.now += kRefresh / 2;
    link.waitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.5 * kRefresh, 1e-9);
    EXPECT_EQ(ticks, 2);
}
