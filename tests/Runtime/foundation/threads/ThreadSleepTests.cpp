/*
 * Checks how Thread::Sleep turns seconds into a timespec and what it does when the platform's
 * sleep ends early. The conversion is tested by table; the sleeping tests replace the platform
 * call with one that answers from a script, so no time passes and each request can be compared.
 */
#include "Runtime/foundation/threads/Thread.h"

#include "tests/Runtime/foundation/threads/ReplacedPlatformCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <vector>

namespace
{
struct IntervalCase
{
    double seconds;
    long wholeSeconds;
    long nanoseconds;
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.seconds << " s";
}

class ThreadSleepIntervalTest : public ::testing::TestWithParam<IntervalCase>
{
};

TEST_P(ThreadSleepIntervalTest, Seconds_BecomeWholeSecondsAndMicrosecondNanoseconds)
{
    const IntervalCase c = GetParam();
    const timespec interval = ThreadSleepInterval(c.seconds);
    EXPECT_EQ(interval.tv_sec, c.wholeSeconds);
    EXPECT_EQ(interval.tv_nsec, c.nanoseconds);
}

// The nanoseconds must stay within 0 to 999999999 even when the fraction comes out negative. For
// 1001 - 2^-15 the whole part becomes 1001 and the fraction about -30.5 microseconds, cut to -30;
// borrowing one second gives 1000 s and 999970000 ns. For -0.5 the whole part is -1, which leaves
// a fraction of +0.5.
INSTANTIATE_TEST_SUITE_P(Intervals, ThreadSleepIntervalTest,
                         ::testing::Values(IntervalCase{0.0015, 0, 1500000}, IntervalCase{0.0, 0, 0},
                                           IntervalCase{0.2, 0, 200000000}, IntervalCase{2.5, 2, 500000000},
                                           // Resolution is one microsecond: the rest is dropped.
                                           IntervalCase{0.0000019, 0, 1000}, IntervalCase{1.0000004, 1, 0},
                                           // A negative value rounds down.
                                           IntervalCase{-0.5, -1, 500000000},
                                           // 1001 - 2^-15 rounds up to 1001 in single precision; the
                                           // negative fraction is carried into the seconds.
                                           IntervalCase{1000.999969482421875, 1000, 999970000},
                                           // 2^24 + 1 rounds down to 2^24; a whole second of fraction is carried.
                                           IntervalCase{16777217.0, 16777217, 0}));

// Plays back scripted nanosleep results and records every request. Sleep runs
// on the test thread only.
struct ScriptedSleep
{
    struct Reply
    {
        int error; // 0: the sleep completed
        timespec remaining;
    };
    static inline std::vector<Reply> replies;
    static inline std::vector<timespec> requests;

    static int Sleep(const timespec* request, timespec* remaining)
    {
        requests.push_back(*request);
        // The request was stored first, so size() - 1 is the index of this call. Calls beyond the
        // script succeed, which lets a test without replies run a plain sleep.
        if (requests.size() > replies.size() || replies[requests.size() - 1].error == 0)
            return 0;
        const Reply& reply = replies[requests.size() - 1];
        *remaining = reply.remaining;
        // Follows nanosleep: -1 is returned and the reason is in errno.
        errno = reply.error;
        return -1;
    }
};

class ThreadSleepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lists are static and would otherwise carry over from the test before.
        ScriptedSleep::replies.clear();
        ScriptedSleep::requests.clear();
        m_Platform.calls.sleep = &ScriptedSleep::Sleep;
        m_Platform.Install();
    }

    std::vector<std::pair<long, long>> Requests() const
    {
        // timespec has no equality operator; pairs can be compared and printed.
        std::vector<std::pair<long, long>> requests;
        for (const timespec& request : ScriptedSleep::requests)
            requests.emplace_back(request.tv_sec, request.tv_nsec);
        return requests;
    }

    ReplacedPlatformCalls m_Platform;
};

TEST_F(ThreadSleepTest, Sleep_AsksThePlatformOnceForTheInterval)
{
    Thread::Sleep(0.0015);
    EXPECT_EQ(Requests(), (std::vector<std::pair<long, long>>{{0, 1500000}}));
}

TEST_F(ThreadSleepTest, SleepZero_IsOneEmptySleep)
{
    Thread::Sleep(0);
    EXPECT_EQ(Requests(), (std::vector<std::pair<long, long>>{{0, 0}}));
}

TEST_F(ThreadSleepTest, InterruptedSleep_SleepsOutTheRemainingTime)
{
    // Each new request must be the remainder of the reply before it, not the full interval again;
    // the third reply completes the sleep.
    ScriptedSleep::replies = {{EINTR, {0, 700000}}, {EINTR, {0, 300000}}, {0, {}}};

    Thread::Sleep(0.0015);

    EXPECT_EQ(Requests(), (std::vector<std::pair<long, long>>{{0, 1500000}, {0, 700000}, {0, 300000}}));
}

TEST_F(ThreadSleepTest, RefusedSleep_IsNotRetried)
{
    // Only one request may follow: EINVAL, unlike EINTR, would come back for the same interval
    // each time.
    ScriptedSleep::replies = {{EINVAL, {0, 0}}};

    Thread::Sleep(-0.5);

    EXPECT_EQ(Requests(), (std::vector<std::pair<long, long>>{{-1, 500000000}}));
}
} // namespace
