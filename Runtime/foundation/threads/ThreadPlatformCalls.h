#pragma once

#include <ctime>
#include <pthread.h>
#include <sched.h>

// The platform calls behind Thread. They sit in one replaceable table so that a
// failed thread creation, the scheduling-priority mapping and interrupted
// sleeps can be exercised on a platform whose default policy offers a single
// priority and whose sleeps are rarely interrupted.
struct ThreadPlatformCalls
{
    int (*createThread)(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*), void* argument);
    int (*getSchedParam)(pthread_t thread, int* policy, sched_param* parameters);
    int (*setSchedParam)(pthread_t thread, int policy, const sched_param* parameters);
    int (*priorityMin)(int policy);
    int (*priorityMax)(int policy);
    // The nanosleep contract: 0, or -1 with errno set and, on EINTR, the time
    // left written to remaining.
    int (*sleep)(const timespec* request, timespec* remaining);
};

// The table in use; the platform's own unless replaced.
const ThreadPlatformCalls& GetThreadPlatformCalls();
// Replaces the table; null restores the platform's own. The table must stay
// alive while it is installed; replace it only while no engine thread runs.
void SetThreadPlatformCalls(const ThreadPlatformCalls* calls);

// The interval Thread::Sleep asks the platform for: the whole seconds from the
// single-precision value (rounded down for a negative value), the rest in whole
// microseconds. A fraction that the single-precision rounding pushed outside
// 0..999,999,999 ns is carried into the seconds.
timespec ThreadSleepInterval(double seconds);

// The scheduling priority a thread priority (0 minimum, 1 below normal,
// 2 normal, 4 maximum; anything else counts as the minimum) selects within the
// policy's range, given the priority the thread had when it was created.
int ThreadPriorityTarget(int priority, int defaultPriority, int minPriority, int maxPriority);
