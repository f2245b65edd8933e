#pragma once

#include <pthread.h>

// A recursive lock: the thread that holds it may lock it again and must unlock
// it as many times. Platform return codes are not examined.
class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    // True when the lock was taken without waiting (also when the caller holds it).
    bool TryLock();
    // True when another thread holds the lock; the holder itself gets false.
    bool IsLocked();

private:
    pthread_mutex_t m_Mutex;
};

// Holds a Mutex for the lifetime of a scope.
class MutexLock
{
public:
    explicit MutexLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~MutexLock() { m_Mutex.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_Mutex;
};
