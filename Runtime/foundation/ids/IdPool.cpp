/*
 * Hands out ids from a free list threaded through an array, which grows by one entry when the list
 * runs out.
 */
#include "Runtime/foundation/ids/IdPool.h"

namespace
{
constexpr std::int32_t kFirstId = 1;
} // namespace

IdPool::IdPool() : m_Entries(kMemDynamicArray), m_NextFree(kFirstId)
{
    m_Entries.push_back(kFirstId + 1);
}

std::int32_t IdPool::Allocate()
{
    const std::int32_t id = m_NextFree;
    // The first call finds id 1 equal to size 1, appends 2 and leaves 2 next.
    if (static_cast<size_t>(id) == m_Entries.size())
        m_Entries.push_back(id + 1);
    m_NextFree = m_Entries[static_cast<size_t>(id)];
    return id;
}

void IdPool::Release(std::int32_t id)
{
    if (id < kFirstId || static_cast<size_t>(id) >= m_Entries.size())
        return;
    m_Entries[static_cast<size_t>(id)] = m_NextFree;
    m_NextFree = id;
}

IdPool& GetMeshIdPool()
{
    static IdPool pool;
    return pool;
}
