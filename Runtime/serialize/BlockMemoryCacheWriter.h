#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"
#include "Runtime/serialize/CacheWriterBase.h"

#include <vector>

// A sink of a chain of 256-byte blocks, owned and allocated under a label.
// Cloning writes into it and reads back through MemoryCacherReadBlocks over GetBlocks().
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr UInt32 kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemoryLabel label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    // Records the length and makes sure size / 256 + 1 blocks exist.
    bool FinishWriting(UInt32 size) override;
    void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) override;
    void ReleaseBlock(UInt32 block) override;
    UInt32 GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    UInt32 GetLength() const override { return m_Length; }

    UInt8** GetBlocks() { return m_Blocks.data(); }
    int GetLockCount() const { return m_LockCount; }

private:
    // False when a block cannot be allocated.
    bool EnsureBlocks(size_t count);

    std::vector<UInt8*> m_Blocks;
    UInt32 m_Length = 0;
    int m_LockCount = 0;
    MemoryLabel m_Label;
};
