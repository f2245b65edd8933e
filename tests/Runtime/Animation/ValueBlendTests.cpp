/*
 * Checks how value arrays holding one position, quaternion, scale, float, int and bool are mixed,
 * layered, made relative and looped. The fixture allocates the arrays and masks from one arena and
 * one layout, so index 0 of any kind refers to the same entry in inputs, mask and output. The
 * blend functions write their result in place, and several tests feed the output of one call into
 * the next, so the order of calls within a test matters. Layer blending also changes its
 * first-write mask, which decides whether the defaults or the accumulated values are the base.
 * Expected values are mostly small sums or powers that can be worked out by hand.
 */
#include "Runtime/Animation/motive/ValueBlend.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace motive;
using motive_fixtures::BlobArena;

namespace value_blend_tests
{
// One value of every blended kind: a position, a quaternion, a scale, a float and an int.
class ValueBlendTest : public ::testing::Test
{
protected:
    // The bool entry is not a parameter and stays as CreateValueArray leaves it; a test that needs
    // it sets it afterwards.
    ValueArray* NewValues(const float4& position, const float4& quaternion, const float4& scale, float number,
                          int32_t whole)
    {
        ValueArray* values = CreateValueArray(*m_Constant, m_Arena.Allocator());
        values->m_PositionValues[0] = position;
        values->m_QuaternionValues[0] = quaternion;
        values->m_ScaleValues[0] = scale;
        values->m_FloatValues[0] = number;
        values->m_IntValues[0] = whole;
        return values;
    }
    // Uses the identity quaternion whatever v is, since four equal lanes would be a real rotation
    // and v = 0 would have no direction at all.
    ValueArray* Filled(float v, int32_t whole = 0)
    {
        return NewValues(float4(v, v, v, v), float4(0, 0, 0, 1), float4(v, v, v, v), v, whole);
    }
    // For tests where the mask should not matter. Tests of partial masks call CreateValueArrayMask
    // themselves and rely on its flags starting false.
    ValueArrayMask* FullMask()
    {
        ValueArrayMask* mask = CreateValueArrayMask(*m_Constant, m_Arena.Allocator());
        SetValueMask(*mask, true);
        return mask;
    }

    BlobArena m_Arena;
    // Must stay declared below m_Arena: members are initialised in declaration order, and this
    // initialiser already allocates from the arena.
    ValueArrayConstant* m_Constant = m_Arena.Values(
        {{1, kPositionType}, {2, kQuaternionType}, {3, kScaleType}, {4, kFloatType}, {5, kIntType}, {6, kBoolType}});
};

// Compares lane by lane, so q and -q count as different although they are the same rotation. Tests
// using it on quaternions therefore pin down the sign too.
void ExpectNear4(const float4& actual, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

TEST_F(ValueBlendTest, Blend_FillsTheMissingWeightFromTheDefaults_OnlyWhenTheWeightsSumBelowOne)
{
    ValueArray* a = Filled(2.0f);
    ValueArray* b = Filled(4.0f);
    ValueArray* defaults = Filled(10.0f);
    ValueArray* out = Filled(0.0f);
    const ValueArray* inputs[] = {a, b};
    const ValueArrayMask* mask = FullMask();

    // The weights sum to 0.5, so the defaults supply the other 0.5: 0.5 + 1 + 5 = 6.5.
    const float quarter[] = {0.25f, 0.25f};
    ValueArrayBlend(defaults, *out, inputs, quarter, 2, *mask);
    EXPECT_FLOAT_EQ(out->m_PositionValues[0].x, 0.25f * 2 + 0.25f * 4 + 0.5f * 10);
    EXPECT_FLOAT_EQ(out->m_FloatValues[0], 0.25f * 2 + 0.25f * 4 + 0.5f * 10);
    // With null defaults the missing half adds nothing. The sum stays 0.5 + 1 = 1.5, where
    // dividing by the weight sum would give 3.
    ValueArrayBlend(nullptr, *out, inputs, quarter, 2, *mask);
    EXPECT_FLOAT_EQ(out->m_PositionValues[0].y, 1.5f) << "not rescaled without defaults";
    EXPECT_FLOAT_EQ(out->m_FloatValues[0], 1.5f);

    // A sum of 1.2 is neither scaled down nor balanced by the defaults: the result is 3.6. A fill
    // weight of -0.2 would pull it to 3.6 - 2 = 1.6.
    const float over[] = {0.6f, 0.6f};
    ValueArray* same = Filled(3.0f);
    const ValueArray* twice[] = {same, same};
    ValueArrayBlend(defaults, *out, twice, over, 2, *mask);
    EXPECT_FLOAT_EQ(out->m_PositionValues[0].z, 1.2f * 3.0f);
    EXPECT_FLOAT_EQ(out->m_FloatValues[0], 1.2f * 3.0f);
}

TEST_F(ValueBlendTest, Blend_QuaternionsOnOneHemisphere_ScalesGeometricWithTheLastSign_IntsByTheHeaviest)
{
    const float4 q = QuatNormalize(float4(0.1f, 0.2f, 0.3f, 0.9f));
    ValueArray* a = NewValues(float4(), q, float4(2, 2, 2, 2), 0, 3);
    // -q is the same rotation as q, but a plain sum at equal weights would cancel to zero. The
    // second input has to be flipped to the first one's side before adding.
    ValueArray* b = NewValues(float4(), -q, float4(8, 8, 8, 8), 0, 7);
    ValueArray* out = Filled(0.0f);
    const ValueArrayMask* mask = FullMask();
    const ValueArray* both[] = {a, b};

    const float halves[] = {0.5f, 0.5f};
    ValueArrayBlend(nullptr, *out, both, halves, 2, *mask);
    ExpectNear4(out->m_QuaternionValues[0], q);
    // Scales multiply as powers: 2^0.5 * 8^0.5 = 4, where an arithmetic mean would give 5.
    ExpectNear4(out->m_ScaleValues[0], float4(4, 4, 4, 4));
    EXPECT_EQ(out->m_IntValues[0], 3) << "ties go to the earlier input";

    // An int is picked, not mixed: a weighted sum would be 0.4 * 3 + 0.6 * 7 = 5.4.
    const float heavierSecond[] = {0.4f, 0.6f};
    ValueArrayBlend(nullptr, *out, both, heavierSecond, 2, *mask);
    EXPECT_EQ(out->m_IntValues[0], 7);

    // The sign of every scale lane is the last input's.
    a->m_ScaleValues[0] = float4(-2, -2, -2, -2);
    ValueArrayBlend(nullptr, *out, both, halves, 2, *mask);
    ExpectNear4(out->m_ScaleValues[0], float4(4, 4, 4, 4));
    // Same inputs and weights in the other order: the magnitude is still sqrt(2 * 8) = 4, but now
    // the negative input comes last.
    const ValueArray* reversed[] = {b, a};
    ValueArrayBlend(nullptr, *out, reversed, halves, 2, *mask);
    ExpectNear4(out->m_ScaleValues[0], float4(-4, -4, -4, -4));
}

TEST_F(ValueBlendTest, Blend_WritesOnlyMaskedEntries_AndNeverBools)
{
    ValueArray* a = Filled(1.0f, 5);
    a->m_BoolValues[0] = true;
    // -3 differs from the input's 1 and 5, so an entry written despite its clear flag shows up.
    ValueArray* out = Filled(-3.0f, -3);
    ValueArrayMask* mask = CreateValueArrayMask(*m_Constant, m_Arena.Allocator());
    mask->m_FloatValues[0] = true;
    const ValueArray* inputs[] = {a};
    const float one[] = {1.0f};
    ValueArrayBlend(nullptr, *out, inputs, one, 1, *mask);
    EXPECT_EQ(out->m_FloatValues[0], 1.0f);
    EXPECT_EQ(out->m_PositionValues[0].x, -3.0f);
    EXPECT_EQ(out->m_IntValues[0], -3);
    EXPECT_FALSE(out->m_BoolValues[0]);
}

TEST_F(ValueBlendTest, LayerBlend_OverrideAndAdditive_AgainstDefaultsFirstThenTheAccumulated)
{
    const float4 q = QuatNormalize(float4(0.2f, 0.0f, 0.0f, 1.0f));
    ValueArray* defaults = NewValues(float4(1, 1, 1, 1), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 1.0f, 1);
    ValueArray* layer = NewValues(float4(3, 3, 3, 3), float4(q.x * 2, 0, 0, q.w * 2), float4(4, 4, 4, 4), 3.0f, 9);
    // 100 is far from both defaults and layer, so a first write that mixed in the accumulated
    // values would be obvious.
    ValueArray* accumulated = Filled(100.0f, 100);
    ValueArrayMask* layerMask = FullMask();
    ValueArrayMask* firstWrite = FullMask();

    // Override at full weight writes the layer's values as they are (the
    // quaternion of length 2 is not normalised).
    ValueArrayLayerBlend(*defaults, *layer, *layerMask, 1.0f, false, *accumulated, *firstWrite);
    EXPECT_EQ(accumulated->m_PositionValues[0], layer->m_PositionValues[0]);
    EXPECT_EQ(accumulated->m_QuaternionValues[0], layer->m_QuaternionValues[0]);
    EXPECT_EQ(accumulated->m_IntValues[0], 9);
    // The blend clears the flag of an entry it has written, which makes the next call take the
    // accumulated value as its base instead of the default.
    EXPECT_FALSE(firstWrite->m_FloatValues[0]);
    EXPECT_FALSE(firstWrite->m_QuaternionValues[0]);

    // Weight 0 against the accumulated now: the base stays.
    ValueArrayLayerBlend(*defaults, *layer, *layerMask, 0.0f, false, *accumulated, *firstWrite);
    // 3 was written by the previous call. Had the defaults been the base again, weight 0 would
    // give 1.
    EXPECT_FLOAT_EQ(accumulated->m_FloatValues[0], 3.0f);

    // Half override against the defaults (first write set again).
    SetValueMask(*firstWrite, true);
    ValueArrayLayerBlend(*defaults, *layer, *layerMask, 0.5f, false, *accumulated, *firstWrite);
    // (1 + 3) / 2 = 2 shows the defaults as base; the accumulated 3 would have given 3.
    EXPECT_FLOAT_EQ(accumulated->m_PositionValues[0].x, 2.0f);
    EXPECT_FLOAT_EQ(accumulated->m_FloatValues[0], 2.0f);
    ExpectNear4(accumulated->m_ScaleValues[0], float4(2, 2, 2, 2));
    // The layer quaternion enters with its length of 2: 0.5 * identity + 0.5 * 2q is (q.x, 0, 0,
    // 0.5 + q.w), and the normalisation comes after the sum.
    ExpectNear4(accumulated->m_QuaternionValues[0], QuatNormalize(float4(0.5f * 2 * q.x, 0, 0, 0.5f + q.w)));
    EXPECT_EQ(accumulated->m_IntValues[0], 1) << "half weight keeps the base int";

    // Additive at 0.51 over what is there: sums, composed rotation, the int switches.
    ValueArrayLayerBlend(*defaults, *layer, *layerMask, 0.51f, true, *accumulated, *firstWrite);
    // Additive mode keeps the base whole: 2 + 0.51 * 3 = 3.53. The int moves from 1 to 9 because
    // the weight is now above one half, and the scale is multiplied by 4^0.51.
    EXPECT_FLOAT_EQ(accumulated->m_FloatValues[0], 2.0f + 0.51f * 3.0f);
    EXPECT_EQ(accumulated->m_IntValues[0], 9);
    ExpectNear4(accumulated->m_ScaleValues[0], float4(2, 2, 2, 2) * std::pow(4.0f, 0.51f));
}

TEST_F(ValueBlendTest, LayerBlend_LeavesEntriesOutsideTheLayerMask_AndTheirFirstWriteFlag)
{
    ValueArray* defaults = Filled(1.0f);
    ValueArray* layer = Filled(5.0f);
    ValueArray* accumulated = Filled(7.0f);
    ValueArrayMask* layerMask = CreateValueArrayMask(*m_Constant, m_Arena.Allocator());
    layerMask->m_PositionValues[0] = true;
    ValueArrayMask* firstWrite = FullMask();
    ValueArrayLayerBlend(*defaults, *layer, *layerMask, 0.5f, false, *accumulated, *firstWrite);
    // The base is the default 1, giving (1 + 5) / 2 = 3; the accumulated 7 would give 6.
    EXPECT_FLOAT_EQ(accumulated->m_PositionValues[0].x, 3.0f);
    EXPECT_FALSE(firstWrite->m_PositionValues[0]);
    EXPECT_TRUE(firstWrite->m_FloatValues[0]);
    EXPECT_EQ(accumulated->m_FloatValues[0], 7.0f);
}

TEST_F(ValueBlendTest, LayerBlend_ScaleSignFollowsTheHeavierSide)
{
    ValueArray* defaults = Filled(1.0f);
    ValueArray* layer = Filled(0.0f);
    layer->m_ScaleValues[0] = float4(-0.8f, -0.8f, -0.8f, -0.8f);
    ValueArray* accumulated = Filled(1.2f);
    ValueArrayMask* mask = FullMask();
    // Left clear, so the accumulated 1.2 is the base from the first call on.
    ValueArrayMask* firstWrite = CreateValueArrayMask(*m_Constant, m_Arena.Allocator());
    ValueArrayLayerBlend(*defaults, *layer, *mask, 0.6f, false, *accumulated, *firstWrite);
    // The layer has 0.6 against 0.4, so its minus sign wins; the magnitudes still mix as powers,
    // to about 0.941.
    EXPECT_NEAR(accumulated->m_ScaleValues[0].x, -std::pow(1.2f, 0.4f) * std::pow(0.8f, 0.6f), 1e-5f);
    // The call above overwrote the base, so it is restored before the tie case. At exactly 0.5 the
    // base keeps its positive sign.
    accumulated->m_ScaleValues[0] = float4(1.2f, 1.2f, 1.2f, 1.2f);
    ValueArrayLayerBlend(*defaults, *layer, *mask, 0.5f, false, *accumulated, *firstWrite);
    EXPECT_NEAR(accumulated->m_ScaleValues[0].x, std::pow(1.2f, 0.5f) * std::pow(0.8f, 0.5f), 1e-5f);
}

TEST_F(ValueBlendTest, Sub_MakesValuesRelative_AndAZeroReferenceScaleStaysFinite)
{
    const float4 reference = QuatNormalize(float4(0, 0.3f, 0, 1));
    const float4 value = QuatNormalize(float4(0.2f, 0.3f, 0, 1));
    // The zero in the y scale lane would make the division 3 / 0 infinite; the result is held at
    // FLT_MAX instead.
    ValueArray* ref = NewValues(float4(1, 2, 3, 0), reference, float4(2, 0, 0.5f, 1), 4.0f, 0);
    ValueArray* values = NewValues(float4(2, 2, 2, 0), value, float4(3, 3, -3, 1), 5.0f, 6);
    const ValueArrayMask* mask = FullMask();
    ValueArraySub(*ref, *values, *mask);
    ExpectNear4(values->m_PositionValues[0], float4(1, 0, -1, 0));
    EXPECT_FLOAT_EQ(values->m_FloatValues[0], 1.0f);
    EXPECT_EQ(values->m_IntValues[0], 6);
    // The conjugate of the reference goes on the left. Quaternion products do not commute, so
    // swapping the factors would express the difference in another frame.
    ExpectNear4(values->m_QuaternionValues[0], QuatNormalize(QuatMul(QuatConj(reference), value)));
    EXPECT_FLOAT_EQ(values->m_ScaleValues[0].x, 1.5f);
    EXPECT_TRUE(std::isfinite(values->m_ScaleValues[0].y));
    EXPECT_EQ(values->m_ScaleValues[0].y, FLT_MAX);
    EXPECT_FLOAT_EQ(values->m_ScaleValues[0].z, -6.0f);
}

TEST_F(ValueBlendTest, Loop_AtTimeZeroOrEqualEnds_ChangesNothingButTheNorm)
{
    const float4 start = QuatNormalize(float4(0, 0.5f, 0, 1));
    const float4 stop = QuatNormalize(float4(0, -0.5f, 0, 1));
    // Length 2 on purpose: even at time 0, where no correction applies, the quaternion comes out
    // normalised.
    const float4 value = float4(0, 0, 0, 2);
    ValueArray* startValues = NewValues(float4(1, 0, 0, 0), start, float4(2, 2, 2, 2), 1.0f, 0);
    ValueArray* stopValues = NewValues(float4(3, 0, 0, 0), stop, float4(4, 4, 4, 4), 5.0f, 0);
    ValueArray* values = NewValues(float4(10, 0, 0, 0), value, float4(1, 1, 1, 1), 10.0f, 0);
    const ValueArrayMask* mask = FullMask();
    ValueArrayLoop(*startValues, *stopValues, *values, 0.0f, *mask);
    EXPECT_FLOAT_EQ(values->m_PositionValues[0].x, 10.0f);
    EXPECT_FLOAT_EQ(values->m_FloatValues[0], 10.0f);
    ExpectNear4(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    ExpectNear4(values->m_ScaleValues[0], float4(1, 1, 1, 1));

    // Half way through the cycle: half the start-stop difference.
    ValueArrayLoop(*startValues, *stopValues, *values, 0.5f, *mask);
    // Works on the values the first call left: 10 + 0.5 * (1 - 3) = 9 for the position, 10 + 0.5 *
    // (1 - 5) = 8 for the float, and a scale factor of (2 / 4)^0.5.
    EXPECT_FLOAT_EQ(values->m_PositionValues[0].x, 9.0f);
    EXPECT_FLOAT_EQ(values->m_FloatValues[0], 8.0f);
    ExpectNear4(values->m_ScaleValues[0], float4(1, 1, 1, 1) * std::sqrt(0.5f));

    // With the start passed as both ends the difference is zero, so the 9 from the previous call
    // survives any cycle time.
    ValueArrayLoop(*startValues, *startValues, *values, 0.7f, *mask);
    EXPECT_FLOAT_EQ(values->m_PositionValues[0].x, 9.0f);
}
} // namespace value_blend_tests
