/*
 * Checks the table that Generate builds from a Gradient: key times as integers from 0 to 65535,
 * 8-bit colours, and, from the second key on, a reciprocal of the gap to the key before. The tests
 * go from a default gradient, through colour and alpha keys merged into one time list, to a table
 * of sixteen keys.
 */
#include "Runtime/foundation/curves/OptimizedGradient.h"

#include <gtest/gtest.h>

#include <vector>

TEST(OptimizedGradient, DefaultGradient_GivesTwoKeys)
{
    OptimizedGradient table;
    table.Generate(Gradient());
    EXPECT_EQ(table.keyCount, 2u);
    EXPECT_EQ(table.times[0], 0u);
    EXPECT_EQ(table.times[1], 65535u);
    // The reciprocal is 2^24 / gap + 1 in integer division: 16777216 / 65535 gives 256, plus 1 is
    // 257.
    EXPECT_EQ(table.rcp[1], 257u);
    EXPECT_EQ(table.colors[0], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(table.colors[1], ColorRGBA32(255, 255, 255, 255));
}

TEST(OptimizedGradient, Generate_MergesDistinctTimesInOrder)
{
    const GradientColorKey colors[] = {
        {ColorRGBAf(0, 0, 0), 0.0f}, {ColorRGBAf(1, 0.5f, 0), 0.5f}, {ColorRGBAf(0, 1, 1), 1.0f}};
    // The key at 0.75 comes before the one at 0.5, so the expected order also depends on sorting
    // by time.
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.5f, 0.75f}, {0.25f, 0.5f}, {0.0f, 1.0f}};
    Gradient gradient;
    gradient.SetKeys(colors, 3, alphas, 4);

    OptimizedGradient table;
    table.Generate(gradient);
    // Times round to nearest: 0.5 * 65535 = 32767.5 becomes 32768, and 0.75 * 65535 = 49151.25
    // becomes 49151. Colour and alpha keys at 0, 0.5 and 1 share an entry, so 3 + 4 keys give 4.
    const std::uint32_t expectedTimes[] = {0, 32768, 49151, 65535};
    ASSERT_EQ(table.keyCount, 4u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.times[i], expectedTimes[i]);
        EXPECT_EQ(table.colors[i], gradient.Evaluate(expectedTimes[i] / 65535.0f));
        if (i > 0)
        {
            EXPECT_EQ(table.rcp[i], 16777216u / (expectedTimes[i] - expectedTimes[i - 1]) + 1u);
        }
    }
    EXPECT_EQ(table.colors[1], ColorRGBA32(255, 128, 0, 64));
}

TEST(OptimizedGradient, Generate_HoldsUpToSixteenKeys)
{
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    for (int i = 0; i < 8; ++i)
    {
        colors.push_back({ColorRGBAf(i / 8.0f, 0, 0), i / 15.0f});
        // Alpha keys sit half a step after the colour keys, so no two times coincide and 8 + 8
        // keys stay 16.
        alphas.push_back({1.0f, (i + 0.5f) / 15.0f});
    }
    Gradient gradient;
    gradient.SetKeys(colors.data(), 8, alphas.data(), 8);
    OptimizedGradient table;
    table.Generate(gradient);
    ASSERT_EQ(table.keyCount, 16u);
    for (int i = 1; i < 16; ++i)
    {
        EXPECT_LT(table.times[i - 1], table.times[i]);
        EXPECT_EQ(table.rcp[i], 16777216u / (table.times[i] - table.times[i - 1]) + 1u);
    }
}
