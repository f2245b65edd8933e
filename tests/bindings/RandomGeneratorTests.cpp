/*
 * Pins down the native generator's exact numbers: the seeding, the xorshift step, the float and
 * integer ranges built on it, and the point inside a sphere. Tests that need a chosen draw load a
 * state from StateGiving, which fixes what the next step returns; others run two generators from
 * one seed side by side, or sample many draws and check the bounds. The last test uses the
 * generator that scripts share, so it seeds it or sets its state before each draw.
 */
#include "bindings/RandomGenerator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>

namespace
{
// The state whose next step returns `result` when x is 0 (t is then 0, so the
// step reduces to w ^ (w >> 19), which its own second application undoes on
// 32-bit words).
RandomGenerator::State StateGiving(uint32_t result)
{
    // For 0x007FFFFF the stored w is 0x007FFFFF ^ 0xF = 0x007FFFF0, which the step turns back into
    // 0x007FFFFF.
    return {0u, 0u, 0u, result ^ (result >> 19)};
}

TEST(RandomGenerator, Seeding_ChainsTheWordsThroughTheMultiplier)
{
    RandomGenerator generator(7u);
    const RandomGenerator::State& state = generator.GetState();
    EXPECT_EQ(state.x, 7u);
    // Unsigned arithmetic wraps modulo 2^32: from seed 7, y is 12687032772 - 2 * 4294967296 =
    // 4097098180.
    EXPECT_EQ(state.y, 7u * 1812433253u + 1u);
    EXPECT_EQ(state.z, state.y * 1812433253u + 1u);
    EXPECT_EQ(state.w, state.z * 1812433253u + 1u);
}

TEST(RandomGenerator, Step_IsMarsagliasXorshift128)
{
    // The first output of xor128 from its published seeds.
    RandomGenerator generator(0u);
    generator.SetState({123456789u, 362436069u, 521288629u, 88675123u});
    EXPECT_EQ(generator.Get(), 3701687786u);
    // The words move down one place, so the old y is now x, and the new w is the value just
    // returned.
    EXPECT_EQ(generator.GetState().x, 362436069u);
    EXPECT_EQ(generator.GetState().w, 3701687786u);
}

TEST(RandomGenerator, FloatDraw_CoversZeroToOneBothIncluded)
{
    // The expected values are the low 23 bits divided by 2^23 - 1, not by 2^23. That is why 1
    // gives 0x34000001, just above 2^-23, and why 1.0 can be reached.
    const struct
    {
        uint32_t stepResult;
        float expected;
    } cases[] = {
        {0x007FFFFFu, 1.0f},                                       // all 23 low bits set rounds up to 1
        {0xFF800000u, 0.0f},                                       // the high bits do not count
        {0x00000001u, std::bit_cast<float>(uint32_t(0x34000001))}, // one unit
        {0x00400000u, 0.5f * 1.0000001f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stepResult);
        RandomGenerator generator(0u);
        generator.SetState(StateGiving(c.stepResult));
        EXPECT_EQ(std::bit_cast<uint32_t>(generator.GetFloat()), std::bit_cast<uint32_t>(c.expected));
    }
}

// The weights run backwards, as min * draw + max * (1 - draw): a draw of 0 gives max and a draw of
// 1 gives min.
TEST(RandomGenerator, FloatRange_WeighsMinByTheDraw)
{
    RandomGenerator generator(0u);
    generator.SetState(StateGiving(0u));
    EXPECT_EQ(generator.Range(2.0f, 5.0f), 5.0f);
    generator.SetState(StateGiving(0x007FFFFFu));
    EXPECT_EQ(generator.Range(2.0f, 5.0f), 2.0f);
}

TEST(RandomGenerator, IntRange_StaysInsideItsHalfOpenInterval)
{
    // The first bound is included and the second is not, in either order, so {10, 0} gives 1 to
    // 10, not 0 to 9.
    const struct
    {
        int min;
        int max;
        int lowest;
        int highest;
    } cases[] = {
        {0, 10, 0, 9},
        {10, 0, 1, 10},
        {-3, 2, -3, 1},
        {2, -3, -2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        RandomGenerator generator(1234u);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(generator.RangeInt(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        // With both ends seen, the count rules out gaps: 9 - 0 + 1 = 10 distinct values in the
        // first row.
        EXPECT_EQ(int(seen.size()), c.highest - c.lowest + 1);
    }
}

TEST(RandomGenerator, IntRange_ExtremeBoundsDoNotOverflow)
{
    // The span from INT32_MIN to INT32_MAX is 4294967295, which fits uint32_t but not int.
    RandomGenerator generator(99u);
    for (int i = 0; i < 200; ++i)
    {
        const int wide = generator.RangeInt(INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
        const int reversed = generator.RangeInt(INT32_MAX, INT32_MIN);
        EXPECT_GT(reversed, INT32_MIN);
    }
}

TEST(RandomGenerator, IntRange_EqualBounds_TakeNoStep)
{
    RandomGenerator generator(5u);
    // Held as a copy, so a step of the generator could not change it too.
    const RandomGenerator::State before = generator.GetState();
    EXPECT_EQ(generator.RangeInt(3, 3), 3);
    EXPECT_EQ(generator.GetState().w, before.w);
    EXPECT_EQ(generator.GetState().x, before.x);
}

TEST(RandomGenerator, InsideUnitSphere_TakesThreeDrawsAndStaysInTheBall)
{
    RandomGenerator generator(42u);
    RandomGenerator reference(42u);
    for (int i = 0; i < 1000; ++i)
    {
        const Vector3f point = generator.InsideUnitSphere();
        EXPECT_LE(std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z), 1.0f + 1e-6f);
        // The reference repeats the draws in order: the height, one that z does not depend on,
        // then the radius. The cube root spreads points evenly by volume: half the radius holds an
        // eighth of the ball, and 0.125 maps to 0.5.
        const float z = reference.Range(-1.0f, 1.0f);
        reference.GetFloat();
        const float radius = std::pow(reference.GetFloat(), 0.33333334f);
        EXPECT_EQ(point.z, radius * z);
    }
    EXPECT_EQ(generator.GetState().w, reference.GetState().w);
}

TEST(RandomGenerator, SameSecond_GivesTheSameSequence)
{
    RandomGenerator first(1700000000u);
    RandomGenerator second(1700000000u);
    RandomGenerator nextSecond(1700000001u);
    bool differs = false;
    for (int i = 0; i < 16; ++i)
    {
        const uint32_t value = first.Get();
        EXPECT_EQ(value, second.Get());
        differs = differs || value != nextSecond.Get();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomGenerator, TestHooks_ReachTheScriptsGenerator)
{
    SeedScriptRandomForTests(77u);
    RandomGenerator expected(77u);
    EXPECT_EQ(GetScriptRandom().Get(), expected.Get());
    SetScriptRandomStateForTests(StateGiving(0x007FFFFFu));
    EXPECT_EQ(GetScriptRandom().GetFloat(), 1.0f);
}
} // namespace
