#pragma once

#include <cstdint>
#include <string_view>

// CRC-32 as zlib computes it (IEEE 802.3, reflected); "" hashes to 0. Names of
// values, states, transforms, fields and clips are compared by it.
uint32_t ComputeCRC32(std::string_view text);
// Runs a CRC-32 on over more text: UpdateCRC32(ComputeCRC32(a), b) is the CRC-32 of a then b.
uint32_t UpdateCRC32(uint32_t crc, std::string_view text);
