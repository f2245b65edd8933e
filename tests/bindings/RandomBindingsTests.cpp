/*
 * Compares what the managed scenarios draw through the script API with what a native
 * RandomGenerator gives from the same seed or state. The tests work out the expected text on the
 * native side, run a scenario through Call and compare the two strings. Floats are compared as the
 * decimal text of their raw bits, so number formatting cannot hide a difference.
 */
#include "bindings/RandomGenerator.h"
#include "tests/bindings/ServicesFixture.h"

#include <bit>
#include <string>

namespace
{
using RandomBindings = ServicesFixture;

// 1.0f becomes "1065353216", its bit pattern 0x3F800000 in decimal.
std::string Bits(float value)
{
    return std::to_string(std::bit_cast<uint32_t>(value));
}

// Scripts and the test hook reach the one generator: a managed draw after
// the managed seeding is the native generator's draw from that seed.
TEST_F(RandomBindings, ScriptDraws_AfterTheTestSeed_AreTheGeneratorsDraws)
{
    uint32_t seconds = 1600000000u;
    int count = 3;
    RandomGenerator expected(seconds);
    std::string values;
    for (int i = 0; i < count; ++i)
        values += (i > 0 ? " " : "") + Bits(expected.GetFloat());
    EXPECT_EQ(Call("RandomScenarios", "ValuesAfterSeed", {&seconds, &count}), values);

    // Starts again from the seed, as the scenario does. The draw after the point is compared too,
    // so both sides must have taken the same number of steps.
    RandomGenerator sphere(seconds);
    const Vector3f point = sphere.InsideUnitSphere();
    EXPECT_EQ(Call("RandomScenarios", "InsideUnitSphereAfterSeed", {&seconds}),
              Bits(point.x) + " | " + Bits(point.y) + " | " + Bits(point.z) + " | " + Bits(sphere.GetFloat()));
}

TEST_F(RandomBindings, ValueAndFloatRange_ReachBothEnds)
{
    // x = 0 makes the step w ^ (w >> 19); these w give all 23 low bits set, and none.
    uint32_t zero = 0u;
    // 0x007FFFF0 >> 19 is 0xF, and the xor fills the four clear low bits to give 0x007FFFFF.
    uint32_t allSet = 0x007FFFF0u;
    EXPECT_EQ(Call("RandomScenarios", "ValueFromState", {&zero, &zero, &zero, &allSet}), Bits(1.0f));
    EXPECT_EQ(Call("RandomScenarios", "ValueFromState", {&zero, &zero, &zero, &zero}), Bits(0.0f));
    float two = 2.0f;
    float five = 5.0f;
    EXPECT_EQ(Call("RandomScenarios", "FloatRangeFromState", {&zero, &zero, &zero, &zero, &two, &five}), Bits(5.0f));
    EXPECT_EQ(Call("RandomScenarios", "FloatRangeFromState", {&zero, &zero, &zero, &allSet, &two, &five}), Bits(2.0f));
}

TEST_F(RandomBindings, IntRange_ForwardsBothOrders)
{
    uint32_t seconds = 31u;
    int count = 12;
    const struct
    {
        int min;
        int max;
    } cases[] = {{0, 10}, {10, 0}, {-5, 5}};
    // Copied by value because the rows are const and Call takes plain void* arguments.
    for (auto c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        RandomGenerator expected(seconds);
        std::string values;
        for (int i = 0; i < count; ++i)
            values += (i > 0 ? " " : "") + std::to_string(expected.RangeInt(c.min, c.max));
        EXPECT_EQ(Call("RandomScenarios", "IntRangesAfterSeed", {&seconds, &c.min, &c.max, &count}), values);
    }
    EXPECT_EQ(Call("RandomScenarios", "EqualBoundsDoNotDraw", {&seconds}), "3 | True");
}
} // namespace
