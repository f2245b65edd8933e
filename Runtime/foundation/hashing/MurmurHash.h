#pragma once

#include <cstddef>
#include <cstdint>

// The published MurmurHash2A (32-bit) and MurmurHash64A (64-bit arithmetic)
// over a byte range. Blocks are read as little-endian words at any alignment.
std::uint32_t MurmurHash2(const void* bytes, size_t length, std::uint32_t seed);
std::uint64_t MurmurHash64A(const void* bytes, size_t length, std::uint64_t seed);
