#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Bit-packed vectors: values written one after the other in a fixed number of
// bits each, least significant bit first, bit i of the stream being bit
// (i mod 8) of byte (i div 8). Bits past the last value are zero.
//
// Records read from files are checked with IsConsistent before anything is
// unpacked: the unpack operations trust m_NumItems, m_BitSize and the data
// length to agree.

// Unsigned integers of at most 32 bits each.
class PackedBitVector
{
public:
    UInt32 m_NumItems = 0;
    std::vector<UInt8> m_Data;
    UInt8 m_BitSize = 0;

    // Replaces the contents; the bit size is the fewest bits that hold the
    // largest value (0 for no values or a largest value of 0).
    void PackInts(const uint32_t* values, size_t count);
    void PackInts(const uint16_t* values, size_t count);
    // m_NumItems values.
    void UnpackInts(uint32_t* out) const;
    void UnpackInts(uint16_t* out) const;

    // The bit size is at most 32 and the data holds every item's bits; at
    // most 2^20 items of zero bits.
    bool IsConsistent() const;
    bool IsEmpty() const { return m_NumItems == 0; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Floats quantised over their range [m_Start, m_Start + m_Range].
class PackedBitVectorFloat
{
public:
    UInt32 m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    std::vector<UInt8> m_Data;
    UInt8 m_BitSize = 0;

    // Packs chunkCount chunks of itemCountInChunk consecutive floats, chunk i
    // at data + i * chunkStride bytes. With adjustBitSize the bit count grows
    // by ceil(log2(range)); a count that would fall to 0 or below keeps 1 bit
    // so that the vector stays decodable, and more than 32 becomes 32.
    void PackFloats(const float* data, int itemCountInChunk, int chunkStride, int chunkCount, int bitSize,
                    bool adjustBitSize);
    // Writes decoded floats in the same chunked shape starting with packed
    // item startItem; chunkCount -1 means m_NumItems / itemCountInChunk.
    // Nothing past m_NumItems is read: chunks beyond it are left unwritten.
    void UnpackFloats(float* data, int itemCountInChunk, int chunkStride, int startItem, int chunkCount) const;

    // As for integers, and items have at least one bit.
    bool IsConsistent() const;
    bool IsEmpty() const { return m_NumItems == 0; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Unit quaternions in 32 bits each: the index and sign of the largest
// component (3 bits), then the other three in 9, 10 and 10 bits.
class PackedBitVectorQuat
{
public:
    UInt32 m_NumItems = 0;
    std::vector<UInt8> m_Data;

    void PackQuats(const Quaternionf* quaternions, size_t count);
    void UnpackQuats(Quaternionf* out) const;

    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

template <class TransferFunction> void PackedBitVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
    transfer.Transfer(m_BitSize, "m_BitSize");
    transfer.Align();
}

template <class TransferFunction> void PackedBitVectorFloat::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Range, "m_Range");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
    transfer.Transfer(m_BitSize, "m_BitSize");
    transfer.Align();
}

template <class TransferFunction> void PackedBitVectorQuat::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
}
