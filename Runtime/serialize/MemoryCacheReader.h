#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/serialize/CacheReaderBase.h"

// A source over one byte array (not owned), in 256-byte blocks.
class MemoryCacheReader : public CacheReaderBase
{
public:
    static constexpr UInt32 kBlockSize = 256;

    explicit MemoryCacheReader(dynamic_array<UInt8>& bytes) : m_Bytes(bytes) {}

    void ReadRange(void* buffer, UInt32 position, UInt32 size) override;
    // The block that starts at (or past) the array's end is empty.
    void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) override;
    void ReleaseBlock(UInt32) override { --m_LockCount; }
    UInt32 GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    UInt32 GetLength() const override { return UInt32(m_Bytes.size()); }
    void* GetAddressOfMemory() override { return m_Bytes.data(); }

    // Acquisitions minus releases.
    int GetLockCount() const { return m_LockCount; }

private:
    dynamic_array<UInt8>& m_Bytes;
    int m_LockCount = 0;
};
