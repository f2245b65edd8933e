/*
 * Checks the arithmetic on human poses: weighted blends, override and additive layers, masked
 * copies, mirroring, differences, compositions and scalings. The tests build poses from a numeric
 * seed, run an operation and compare the outcome with values worked out in place, so a field's
 * value tells which input it came from. In blends, translations and muscles are weighted linearly,
 * rotations as quaternions and scales as powers that keep their sign. Where the look-at and the
 * goal weights are checked, they are expected to stay as the destination had them.
 */
#include "Runtime/Animation/motive/HumanPoseOperations.h"

#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motive;
using motive_fixtures::ExpectNear4;
using motive_fixtures::ExpectNearXform;

namespace human_pose_operations_tests
{
// The w of 1 before normalising keeps the quaternion away from zero length for any seed. The scale
// differs per axis, so swapped lanes would show; seed 2 gives the scale (1.2, 2, 0.5).
xform SomeXform(float seed)
{
    xform x;
    x.t = {seed, -2.0f * seed, 0.5f, 0.0f};
    x.q = QuatNormalize({0.1f * seed, 0.2f, -0.3f * seed, 1.0f});
    x.s = {1.0f + 0.1f * seed, 2.0f, 0.5f, 1.0f};
    return x;
}

// A pose whose every part differs: transforms, muscles, fingers, look-at, weights.
HumanPose SomePose(float seed)
{
    // Goal g is built from seed + g + 1, so the root and the four goals hold five different
    // transforms; with seed 1 the goals use 2 to 5.
    HumanPose pose;
    pose.m_RootX = SomeXform(seed);
    for (int g = 0; g < 4; ++g)
    {
        pose.m_GoalArray[size_t(g)].m_X = SomeXform(seed + float(g + 1));
        pose.m_GoalArray[size_t(g)].m_WeightT = 0.1f * float(g + 1);
        pose.m_GoalArray[size_t(g)].m_WeightR = 0.2f * float(g + 1);
    }
    for (size_t m = 0; m < kHumanDoFCount; ++m)
        pose.m_DoFArray[m] = seed * 0.01f * float(m + 1);
    for (size_t m = 0; m < kHandDoFCount; ++m)
    {
        pose.m_LeftHandPose.m_DoFArray[m] = seed * 0.02f * float(m + 1);
        pose.m_RightHandPose.m_DoFArray[m] = -seed * 0.03f * float(m + 1);
    }
    pose.m_LookAtPosition = {seed, seed, seed, 1};
    pose.m_LookAtWeight = {0.5f, 0.5f, 0.5f, 0.5f};
    return pose;
}

// Compares transforms, muscles and fingers only. The look-at and the goal weights are left out
// because the operations checked with it may leave those as the destination had them.
void ExpectSamePose(const HumanPose& a, const HumanPose& b)
{
    ExpectNearXform(a.m_RootX, b.m_RootX);
    for (size_t g = 0; g < 4; ++g)
        ExpectNearXform(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (size_t m = 0; m < kHumanDoFCount; ++m)
        EXPECT_NEAR(a.m_DoFArray[m], b.m_DoFArray[m], 1e-6f) << "muscle " << m;
    for (size_t m = 0; m < kHandDoFCount; ++m)
    {
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[m], b.m_LeftHandPose.m_DoFArray[m], 1e-6f);
        EXPECT_NEAR(a.m_RightHandPose.m_DoFArray[m], b.m_RightHandPose.m_DoFArray[m], 1e-6f);
    }
}

HumanPartMask FullMask()
{
    HumanPartMask mask;
    InitFullHumanPartMask(mask);
    return mask;
}

TEST(HumanPoseOperationsTests, BlendingOnePoseAtHalfWeight_HalvesItAndFillsTheRestWithTheIdentityRotation)
{
    // A negative scale and perfect squares make the power easy to follow: at weight 0.5 the scale
    // (-4, 4, 9) becomes (-2, 2, 3), the root of the magnitude with the sign put back.
    HumanPose a = SomePose(1.0f);
    a.m_RootX.s = {-4.0f, 4.0f, 9.0f, 1.0f};
    const HumanPose* poses[] = {&a};
    const float half[] = {0.5f};
    // The output starts as another pose, so a field the blend leaves alone still shows the values
    // of seed 7.
    HumanPose out = SomePose(7.0f);
    BlendHumanPoses(out, poses, half, 1);
    ExpectNear4(out.m_RootX.t, a.m_RootX.t * 0.5f);
    // The weights sum to 0.5, and the missing 0.5 goes to the identity rotation before
    // normalising. Without it, normalising would bring back the full rotation of the single input.
    ExpectNear4(out.m_RootX.q, QuatNormalize(a.m_RootX.q * 0.5f + float4(0, 0, 0, 0.5f)));
    ExpectNear4(out.m_RootX.s, {-2.0f, 2.0f, 3.0f, 1.0f});
    EXPECT_FLOAT_EQ(out.m_DoFArray[10], a.m_DoFArray[10] * 0.5f);
    EXPECT_FLOAT_EQ(out.m_RightHandPose.m_DoFArray[3], a.m_RightHandPose.m_DoFArray[3] * 0.5f);
    EXPECT_EQ(out.m_LookAtPosition, SomePose(7.0f).m_LookAtPosition) << "the look-at is not blended";
    EXPECT_EQ(out.m_GoalArray[1].m_WeightT, SomePose(7.0f).m_GoalArray[1].m_WeightT);
}

TEST(HumanPoseOperationsTests, Blending_OppositeRotationsOnOneHemisphere_AndWeightsPastOneAreNotToppedUp)
{
    HumanPose a = SomePose(1.0f);
    HumanPose b = a;
    // q and -q are the same rotation, yet a plain sum at equal halves would cancel to zero. The
    // blend has to flip one onto the other's hemisphere first, which gives back the rotation of a.
    b.m_RootX.q = -a.m_RootX.q;
    const HumanPose* poses[] = {&a, &b};
    const float halves[] = {0.5f, 0.5f};
    HumanPose out;
    BlendHumanPoses(out, poses, halves, 2);
    ExpectNear4(out.m_RootX.q, a.m_RootX.q);

    // The weights sum to 1.5 and are not scaled back to 1: muscle 20 of seed 1 is 0.21 and comes
    // out as 0.315.
    const float heavy[] = {0.8f, 0.7f};
    BlendHumanPoses(out, poses, heavy, 2);
    EXPECT_FLOAT_EQ(out.m_DoFArray[20], 1.5f * a.m_DoFArray[20]);
    ExpectNear4(out.m_RootX.t, a.m_RootX.t * 1.5f);
}

TEST(HumanPoseOperationsTests, OverrideLayer_OfFullWeight_CopiesTheLayerButNotItsLookAtOrGoalWeights)
{
    HumanPose accumulated = SomePose(1.0f);
    const HumanPose layer = SomePose(3.0f);
    BlendHumanPoseLayer(accumulated, layer, 1.0f, FullMask());
    // A tolerance of zero asks for an exact copy at full weight, not a blend that merely comes
    // close.
    ExpectNearXform(accumulated.m_RootX, layer.m_RootX, 0.0f);
    ExpectNearXform(accumulated.m_GoalArray[3].m_X, layer.m_GoalArray[3].m_X, 0.0f);
    EXPECT_EQ(accumulated.m_DoFArray[51], layer.m_DoFArray[51]);
    EXPECT_EQ(accumulated.m_LeftHandPose.m_DoFArray[19], layer.m_LeftHandPose.m_DoFArray[19]);
    EXPECT_EQ(accumulated.m_LookAtPosition, SomePose(1.0f).m_LookAtPosition);
    EXPECT_EQ(accumulated.m_GoalArray[0].m_WeightR, SomePose(1.0f).m_GoalArray[0].m_WeightR);

    // Weight 0 changes nothing; a partial mask leaves the unselected parts.
    HumanPose untouched = SomePose(1.0f);
    BlendHumanPoseLayer(untouched, layer, 0.0f, FullMask());
    ExpectSamePose(untouched, SomePose(1.0f));
    HumanPartMask rootOnly;
    rootOnly.Set(HumanPartMask::kRootBit, true);
    // This goes on from the pose that weight 0 left unchanged. Only the root bit is set, so muscle
    // 4 stays while the root goes half-way: x from 1 toward 3 ends at 2.
    BlendHumanPoseLayer(untouched, layer, 0.5f, rootOnly);
    EXPECT_EQ(untouched.m_DoFArray[4], SomePose(1.0f).m_DoFArray[4]);
    ExpectNear4(untouched.m_RootX.t, (SomePose(1.0f).m_RootX.t + layer.m_RootX.t) * 0.5f);
}

// The magnitudes blend as |accumulated|^(1 - w) * |layer|^w, and the sign is picked separately, so
// a blend between opposite signs does not pass through zero.
TEST(HumanPoseOperationsTests, OverrideLayer_ScaleSignFollowsTheHeavierSide)
{
    struct Case
    {
        float weight;
        float expected;
    };
    // At 0.6 the layer weighs more and its minus sign wins. At exactly 0.5 neither side is
    // heavier, and the accumulated pose keeps its plus sign.
    const Case cases[] = {{0.6f, -std::pow(1.2f, 0.4f) * std::pow(0.8f, 0.6f)},
                          {0.5f, std::pow(1.2f, 0.5f) * std::pow(0.8f, 0.5f)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.weight);
        HumanPose accumulated;
        accumulated.m_RootX.s.x = 1.2f;
        HumanPose layer;
        layer.m_RootX.s.x = -0.8f;
        BlendHumanPoseLayer(accumulated, layer, c.weight, FullMask());
        EXPECT_NEAR(accumulated.m_RootX.s.x, c.expected, 1e-5f);
    }
    // Pins the formulas above to plain numbers; the tie, for instance, is the square root of 1.2 *
    // 0.8 = 0.96.
    EXPECT_NEAR(cases[0].expected, -0.94086f, 1e-5f);
    EXPECT_NEAR(cases[1].expected, 0.97980f, 1e-5f);
}

TEST(HumanPoseOperationsTests, AdditiveLayer_WeighsTheLayerBeforeComposingItOn)
{
    HumanPose accumulated = SomePose(1.0f);
    const HumanPose base = accumulated;
    const HumanPose layer = SomePose(2.0f);
    AddHumanPoseLayer(accumulated, layer, 2.0f, FullMask());
    // Muscle 7 is 0.08 in the base and 0.16 in the layer, so weight 2 gives 0.08 + 0.32 = 0.4.
    EXPECT_FLOAT_EQ(accumulated.m_DoFArray[7], base.m_DoFArray[7] + 2.0f * layer.m_DoFArray[7]);
    const float4 lq = layer.m_RootX.q;
    // A rotation is weighted by scaling its vector part and normalising, with w kept. The result
    // goes on the right of the base rotation, and swapping the factors would give another
    // rotation.
    const float4 doubled = QuatNormalize({2.0f * lq.x, 2.0f * lq.y, 2.0f * lq.z, lq.w});
    ExpectNear4(accumulated.m_RootX.q, QuatNormalize(QuatMul(base.m_RootX.q, doubled)));
    ExpectNear4(accumulated.m_RootX.s, base.m_RootX.s * (SignOf(layer.m_RootX.s) * PowAbs(layer.m_RootX.s, 2.0f)));

    HumanPose nothing = base;
    // A negative weight adds nothing; it does not subtract the layer.
    AddHumanPoseLayer(nothing, layer, -1.0f, FullMask());
    ExpectSamePose(nothing, base);
}

TEST(HumanPoseOperationsTests, MaskedCopy_ClearsWhatTheMaskLeavesOut)
{
    const HumanPose source = SomePose(2.0f);
    // The destination starts full of other values, so a zero or an identity afterwards proves that
    // the copy cleared the part.
    HumanPose destination = SomePose(5.0f);
    HumanPartMask rootOnly;
    rootOnly.Set(HumanPartMask::kRootBit, true);
    CopyHumanPoseMasked(destination, source, rootOnly);
    EXPECT_EQ(destination.m_RootX, source.m_RootX);
    for (const HumanGoal& goal : destination.m_GoalArray)
        EXPECT_EQ(goal.m_X, xform{});
    EXPECT_EQ(destination.m_DoFArray[0], 0.0f);
    EXPECT_EQ(destination.m_LeftHandPose.m_DoFArray[0], 0.0f);

    // The same destination is used again: its root, copied by the call before, must now be cleared
    // because the root bit is off. Muscle and goal bits are offsets from their first bit, so
    // muscle 3 is selected and muscle 4 is not.
    HumanPartMask some;
    some.Set(HumanPartMask::kFirstMuscleBit + 3, true);
    some.Set(HumanPartMask::kRightHandBit, true);
    some.Set(HumanPartMask::kFirstGoalBit + 2, true);
    CopyHumanPoseMasked(destination, source, some);
    EXPECT_EQ(destination.m_DoFArray[3], source.m_DoFArray[3]);
    EXPECT_EQ(destination.m_DoFArray[4], 0.0f);
    EXPECT_EQ(destination.m_RightHandPose.m_DoFArray[11], source.m_RightHandPose.m_DoFArray[11]);
    EXPECT_EQ(destination.m_GoalArray[2].m_X, source.m_GoalArray[2].m_X);
    EXPECT_EQ(destination.m_RootX, xform{});

    HumanPose full = SomePose(5.0f);
    CopyHumanPoseMasked(full, source, FullMask());
    ExpectSamePose(full, source);
    EXPECT_EQ(full.m_LookAtPosition, SomePose(5.0f).m_LookAtPosition);
}

// Mirroring only swaps sides and flips signs, so the checks after one pass can ask for exact
// equality.
TEST(HumanPoseOperationsTests, Mirroring_ExchangesTheSidesAndTwiceRestoresThePose)
{
    const HumanPose original = SomePose(1.5f);
    HumanPose mirrored = original;
    MirrorHumanPose(mirrored);
    EXPECT_EQ(mirrored.m_DoFArray[0], original.m_DoFArray[0]) << "spine front-back";
    EXPECT_EQ(mirrored.m_DoFArray[1], -original.m_DoFArray[1]) << "spine left-right";
    EXPECT_EQ(mirrored.m_DoFArray[13], -original.m_DoFArray[13]) << "the left eye's in-out stays with it";
    // The limb muscles trade places with the other side without a sign change: with seed 1.5,
    // muscle 18 takes the 0.405 of muscle 26.
    EXPECT_EQ(mirrored.m_DoFArray[18], original.m_DoFArray[26]);
    EXPECT_EQ(mirrored.m_DoFArray[43], original.m_DoFArray[34]);
    EXPECT_EQ(mirrored.m_LeftHandPose.m_DoFArray[7], original.m_RightHandPose.m_DoFArray[7]);
    EXPECT_EQ(mirrored.m_RootX.t.x, -original.m_RootX.t.x);
    // Reflecting across x = 0 negates the translation's x and the rotation's y and z; a turn about
    // x itself is unchanged.
    EXPECT_EQ(mirrored.m_RootX.q, float4(original.m_RootX.q.x, -original.m_RootX.q.y, -original.m_RootX.q.z,
                                         original.m_RootX.q.w));
    EXPECT_EQ(mirrored.m_GoalArray[0].m_X.t.x, -original.m_GoalArray[1].m_X.t.x);
    EXPECT_EQ(mirrored.m_GoalArray[0].m_WeightT, original.m_GoalArray[0].m_WeightT) << "weights keep their goal";
    EXPECT_EQ(mirrored.m_LookAtPosition, original.m_LookAtPosition);

    MirrorHumanPose(mirrored);
    ExpectSamePose(mirrored, original);
}

TEST(HumanPoseOperationsTests, DiffComposeScaleClear_AreTheSimpleArithmetic)
{
    const HumanPose a = SomePose(1.0f);
    HumanPose out;
    DiffHumanPoses(out, a, a);
    // Index 0 stands for the root and 1 to 4 for the goals. A pose less itself must be the
    // identity in each of the five.
    for (int i = 0; i < 5; ++i)
        ExpectNearXform(i == 0 ? out.m_RootX : out.m_GoalArray[size_t(i - 1)].m_X, xform{});
    EXPECT_EQ(out.m_DoFArray[30], 0.0f);

    // A pose made relative to b and composed onto b again is the pose, unit scales aside.
    HumanPose b = SomePose(2.0f);
    b.m_RootX.s = {1, 1, 1, 1};
    HumanPose relative;
    // The base is the last argument of the difference but the first input of the composition.
    // Muscle 9 shows it: 0.1 less 0.2 is -0.1, and adding that to 0.2 gives 0.1 again.
    DiffHumanPoses(relative, a, b);
    HumanPose again;
    ComposeHumanPoses(again, b, relative);
    ExpectNear4(again.m_RootX.t, a.m_RootX.t);
    ExpectNear4(again.m_RootX.q, a.m_RootX.q);
    EXPECT_NEAR(again.m_DoFArray[9], a.m_DoFArray[9], 1e-6f);

    HumanPose identity;
    HumanPose composed;
    ComposeHumanPoses(composed, a, identity);
    ExpectSamePose(composed, a);

    HumanPose scaled;
    ScaleHumanPose(scaled, a, 0.25f);
    ExpectNear4(scaled.m_RootX.t, a.m_RootX.t * 0.25f);
    ExpectNear4(scaled.m_RootX.q, QuatWeight(a.m_RootX.q, 0.25f));
    // Scales are weighted as powers, so the y of 2 becomes 2^0.25, about 1.19, where a product
    // would give 0.5.
    EXPECT_NEAR(scaled.m_RootX.s.y, std::pow(2.0f, 0.25f), 1e-6f);
    EXPECT_FLOAT_EQ(scaled.m_LeftHandPose.m_DoFArray[2], a.m_LeftHandPose.m_DoFArray[2] * 0.25f);

    HumanPose cleared = a;
    ClearHumanPose(cleared);
    EXPECT_EQ(cleared.m_RootX, xform{});
    EXPECT_EQ(cleared.m_GoalArray[3].m_X, xform{});
    EXPECT_EQ(cleared.m_DoFArray[51], 0.0f);
    EXPECT_EQ(cleared.m_RightHandPose.m_DoFArray[19], 0.0f);
    EXPECT_EQ(cleared.m_GoalArray[3].m_WeightR, a.m_GoalArray[3].m_WeightR);

    HumanPose musclesOnly = SomePose(9.0f);
    // With the last argument true the root is not copied and keeps the values of seed 9, while the
    // muscles come from a.
    CopyHumanPose(musclesOnly, a, true);
    EXPECT_EQ(musclesOnly.m_RootX, SomePose(9.0f).m_RootX);
    EXPECT_EQ(musclesOnly.m_DoFArray[2], a.m_DoFArray[2]);
}
} // namespace human_pose_operations_tests
