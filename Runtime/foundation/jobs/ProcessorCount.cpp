#include "Runtime/foundation/jobs/ProcessorCount.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <sched.h>
#include <unistd.h>

namespace
{
int QueryOnlineProcessors()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    if (count < 0)
        return 0;
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

// The processors this process may run on: a process pinned to a few cores
// (taskset, a container's CPU set, a CI runner) gets no more workers than it
// has cores, where the online count would give it a worker for every core of
// the machine, all contending for the few. The online count when the
// affinity cannot be read.
int QueryAllowedProcessors()
{
    for (int setSize = CPU_SETSIZE; setSize <= (1 << 16); setSize *= 2)
    {
        cpu_set_t* set = CPU_ALLOC(setSize);
        if (set == nullptr)
            break;
        const size_t bytes = CPU_ALLOC_SIZE(setSize);
        CPU_ZERO_S(bytes, set);
        if (sched_getaffinity(0, bytes, set) == 0)
        {
            const int count = CPU_COUNT_S(bytes, set);
            CPU_FREE(set);
            return count > 0 ? count : QueryOnlineProcessors();
        }
        CPU_FREE(set);
        // A machine of more processors than the set holds: a larger set.
        if (errno != EINVAL)
            break;
    }
    return QueryOnlineProcessors();
}

std::atomic<ProcessorCountQuery> s_ProcessorCountQuery{&QueryAllowedProcessors};
} // namespace

int GetProcessorCount()
{
    return s_ProcessorCountQuery.load(std::memory_order_acquire)();
}

void SetProcessorCountQuery(ProcessorCountQuery query)
{
    s_ProcessorCountQuery.store(query != nullptr ? query : &QueryAllowedProcessors, std::memory_order_release);
}
