/*
 * Holds the replaceable sleep function in an atomic pointer that is never null, so LoadingSleep
 * can call it unchecked.
 */
#include "Runtime/serialize/LoadingTimeSeams.h"

#include "Runtime/foundation/threads/Thread.h"

#include <atomic>

namespace
{
void DefaultSleep(double seconds)
{
    Thread::Sleep(seconds);
}

std::atomic<LoadingSleepFunction> s_Sleep{&DefaultSleep};
} // namespace

void LoadingSleep(double seconds)
{
    s_Sleep.load(std::memory_order_acquire)(seconds);
}

LoadingSleepFunction SetLoadingSleep(LoadingSleepFunction sleep)
{
    // The swap is one atomic step, so the returned function is exactly the one replaced.
    return s_Sleep.exchange(sleep != nullptr ? sleep : &DefaultSleep, std::memory_order_acq_rel);
}
