/*
 * Serves clock readings through an atomic function pointer, which starts at a CLOCK_MONOTONIC
 * source counting from its own first use.
 */
#include "Runtime/foundation/time/MonotonicClock.h"

#include <atomic>
#include <ctime>

namespace
{
constexpr double kNanosecondsPerSecond = 1e9;

double ReadClockMonotonic()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / kNanosecondsPerSecond;
}

double DefaultMonotonicSeconds()
{
    // The start is taken thread-safely at the first reading.
    static const double start = ReadClockMonotonic();
    // The start is subtracted from a second, later reading, so the first result is close to 0 and
    // not negative.
    return ReadClockMonotonic() - start;
}

std::atomic<MonotonicClockFunction> s_Clock{&DefaultMonotonicSeconds};
} // namespace

double GetMonotonicSeconds()
{
    return s_Clock.load(std::memory_order_acquire)();
}

MonotonicClockFunction SetMonotonicClock(MonotonicClockFunction clock)
{
    return s_Clock.exchange(clock != nullptr ? clock : &DefaultMonotonicSeconds, std::memory_order_acq_rel);
}
