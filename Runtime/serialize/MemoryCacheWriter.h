#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/serialize/CacheWriterBase.h"

// A sink into one byte array (not owned), in 256-byte blocks. The array grows
// (capacity doubling) as blocks are acquired; FinishWriting cuts it to the
// written length exactly.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr UInt32 kBlockSize = 256;

    explicit MemoryCacheWriter(dynamic_array<UInt8>& bytes) : m_Bytes(bytes) {}

    bool FinishWriting(UInt32 size) override;
    void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) override;
    void ReleaseBlock(UInt32) override { --m_LockCount; }
    UInt32 GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    UInt32 GetLength() const override { return UInt32(m_Bytes.size()); }

    int GetLockCount() const { return m_LockCount; }

private:
    dynamic_array<UInt8>& m_Bytes;
    int m_LockCount = 0;
};
