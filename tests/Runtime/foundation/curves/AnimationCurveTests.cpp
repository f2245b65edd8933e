#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr float kNaN = __builtin_nanf("");

Keyframe Key(float time, float value, float inSlope = 0.0f, float outSlope = 0.0f)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

AnimationCurve CurveOf(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}

// Cubic Hermite value of the segment around t, written out from the basis
// functions. t must lie within the keys.
float HermiteReference(const std::vector<Keyframe>& keys, double t)
{
    size_t i = 0;
    while (i + 2 < keys.size() && t >= keys[i + 1].time)
        ++i;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    if (a.outSlope == kInfinity || b.inSlope == kInfinity)
        return a.value;
    const double dx = double(b.time) - a.time;
    const double s = (t - a.time) / dx;
    const double h00 = 2 * s * s * s - 3 * s * s + 1;
    const double h10 = s * s * s - 2 * s * s + s;
    const double h01 = -2 * s * s * s + 3 * s * s;
    const double h11 = s * s * s - s * s;
    return static_cast<float>(h00 * a.value + h10 * dx * a.outSlope + h01 * b.value + h11 * dx * b.inSlope);
}

// Keys (0, 0) and (1, 1) with flat slopes: value 3s^2 - 2s^3.
float Smoothstep(float s)
{
    return 3 * s * s - 2 * s * s * s;
}

AnimationCurve UnitCurve(int preMode, int postMode)
{
    AnimationCurve curve = CurveOf({Key(0, 0), Key(1, 1)});
    curve.SetPreInfinity(preMode);
    curve.SetPostInfinity(postMode);
    return curve;
}
} // namespace

TEST(AnimationCurve, NoKeys_EvaluatesToZero)
{
    AnimationCurve curve;
    for (float t : {-1.0f, 0.0f, 3.0f})
    {
        EXPECT_EQ(curve.Evaluate(t), 0.0f);
        EXPECT_EQ(curve.EvaluateClamp(t), 0.0f);
        EXPECT_EQ(curve.EvaluateWithoutCache(t), 0.0f);
    }
    AnimationCurveVec3 vectors;
    EXPECT_EQ(vectors.EvaluateClamp(1.0f), Vector3f::zero);
    AnimationCurveQuat rotations;
    EXPECT_EQ(rotations.EvaluateClamp(1.0f), Quaternionf(0, 0, 0, 0));

    const auto range = curve.GetRange();
    EXPECT_EQ(range.first, kInfinity);
    EXPECT_EQ(range.second, -kInfinity);
    EXPECT_EQ(curve.FindIndex(0.5f), -1);
    EXPECT_EQ(curve.FindIndex(0, 0.5f), -1);
}

TEST(AnimationCurve, OneKey_HoldsItsValueEverywhere)
{
    AnimationCurve curve = CurveOf({Key(2, 7, 5, 5)});
    curve.SetPostInfinity(kCurveWrapRepeat);
    for (float t : {-100.0f, 1.9f, 2.0f, 2.1f, 100.0f})
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(curve.Evaluate(t), 7.0f);
        EXPECT_EQ(curve.EvaluateClamp(t), 7.0f);
    }
    AnimationCurveVec3 vectors;
    vectors.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(1, 2, 3)));
    EXPECT_EQ(vectors.EvaluateClamp(-5.0f), Vector3f(1, 2, 3));
    EXPECT_EQ(vectors.EvaluateClamp(1.0f), Vector3f(1, 2, 3));
    EXPECT_EQ(vectors.EvaluateClamp(5.0f), Vector3f(1, 2, 3));
}

TEST(AnimationCurve, FlatKeys_GiveTheSmoothstepBetweenThem)
{
    AnimationCurve curve = UnitCurve(kCurveWrapClamp, kCurveWrapClamp);
    EXPECT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_NEAR(curve.EvaluateClamp(0.75f), 0.84375f, 1e-6f);
    EXPECT_NEAR(curve.EvaluateWithoutCache(0.75f), 0.84375f, 1e-6f);
}

TEST(AnimationCurve, WrapModes_MapTimeOutsideTheKeys)
{
    struct Case
    {
        const char* name;
        int pre;
        int post;
        float t;
        float sameAs; // the time inside the keys with the same value
    };
    const Case cases[] = {
        {"clamp after", kCurveWrapClamp, kCurveWrapClamp, 2.0f, 1.0f},
        {"clamp before", kCurveWrapClamp, kCurveWrapClamp, -3.0f, 0.0f},
        {"clamp at last key", kCurveWrapClamp, kCurveWrapClamp, 1.0f, 1.0f},
        {"repeat after", kCurveWrapClamp, kCurveWrapRepeat, 1.25f, 0.25f},
        {"repeat at last key", kCurveWrapClamp, kCurveWrapRepeat, 1.0f, 0.0f},
        {"repeat far after", kCurveWrapClamp, kCurveWrapRepeat, 7.75f, 0.75f},
        {"repeat before", kCurveWrapRepeat, kCurveWrapClamp, -0.75f, 0.25f},
        {"ping-pong after", kCurveWrapClamp, kCurveWrapPingPong, 1.25f, 0.75f},
        {"ping-pong second pass", kCurveWrapClamp, kCurveWrapPingPong, 2.25f, 0.25f},
        {"ping-pong at turn", kCurveWrapClamp, kCurveWrapPingPong, 2.0f, 0.0f},
        {"ping-pong before", kCurveWrapPingPong, kCurveWrapClamp, -0.25f, 0.25f},
        {"ping-pong far before", kCurveWrapPingPong, kCurveWrapClamp, -1.25f, 0.75f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationCurve curve = UnitCurve(c.pre, c.post);
        EXPECT_NEAR(curve.Evaluate(c.t), Smoothstep(c.sameAs), 1e-5f);
        // Evaluating again, now through whatever the cache holds.
        EXPECT_NEAR(curve.Evaluate(c.t), Smoothstep(c.sameAs), 1e-5f);
    }
}

TEST(AnimationCurve, EvaluateClamp_IgnoresWrapModes)
{
    AnimationCurve curve = UnitCurve(kCurveWrapRepeat, kCurveWrapPingPong);
    EXPECT_EQ(curve.EvaluateClamp(1.25f), 1.0f);
    EXPECT_EQ(curve.EvaluateClamp(-0.5f), 0.0f);
    // The two evaluations keep separate caches.
    EXPECT_NEAR(curve.Evaluate(1.25f), Smoothstep(0.75f), 1e-5f);
    EXPECT_EQ(curve.EvaluateClamp(1.25f), 1.0f);
    EXPECT_NEAR(curve.Evaluate(1.25f), Smoothstep(0.75f), 1e-5f);
}

TEST(AnimationCurve, Evaluate_FollowsHermiteSplineWithSlopes)
{
    std::mt19937 engine(91);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    std::vector<Keyframe> keys;
    float time = 0.0f;
    for (int i = 0; i < 12; ++i)
    {
        keys.push_back(Key(time, value(engine), value(engine), value(engine)));
        time += 0.25f + std::fabs(value(engine)) * 0.2f;
    }
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        ASSERT_GE(curve.AddKey(key), 0);

    // Random order jumps between segments; sweeps reuse the cache and the near search.
    std::uniform_real_distribution<float> when(keys.front().time, keys.back().time);
    std::vector<float> times;
    for (int i = 0; i < 300; ++i)
        times.push_back(when(engine));
    for (float t = keys.front().time; t < keys.back().time; t += 0.01f)
        times.push_back(t);
    for (float t = keys.back().time - 0.001f; t > keys.front().time; t -= 0.013f)
        times.push_back(t);

    for (float t : times)
    {
        SCOPED_TRACE(t);
        const float expected = HermiteReference(keys, t);
        ASSERT_NEAR(curve.Evaluate(t), expected, 2e-3f);
        ASSERT_NEAR(curve.EvaluateClamp(t), expected, 2e-3f);
        ASSERT_NEAR(curve.EvaluateWithoutCache(t), expected, 2e-3f);
    }
}

TEST(AnimationCurve, Slopes_SetTheTangentsAtTheKeys)
{
    AnimationCurve curve = CurveOf({Key(0, 0, 0, 2), Key(1, 0, -3, 0)});
    const float h = 0.0005f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 2.0f, 0.01f);
    EXPECT_NEAR((curve.Evaluate(1.0f - h) - curve.Evaluate(1.0f - 2 * h)) / h, -3.0f, 0.02f);
}

TEST(AnimationCurve, InfiniteSlope_HoldsTheValueUntilTheNextKey)
{
    struct Case
    {
        const char* name;
        float outSlope;
        float inSlope;
    };
    for (const Case& c : {Case{"left out-slope", kInfinity, 0.0f}, Case{"right in-slope", 0.0f, kInfinity}})
    {
        SCOPED_TRACE(c.name);
        AnimationCurve curve = CurveOf({Key(0, 2, 0, c.outSlope), Key(1, 5, c.inSlope, 0), Key(2, 9)});
        for (float t : {0.0f, 0.3f, 0.999f})
        {
            EXPECT_EQ(curve.Evaluate(t), 2.0f) << t;
            EXPECT_EQ(curve.EvaluateClamp(t), 2.0f) << t;
            EXPECT_EQ(curve.EvaluateWithoutCache(t), 2.0f) << t;
        }
        EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
        EXPECT_GT(curve.Evaluate(1.5f), 5.0f);
    }
}

TEST(AnimationCurve, KeysAtTheSameTime_GiveFiniteValues)
{
    AnimationCurve curve;
    curve.GetKeys() = {Key(1, 5, 0, 1), Key(1, 7, 1, 0)};
    curve.InvalidateCache();

    // The cached form divides by at least 0.0001.
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, 0, 1, 0.0f);
    EXPECT_EQ(cache.time, 1.0f);
    EXPECT_EQ(cache.timeEnd, 1.0f);
    EXPECT_EQ(cache.coeff[3], 5.0f);
    for (float coefficient : cache.coeff)
        EXPECT_TRUE(std::isfinite(coefficient));

    // The uncached form takes both scaled slopes as 0.
    curve.SetPostInfinity(kCurveWrapPingPong);
    EXPECT_EQ(curve.EvaluateWithoutCache(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, RepeatWithAwkwardRange_StaysWithinTheKeys)
{
    // Times whose wrap arithmetic rounds: the wrapped time can land a hair
    // outside the keys, which must still sample the end segments.
    AnimationCurve curve = CurveOf({Key(0.1f, 0, 1, 1), Key(0.4f, 1, 1, 1)});
    curve.SetPreInfinity(kCurveWrapRepeat);
    curve.SetPostInfinity(kCurveWrapRepeat);
    for (int i = -4000; i < 4000; ++i)
    {
        const float t = 0.1f + 0.3f * static_cast<float>(i) / 7.0f;
        const float value = curve.Evaluate(t);
        ASSERT_TRUE(std::isfinite(value)) << t;
        ASSERT_GT(value, -0.1f) << t;
        ASSERT_LT(value, 1.1f) << t;
    }
    // Midway through every repetition, before and after the keys.
    for (int i = -200; i < 200; ++i)
    {
        const float t = 0.25f + 0.3f * static_cast<float>(i);
        ASSERT_NEAR(curve.Evaluate(t), 0.5f, 1e-3f) << t;
    }
}

TEST(AnimationCurve, Repeat_CachesTheShiftedSegment)
{
    AnimationCurve curve = UnitCurve(kCurveWrapClamp, kCurveWrapRepeat);
    const float before = curve.Evaluate(1.25f);
    // Changed behind the curve's back: a cached evaluation does not see it.
    curve.GetKeys()[0].value = 100.0f;
    EXPECT_NEAR(curve.Evaluate(1.3f), Smoothstep(0.3f), 1e-5f);
    EXPECT_NEAR(before, Smoothstep(0.25f), 1e-5f);
    curve.InvalidateCache();
    EXPECT_GT(curve.Evaluate(1.3f), 50.0f);
}

TEST(AnimationCurve, AddKey_InsertsInTimeOrder)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Key(2, 0)), 0);
    EXPECT_EQ(curve.AddKey(Key(0, 0)), 0);
    EXPECT_EQ(curve.AddKey(Key(1, 0)), 1);
    EXPECT_EQ(curve.AddKey(Key(3, 0)), 3);
    ASSERT_EQ(curve.GetKeyCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(curve.GetKey(i).time, static_cast<float>(i));
    const auto range = curve.GetRange();
    EXPECT_EQ(range.first, 0.0f);
    EXPECT_EQ(range.second, 3.0f);
}

TEST(AnimationCurve, AddKey_AtExistingTime_IsRefusedButInvalidatesCaches)
{
    AnimationCurve curve = UnitCurve(kCurveWrapClamp, kCurveWrapClamp);
    EXPECT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(curve.EvaluateClamp(0.5f), 0.5f);
    curve.GetKeys()[1].value = 3.0f; // not seen while the caches hold

    EXPECT_EQ(curve.AddKey(Key(1.0f, 42.0f)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).value, 3.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 1.5f);
    EXPECT_EQ(curve.EvaluateClamp(0.5f), 1.5f);
}

TEST(AnimationCurve, RemoveKeys_ErasesTheRangeAndInvalidates)
{
    AnimationCurve curve = CurveOf({Key(0, 0), Key(1, 10), Key(2, 20), Key(3, 30)});
    EXPECT_EQ(curve.Evaluate(2.5f), 25.0f);
    curve.RemoveKeys(1, 3);
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).time, 3.0f);
    EXPECT_NEAR(curve.Evaluate(2.5f), 30.0f * HermiteReference({Key(0, 0), Key(3, 1)}, 2.5f), 1e-4f);

    // A range reaching past the keys is cut to them.
    curve.RemoveKeys(1, 99);
    EXPECT_EQ(curve.GetKeyCount(), 1);
    curve.RemoveKeys(-5, 0);
    EXPECT_EQ(curve.GetKeyCount(), 1);
    curve.RemoveKeys(0, 1);
    EXPECT_EQ(curve.GetKeyCount(), 0);
    EXPECT_EQ(curve.Evaluate(2.5f), 0.0f);
}

TEST(AnimationCurve, FindIndex_GivesTheSegmentInsideTheKeys)
{
    AnimationCurve curve = CurveOf({Key(0, 0), Key(1, 0), Key(2, 0), Key(3, 0), Key(4, 0), Key(5, 0)});
    struct Case
    {
        float t;
        int index;
    };
    const Case cases[] = {{-1.0f, -1}, {0.0f, -1}, {0.5f, 0},  {1.0f, 0},  {1.5f, 1},
                          {3.0f, 2},   {4.99f, 4}, {5.0f, -1}, {6.0f, -1}, {kNaN, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(curve.FindIndex(c.t), c.index);
    }
}

TEST(AnimationCurve, FindIndexWithHint_SearchesNearTheHintFirst)
{
    AnimationCurve curve;
    for (int i = 0; i < 10; ++i)
        curve.AddKey(Key(static_cast<float>(i), 0));
    struct Case
    {
        int hint;
        float t;
        int index;
    };
    const Case cases[] = {
        {5, 5.5f, 5},
        {5, 7.5f, 7},
        {5, 8.5f, 8},
        {5, 4.5f, 4},
        {5, 2.5f, 2},
        {5, 0.5f, 0},
        {5, -1.0f, 0},
        {5, 20.f, 8},
        {-1, 7.5f, 7},
        {99, 3.5f, 3},
        {8, 8.5f, 8},
        {1, 0.5f, 0},
        // On a key: the hint gives the segment that starts there, the search the one that ends there.
        {5, 7.0f, 7},
        {-1, 7.0f, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hint " << c.hint << ", t " << c.t);
        EXPECT_EQ(curve.FindIndex(c.hint, c.t), c.index);
    }
}

TEST(AnimationCurve, WrapModeNumbers_MapToStoredCodes)
{
    struct Case
    {
        int set;
        int get;
    };
    const Case cases[] = {{2, 2}, {4, 4}, {8, 8}, {1, 8}, {0, 8}, {3, 8}, {-2, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        AnimationCurve curve;
        curve.SetPreInfinity(c.set);
        curve.SetPostInfinity(c.set);
        EXPECT_EQ(curve.GetPreInfinity(), c.get);
        EXPECT_EQ(curve.GetPostInfinity(), c.get);
    }
    AnimationCurve fresh;
    EXPECT_EQ(fresh.GetPreInfinity(), kCurveWrapClamp);
    EXPECT_EQ(fresh.GetPostInfinity(), kCurveWrapClamp);
}

TEST(AnimationCurve, SetInfinity_InvalidatesTheCache)
{
    AnimationCurve curve = UnitCurve(kCurveWrapClamp, kCurveWrapClamp);
    EXPECT_EQ(curve.Evaluate(1.25f), 1.0f);
    curve.SetPostInfinity(kCurveWrapRepeat);
    EXPECT_NEAR(curve.Evaluate(1.25f), Smoothstep(0.25f), 1e-5f);
}

TEST(AnimationCurve, ScaleCurveTime_StretchesTheCurve)
{
    const std::vector<Keyframe> keys = {Key(0, 1, 0, 2), Key(1.5f, -1, 3, -1), Key(2, 4, 1, 0)};
    AnimationCurve original, scaled;
    for (const Keyframe& key : keys)
    {
        original.AddKey(key);
        scaled.AddKey(key);
    }
    scaled.Evaluate(1.0f);
    ScaleCurveTime(scaled, 2.0f);
    EXPECT_EQ(scaled.GetKey(1).time, 3.0f);
    EXPECT_EQ(scaled.GetKey(1).inSlope, 1.5f);
    EXPECT_EQ(scaled.GetKey(1).outSlope, -0.5f);
    for (float t = 0.0f; t <= 2.0f; t += 0.05f)
        EXPECT_NEAR(scaled.Evaluate(t * 2.0f), original.Evaluate(t), 1e-4f) << t;
}

TEST(AnimationCurve, VectorCurve_EvaluatesAndStepsPerComponent)
{
    KeyframeTpl<Vector3f> a(0.0f, Vector3f(0, 0, 10));
    KeyframeTpl<Vector3f> b(1.0f, Vector3f(1, 2, 20));
    a.outSlope = Vector3f(0, kInfinity, 0); // y holds until the next key
    AnimationCurveVec3 curve;
    curve.AddKey(b);
    curve.AddKey(a);

    const Vector3f mid = curve.EvaluateClamp(0.5f);
    EXPECT_EQ(mid.x, 0.5f);
    EXPECT_EQ(mid.y, 0.0f);
    EXPECT_EQ(mid.z, 15.0f);
    EXPECT_EQ(curve.EvaluateClamp(3.0f), Vector3f(1, 2, 20));
    EXPECT_EQ(curve.EvaluateClamp(-3.0f), Vector3f(0, 0, 10));
    EXPECT_EQ(curve.FindIndex(0.5f), 0);
    EXPECT_EQ(curve.GetRange().second, 1.0f);
}

TEST(AnimationCurve, QuaternionCurve_StepsAllComponentsTogether)
{
    KeyframeTpl<Quaternionf> a(0.0f, Quaternionf(0, 0, 0, 1));
    KeyframeTpl<Quaternionf> b(1.0f, Quaternionf(0, 0, 1, 0));
    AnimationCurveQuat curve;
    curve.AddKey(a);
    curve.AddKey(b);
    const Quaternionf smooth = curve.EvaluateClamp(0.5f);
    EXPECT_EQ(smooth.z, 0.5f);
    EXPECT_EQ(smooth.w, 0.5f);

    // One stepped component holds the whole value.
    curve.GetKeys()[1].inSlope = Quaternionf(0, 0, 0, kInfinity);
    curve.InvalidateCache();
    EXPECT_EQ(curve.EvaluateClamp(0.5f), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(curve.EvaluateClamp(1.0f), Quaternionf(0, 0, 1, 0));
}

TEST(AnimationCurve, SteppedHelpers_ReplaceValueAndTangent)
{
    {
        Keyframe lhs = Key(0, 3, 0, kInfinity), rhs = Key(1, 9);
        float value = 5.0f, tangent = 1.0f;
        HandleSteppedCurve(lhs, rhs, value);
        HandleSteppedTangent(lhs, rhs, tangent);
        EXPECT_EQ(value, 3.0f);
        EXPECT_EQ(tangent, kInfinity);
        lhs.outSlope = 0.0f;
        value = 5.0f;
        HandleSteppedCurve(lhs, rhs, value);
        EXPECT_EQ(value, 5.0f);
    }
    {
        KeyframeTpl<Vector3f> lhs(0.0f, Vector3f(1, 2, 3)), rhs(1.0f, Vector3f(7, 8, 9));
        rhs.inSlope = Vector3f(0, kInfinity, 0);
        Vector3f value(4, 5, 6), tangent(0, 0, 0);
        HandleSteppedCurve(lhs, rhs, value);
        HandleSteppedTangent(lhs, rhs, tangent);
        EXPECT_EQ(value, Vector3f(4, 2, 6));
        EXPECT_EQ(tangent, Vector3f(0, kInfinity, 0));
    }
    {
        KeyframeTpl<Quaternionf> lhs(0.0f, Quaternionf(1, 2, 3, 4)), rhs(1.0f, Quaternionf(0, 0, 0, 1));
        lhs.outSlope = Quaternionf(kInfinity, 0, 0, 0);
        Quaternionf value(5, 6, 7, 8), tangent(0, 0, 0, 0);
        HandleSteppedCurve(lhs, rhs, value);
        HandleSteppedTangent(lhs, rhs, tangent);
        EXPECT_EQ(value, Quaternionf(1, 2, 3, 4));
        EXPECT_EQ(tangent, Quaternionf(kInfinity, 0, 0, 0));
    }
}

TEST(AnimationCurve, Keyframe_FromTimeAndValue_HasFlatSlopes)
{
    const Keyframe key(1.5f, 2.5f);
    EXPECT_EQ(key.time, 1.5f);
    EXPECT_EQ(key.value, 2.5f);
    EXPECT_EQ(key.inSlope, 0.0f);
    EXPECT_EQ(key.outSlope, 0.0f);
    const KeyframeTpl<Quaternionf> rotation(1.0f, Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(rotation.inSlope, Quaternionf(0, 0, 0, 0));
}

namespace
{
// A vector curve and the float curves of its components, from one key table.
struct ComponentCurves
{
    AnimationCurveVec3 vector;
    AnimationCurveQuat rotation;
    AnimationCurve parts[4];
};

ComponentCurves BuildComponentCurves(int wrapMode)
{
    const float times[] = {0.0f, 0.7f, 1.5f, 2.0f};
    const float values[4][4] = {{0, 1, -1, 0.5f}, {2, 0, 1, -3}, {0.25f, 0.5f, 4, 1}, {1, -1, 0, 2}};
    const float slopes[4][4] = {{1, 0, -2, 3}, {0.5f, 1, 1, -1}, {0, -4, 2, 0.25f}, {2, 2, -1, 0}};
    ComponentCurves curves;
    for (int k = 0; k < 4; ++k)
    {
        KeyframeTpl<Vector3f> v(times[k], Vector3f(values[k][0], values[k][1], values[k][2]));
        v.inSlope = Vector3f(slopes[k][0], slopes[k][1], slopes[k][2]);
        v.outSlope = Vector3f(slopes[k][0], slopes[k][1], slopes[k][2]);
        curves.vector.AddKey(v);
        KeyframeTpl<Quaternionf> q(times[k], Quaternionf(values[k][0], values[k][1], values[k][2], values[k][3]));
        q.inSlope = Quaternionf(slopes[k][0], slopes[k][1], slopes[k][2], slopes[k][3]);
        q.outSlope = q.inSlope;
        curves.rotation.AddKey(q);
        for (int c = 0; c < 4; ++c)
            curves.parts[c].AddKey(Key(times[k], values[k][c], slopes[k][c], slopes[k][c]));
    }
    curves.vector.SetPreInfinity(wrapMode);
    curves.vector.SetPostInfinity(wrapMode);
    curves.rotation.SetPreInfinity(wrapMode);
    curves.rotation.SetPostInfinity(wrapMode);
    for (AnimationCurve& part : curves.parts)
    {
        part.SetPreInfinity(wrapMode);
        part.SetPostInfinity(wrapMode);
    }
    return curves;
}
} // namespace

TEST(AnimationCurveTests, VectorAndRotationCurves_EvaluateLikeTheirComponents)
{
    for (int wrapMode : {int(kCurveWrapRepeat), int(kCurveWrapPingPong), int(kCurveWrapClamp)})
    {
        ComponentCurves curves = BuildComponentCurves(wrapMode);
        EXPECT_EQ(curves.vector.GetPostInfinity(), wrapMode);
        // Forward, then backward, so the caches are both hit and missed.
        std::vector<float> times;
        for (float t = -3.0f; t <= 5.0f; t += 0.093f)
            times.push_back(t);
        for (float t = 5.0f; t >= -3.0f; t -= 0.41f)
            times.push_back(t);
        for (float t : times)
        {
            const Vector3f v = curves.vector.Evaluate(t);
            const Quaternionf q = curves.rotation.Evaluate(t);
            for (int c = 0; c < 4; ++c)
            {
                const float expected = curves.parts[c].Evaluate(t);
                if (c < 3)
                {
                    EXPECT_NEAR(v[c], expected, 1e-4f) << "mode " << wrapMode << " t " << t << " component " << c;
                }
                EXPECT_NEAR(q[c], expected, 1e-4f) << "mode " << wrapMode << " t " << t << " component " << c;
            }
        }
    }
}

TEST(AnimationCurveTests, VectorAndRotationCurves_StepsHoldTheLeftValue)
{
    AnimationCurveVec3 vector;
    KeyframeTpl<Vector3f> a(0.0f, Vector3f(1, 2, 3));
    a.outSlope = Vector3f(0, kInfinity, 0);
    vector.AddKey(a);
    vector.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(5, 6, 7)));
    const Vector3f v = vector.Evaluate(0.5f);
    EXPECT_EQ(v.y, 2.0f) << "the stepped component holds";
    EXPECT_NEAR(v.x, 3.0f, 1e-5f) << "the others interpolate";

    AnimationCurveQuat rotation;
    KeyframeTpl<Quaternionf> qa(0.0f, Quaternionf(0, 0, 0, 1));
    qa.outSlope = Quaternionf(0, 0, kInfinity, 0);
    rotation.AddKey(qa);
    rotation.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(1, 0, 0, 0)));
    for (float t : {0.25f, 0.5f, 0.99f})
    {
        const Quaternionf q = rotation.Evaluate(t);
        EXPECT_EQ(q.x, 0.0f) << t;
        EXPECT_EQ(q.w, 1.0f) << "a rotation steps as a whole " << t;
    }
    EXPECT_EQ(rotation.EvaluateWithoutCache(0.5f).w, 1.0f);
}

TEST(AnimationCurveTests, VectorCurves_RemoveKeysAndReportWrapModes)
{
    ComponentCurves curves = BuildComponentCurves(kCurveWrapPingPong);
    EXPECT_EQ(curves.rotation.GetPreInfinity(), kCurveWrapPingPong);
    curves.vector.Evaluate(0.3f);
    curves.vector.RemoveKeys(1, 3);
    ASSERT_EQ(curves.vector.GetKeyCount(), 2);
    EXPECT_EQ(curves.vector.GetKey(1).time, 2.0f);
    // The cache of the removed segment is gone.
    AnimationCurveVec3 expected;
    expected.AddKey(curves.vector.GetKey(0));
    expected.AddKey(curves.vector.GetKey(1));
    EXPECT_NEAR(curves.vector.Evaluate(0.3f).x, expected.Evaluate(0.3f).x, 1e-6f);
    curves.vector.RemoveKeys(0, 99);
    EXPECT_EQ(curves.vector.GetKeyCount(), 0);
    EXPECT_EQ(curves.vector.Evaluate(1.0f).x, 0.0f);
}
