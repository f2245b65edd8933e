#pragma once

#include "Runtime/Physics/Kit/KitMeshes.h"

#include <cstdint>

// The engine's kit stream in memory: cooked meshes are stored into it and
// read back from it. It adds no framing: its bytes are exactly those stored.
// Made over caller data it only reads that memory (not owned); made empty
// it owns a buffer (memory label File, 16-aligned) that grows as bytes are
// stored. Reads are bounded by the capacity: a read that would pass it reads
// nothing. Not thread-safe; each stream has one user at a time.
class MemoryStream final : public KitStream
{
public:
    // data null: an owned, zeroed buffer of `length` bytes; else that memory, read only.
    MemoryStream(const void* data, uint32_t length);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint8_t ReadByte() override;
    uint16_t ReadWord() override;
    uint32_t ReadDword() override;
    float ReadFloat() override;
    double ReadDouble() override;
    void ReadBuffer(void* destination, uint32_t count) override;
    KitStream& StoreByte(uint8_t value) override;
    KitStream& StoreWord(uint16_t value) override;
    KitStream& StoreDword(uint32_t value) override;
    KitStream& StoreFloat(float value) override;
    KitStream& StoreDouble(double value) override;
    // Grows by 4,096 bytes, or twice the count when that is larger, whenever
    // the bytes would reach the capacity; a growth past 32 bits, a stream over
    // caller data or a failed allocation stores nothing.
    KitStream& StoreBuffer(const void* source, uint32_t count) override;
    uint64_t GetReadableByteCount() const override;

    bool OwnsBuffer() const { return m_OwnsBuffer; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetSize() const { return m_Size; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetBuffer() const { return m_Buffer; }

private:
    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_Size = 0;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};
