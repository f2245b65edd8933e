#include "Runtime/foundation/strings/NumberConversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

TEST(IntToStringTest, WritesFullDecimalText)
{
    struct Case
    {
        int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntToString(c.value), c.text);
    }
}

TEST(StringToIntTest, ReadsLikeAtolWithin32Bits)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"42", 42},
        {"-17", -17},
        {"  +8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // A 32-bit long saturates; so does the result on a wider host.
        {"3000000000", INT_MAX},
        {"-3000000000", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringToInt(c.text), c.value);
        EXPECT_EQ(StringToInt(std::string(c.text)), c.value);
    }
}

TEST(ParseSimpleFloatTest, ParsesSignDigitsAndFraction)
{
    struct Case
    {
        const char* text;
        float value;
        int consumed;
    };
    const Case cases[] = {
        {"-12.5x", -12.5f, 5},
        {"7.", 7.0f, 2},
        {"x", 0.0f, 0},
        {"", 0.0f, 0},
        {"+3.25", 3.25f, 5},
        {"0.1", 0.1f, 3},
        {".5", 0.5f, 2},
        {"12", 12.0f, 2},
        // No exponent: the number ends before the 'e'.
        {"1e5", 1.0f, 1},
        {"2.5.5", 2.5f, 3},
        {"-0.75 ", -0.75f, 5},
        // A sign with no digits after it is no number.
        {"-x", 0.0f, 0},
        {"123456.789", 123456.789f, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        int consumed = -1;
        EXPECT_EQ(ParseSimpleFloat(c.text, &consumed), c.value);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(ParseSimpleFloat(c.text), c.value);
    }
}

TEST(ParseSimpleFloatTest, AccumulatesInDoubleBeforeRounding)
{
    // Summed in float, each of these drifts off the nearest float of its text;
    // summed in double and rounded once, it lands on it.
    const char* const texts[] = {"9.87654321", "1.1111111", "3.14159265", "1234.5678"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseSimpleFloat(text), std::strtof(text, nullptr));
    }
}
