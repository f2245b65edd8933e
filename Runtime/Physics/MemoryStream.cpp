/*
 * Keeps a byte buffer with two separate cursors: stores append at m_Size, reads advance
 * m_ReadPosition, and neither moves the other. Typed values pass as raw bytes through StoreBuffer
 * and ReadBuffer, so they must be read back in the order and widths they were stored. A refused
 * read or store moves no cursor and reports nothing.
 */
#include "Runtime/Physics/MemoryStream.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

namespace
{
constexpr int kBufferAlignment = 16;
constexpr uint32_t kMinimumGrowth = 4096;

uint8_t* AllocateZeroed(uint32_t size)
{
    if (size == 0)
        return nullptr;
    auto* buffer = static_cast<uint8_t*>(MemAlloc(size, kMemFile, kBufferAlignment, __FILE__, __LINE__));
    // Reads may reach past what was stored, up to the capacity: they find zeros.
    if (buffer != nullptr)
        std::memset(buffer, 0, size);
    return buffer;
}

// The value starts at zero because ReadBuffer leaves the destination untouched when it refuses.
// With capacity 10 and position 8, ReadDword gives 0 and stays at 8, and a ReadWord after it still
// succeeds.
template <class T> T ReadValue(MemoryStream& stream)
{
    T value{};
    stream.ReadBuffer(&value, sizeof(value));
    return value;
}
} // namespace

MemoryStream::MemoryStream(const void* data, uint32_t length)
    : m_OwnsBuffer(data == nullptr), m_Capacity(length),
      m_Buffer(data != nullptr ? static_cast<uint8_t*>(const_cast<void*>(data)) : AllocateZeroed(length))
{
    // A failed allocation becomes an empty stream, whose next store tries to allocate again.
    if (m_Buffer == nullptr)
        m_Capacity = 0;
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        MemFree(m_Buffer, kMemFile);
}

uint8_t MemoryStream::ReadByte()
{
    return ReadValue<uint8_t>(*this);
}

uint16_t MemoryStream::ReadWord()
{
    return ReadValue<uint16_t>(*this);
}

uint32_t MemoryStream::ReadDword()
{
    return ReadValue<uint32_t>(*this);
}

float MemoryStream::ReadFloat()
{
    return ReadValue<float>(*this);
}

double MemoryStream::ReadDouble()
{
    return ReadValue<double>(*this);
}

void MemoryStream::ReadBuffer(void* destination, uint32_t count)
{
    if (uint64_t(m_ReadPosition) + count > m_Capacity)
        return;
    if (count > 0)
        std::memcpy(destination, m_Buffer + m_ReadPosition, count);
    m_ReadPosition += count;
}

KitStream& MemoryStream::StoreByte(uint8_t value)
{
    return StoreBuffer(&value, sizeof(value));
}

KitStream& MemoryStream::StoreWord(uint16_t value)
{
    return StoreBuffer(&value, sizeof(value));
}

KitStream& MemoryStream::StoreDword(uint32_t value)
{
    return StoreBuffer(&value, sizeof(value));
}

KitStream& MemoryStream::StoreFloat(float value)
{
    return StoreBuffer(&value, sizeof(value));
}

KitStream& MemoryStream::StoreDouble(double value)
{
    return StoreBuffer(&value, sizeof(value));
}

KitStream& MemoryStream::StoreBuffer(const void* source, uint32_t count)
{
    // Caller memory is never written.
    if (!m_OwnsBuffer)
        return *this;
    // Reaching the capacity exactly also grows: at size 4090 of 4096, storing 6 bytes gives a
    // capacity of 8192. A count of 5000 would add 10000.
    if (uint64_t(m_Size) + count >= m_Capacity)
    {
        const uint64_t growth = count <= kMinimumGrowth ? kMinimumGrowth : 2 * uint64_t(count);
        const uint64_t capacity = uint64_t(m_Capacity) + growth;
        if (capacity > UINT32_MAX)
            return *this;
        uint8_t* buffer = AllocateZeroed(uint32_t(capacity));
        if (buffer == nullptr)
            return *this;
        // Both failures return before this point, so the bytes already stored survive them.
        if (m_Size > 0)
            std::memcpy(buffer, m_Buffer, m_Size);
        if (m_Buffer != nullptr)
            MemFree(m_Buffer, kMemFile);
        m_Buffer = buffer;
        m_Capacity = uint32_t(capacity);
    }
    if (count > 0)
        std::memcpy(m_Buffer + m_Size, source, count);
    m_Size += count;
    return *this;
}

uint64_t MemoryStream::GetReadableByteCount() const
{
    // Measured to the capacity, not to m_Size, so an owned buffer's zeroed tail counts as
    // readable.
    return m_Capacity - m_ReadPosition;
}
