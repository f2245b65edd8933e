#include "Runtime/foundation/jobs/ProcessorCount.h"

#include <atomic>
#include <climits>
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

std::atomic<ProcessorCountQuery> s_ProcessorCountQuery{&QueryOnlineProcessors};
} // namespace

int GetProcessorCount()
{
    return s_ProcessorCountQuery.load(std::memory_order_acquire)();
}

void SetProcessorCountQuery(ProcessorCountQuery query)
{
    s_ProcessorCountQuery.store(query != nullptr ? query : &QueryOnlineProcessors, std::memory_order_release);
}
