/*
 * Recycles chunk buffers between downloads, so that a steady stream of data does not allocate each
 * time. A mutex guards the list of free buffers, and a buffer in use belongs to its taker until it
 * is returned.
 */
#include "Runtime/Download/DownloadChunkPool.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
constexpr int kChunkAlignment = 16;
} // namespace

DownloadChunkPool::~DownloadChunkPool()
{
    FreeAll();
}

uint8_t* DownloadChunkPool::Take()
{
    {
        MutexLock lock(m_Mutex);
        if (!m_Free.empty())
        {
            uint8_t* buffer = m_Free.back();
            m_Free.pop_back();
            return buffer;
        }
    }
    // Allocated after the lock is released, so other threads need not wait for the allocator.
    return static_cast<uint8_t*>(MemAllocEx(DownloadChunk::kSize, kChunkAlignment, kMemFile,
                                            kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
}

void DownloadChunkPool::Return(uint8_t* buffer)
{
    if (buffer == nullptr)
        return;
    {
        MutexLock lock(m_Mutex);
        // With four buffers pooled, a fifth one is freed instead of kept.
        if (m_Free.size() < kMaxPooled)
        {
            m_Free.push_back(buffer);
            return;
        }
    }
    MemFree(buffer, kMemFile);
}

// Buffers currently taken are unaffected and may still be returned later.
void DownloadChunkPool::FreeAll()
{
    MutexLock lock(m_Mutex);
    for (uint8_t* buffer : m_Free)
        MemFree(buffer, kMemFile);
    m_Free.clear();
}

size_t DownloadChunkPool::GetPooledCount()
{
    MutexLock lock(m_Mutex);
    return m_Free.size();
}

DownloadChunkPool& GetDownloadChunkPool()
{
    static DownloadChunkPool s_Pool;
    return s_Pool;
}
