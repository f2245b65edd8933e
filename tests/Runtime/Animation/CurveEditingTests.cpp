/*
 * Runs the curve-editing functions on small curves built by hand and compares the resulting keys,
 * slopes and evaluated values with numbers that can be worked out on paper. Float curves come from
 * CurveOf and Key, quaternion keys from QuatKey, and Times reduces a curve to its key times so
 * that order and count are checked in one comparison. No state is shared between the tests. Where
 * an edit can be refused, the curve is checked as well as the return value, since a refusal must
 * leave the stored keys alone.
 */
#include "Runtime/Animation/CurveEditing.h"
#include "Runtime/foundation/math/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The slopes default to 0, so a key given just a time and a value is flat on both sides.
Keyframe Key(float time, float value, float inSlope = 0.0f, float outSlope = 0.0f)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// Keys go in one by one through AddKey. The test that needs two keys at one time fills GetKeys()
// directly instead.
AnimationCurve CurveOf(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}

// The result is compared with exact float equality, so the expected times must be reproducible
// without rounding, such as 0.5 or 1.5.
std::vector<float> Times(const AnimationCurve& curve)
{
    std::vector<float> times;
    for (const Keyframe& key : curve.GetKeys())
        times.push_back(key.time);
    return times;
}

KeyframeTpl<Quaternionf> QuatKey(float time, const Quaternionf& value)
{
    KeyframeTpl<Quaternionf> key(time, value);
    return key;
}
} // namespace

TEST(CurveEditingTests, AddKeySmoothed_SmoothsTheNewKeyAndItsNeighbours)
{
    AnimationCurve curve;
    EXPECT_EQ(AddKeySmoothed(curve, 0.0f, 0.0f), 0);
    EXPECT_EQ(AddKeySmoothed(curve, 1.0f, 1.0f), 1);
    EXPECT_EQ(AddKeySmoothed(curve, 2.0f, 0.0f), 2);
    // Key 0 has just the segment after it, (1 - 0) / 1 = 1, and key 2 just the one before it, -1.
    // Key 1 averages both to 0; it was the last key when added, so this value also shows that
    // adding key 2 smoothed its neighbour again.
    const float expected[] = {1.0f, 0.0f, -1.0f};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(curve.GetKey(i).inSlope, expected[i]) << "key " << i;
        EXPECT_FLOAT_EQ(curve.GetKey(i).outSlope, expected[i]) << "key " << i;
    }

    // A second key at a time that has one changes nothing.
    const std::vector<Keyframe> before = curve.GetKeys();
    EXPECT_EQ(AddKeySmoothed(curve, 1.0f, 5.0f), -1);
    ASSERT_EQ(curve.GetKeyCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(curve.GetKey(i).value, before[size_t(i)].value);
        EXPECT_EQ(curve.GetKey(i).outSlope, before[size_t(i)].outSlope);
    }
}

// The weight blends the two segment slopes: 1 takes the left one, -1 the right one, and 0 their
// average, (2 - 4) / 2 = -1.
TEST(CurveEditingTests, SmoothTangents_WeightChoosesTheSide)
{
    // Slope 2 from the key before, -4 to the key after.
    struct Case
    {
        float weight;
        float slope;
    };
    for (const Case& c : {Case{1.0f, 2.0f}, Case{-1.0f, -4.0f}, Case{0.0f, -1.0f}})
    {
        AnimationCurve curve = CurveOf({Key(0, 0), Key(1, 2), Key(2, -2)});
        // Evaluating first fills the curve's cache. Without this call the evaluation after the
        // edit could not reveal a cache that was left stale.
        curve.Evaluate(0.5f);
        SmoothTangents(curve, 1, c.weight);
        EXPECT_FLOAT_EQ(curve.GetKey(1).inSlope, c.slope) << "weight " << c.weight;
        EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, c.slope) << "weight " << c.weight;
        // The cache was emptied: the edited slope shows in the next evaluation.
        EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    }

    AnimationCurve single = CurveOf({Key(0, 3, 7, 7)});
    SmoothTangents(single, 0, 0.0f);
    EXPECT_EQ(single.GetKey(0).outSlope, 7.0f) << "one key is left alone";
}

TEST(CurveEditingTests, SmoothTangents_KeysAtOneTimeGiveFlatSlopes)
{
    // The managed keys setter can store two keys at one time; no slope may
    // become infinite or NaN from the zero span, at the ends either.
    AnimationCurve curve;
    // Writing to the key list bypasses AddKey, which is how the two keys at time 0 get in.
    curve.GetKeys() = {Key(0, 0), Key(0, 1), Key(1, 3)};
    for (int i = 0; i < 3; ++i)
        SmoothTangents(curve, i, 0.0f);
    // Key 0 has a single neighbour at zero distance, so its slope is 0. Key 1 averages that 0 with
    // (3 - 1) / 1 = 2 and gets 1, and key 2 takes the 2 from its left side.
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, 1.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(2).outSlope, 2.0f);
}

// A move onto an occupied time refuses just the time: the value and the slopes are still replaced.
// A move to a free time re-sorts the keys, so the index can change; key 0 moved to 1.5 passes the
// key at 1 and becomes index 1.
TEST(CurveEditingTests, MoveKey_OntoAnotherKeysTime_KeepsTheOldTime)
{
    struct Case
    {
        const char* what;
        int index;
        float newTime;
        std::vector<float> times;
        int newIndex;
    };
    const Case cases[] = {
        {"onto a middle key", 0, 2.0f, {0, 1, 2, 3}, 0},
        {"onto the last key", 1, 3.0f, {0, 1, 2, 3}, 1},
        {"onto the first key", 2, 0.0f, {0, 1, 2, 3}, 2},
        {"within 0.00001 of a key", 0, 1.000001f, {0, 1, 2, 3}, 0},
        {"free time inside", 0, 1.5f, {1, 1.5f, 2, 3}, 1},
        {"free time beyond the keys", 1, 5.0f, {0, 2, 3, 5}, 3},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = CurveOf({Key(0, 10), Key(1, 11), Key(2, 12), Key(3, 13)});
        const int index = MoveKey(curve, c.index, Key(c.newTime, 99, 4, 5));
        EXPECT_EQ(Times(curve), c.times) << c.what;
        // This has to be an assertion that stops the test, because the index is used to read the
        // key on the following lines.
        ASSERT_EQ(index, c.newIndex) << c.what;
        EXPECT_EQ(curve.GetKey(index).value, 99.0f) << c.what;
        EXPECT_EQ(curve.GetKey(index).outSlope, 5.0f) << c.what;
    }
}

TEST(CurveEditingTests, CutCurveRange_InterpolatesTheEndsAndShiftsTimes)
{
    // With slope 1 everywhere the value equals the time, so a cut key's value tells which source
    // time it came from, even after the shift.
    const AnimationCurve source = CurveOf({Key(0, 0, 1, 1), Key(1, 1, 1, 1), Key(2, 2, 1, 1)});
    AnimationCurve cut;
    ASSERT_TRUE(CutCurveRange(source, cut, 0.5f, 1.5f));
    EXPECT_EQ(Times(cut), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(cut.GetKey(0).value, 0.5f);
    EXPECT_FLOAT_EQ(cut.GetKey(1).value, 1.0f);
    EXPECT_FLOAT_EQ(cut.GetKey(2).value, 1.5f);
    EXPECT_FLOAT_EQ(cut.GetKey(0).outSlope, 1.0f);

    // A range that reaches past the keys is clamped to them but shifted by the asked begin.
    AnimationCurve wide;
    // The begin of -1 is clamped to the key at 0, but the shift is still by -1: keys 0 and 1 land
    // at 1 and 2.
    ASSERT_TRUE(CutCurveRange(source, wide, -1.0f, 1.0f));
    EXPECT_EQ(Times(wide), (std::vector<float>{1.0f, 2.0f}));

    // The same output curve goes through the three refused cuts. Its key at 7 must survive them,
    // so the output may not be cleared before the range is accepted.
    AnimationCurve untouched = CurveOf({Key(7, 7)});
    EXPECT_FALSE(CutCurveRange(source, untouched, 1.0f, 1.0005f)) << "narrower than 0.001";
    EXPECT_FALSE(CutCurveRange(CurveOf({Key(0, 0)}), untouched, 0.0f, 1.0f)) << "one key";
    EXPECT_FALSE(CutCurveRange(source, untouched, 5.0f, 6.0f)) << "both ends clamp to the last key";
    EXPECT_EQ(Times(untouched), (std::vector<float>{7.0f}));
}

TEST(CurveEditingTests, InterpolateKey_MatchesTheCurveAndHoldsSteps)
{
    const Keyframe a = Key(0, 0, 0, 3);
    const Keyframe b = Key(2, 4, -1, 0);
    AnimationCurve curve = CurveOf({a, b});
    for (float t : {0.25f, 1.0f, 1.75f})
    {
        const Keyframe key = InterpolateKey(a, b, t);
        EXPECT_EQ(key.time, t);
        EXPECT_NEAR(key.value, curve.Evaluate(t), 1e-5f) << t;
        // The slope is compared with a central difference of the evaluated curve. The sample times
        // stay further than h from both ends, so neither evaluation leaves the segment.
        const float h = 1e-3f;
        EXPECT_NEAR(key.outSlope, (curve.Evaluate(t + h) - curve.Evaluate(t - h)) / (2 * h), 1e-2f) << t;
    }
    // Past the right key its value 4 is held and the slope is 0, although that key's own in slope
    // is -1.
    const Keyframe outside = InterpolateKey(a, b, 3.0f);
    EXPECT_EQ(outside.value, 4.0f);
    EXPECT_EQ(outside.inSlope, 0.0f);

    // An infinite out slope marks a step. The left value 1 is held, and the new key stays infinite
    // so that the rest of the segment remains stepped.
    const Keyframe stepped = InterpolateKey(Key(0, 1, 0, kInfinity), Key(1, 5), 0.5f);
    EXPECT_EQ(stepped.value, 1.0f);
    EXPECT_EQ(stepped.outSlope, kInfinity);

    // One stepped component of a rotation holds the whole left value.
    KeyframeTpl<Quaternionf> qa = QuatKey(0, Quaternionf(0, 0, 0, 1));
    KeyframeTpl<Quaternionf> qb = QuatKey(1, Quaternionf(0, 1, 0, 0));
    qa.outSlope.y = kInfinity;
    const KeyframeTpl<Quaternionf> q = InterpolateKey(qa, qb, 0.5f);
    EXPECT_EQ(q.value.y, 0.0f);
    // Without the hold w would have moved from 1 towards 0, and mixing held and interpolated
    // components would give a different rotation.
    EXPECT_EQ(q.value.w, 1.0f);
    EXPECT_EQ(q.outSlope.y, kInfinity);
    EXPECT_NE(q.outSlope.w, kInfinity);
}

TEST(CurveEditingTests, EnsureQuaternionContinuity_EndsOnTheLastKeysHemisphere)
{
    // A quaternion and its negative are the same rotation, so these four keys describe no movement
    // although their signs alternate.
    const Quaternionf q(0.0f, 0.38268343f, 0.0f, 0.9238795f);
    const Quaternionf minus(-q.x, -q.y, -q.z, -q.w);
    AnimationCurveQuat curve;
    curve.AddKey(QuatKey(0, q));
    curve.AddKey(QuatKey(1, minus));
    curve.AddKey(QuatKey(2, q));
    curve.AddKey(QuatKey(3, minus));
    EnsureQuaternionContinuity(curve);
    for (int i = 0; i < curve.GetKeyCount(); ++i)
    {
        // A dot product near 1 with the last key's value proves the sign too; a pass that kept the
        // first key's sign would give -1.
        EXPECT_GT(Dot(curve.GetKey(i).value, minus), 0.99f) << "key " << i;
        // All keys are equal now, so the recomputed slopes are flat.
        EXPECT_NEAR(curve.GetKey(i).outSlope.w, 0.0f, 1e-6f) << "key " << i;
    }
}

TEST(CurveEditingTests, AddLoopKey_RepeatsTheFirstKeyWithWrappedSlopes)
{
    // A triangle 0 -> 1 -> 0 over [0, 2] looped at time 2.5.
    AnimationCurve curve = CurveOf({Key(0, 0), Key(1, 1), Key(2, 0)});
    AddLoopKey(curve, 2.5f);
    ASSERT_EQ(Times(curve), (std::vector<float>{0, 1, 2, 2.5f}));
    EXPECT_EQ(curve.GetKey(3).value, 0.0f);
    // The key before the first one is key 2, half a second before the loop
    // key: slope 0 from it and 1 to key 1 average to 0.5 at both ends.
    EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 0.5f);
    // The in slope at the end equals the out slope at the start, so the loop has no kink where it
    // wraps.
    EXPECT_FLOAT_EQ(curve.GetKey(3).inSlope, 0.5f);

    // A rotation loop key lands on the hemisphere of the key before it.
    AnimationCurveQuat rotation;
    rotation.AddKey(QuatKey(0, Quaternionf(0, 0, 0, 1)));
    rotation.AddKey(QuatKey(1, Quaternionf(0, 0, 0, -1)));
    AddLoopKey(rotation, 2.0f);
    ASSERT_EQ(rotation.GetKeyCount(), 3);
    EXPECT_EQ(rotation.GetKey(2).value.w, -1.0f);
}

TEST(CurveEditingTests, ComponentSetters_BuildOneCurveFromFloatCurves)
{
    AnimationCurve x = CurveOf({Key(0, 1, 2, 2), Key(1, 3, 2, 2)});
    x.SetPostInfinity(kCurveWrapRepeat);
    AnimationCurve y = CurveOf({Key(0.5f, 7)});
    AnimationCurve z = CurveOf({Key(0, 0, 4, 4), Key(2, 8, 4, 4)});

    AnimationCurveVec3 position;
    SetVector3CurveComponent(x, 0, position);
    SetVector3CurveComponent(y, 1, position);
    // The merged curve has the union of the key times: 0 and 1 from x, 0.5 from y, and 2 from z.
    SetVector3CurveComponent(z, 2, position);
    EXPECT_EQ(position.GetPostInfinity(), kCurveWrapRepeat) << "component 0 brings the wrap modes";
    ASSERT_EQ(position.GetKeyCount(), 4);
    const float times[] = {0.0f, 0.5f, 1.0f, 2.0f};
    for (int i = 0; i < 4; ++i)
    {
        const KeyframeTpl<Vector3f>& key = position.GetKey(i);
        EXPECT_EQ(key.time, times[i]);
        // At time 2, past the last key of x, the value is held at 3. The repeat mode would have
        // wrapped back into the curve, so wrap modes must not affect how components are filled in.
        EXPECT_NEAR(key.value.x, key.time <= 1.0f ? x.EvaluateClamp(key.time) : 3.0f, 1e-5f) << "key " << i;
        EXPECT_EQ(key.value.y, 7.0f) << "a one-key curve gives its value everywhere";
        EXPECT_EQ(key.inSlope.y, 0.0f);
        EXPECT_NEAR(key.value.z, z.Evaluate(key.time), 1e-5f) << "key " << i;
    }

    AnimationCurveQuat rotation;
    SetQuaternionCurveComponent(CurveOf({Key(0, 1), Key(1, 1)}), 3, rotation);
    // An empty curve adds no keys of its own; it writes 0 into the two that the w curve made.
    SetQuaternionCurveComponent(AnimationCurve(), 0, rotation);
    ASSERT_EQ(rotation.GetKeyCount(), 2);
    EXPECT_EQ(rotation.GetKey(1).value.w, 1.0f);
    EXPECT_EQ(rotation.GetKey(1).value.x, 0.0f) << "an empty curve writes 0";
}
