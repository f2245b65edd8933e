// Copying and combining clip and layer motions: which parts the flags and
// the body mask select, the weighted blend toward the identity, and the
// override and additive layer operations; and the transform inverse.
#include "Runtime/Animation/motive/MotionOutput.h"

#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motive;
using motive_fixtures::ExpectNear4;

namespace
{
// Every transform of the motion set to one recognisable value.
MotionResult Filled(const xform& x, float gravity)
{
    MotionResult motion;
    // One value goes into all eight transforms, so a test can read a single member of a group and
    // still tell whether that group was written.
    for (xform* part : {&motion.m_DX, &motion.m_MotionX, &motion.m_MotionStartX, &motion.m_MotionStopX,
                        &motion.m_PrevRootX, &motion.m_PrevLeftFootX, &motion.m_PrevRightFootX, &motion.m_TargetX})
        *part = x;
    motion.m_GravityWeight = gravity;
    return motion;
}

// Only the x translation is required; the defaults are the identity rotation (w is the last lane)
// and unit scale, so translations combine as plain sums.
xform Moved(float x, float4 q = {0, 0, 0, 1}, float4 s = {1, 1, 1, 1})
{
    return xform{{x, 0, 0, 0}, q, s};
}

HumanPartMask LegMask(int legBits)
{
    HumanPartMask mask;
    // Sets consecutive bits from 19 up: 16 gives bits 19 to 34, while 15 leaves bit 34 clear.
    for (int bit = 19; bit < 19 + legBits; ++bit)
        mask.Set(bit, true);
    return mask;
}
} // namespace

TEST(MotionOutputTest, TheFlagsAndTheBodyMask_SelectWhichPartsEveryOperationTouches)
{
    struct Case
    {
        const char* what;
        bool rootMotion, human;
        HumanPartMask mask;
        bool delta, motion, feet, target;
    };
    HumanPartMask rootOnly;
    rootOnly.Set(HumanPartMask::kRootBit, true);
    // The two leg rows differ by one bit and show that the feet need all sixteen. The root bit
    // selects the target only with the human flag, and the motion transforms only with root
    // motion.
    const Case cases[] = {
        {"no flags", false, false, LegMask(16), false, false, false, false},
        {"root motion", true, false, rootOnly, true, true, false, false},
        {"human, root bit", false, true, rootOnly, true, false, false, true},
        {"human, fifteen leg bits", false, true, LegMask(15), false, false, false, false},
        {"human, every leg bit", false, true, LegMask(16), false, false, true, false},
    };
    // Source and start differ in each tested part, and the half-weight results also stay clear of
    // the start: the override moves x from 1 to 1.5 and gravity from 0.25 to 0.375.
    const MotionResult source = Filled(Moved(2.0f), 0.5f);
    const MotionResult start = Filled(Moved(1.0f), 0.25f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reads one member per group and compares "has left the start value" with the expected
        // flag, so a part written without being selected fails as surely as a selected part left
        // alone.
        auto expectTouched = [&](const MotionResult& out, const char* operation) {
            SCOPED_TRACE(operation);
            EXPECT_EQ(out.m_DX.t.x != 1.0f, c.delta);
            EXPECT_EQ(out.m_GravityWeight != 0.25f, c.delta);
            EXPECT_EQ(out.m_MotionStopX.t.x != 1.0f, c.motion);
            EXPECT_EQ(out.m_PrevRightFootX.t.x != 1.0f, c.feet);
            EXPECT_EQ(out.m_TargetX.t.x != 1.0f, c.target);
        };
        MotionResult copied = start;
        CopyMotionResult(copied, source, c.rootMotion, c.human, c.mask);
        expectTouched(copied, "copy");
        MotionResult added = start;
        AddMotionResultAdditive(added, source, 0.5f, c.rootMotion, c.human, c.mask);
        expectTouched(added, "additive");
        MotionResult overridden = start;
        AddMotionResultOverride(overridden, source, 0.5f, c.rootMotion, c.human, c.mask);
        expectTouched(overridden, "override");
    }
    // With nothing selected the blend still clears: zero rotations.
    MotionResult blended = start;
    const MotionResult* sources[] = {&source};
    const float weights[] = {1.0f};
    // The output enters with x at 1 and w at 1, so the zeros must come from the call. Even w is
    // cleared, which makes this rotation differ from the identity.
    BlendMotionResults(blended, sources, weights, 1, false, false, HumanPartMask{});
    EXPECT_EQ(blended.m_DX.q, float4(0, 0, 0, 0));
    EXPECT_EQ(blended.m_DX.t, float4(0, 0, 0, 0));
}

TEST(MotionOutputTest, BlendingPullsTheMissingWeightToTheIdentity_AndFlipsOppositeRotations)
{
    const float4 q{0.0f, 0.6f, 0.0f, 0.8f};
    const MotionResult one = Filled(Moved(1.0f, q), 0.5f);
    MotionResult out;
    const MotionResult* single[] = {&one};
    // A weight of 0.4 leaves 0.6 for the identity: the y and w lanes become 0.24 and 0.32 + 0.6 =
    // 0.92 before normalizing. Gravity is 0.5 * 0.4 / 0.4, so it keeps its value.
    const float partial[] = {0.4f};
    BlendMotionResults(out, single, partial, 1, true, false, HumanPartMask{});
    ExpectNear4(out.m_MotionX.q, QuatNormalize(q * 0.4f + float4(0, 0, 0, 0.6f)));
    EXPECT_FLOAT_EQ(out.m_GravityWeight, 0.5f) << "divided by the weight sum";
    EXPECT_EQ(out.m_MotionX.s, float4(1, 1, 1, 1));

    // q and -q are the same rotation, yet summed at equal halves they would cancel to zero.
    // Flipping one gives q back, while x averages to 0.5 * 1 + 0.5 * 3 = 2.
    const MotionResult opposite = Filled(Moved(3.0f, -q, {2, 2, 2, 2}), 0.0f);
    const MotionResult* both[] = {&one, &opposite};
    const float halves[] = {0.5f, 0.5f};
    BlendMotionResults(out, both, halves, 2, true, false, HumanPartMask{});
    ExpectNear4(out.m_DX.q, q);
    EXPECT_FLOAT_EQ(out.m_DX.t.x, 2.0f);
    EXPECT_EQ(out.m_DX.s, float4(1, 1, 1, 1)) << "scales are not blended";
}

TEST(MotionOutputTest, OverrideAndAdditiveLayers_WeighTheLayersMotion)
{
    HumanPartMask none;
    MotionResult base = Filled(Moved(1.0f, {0, 0, 0, 1}, {4, 9, 1, 1}), 0.2f);
    const MotionResult layer = Filled(Moved(3.0f, {0, 0, 1, 0}, {4, 9, -4, 1}), 0.6f);

    MotionResult overridden = base;
    AddMotionResultOverride(overridden, layer, 1.5f, true, false, none);
    EXPECT_EQ(overridden.m_MotionX, layer.m_MotionX) << "a weight of 1 or more copies";
    // Starts again from the base because the copy above replaced it. At half weight gravity is 0.1
    // + 0.3 = 0.4 and x is 0.5 + 1.5 = 2.
    overridden = base;
    AddMotionResultOverride(overridden, layer, 0.5f, true, false, none);
    EXPECT_FLOAT_EQ(overridden.m_GravityWeight, 0.4f);
    EXPECT_FLOAT_EQ(overridden.m_DX.t.x, 2.0f);
    ExpectNear4(overridden.m_DX.q, QuatNormalize({0, 0, 0.5f, 0.5f}));
    // |1|^0.5 × |-4|^0.5 with the destination's sign.
    EXPECT_NEAR(overridden.m_DX.s.z, 2.0f, 1e-5f) << "the sign comes from the destination's scale";

    const MotionResult scaled = Filled(Moved(0.0f, {0, 0, 0, 1}, {4, 9, -4, 1}), 0.5f);
    MotionResult added = Filled(xform{}, 0.1f);
    // Scale is raised to the weight, keeping the layer's sign: 4, 9 and -4 at 0.5 give 2, 3 and
    // -2. Gravity adds the weighted share, 0.1 + 0.5 * 0.5 = 0.35.
    AddMotionResultAdditive(added, scaled, 0.5f, true, false, none);
    ExpectNear4(added.m_MotionX.s, float4(2, 3, -2, 1));
    EXPECT_FLOAT_EQ(added.m_GravityWeight, 0.35f);
    EXPECT_EQ(added.m_TargetX, xform{}) << "no human, no target";
}

TEST(MotionOutputTest, AnInverseTransform_UndoesItsTransform)
{
    // Uneven scales together with a rotation about a skew axis make the order of the inverse's
    // steps matter; a uniform scale would hide a mistake there.
    const xform x{{1, 2, 3, 0}, QuatNormalize({0.2f, 0.4f, 0.1f, 0.9f}), {2, 0.5f, 4, 1}};
    const xform identity = ComposeXform(x, InvertXform(x));
    ExpectNear4(identity.t, {0, 0, 0, 0});
    ExpectNear4(identity.q, {0, 0, 0, 1});
    ExpectNear4(identity.s, {1, 1, 1, 1});
    const xform weighted = WeightXform(x, 0.0f);
    ExpectNear4(weighted.q, {0, 0, 0, 1});
    ExpectNear4(weighted.s, {1, 1, 1, 1});
}
