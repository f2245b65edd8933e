#include "Runtime/serialize/LoadingTimeSeams.h"

#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <ctime>

namespace
{
double DefaultMonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void DefaultSleep(double seconds)
{
    Thread::Sleep(seconds);
}

std::atomic<MonotonicClockFunction> s_Clock{&DefaultMonotonicSeconds};
std::atomic<LoadingSleepFunction> s_Sleep{&DefaultSleep};
} // namespace

double GetMonotonicSeconds()
{
    return s_Clock.load(std::memory_order_acquire)();
}

MonotonicClockFunction SetMonotonicClock(MonotonicClockFunction clock)
{
    return s_Clock.exchange(clock != nullptr ? clock : &DefaultMonotonicSeconds, std::memory_order_acq_rel);
}

void LoadingSleep(double seconds)
{
    s_Sleep.load(std::memory_order_acquire)(seconds);
}

LoadingSleepFunction SetLoadingSleep(LoadingSleepFunction sleep)
{
    return s_Sleep.exchange(sleep != nullptr ? sleep : &DefaultSleep, std::memory_order_acq_rel);
}
