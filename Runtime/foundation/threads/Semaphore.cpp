#include "Runtime/foundation/threads/Semaphore.h"

#include "Runtime/foundation/logging/Logging.h"

#include <cerrno>
#include <cstdio>

namespace
{
constexpr size_t kSemaphoreMessageCapacity = 128;

void LogSemaphoreFailure(const char* verb, int errorCode)
{
    char message[kSemaphoreMessageCapacity];
    std::snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", verb, errorCode);
    ErrorString(message);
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
