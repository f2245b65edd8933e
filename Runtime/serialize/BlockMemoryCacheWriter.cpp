#include "Runtime/serialize/BlockMemoryCacheWriter.h"

#include "Runtime/foundation/memory/MemoryManager.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label) : m_Label(label) {}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    for (UInt8* block : m_Blocks)
        MemFree(block, m_Label);
}

bool BlockMemoryCacheWriter::EnsureBlocks(size_t count)
{
    while (m_Blocks.size() < count)
    {
        void* block = MemAlloc(kBlockSize, m_Label);
        if (block == nullptr)
            return false;
        m_Blocks.push_back(static_cast<UInt8*>(block));
    }
    return true;
}

bool BlockMemoryCacheWriter::FinishWriting(UInt32 size)
{
    m_Length = size;
    return EnsureBlocks(size_t(size) / kBlockSize + 1);
}

void BlockMemoryCacheWriter::AcquireBlock(UInt32 block, UInt8** begin, UInt8** end)
{
    if (!EnsureBlocks(size_t(block) + 1))
    {
        *begin = nullptr;
        *end = nullptr;
        return;
    }
    ++m_LockCount;
    *begin = m_Blocks[block];
    *end = *begin + kBlockSize;
}

void BlockMemoryCacheWriter::ReleaseBlock(UInt32)
{
    --m_LockCount;
}
