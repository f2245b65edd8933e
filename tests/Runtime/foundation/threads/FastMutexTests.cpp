/*
 * Checks that FastMutex admits one holder at a time, first by counting under contention, then by
 * sending signals to a thread blocked in Lock.
 */
#include "Runtime/foundation/threads/FastMutex.h"

#include "tests/support/LogCapture.h"
#include "tests/Runtime/foundation/threads/InterruptingSignals.h"

#include "tests/Runtime/foundation/threads/ContendedCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
TEST(FastMutexTest, Lock_UnderContention_CountsEveryIncrement)
{
    constexpr int kThreads = 8;
    constexpr int kIncrements = 20000;
    FastMutex mutex;
    EXPECT_EQ(CountIncrementsUnderContention<FastMutexLock>(mutex, kThreads, kIncrements), kThreads * kIncrements);
}

TEST(FastMutexTest, WaitingLock_InterruptedBySignals_NeverReturnsUnheld)
{
    LogCapture log;
    InterruptingSignals signals;
    FastMutex mutex;
    std::atomic<pid_t> tid{0};
    std::atomic<bool> acquired{false};
    // Taken before the waiter starts, so the waiter's Lock has to block.
    mutex.Lock();

    std::thread waiter(
        [&]
        {
            tid.store(gettid(), std::memory_order_release);
            mutex.Lock();
            acquired.store(true, std::memory_order_release);
            mutex.Unlock();
        });
    // The helper finds the thread's state by its kernel id, so the waiter must have published it
    // first.
    while (tid.load(std::memory_order_acquire) == 0)
        std::this_thread::yield();

    EXPECT_TRUE(InterruptingSignals::StaysBlockedThroughSignals(waiter.native_handle(), tid.load(), acquired, 20));
    // Set only after Lock returns, so false means that no interruption let the waiter through.
    EXPECT_FALSE(acquired.load());

    mutex.Unlock();
    waiter.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_TRUE(log.Messages().empty());

    // Released by the waiter: free again.
    mutex.Lock();
    mutex.Unlock();
}
} // namespace
