#pragma once

#include "Runtime/foundation/threads/Semaphore.h"

#include <atomic>
#include <cstdint>

// A lock for short critical sections. Not recursive: the holder must not lock
// it again. An uncontended lock and unlock are one atomic add each; contended
// lockers sleep on the semaphore.
class FastMutex
{
public:
    FastMutex() = default;
    FastMutex(const FastMutex&) = delete;
    FastMutex& operator=(const FastMutex&) = delete;

    void Lock();
    void Unlock();

private:
    // 0 when free, otherwise 1 plus the number of waiting threads. Changed only
    // by full-barrier atomic adds; the semaphore's count is the number of
    // wake-ups owed to waiters.
    std::atomic<int32_t> m_LockCount{0};
    Semaphore m_Semaphore;
};

// Holds a FastMutex for the lifetime of a scope.
class FastMutexLock
{
public:
    explicit FastMutexLock(FastMutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~FastMutexLock() { m_Mutex.Unlock(); }
    FastMutexLock(const FastMutexLock&) = delete;
    FastMutexLock& operator=(const FastMutexLock&) = delete;

private:
    FastMutex& m_Mutex;
};
