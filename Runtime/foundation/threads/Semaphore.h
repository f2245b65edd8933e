#pragma once

#include <semaphore.h>

// A counting semaphore, created with a count of 0. Waiters are not guaranteed
// to wake in the order they started waiting. Every failing operation logs
// "Failed to %s a semaphore (errno:%d)\n" and the caller goes on.
class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Adds one to the count, waking one waiter if there is one.
    void Signal();
    // Blocks until the count is above 0 and takes one from it. A signal
    // delivered to the waiting thread does not end the wait.
    void WaitForSignal();
    // As WaitForSignal, but for at most the interval: true when it took one
    // from the count, false when the interval ran out first (a signal delivered
    // to the waiting thread does not end the wait early either).
    bool WaitForSignalFor(double seconds);
    // Takes one from the count when it is above 0, without blocking; true when it did.
    bool TryWait();

private:
    sem_t m_Semaphore;
};
