/*
 * Two independent hashes that consume whole blocks first, then the leftover bytes, and end with
 * shifts and multiplications that spread the high bits into the low ones. Both are pure functions
 * of bytes, length and seed.
 */
#include "Runtime/foundation/hashing/MurmurHash.h"

#include <cstring>

namespace
{
constexpr std::uint32_t kMurmur2Multiplier = 0x5bd1e995u;
constexpr int kMurmur2Shift = 24;
constexpr std::uint64_t kMurmur64Multiplier = 0xc6a4a7935bd1e995ull;
constexpr int kMurmur64Shift = 47;

inline void Mix2(std::uint32_t& h, std::uint32_t k)
{
    k *= kMurmur2Multiplier;
    k ^= k >> kMurmur2Shift;
    k *= kMurmur2Multiplier;
    h *= kMurmur2Multiplier;
    h ^= k;
}
} // namespace

std::uint32_t MurmurHash2(const void* bytes, size_t length, std::uint32_t seed)
{
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    std::uint32_t h = seed;
    size_t left = length;
    while (left >= 4)
    {
        std::uint32_t k;
        // memcpy instead of a pointer cast, because data may be misaligned for a 32-bit read.
        std::memcpy(&k, data, sizeof(k));
        Mix2(h, k);
        data += 4;
        left -= 4;
    }
    std::uint32_t tail = 0;
    switch (left)
    {
    case 3:
        tail ^= std::uint32_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        tail ^= std::uint32_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        tail ^= data[0];
        break;
    default:
        break;
    }
    // Mixed in even when no bytes are left and tail is 0; skipping it would change those hashes.
    Mix2(h, tail);
    // The length separates inputs with equal tails: the single byte 0x61 and the pair 0x61, 0x00
    // both give tail 0x61.
    Mix2(h, static_cast<std::uint32_t>(length));
    h ^= h >> 13;
    h *= kMurmur2Multiplier;
    h ^= h >> 15;
    return h;
}

std::uint64_t MurmurHash64A(const void* bytes, size_t length, std::uint64_t seed)
{
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    // Here the length enters at the start instead of the end.
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(length) * kMurmur64Multiplier);
    const size_t blocks = length / 8;
    for (size_t i = 0; i < blocks; ++i)
    {
        std::uint64_t k;
        std::memcpy(&k, data + 8 * i, sizeof(k));
        k *= kMurmur64Multiplier;
        k ^= k >> kMurmur64Shift;
        k *= kMurmur64Multiplier;
        h ^= k;
        h *= kMurmur64Multiplier;
    }
    const unsigned char* tail = data + 8 * blocks;
    const size_t left = length & 7;
    if (left != 0)
    {
        // For length 13 there is one block and 5 tail bytes, shifted by 0, 8, 16, 24 and 32 bits.
        for (size_t i = 0; i < left; ++i)
            h ^= std::uint64_t(tail[i]) << (8 * i);
        h *= kMurmur64Multiplier;
    }
    h ^= h >> kMurmur64Shift;
    h *= kMurmur64Multiplier;
    h ^= h >> kMurmur64Shift;
    return h;
}
