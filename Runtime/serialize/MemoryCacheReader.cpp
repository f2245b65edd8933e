/*
 * Reads from a borrowed byte array, copying ranges out or handing out pointers straight into it,
 * so the array must not be resized while a block is in use.
 */
#include "Runtime/serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::ReadRange(void* buffer, UInt32 position, UInt32 size)
{
    // Bytes past the array read as zero.
    const UInt64 available = position < m_Bytes.size() ? std::min<UInt64>(size, m_Bytes.size() - position) : 0;
    if (available > 0)
        std::memcpy(buffer, m_Bytes.data() + position, size_t(available));
    if (available < size)
        std::memset(static_cast<UInt8*>(buffer) + available, 0, size_t(size - available));
}

void MemoryCacheReader::AcquireBlock(UInt32 block, UInt8** begin, UInt8** end)
{
    // Counted even when the block turns out empty, since ReleaseBlock subtracts regardless.
    ++m_LockCount;
    const UInt64 start = UInt64(block) * kBlockSize;
    if (start >= m_Bytes.size())
    {
        *begin = nullptr;
        *end = nullptr;
        return;
    }
    *begin = m_Bytes.data() + start;
    *end = *begin + std::min<UInt64>(kBlockSize, m_Bytes.size() - start);
}
