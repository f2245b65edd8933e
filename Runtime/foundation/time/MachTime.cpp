#include "Runtime/foundation/time/MachTime.h"

#include <atomic>
#include <ctime>

namespace
{
constexpr std::uint64_t kNanosecondsPerSecond = 1000000000ull;

// The cached timebase. Threads that find it empty on their first call each
// ask the query and store the same values; the flag is published last
// (release) so that a reader who sees it set (acquire) sees both values.
std::atomic<MachTimebaseQuery> s_TimebaseQuery{&QueryMachTimebase};
std::atomic<std::uint64_t> s_TimebaseNumer{0};
std::atomic<std::uint64_t> s_TimebaseDenom{1};
std::atomic<bool> s_TimebaseCached{false};
} // namespace

std::uint64_t MachAbsoluteTime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * kNanosecondsPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

MachTimebase QueryMachTimebase()
{
    return MachTimebase{1, 1};
}

std::uint64_t MachTicksToNanoseconds(std::uint64_t ticks)
{
    std::uint64_t numer;
    std::uint64_t denom;
    if (s_TimebaseCached.load(std::memory_order_acquire))
    {
        numer = s_TimebaseNumer.load(std::memory_order_relaxed);
        denom = s_TimebaseDenom.load(std::memory_order_relaxed);
    }
    else
    {
        const MachTimebase timebase = s_TimebaseQuery.load(std::memory_order_acquire)();
        numer = timebase.numer;
        denom = timebase.denom;
        s_TimebaseNumer.store(numer, std::memory_order_relaxed);
        s_TimebaseDenom.store(denom, std::memory_order_relaxed);
        s_TimebaseCached.store(true, std::memory_order_release);
    }
    return ticks * numer / denom;
}

void SetMachTimebaseQuery(MachTimebaseQuery query)
{
    s_TimebaseQuery.store(query != nullptr ? query : &QueryMachTimebase, std::memory_order_release);
    s_TimebaseCached.store(false, std::memory_order_release);
}
