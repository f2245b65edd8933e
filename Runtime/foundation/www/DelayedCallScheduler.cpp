/*
 * Keeps a plain pointer to the installed scheduler, null until one is set, without owning it.
 */
#include "Runtime/foundation/www/DelayedCallScheduler.h"

namespace
{
// Main thread only.
DelayedCallScheduler* s_Scheduler = nullptr;
} // namespace

void SetDelayedCallScheduler(DelayedCallScheduler* scheduler)
{
    s_Scheduler = scheduler;
}

DelayedCallScheduler* GetDelayedCallScheduler()
{
    return s_Scheduler;
}
