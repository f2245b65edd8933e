#include "Runtime/Download/CacheClock.h"

#include <atomic>
#include <ctime>

namespace
{
// Read by the scan, feeding and preload threads.
std::atomic<CacheClockFunction> s_Clock{nullptr};
} // namespace

int64_t GetCacheTimeNow()
{
    if (CacheClockFunction clock = s_Clock.load(std::memory_order_acquire))
        return clock();
    return int64_t(std::time(nullptr));
}

void SetCacheClock(CacheClockFunction clock)
{
    s_Clock.store(clock, std::memory_order_release);
}
