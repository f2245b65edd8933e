#include "Runtime/PlatformIOS/OSVersionFlags.h"

#include <gtest/gtest.h>

#include <string>

TEST(OSVersionFlagsTests, CompareNumericText_TakesDigitRunsAsNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"10.0", "9.3", 1},   {"7.1.2", "7.1", 1}, {"8", "8.0", -1}, {"8.0", "8.0", 0},
        {"08.1", "8.1", 0},   {"4.10", "4.2", 1},  {"12", "8.0", 1}, {"", "4.2", -1},
        {"7.0b", "7.0a", 1},  {"6.1.0-18-amd64", "6.0", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareNumericText(c.a, c.b), c.order);
        EXPECT_EQ(CompareNumericText(c.b, c.a), -c.order);
    }
}

TEST(OSVersionFlagsTests, Flags_AreSetForEveryThresholdTheVersionDoesNotComeBefore)
{
    struct Case
    {
        const char* version;
        bool at42, at43, at50, at60, at70, at80;
    };
    const Case cases[] = {
        {"4.1", false, false, false, false, false, false}, {"4.2", true, false, false, false, false, false},
        {"5.1.1", true, true, true, false, false, false},  {"7.1.2", true, true, true, true, true, false},
        // "8" comes before "8.0" in a numeric comparison.
        {"8", true, true, true, true, true, false},        {"8.0", true, true, true, true, true, true},
        {"12", true, true, true, true, true, true},        {"", false, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        const OSVersionFlags flags = ComputeOSVersionFlags(c.version);
        EXPECT_EQ(flags.isAtLeastIOS42, c.at42);
        EXPECT_EQ(flags.isAtLeastIOS43, c.at43);
        EXPECT_EQ(flags.isAtLeastIOS50, c.at50);
        EXPECT_EQ(flags.isAtLeastIOS60, c.at60);
        EXPECT_EQ(flags.isAtLeastIOS70, c.at70);
        EXPECT_EQ(flags.isAtLeastIOS80, c.at80);
    }
}
