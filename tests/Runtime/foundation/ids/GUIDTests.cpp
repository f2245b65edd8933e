/*
 * Checks the reversed digit order of GUID text, and that generated GUIDs are distinct and carry
 * the UUID version and variant bits.
 */
#include "Runtime/foundation/ids/GUID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{
TEST(GUIDToString, WritesEachWordLeastSignificantDigitFirst)
{
    // Digits are reversed within a word while the words keep their order: 0x10 becomes "01000000".
    const GUID guid = {{0u, 1u, 0x10u, 0xFFFFFFFFu}};
    EXPECT_EQ(GUIDToString(guid), std::string("00000000") + "10000000" + "01000000" + "ffffffff");

    const GUID digits = {{0x12345678u, 0x9ABCDEF0u, 0u, 0u}};
    EXPECT_EQ(GUIDToString(digits).substr(0, 16), "876543210fedcba9");
}

TEST(GenerateGUID, GivesDistinctVersionFourUUIDs)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
    {
        GUID guid;
        GenerateGUID(guid);
        unsigned char bytes[16];
        // The version and variant are defined by byte position, so the words are viewed as raw
        // memory.
        std::memcpy(bytes, guid.data, sizeof(bytes));
        EXPECT_EQ(bytes[6] >> 4, 4) << "version";
        EXPECT_EQ(bytes[8] >> 6, 2) << "variant";
        const std::string text = GUIDToString(guid);
        EXPECT_EQ(text.size(), 32u);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}
} // namespace
