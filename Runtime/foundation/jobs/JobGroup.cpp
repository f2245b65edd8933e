#include "Runtime/foundation/jobs/JobGroup.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstdint>

namespace
{
// The capacity word keeps its top bit for borrowed storage, which a job array
// never uses; capacities stay below it.
constexpr size_t kMaxJobArrayCapacity = 0x7FFFFFFFu;
} // namespace

JobArray::~JobArray()
{
    MemFree(m_Data, kMemDynamicArray);
}

bool JobArray::reserve(size_t n)
{
    if (n <= m_Capacity)
        return true;
    if (n > kMaxJobArrayCapacity)
        return false;
    const size_t bytes = n * sizeof(JobInfo);
    void* data = m_Data == nullptr ? MemAlloc(bytes, kMemDynamicArray, alignof(JobInfo))
                                   : MemRealloc(m_Data, bytes, alignof(JobInfo), kMemDynamicArray);
    if (data == nullptr)
        return false;
    m_Data = static_cast<JobInfo*>(data);
    m_Capacity = n;
    return true;
}

void JobArray::resize_uninitialized(size_t n)
{
    if (reserve(n))
        m_Size = n;
}
