/*
 * Packs integers, floats and quaternions into bit streams and unpacks them again. BitWriter and
 * BitReader do the work for all three, walking the byte array bit by bit, so a value may straddle
 * bytes. A pack function sizes and zeroes m_Data before writing. The matching unpack function
 * reads the same widths in the same order, so the two must change together. IsConsistent compares
 * a record's counts with its data length and belongs before unpacking.
 */
#include "Runtime/Mesh/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int kMaxBitSize = 32;
constexpr UInt32 kMaxZeroBitItems = 1u << 20;

// Rounds up to whole bytes: 3 items of 5 bits are 15 bits, and (15 + 7) / 8 gives 2. The 64-bit
// product has room for 2^32 - 1 items of 32 bits.
uint64_t BytesForBits(uint64_t items, uint64_t bits)
{
    return (items * bits + 7) / 8;
}

// Appends values of a fixed bit count to a zeroed byte array.
class BitWriter
{
public:
    explicit BitWriter(std::vector<UInt8>& data) : m_Data(data) {}
    // Sets bits but neither clears them nor grows the array, which must be large enough
    // beforehand. Writing 5 and then 1 in 3 bits each sets bits 0, 2 and 3, so the first byte
    // becomes 13.
    void Write(uint32_t value, int bits)
    {
        for (int b = 0; b < bits; ++b, ++m_Bit)
            if ((value >> b) & 1u)
                m_Data[size_t(m_Bit / 8)] |= UInt8(1u << (m_Bit % 8));
    }

private:
    std::vector<UInt8>& m_Data;
    uint64_t m_Bit = 0;
};

class BitReader
{
public:
    BitReader(const std::vector<UInt8>& data, uint64_t firstBit) : m_Data(data), m_Bit(firstBit) {}
    // The data length is not tested here: it is a precondition that the bits from m_Bit on lie
    // inside m_Data. A width of 0 gives 0 and touches no byte.
    uint32_t Read(int bits)
    {
        uint32_t value = 0;
        for (int b = 0; b < bits; ++b, ++m_Bit)
            if ((m_Data[size_t(m_Bit / 8)] >> (m_Bit % 8)) & 1u)
                value |= 1u << b;
        return value;
    }

private:
    const std::vector<UInt8>& m_Data;
    uint64_t m_Bit;
};

// For a largest value of 5 the powers 1, 2 and 4 pass the test and 8 does not, which gives 3 bits.
// A largest value of 0 gives 0 bits.
int BitsToHold(uint32_t largest)
{
    int bits = 0;
    while (bits < kMaxBitSize && (uint64_t(1) << bits) <= largest)
        ++bits;
    return bits;
}

// The first pass finds the width and the second writes. For the values 3, 0 and 9 the largest
// needs 4 bits, so the 12 bits take 2 bytes.
template <class T> void PackIntegers(PackedBitVector& vector, const T* values, size_t count)
{
    uint32_t largest = 0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max(largest, uint32_t(values[i]));
    const int bits = BitsToHold(largest);
    vector.m_NumItems = UInt32(count);
    vector.m_BitSize = UInt8(bits);
    vector.m_Data.assign(size_t(BytesForBits(count, uint64_t(bits))), 0);
    BitWriter writer(vector.m_Data);
    for (size_t i = 0; i < count; ++i)
        writer.Write(uint32_t(values[i]), bits);
}

template <class T> void UnpackIntegers(const PackedBitVector& vector, T* out)
{
    BitReader reader(vector.m_Data, 0);
    for (UInt32 i = 0; i < vector.m_NumItems; ++i)
        out[i] = T(reader.Read(vector.m_BitSize));
}

double MaxCode(int bits)
{
    return double((uint64_t(1) << bits) - 1);
}
} // namespace

void PackedBitVector::PackInts(const uint32_t* values, size_t count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVector::PackInts(const uint16_t* values, size_t count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVector::UnpackInts(uint32_t* out) const
{
    UnpackIntegers(*this, out);
}

void PackedBitVector::UnpackInts(uint16_t* out) const
{
    UnpackIntegers(*this, out);
}

bool PackedBitVector::IsConsistent() const
{
    // Zero-bit values (all of them 0) cost no stored bytes: their count is
    // capped, so that a record cannot ask for memory it does not carry.
    if (m_BitSize == 0 && m_NumItems > kMaxZeroBitItems)
        return false;
    return m_BitSize <= kMaxBitSize && uint64_t(m_Data.size()) >= BytesForBits(m_NumItems, m_BitSize);
}

void PackedBitVectorFloat::PackFloats(const float* data, int itemCountInChunk, int chunkStride, int chunkCount,
                                      int bitSize, bool adjustBitSize)
{
    const uint64_t itemCount = uint64_t(std::max(itemCountInChunk, 0)) * uint64_t(std::max(chunkCount, 0));
    m_NumItems = UInt32(itemCount);
    auto item = [&](int chunk, int k)
    {
        // The stride counts bytes, so floats interleaved with other data can be packed: with a
        // stride of 32, chunk 2 and k 1 read the float at byte 68.
        const auto* bytes = reinterpret_cast<const uint8_t*>(data) + size_t(chunk) * size_t(chunkStride);
        return reinterpret_cast<const float*>(bytes)[k];
    };

    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    for (int chunk = 0; chunk < chunkCount; ++chunk)
        for (int k = 0; k < itemCountInChunk; ++k)
        {
            minimum = std::min(minimum, item(chunk, k));
            maximum = std::max(maximum, item(chunk, k));
        }
    m_Range = maximum - minimum;
    m_Start = minimum;

    int bits = bitSize;
    if (adjustBitSize && m_Range != 0.0f && std::isfinite(m_Range))
    {
        // Widening with the range keeps the step size about the same. With bitSize 10, a range of
        // 6 adds 3 and gives 13 bits, while a range of 0.2 adds -2 and gives 8; both steps are
        // near 0.0008. Zero and infinite ranges are kept out because their logarithm has no
        // integer value.
        bits += int(std::ceil(std::log2(m_Range)));
        // A range this small leaves no bits by the rule; one bit keeps it decodable.
        bits = std::max(bits, 1);
    }
    bits = std::clamp(bits, 0, kMaxBitSize);
    m_BitSize = UInt8(bits);

    m_Data.assign(size_t(BytesForBits(itemCount, uint64_t(bits))), 0);
    if (bits == 0)
        return;
    const float scale = 1.0f / m_Range;
    const double maxCode = MaxCode(bits);
    BitWriter writer(m_Data);
    for (int chunk = 0; chunk < chunkCount; ++chunk)
        for (int k = 0; k < itemCountInChunk; ++k)
        {
            float x = (item(chunk, k) - m_Start) * scale;
            // NaN (a zero range) gives 0.
            x = x >= 0.0f ? std::min(x, 1.0f) : 0.0f;
            // In double and clamped: a float product of 2^32 - 1 converts to 2^32,
            // which would wrap to 0.
            const double code = std::min(double(x) * maxCode, maxCode);
            // The conversion cuts off the fraction: the middle of an 8-bit range is 127.5 and is
            // stored as 127.
            writer.Write(uint32_t(code), bits);
        }
}

void PackedBitVectorFloat::UnpackFloats(float* data, int itemCountInChunk, int chunkStride, int startItem,
                                        int chunkCount) const
{
    if (itemCountInChunk <= 0 || startItem < 0)
        return;
    if (chunkCount == -1)
        chunkCount = int(m_NumItems / unsigned(itemCountInChunk));
    // The chunk count is cut to the whole chunks left after startItem. With 10 items, 3 per chunk,
    // startItem 4 and chunkCount -1, the line above gives 3 chunks, but 6 remaining items hold 2.
    const uint64_t available = startItem <= int64_t(m_NumItems) ? m_NumItems - uint64_t(startItem) : 0;
    chunkCount = int(std::min<uint64_t>(uint64_t(std::max(chunkCount, 0)), available / uint64_t(itemCountInChunk)));
    const int bits = std::min<int>(m_BitSize, kMaxBitSize);
    // A zero range makes scale and divisor infinite. PackFloats stored code 0 for it, and 0
    // divided by infinity is 0, so the items decode to m_Start.
    const float scale = 1.0f / m_Range;
    const float divisor = scale * float(MaxCode(bits));
    BitReader reader(m_Data, uint64_t(startItem) * uint64_t(bits));
    for (int chunk = 0; chunk < chunkCount; ++chunk)
    {
        auto* out = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(data) + size_t(chunk) * size_t(chunkStride));
        for (int k = 0; k < itemCountInChunk; ++k)
        {
            const uint32_t code = reader.Read(bits);
            // A zero-bit vector has no codes: every item is the start.
            out[k] = bits == 0 ? m_Start : float(code) / divisor + m_Start;
        }
    }
}

bool PackedBitVectorFloat::IsConsistent() const
{
    // Floats are always packed with at least one bit: zero-bit items would be
    // a count that costs no stored bytes.
    if (m_BitSize == 0 && m_NumItems != 0)
        return false;
    return m_BitSize <= kMaxBitSize && uint64_t(m_Data.size()) >= BytesForBits(m_NumItems, m_BitSize);
}

void PackedBitVectorQuat::PackQuats(const Quaternionf* quaternions, size_t count)
{
    m_NumItems = UInt32(count);
    m_Data.assign(count * 4, 0);
    BitWriter writer(m_Data);
    for (size_t i = 0; i < count; ++i)
    {
        const float c[4] = {quaternions[i].x, quaternions[i].y, quaternions[i].z, quaternions[i].w};
        int largest = 0;
        for (int j = 1; j < 4; ++j)
            if (std::fabs(c[j]) > std::fabs(c[largest]))
                largest = j;
        // The input must have unit length, as this component's size is not stored. For (0.6, 0, 0,
        // -0.8) the largest is w, index 3, and negative, so the flags are 7; x becomes 408 of 511,
        // and y and z 511 of 1023.
        writer.Write(uint32_t(largest) | (c[largest] < 0.0f ? 4u : 0u), 3);
        for (int j = 0; j < 4; ++j)
        {
            if (j == largest)
                continue;
            // The 9-bit slot goes to the component after the largest, with x following w, but
            // writing runs in index order: with y largest, x takes 10 bits, z 9 and w 10.
            // UnpackQuats repeats this rule.
            const int bits = j == (largest + 1) % 4 ? 9 : 10;
            const float x = std::clamp((c[j] + 1.0f) * 0.5f, 0.0f, 1.0f);
            writer.Write(uint32_t(x * float(MaxCode(bits))), bits);
        }
    }
}

void PackedBitVectorQuat::UnpackQuats(Quaternionf* out) const
{
    BitReader reader(m_Data, 0);
    for (UInt32 i = 0; i < m_NumItems; ++i)
    {
        const uint32_t flags = reader.Read(3);
        const int largest = int(flags & 3u);
        float c[4] = {0, 0, 0, 0};
        float sum = 0.0f;
        for (int j = 0; j < 4; ++j)
        {
            if (j == largest)
                continue;
            const int bits = j == (largest + 1) % 4 ? 9 : 10;
            const uint32_t code = reader.Read(bits);
            c[j] = float(double(code) / (MaxCode(bits) * 0.5) - 1.0);
            sum += c[j] * c[j];
        }
        // Rounding can leave the sum a little above 1.
        const float last = std::sqrt(std::max(1.0f - sum, 0.0f));
        // In the example given in PackQuats, x decodes to about 0.597, and flags of 7 bring w back
        // as about -0.802.
        c[largest] = (flags & 4u) != 0 ? -last : last;
        out[i] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}

bool PackedBitVectorQuat::IsConsistent() const
{
    return uint64_t(m_Data.size()) >= uint64_t(m_NumItems) * 4;
}
