/*
 * Pins down the byte layout of ColorRGBA32 and the rounding used when float channels become
 * integers.
 */
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/ColorRGBAf.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ColorRGBA32, Word_HasRedInTheLowestByte)
{
    const ColorRGBA32 c(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(c.GetWord(), 0x44332211u);
    std::uint32_t inMemory;
    std::memcpy(&inMemory, &c, sizeof(inMemory));
    EXPECT_EQ(inMemory, 0x44332211u);
    EXPECT_EQ(ColorRGBA32::FromWord(0x44332211u), c);
    EXPECT_EQ(alignof(ColorRGBA32), 4u);
}

TEST(ColorRGBA32, NormalizedToByte_ClampsAndRoundsHalfUp)
{
    struct Case
    {
        float in;
        std::uint8_t out;
    };
    // Values are clamped, scaled and rounded to the nearest step: 0.5 * 255 = 127.5 goes up to
    // 128, 0.002 * 255 = 0.51 to 1, and 0.998 * 255 = 254.49 down to 254. NaN must come out as 0.
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},
        {1.5f, 255},
        {-0.2f, 0},
        {0.001f, 0},
        {0.002f, 1},
        {0.998f, 254},
        {__builtin_nanf(""), 0},
        {__builtin_huge_valf(), 255},
        {-__builtin_huge_valf(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(NormalizedToByte(c.in), c.out);
    }
    // The 16-bit form follows the same rule: 0.5 * 65535 = 32767.5 becomes 32768.
    EXPECT_EQ(NormalizedToWord(0.5f), 32768);
    EXPECT_EQ(NormalizedToWord(1.01f), 65535);
    EXPECT_EQ(NormalizedToWord(-1.0f), 0);
}

TEST(ColorRGBA32, FromFloatColour_ConvertsEachChannel)
{
    // 0.25 * 255 = 63.75 rounds to 64, and the negative channel is clamped to 0.
    const ColorRGBA32 c(ColorRGBAf(1.0f, 0.5f, -1.0f, 0.25f));
    EXPECT_EQ(c, ColorRGBA32(255, 128, 0, 64));
}
