/*
 * Checks PerlinNoise2D through its visible properties instead of stored sample values: zeros at
 * integer points, mirror symmetry, bounded smooth change, a period of 256 and its results for
 * extreme input. Most comparisons are exact, so a change that alters rounding can fail them.
 */
#include "Runtime/foundation/noise/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST(PerlinNoise2D, IsZeroAtEveryIntegerPoint)
{
    // The range passes 256 on both sides of zero, so the zeros are also checked beyond one period.
    for (int x = -300; x <= 300; x += 7)
        for (int y = -20; y <= 20; ++y)
            ASSERT_EQ(PerlinNoise2D(static_cast<float>(x), static_cast<float>(y)), 0.0f) << x << ", " << y;
}

TEST(PerlinNoise2D, IsMirroredAboutBothAxes)
{
    for (float x = 0.13f; x < 20.0f; x += 1.37f)
    {
        for (float y = 0.29f; y < 20.0f; y += 2.11f)
        {
            const float n = PerlinNoise2D(x, y);
            EXPECT_EQ(PerlinNoise2D(-x, y), n);
            EXPECT_EQ(PerlinNoise2D(x, -y), n);
            EXPECT_EQ(PerlinNoise2D(-x, -y), n);
        }
    }
}

TEST(PerlinNoise2D, VariesSmoothlyWithinRoughlyMinusOneToOne)
{
    float lowest = 0.0f;
    float highest = 0.0f;
    float previous = PerlinNoise2D(0.0f, 3.5f);
    for (int i = 1; i <= 20000; ++i)
    {
        const float x = 0.01f * static_cast<float>(i);
        const float n = PerlinNoise2D(x, 3.5f);
        lowest = std::fmin(lowest, n);
        highest = std::fmax(highest, n);
        // The gradients have length at most sqrt(2): a step of 0.01 moves the
        // value by well under 0.05.
        ASSERT_LT(std::fabs(n - previous), 0.05f) << "at x = " << x;
        previous = n;
    }
    EXPECT_GE(lowest, -1.1f);
    EXPECT_LE(highest, 1.1f);
    // Without these two lower limits on the swing, a function that returned 0 everywhere would
    // pass.
    EXPECT_LT(lowest, -0.2f);
    EXPECT_GT(highest, 0.2f);
}

TEST(PerlinNoise2D, RepeatsEvery256Units)
{
    // Eighths keep the fraction exact after adding 256.
    for (int i = 1; i < 80; i += 3)
    {
        const float x = 0.125f * static_cast<float>(i);
        EXPECT_EQ(PerlinNoise2D(x + 256.0f, 1.75f), PerlinNoise2D(x, 1.75f)) << x;
    }
}

TEST(PerlinNoise2D, GivesAValueForHugeAndNonFiniteInput)
{
    // Floats of this size have no fractional part, so the point counts as an integer point and
    // gives 0, although the values are far outside the range of a 32-bit integer.
    EXPECT_EQ(PerlinNoise2D(3e10f, 1e20f), 0.0f);
    EXPECT_TRUE(std::isnan(PerlinNoise2D(std::numeric_limits<float>::quiet_NaN(), 0.5f)));
}
} // namespace
