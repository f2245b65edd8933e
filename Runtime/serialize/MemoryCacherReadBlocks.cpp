#include "Runtime/serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(UInt8** blocks, UInt32 length, UInt32 blockSize)
    : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::ReadRange(void* buffer, UInt32 position, UInt32 size)
{
    ReadFromCacheReader(*this, buffer, position, size);
}

void MemoryCacherReadBlocks::AcquireBlock(UInt32 block, UInt8** begin, UInt8** end)
{
    const UInt64 start = UInt64(block) * m_BlockSize;
    // The block that starts at (or past) the end does not exist in the pointer array.
    if (start >= m_Length)
    {
        *begin = nullptr;
        *end = nullptr;
        return;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min<UInt64>(m_BlockSize, m_Length - start);
}
