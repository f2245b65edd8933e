/*
 * Presents separately allocated blocks as one source of m_Length bytes, where the last block may
 * be partly filled.
 */
#pragma once

#include "Runtime/serialize/CacheReaderBase.h"

// A source over blocks already in memory (not owned): block b is blocks[b].
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(UInt8** blocks, UInt32 length, UInt32 blockSize);

    void ReadRange(void* buffer, UInt32 position, UInt32 size) override;
    void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) override;
    void ReleaseBlock(UInt32) override {}
    UInt32 GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return "none"; }
    UInt32 GetLength() const override { return m_Length; }
    // This is the address of the first block only; the blocks need not be adjacent. A non-null
    // pointer array must have at least one entry.
    void* GetAddressOfMemory() override { return m_Blocks != nullptr ? m_Blocks[0] : nullptr; }

private:
    UInt8** m_Blocks;
    UInt32 m_Length;
    UInt32 m_BlockSize;
};
