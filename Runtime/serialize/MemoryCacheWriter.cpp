/*
 * Writes into a borrowed byte array that may move when it grows, so pointers from an earlier
 * AcquireBlock can go stale at the next one.
 */
#include "Runtime/serialize/MemoryCacheWriter.h"

#include <algorithm>

void MemoryCacheWriter::AcquireBlock(UInt32 block, UInt8** begin, UInt8** end)
{
    ++m_LockCount;
    const size_t needed = (size_t(block) + 1) * kBlockSize;
    if (m_Bytes.size() < needed)
    {
        // With capacity 512, block 2 needs 768 bytes, but max(768, 1024) reserves 1024.
        if (needed > m_Bytes.capacity() && !m_Bytes.reserve(std::max(needed, m_Bytes.capacity() * 2)))
        {
            *begin = nullptr;
            *end = nullptr;
            return;
        }
        m_Bytes.resize_uninitialized(needed);
    }
    *begin = m_Bytes.data() + size_t(block) * kBlockSize;
    *end = *begin + kBlockSize;
}

bool MemoryCacheWriter::FinishWriting(UInt32 size)
{
    if (size > m_Bytes.capacity() && !m_Bytes.reserve(size))
        return false;
    m_Bytes.resize_uninitialized(size);
    // An array using memory it does not own keeps its capacity.
    if (m_Bytes.owns_data())
        m_Bytes.shrink_to_fit();
    return true;
}
