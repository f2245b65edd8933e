#include "Runtime/foundation/threads/Semaphore.h"

#include "tests/support/LogCapture.h"
#include "tests/Runtime/foundation/threads/InterruptingSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <semaphore.h>
#include <thread>
#include <vector>

namespace
{
// Shows that the signals really end a plain wait, so that the tests below,
// where the wait goes on, are not passing for want of interruptions.
TEST(SemaphoreTest, Harness_PlainSemWaitEndsWithEintrOnSignal)
{
    InterruptingSignals signals;
    sem_t raw;
    ASSERT_EQ(sem_init(&raw, 0, 0), 0);
    std::atomic<pid_t> tid{0};
    std::atomic<bool> finished{false};
    int result = 0;
    int error = 0;

    std::thread waiter(
        [&]
        {
            tid.store(gettid(), std::memory_order_release);
            result = sem_wait(&raw);
            error = errno;
            finished.store(true, std::memory_order_release);
        });
    while (tid.load(std::memory_order_acquire) == 0)
        std::this_thread::yield();
    EXPECT_FALSE(InterruptingSignals::StaysBlockedThroughSignals(waiter.native_handle(), tid.load(), finished, 1));
    if (!finished.load())
        sem_post(&raw);
    waiter.join();
    sem_destroy(&raw);

    EXPECT_EQ(result, -1);
    EXPECT_EQ(error, EINTR);
}

TEST(SemaphoreTest, SignalsBeforeWaits_AreCounted)
{
    LogCapture log;
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.Signal();

    semaphore.WaitForSignal();
    semaphore.WaitForSignal();
    semaphore.WaitForSignal();

    EXPECT_TRUE(log.Messages().empty());
}

// Interruptions neither end a wait nor count as its signal: the waiter sleeps
// through them, takes the signal that comes and answers as the wait does.
void ExpectWaitSleepsThroughInterruptionsUntilSignalled(const std::function<bool(Semaphore&)>& wait)
{
    LogCapture log;
    InterruptingSignals signals;
    Semaphore semaphore;
    std::atomic<pid_t> tid{0};
    std::atomic<bool> finished{false};
    bool taken = false;

    std::thread waiter(
        [&]
        {
            tid.store(gettid(), std::memory_order_release);
            taken = wait(semaphore);
            finished.store(true, std::memory_order_release);
        });
    while (tid.load(std::memory_order_acquire) == 0)
        std::this_thread::yield();
    const int handledBefore = InterruptingSignals::HandledCount();

    EXPECT_TRUE(InterruptingSignals::StaysBlockedThroughSignals(waiter.native_handle(), tid.load(), finished, 20));
    EXPECT_EQ(InterruptingSignals::HandledCount() - handledBefore, 20);
    EXPECT_FALSE(finished.load());

    semaphore.Signal();
    waiter.join();
    EXPECT_TRUE(finished.load());
    EXPECT_TRUE(taken);
    EXPECT_FALSE(semaphore.TryWait());
    // An interruption is not a failure.
    EXPECT_TRUE(log.Messages().empty());
}

TEST(SemaphoreTest, WaitForSignal_InterruptedBySignals_WaitsUntilSignalled)
{
    ExpectWaitSleepsThroughInterruptionsUntilSignalled(
        [](Semaphore& semaphore)
        {
            semaphore.WaitForSignal();
            return true;
        });
}

TEST(SemaphoreTest, WaitForSignalFor_InterruptedBySignals_WaitsUntilSignalled)
{
    ExpectWaitSleepsThroughInterruptionsUntilSignalled([](Semaphore& semaphore)
                                                       { return semaphore.WaitForSignalFor(600.0); });
}

// The timed wait takes one counted signal at a time, and an empty count (an
// interval of zero or less included) answers false without logging and without
// taking a signal that comes later.
TEST(SemaphoreTest, WaitForSignalFor_TakesOneCountedSignal_OrAnswersFalseWhenTheIntervalRunsOut)
{
    LogCapture log;
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();

    EXPECT_TRUE(semaphore.WaitForSignalFor(0.0));
    EXPECT_TRUE(semaphore.WaitForSignalFor(1.0));
    EXPECT_FALSE(semaphore.WaitForSignalFor(0.0));
    EXPECT_FALSE(semaphore.WaitForSignalFor(-1.0));
    EXPECT_FALSE(semaphore.WaitForSignalFor(0.002));

    semaphore.Signal();
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());
    EXPECT_TRUE(log.Messages().empty());
}

TEST(SemaphoreTest, AsLockUnderContention_CountsEveryIncrement)
{
    constexpr int kThreads = 4;
    constexpr int kIncrements = 10000;
    Semaphore semaphore;
    semaphore.Signal(); // one holder at a time
    int counter = 0;    // guarded by the semaphore

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < kIncrements; ++i)
                {
                    semaphore.WaitForSignal();
                    ++counter;
                    semaphore.Signal();
                }
            });
    for (std::thread& worker : workers)
        worker.join();

    EXPECT_EQ(counter, kThreads * kIncrements);
}

TEST(SemaphoreTest, EachSignal_ReleasesExactlyOneOfTheBlockedWaiters)
{
    constexpr int kWaiters = 4;
    Semaphore semaphore;
    std::atomic<pid_t> tids[kWaiters] = {};
    std::atomic<bool> released[kWaiters] = {};

    std::vector<std::thread> waiters;
    for (int t = 0; t < kWaiters; ++t)
        waiters.emplace_back(
            [&, t]
            {
                tids[t].store(gettid(), std::memory_order_release);
                semaphore.WaitForSignal();
                released[t].store(true, std::memory_order_release);
            });
    for (int t = 0; t < kWaiters; ++t)
    {
        while (tids[t].load(std::memory_order_acquire) == 0)
            std::this_thread::yield();
        // Every waiter sleeps in its wait before the first signal.
        EXPECT_TRUE(InterruptingSignals::WaitUntilBlocked(tids[t].load(), released[t])) << t;
    }
    const auto ReleasedCount = [&]
    {
        int count = 0;
        for (const std::atomic<bool>& flag : released)
            count += flag.load(std::memory_order_acquire) ? 1 : 0;
        return count;
    };

    for (int signal = 1; signal <= kWaiters; ++signal)
    {
        SCOPED_TRACE(signal);
        semaphore.Signal();
        while (ReleasedCount() < signal)
            std::this_thread::yield();
        // The waiters still waiting are asleep in their waits again (a woken
        // one is running, not sleeping), and a moment later the count has not
        // moved: this signal released one waiter, not all of them.
        for (int t = 0; t < kWaiters; ++t)
        {
            if (!released[t].load(std::memory_order_acquire))
            {
                EXPECT_TRUE(InterruptingSignals::WaitUntilBlocked(tids[t].load(), released[t])) << t;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(ReleasedCount(), signal);
    }
    for (std::thread& waiter : waiters)
        waiter.join();
    // The signals were all taken: none is left over.
    EXPECT_FALSE(semaphore.TryWait());
}
} // namespace
