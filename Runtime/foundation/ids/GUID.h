#pragma once

#include <cstdint>
#include <string>

// 16 bytes, seen as four 32-bit words; word i is bytes 4i to 4i + 3 in the
// machine's (little-endian) order.
struct GUID
{
    std::uint32_t data[4];

    constexpr bool operator==(const GUID& other) const
    {
        return data[0] == other.data[0] && data[1] == other.data[1] && data[2] == other.data[2] &&
               data[3] == other.data[3];
    }
    constexpr bool operator!=(const GUID& other) const { return !(*this == other); }
};

static_assert(sizeof(GUID) == 16, "GUID is 16 bytes");

// A new random (version 4) UUID's 16 bytes, in order.
void GenerateGUID(GUID& guid);

// 32 lowercase hex digits: for each word in order, its eight digits from the
// least significant to the most significant (so the word 0x12345678 reads
// "87654321").
std::string GUIDToString(const GUID& guid);
