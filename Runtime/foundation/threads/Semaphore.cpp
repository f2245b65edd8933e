#include "Runtime/foundation/threads/Semaphore.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/ThreadPlatformCalls.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace
{
constexpr size_t kSemaphoreMessageCapacity = 128;
constexpr long kSemaphoreNanosecondsPerSecond = 1000000000L;

void LogSemaphoreFailure(const char* verb, int errorCode)
{
    char message[kSemaphoreMessageCapacity];
    std::snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", verb, errorCode);
    ErrorString(message);
}

// The monotonic clock's reading the interval from now (a negative interval is
// now), for the clock-based wait.
timespec MonotonicDeadlineAfter(double seconds)
{
    const timespec interval = ThreadSleepInterval(seconds > 0.0 ? seconds : 0.0);
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += interval.tv_sec;
    deadline.tv_nsec += interval.tv_nsec;
    if (deadline.tv_nsec >= kSemaphoreNanosecondsPerSecond)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= kSemaphoreNanosecondsPerSecond;
    }
    return deadline;
}
} // namespace

Semaphore::Semaphore()
{
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        LogSemaphoreFailure("open", errno);
}

Semaphore::~Semaphore()
{
    if (sem_destroy(&m_Semaphore) != 0)
        LogSemaphoreFailure("close", errno);
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        LogSemaphoreFailure("post to", errno);
}

void Semaphore::WaitForSignal()
{
    // The managed runtime's collector suspends threads with signals, and every
    // one of them interrupts the wait; returning then would let a FastMutex be
    // taken twice or a job group end early.
    while (sem_wait(&m_Semaphore) != 0)
    {
        const int errorCode = errno;
        if (errorCode == EINTR)
            continue;
        LogSemaphoreFailure("wait on", errorCode);
        return;
    }
}

bool Semaphore::WaitForSignalFor(double seconds)
{
    // One deadline for the whole wait, so interruptions cannot stretch it.
    const timespec deadline = MonotonicDeadlineAfter(seconds);
    while (sem_clockwait(&m_Semaphore, CLOCK_MONOTONIC, &deadline) != 0)
    {
        const int errorCode = errno;
        if (errorCode == EINTR)
            continue;
        if (errorCode != ETIMEDOUT)
            LogSemaphoreFailure("wait on", errorCode);
        return false;
    }
    return true;
}

bool Semaphore::TryWait()
{
    while (sem_trywait(&m_Semaphore) != 0)
    {
        const int errorCode = errno;
        if (errorCode == EINTR)
            continue;
        if (errorCode != EAGAIN)
            LogSemaphoreFailure("wait on", errorCode);
        return false;
    }
    return true;
}
