#include "Runtime/foundation/strings/StringComparison.h"

#include <gtest/gtest.h>

namespace
{
struct CompareCase
{
    const char* a;
    const char* b;
    int expected;
};
} // namespace

TEST(StrICmpTest, FoldsOnlyAsciiUpperCaseLetters)
{
    const CompareCase cases[] = {
        {"Batchmode", "BATCHMODE", 0},
        {"a", "b", -1},
        {"B", "a", 1},
        {"", "", 0},
        {"abc", "ab", 'c'},
        {"ab", "ABC", -'c'},
        // '@' and '[' sit just outside 'A'-'Z'; '`' and '{' just outside 'a'-'z'.
        {"@", "`", '@' - '`'},
        {"[", "{", '[' - '{'},
        {"Z", "z", 0},
        // Bytes above 127 are not folded and compare as signed chars.
        {"\xC9", "\xE9", -32},
        {"\xC9", "a", static_cast<signed char>('\xC9') - 'a'},
    };
    for (const CompareCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(StrICmp(c.a, c.b), c.expected);
    }
}

TEST(StrCmpTest, ComparesSignedBytesWithoutFolding)
{
    const CompareCase cases[] = {
        {"Batchmode", "BATCHMODE", 'a' - 'A'},
        {"same", "same", 0},
        {"A", "a", 'A' - 'a'},
        {"x", "", 'x'},
        {"\x80", "a", static_cast<signed char>('\x80') - 'a'},
    };
    for (const CompareCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(StrCmp(c.a, c.b), c.expected);
    }
}

TEST(BeginsWithTest, ComparesThePrefixLength)
{
    EXPECT_TRUE(BeginsWith("-logFile", "-log"));
    EXPECT_TRUE(BeginsWith("abc", ""));
    EXPECT_TRUE(BeginsWith("abc", "abc"));
    EXPECT_FALSE(BeginsWith("ab", "abc"));
    EXPECT_FALSE(BeginsWith("-LogFile", "-log"));
}

TEST(ToLowerInPlaceTest, LowersOnlyAToZ)
{
    std::string text = "Resources/Nexil_Builtin_EXTRA [Z]@\xC9";
    ToLowerInPlace(text);
    EXPECT_EQ(text, "resources/nexil_builtin_extra [z]@\xC9");
}

TEST(EngineStringCompareTest, OrdersByCommonBytesThenLength)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Player", "Player", 0}, {"Play", "Player", -1}, {"Player", "Play", 1}, {"", "", 0},
        {"", "a", -1},           {"abd", "abc", 1},      {"ab\xE9", "abz", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int result = EngineStringCompare(EngineString(c.a), c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST(EngineStringCompareTest, ComparesEmbeddedBytesOfTheEngineString)
{
    const EngineString withNul("ab\0c", 4);
    EXPECT_GT(EngineStringCompare(withNul, "ab"), 0);
}
