/*
 * Compares the 32-bit and 64-bit Murmur hashes with known answers, then checks two properties the
 * table alone would not show: the result does not depend on where the input lies in memory, and
 * the last byte counts at every tail length. Both functions take a pointer, a byte length and a
 * seed.
 */
#include "Runtime/foundation/hashing/MurmurHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// Values of the published algorithms, computed independently of this code.
struct KnownAnswer
{
    const char* text;
    std::uint32_t murmur2Seed0;
    std::uint32_t murmur2Seed9747b28c;
    std::uint64_t murmur64Seed0;
    std::uint64_t murmur64Seed1234567890abcdef;
};

// The 32-bit hash reads blocks of 4 bytes and the 64-bit one blocks of 8, so lengths 0 to 4 cover
// every 32-bit remainder and the longer texts mix whole blocks with a tail of 3.
const KnownAnswer kKnownAnswers[] = {
    {"", 0x0u, 0xe37c4f59u, 0x0ull, 0xeb8f71ba4fd01d8dull},
    {"a", 0x803888bu, 0x541bc5c9u, 0x71717d2d36b6b11ull, 0xf63eabaf81be7d1aull},
    {"ab", 0x618515afu, 0x2c0e0366u, 0x62be85b2fe53d1f8ull, 0x4de4b987b8d9a7ccull},
    {"abc", 0x11589f67u, 0x4e0e2aa7u, 0x9cc9c33498a95efbull, 0x9541dd36da19bedaull},
    {"abcd", 0x5c193c47u, 0xbfd2bf11u, 0xec1044c45cc5097aull, 0x52f0c138fb8ef9f5ull},
    {"hello world", 0x9dfc8997u, 0xd9dcf393u, 0xd3ba2368a832afceull, 0xf7862d9edd242ee4ull},
    {"The quick brown fox jumps over the lazy dog", 0x53e1b5e5u, 0xe5809c92u, 0x5589ca33042a861bull,
     0x2f401cd19e3606caull},
};

TEST(MurmurHash, MatchesThePublishedAlgorithms)
{
    for (const KnownAnswer& k : kKnownAnswers)
    {
        SCOPED_TRACE(k.text);
        const size_t length = std::strlen(k.text);
        EXPECT_EQ(MurmurHash2(k.text, length, 0), k.murmur2Seed0);
        EXPECT_EQ(MurmurHash2(k.text, length, 0x9747b28cu), k.murmur2Seed9747b28c);
        EXPECT_EQ(MurmurHash64A(k.text, length, 0), k.murmur64Seed0);
        EXPECT_EQ(MurmurHash64A(k.text, length, 0x1234567890abcdefull), k.murmur64Seed1234567890abcdef);
    }
}

TEST(MurmurHash, ReadsBlocksAtAnyAlignment)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // The 8 spare bytes leave room for the largest offset: 7 + 43 = 50 of 51 bytes.
    std::vector<char> buffer(text.size() + 8);
    for (size_t offset = 1; offset < 8; ++offset)
    {
        SCOPED_TRACE(offset);
        std::memcpy(buffer.data() + offset, text.data(), text.size());
        // Same values as the seed 0 columns of the last table row, which has the same text.
        EXPECT_EQ(MurmurHash2(buffer.data() + offset, text.size(), 0), 0x53e1b5e5u);
        EXPECT_EQ(MurmurHash64A(buffer.data() + offset, text.size(), 0), 0x5589ca33042a861bull);
    }
}

TEST(MurmurHash, EveryTailLengthReachesTheHash)
{
    // Inputs differing only in their last byte, for every remainder length.
    for (size_t length = 1; length <= 17; ++length)
    {
        SCOPED_TRACE(length);
        std::string a(length, 'x');
        std::string b = a;
        // For inputs of equal length, the mixing of a single block or tail is invertible, so these
        // pairs cannot collide by chance. Equal hashes would mean that the last byte was not read.
        b.back() = 'y';
        EXPECT_NE(MurmurHash2(a.data(), length, 0), MurmurHash2(b.data(), length, 0));
        EXPECT_NE(MurmurHash64A(a.data(), length, 0), MurmurHash64A(b.data(), length, 0));
    }
}
} // namespace
