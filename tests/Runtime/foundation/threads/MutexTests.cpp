/*
 * Checks that Mutex can be locked repeatedly by its holder and keeps other threads out until every
 * lock is undone. The holder cannot see this from its own calls, so helper threads ask in its
 * place.
 */
#include "Runtime/foundation/threads/Mutex.h"

#include "tests/Runtime/foundation/threads/ContendedCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The answers another thread gets, which sees the lock as held or free.
bool TryLockFromOtherThread(Mutex& mutex)
{
    // Written by the helper thread and read after the join, so it needs no atomic.
    bool taken = false;
    std::thread other(
        [&]
        {
            taken = mutex.TryLock();
            if (taken)
                mutex.Unlock();
        });
    other.join();
    return taken;
}

bool IsLockedFromOtherThread(Mutex& mutex)
{
    bool locked = false;
    std::thread other([&] { locked = mutex.IsLocked(); });
    other.join();
    return locked;
}

TEST(MutexTest, Holder_MayLockAgainAndMustUnlockAsOften)
{
    Mutex mutex;
    mutex.Lock();
    mutex.Lock();

    // Two locks, one unlock: a count of one remains and the other thread is still refused.
    mutex.Unlock();
    EXPECT_FALSE(TryLockFromOtherThread(mutex));
    mutex.Unlock();
    EXPECT_TRUE(TryLockFromOtherThread(mutex));
}

TEST(MutexTest, TryLockByHolder_SucceedsAndNeedsAnExtraUnlock)
{
    Mutex mutex;
    mutex.Lock();
    // A successful TryLock by the holder adds a level just as Lock does, so two unlocks follow.
    EXPECT_TRUE(mutex.TryLock());

    mutex.Unlock();
    EXPECT_FALSE(TryLockFromOtherThread(mutex));
    mutex.Unlock();
    EXPECT_TRUE(TryLockFromOtherThread(mutex));
}

TEST(MutexTest, IsLocked_IsTrueOnlyForThreadsOtherThanTheHolder)
{
    Mutex mutex;
    EXPECT_FALSE(mutex.IsLocked());

    mutex.Lock();
    // False although the mutex is held: the question is whether somebody else has it.
    EXPECT_FALSE(mutex.IsLocked());
    EXPECT_TRUE(IsLockedFromOtherThread(mutex));
    // Asking did not leave the lock taken an extra time.
    mutex.Unlock();
    EXPECT_FALSE(IsLockedFromOtherThread(mutex));
}

TEST(MutexTest, MutexLock_HoldsForItsScope)
{
    Mutex mutex;
    {
        MutexLock lock(mutex);
        EXPECT_TRUE(IsLockedFromOtherThread(mutex));
    }
    EXPECT_FALSE(IsLockedFromOtherThread(mutex));
}

TEST(MutexTest, Lock_UnderContention_CountsEveryIncrement)
{
    constexpr int kThreads = 4;
    constexpr int kIncrements = 20000;
    Mutex mutex;
    EXPECT_EQ(CountIncrementsUnderContention<MutexLock>(mutex, kThreads, kIncrements), kThreads * kIncrements);
}
} // namespace
