#include "Runtime/foundation/www/MonotonicClock.h"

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
    return ReadClockMonotonic() - start;
}

std::atomic<MonotonicSecondsSource> s_Source{nullptr};
} // namespace

double GetMonotonicSeconds()
{
    const MonotonicSecondsSource source = s_Source.load();
    return source ? source() : DefaultMonotonicSeconds();
}

void SetMonotonicSecondsSource(MonotonicSecondsSource source)
{
    s_Source.store(source);
}
