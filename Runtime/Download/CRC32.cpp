/*
 * Works a byte at a time through a table of 256 remainders. The value passed between updates is
 * the raw state, not a finished CRC: only CRC32End inverts it, so its result cannot be fed back
 * in.
 */
#include "Runtime/Download/CRC32.h"

#include <array>

namespace
{
// The polynomial 0x04C11DB7, bit-reflected.
constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

std::array<uint32_t, 256> BuildTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        // For 128, seven shifts bring the bit down to 1 and the eighth step leaves the polynomial
        // itself, 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) != 0 ? (value >> 1) ^ kReflectedPolynomial : value >> 1;
        table[i] = value;
    }
    return table;
}

const std::array<uint32_t, 256>& Table()
{
    // Built once, by whichever thread asks first.
    static const std::array<uint32_t, 256> s_Table = BuildTable();
    return s_Table;
}
} // namespace

uint32_t CRC32Begin()
{
    return 0xFFFFFFFFu;
}

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    const std::array<uint32_t, 256>& table = Table();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}

uint32_t CRC32End(uint32_t crc)
{
    return ~crc;
}
