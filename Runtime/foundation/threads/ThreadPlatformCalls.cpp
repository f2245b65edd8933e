/*
 * Holds the table of system calls that thread code goes through, and the arithmetic for sleep
 * intervals and scheduling priorities. The table pointer is atomic and starts at the platform's
 * own table, so a lookup never yields null.
 */
#include "Runtime/foundation/threads/ThreadPlatformCalls.h"

#include "Runtime/foundation/threads/Thread.h"

#include <atomic>

namespace
{
constexpr float kNegativeRoundDown = 0.99999994f;
constexpr double kMicrosecondsPerSecond = 1000000.0;
constexpr long kNanosecondsPerMicrosecond = 1000;
constexpr long kNanosecondsPerSecond = 1000000000;

int PlatformCreateThread(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*), void* argument)
{
    return pthread_create(thread, attributes, entry, argument);
}

int PlatformGetSchedParam(pthread_t thread, int* policy, sched_param* parameters)
{
    return pthread_getschedparam(thread, policy, parameters);
}

int PlatformSetSchedParam(pthread_t thread, int policy, const sched_param* parameters)
{
    return pthread_setschedparam(thread, policy, parameters);
}

int PlatformPriorityMin(int policy)
{
    return sched_get_priority_min(policy);
}

int PlatformPriorityMax(int policy)
{
    return sched_get_priority_max(policy);
}

// Unlike the pthread calls above, which return their error code, this one reports through errno.
int PlatformSleep(const timespec* request, timespec* remaining)
{
    return nanosleep(request, remaining);
}

// Filled by position, so the order must match the struct; swapping the two priority limits would
// still compile.
constexpr ThreadPlatformCalls kPlatformCalls = {
    PlatformCreateThread, PlatformGetSchedParam, PlatformSetSchedParam,
    PlatformPriorityMin,  PlatformPriorityMax,   PlatformSleep,
};

// Read by every thread that sleeps.
std::atomic<const ThreadPlatformCalls*> s_Calls{&kPlatformCalls};
} // namespace

const ThreadPlatformCalls& GetThreadPlatformCalls()
{
    return *s_Calls.load(std::memory_order_acquire);
}

void SetThreadPlatformCalls(const ThreadPlatformCalls* calls)
{
    // The release pairs with the acquire in the getter, so a reader that sees the new pointer also
    // sees the table's contents.
    s_Calls.store(calls != nullptr ? calls : &kPlatformCalls, std::memory_order_release);
}

timespec ThreadSleepInterval(double seconds)
{
    const float single = static_cast<float>(seconds);
    const long whole = seconds < 0.0 ? static_cast<long>(single - kNegativeRoundDown) : static_cast<long>(single);
    long nanoseconds =
        static_cast<long>((seconds - static_cast<double>(whole)) * kMicrosecondsPerSecond) * kNanosecondsPerMicrosecond;

    // The whole seconds come from the single-precision value, the fraction from
    // the double one; near large values the two can disagree by more than the
    // fraction, which nanosleep would refuse.
    long wholeSeconds = whole + nanoseconds / kNanosecondsPerSecond;
    // The remainder keeps the sign of the dividend, so it can be negative. For 16777219.5 the
    // float is 16777220, the fraction comes to -500,000,000 ns, and the borrow below gives
    // 16777219 s and 500,000,000 ns.
    nanoseconds %= kNanosecondsPerSecond;
    if (nanoseconds < 0)
    {
        nanoseconds += kNanosecondsPerSecond;
        --wholeSeconds;
    }

    timespec interval{};
    interval.tv_sec = wholeSeconds;
    interval.tv_nsec = nanoseconds;
    return interval;
}

int ThreadPriorityTarget(int priority, int defaultPriority, int minPriority, int maxPriority)
{
    switch (priority)
    {
    case kHighestPriority:
        return maxPriority;
    case kNormalPriority:
        return defaultPriority;
    // With a minimum of 1 and a default of 51 this gives 1 + 50 / 2 = 26.
    case kBelowNormalPriority:
        // Integer division truncates toward zero, also when the default lies below the minimum.
        return minPriority + (defaultPriority - minPriority) / 2;
    default:
        return minPriority;
    }
}
