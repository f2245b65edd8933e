/*
 * Exercises the building blocks of a particle system without a scene: the random generator, the
 * per-field particle arrays, collision event buffers, curves and their polynomial forms, the cubic
 * solver, gradients and emission counts. Two helpers supply the input: one turns key pairs into a
 * curve, the other fills a store so that a value read back tells which particle it came from. Each
 * test builds its own objects, and the seed counter, which outlives a test, is reset around its
 * use. Several steps inside a test build on the state left by the step before, so their order
 * matters.
 */
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Keys go in as listed, without sorting, so callers give times in ascending order. Slopes are
// whatever the two-argument Keyframe sets; a test that needs a straight ramp writes them itself.
AnimationCurve CurveOf(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve curve;
    // Clearing first leaves exactly the listed keys, whatever a new curve starts with.
    curve.GetKeys().clear();
    for (const auto& [time, value] : keys)
        curve.GetKeys().push_back(Keyframe(time, value));
    // The keys were edited through the reference from GetKeys, so whatever the curve cached before
    // that is dropped here.
    curve.InvalidateCache();
    return curve;
}

// A store of n particles whose fields all carry the particle's index.
void FillNumbered(ParticleArrays& p, std::size_t n)
{
    // A failed ASSERT returns from this helper alone; the test that called it still runs on.
    ASSERT_TRUE(p.Resize(n));
    for (std::size_t i = 0; i < n; ++i)
    {
        const float f = float(i);
        p.position[i] = Vector3f(f, f, f);
        p.velocity[i] = Vector3f(-f, 0, 0);
        p.frameVelocity[i] = Vector3f(0, f, 0);
        p.rotation[i] = f;
        p.size[i] = f;
        p.color[i] = ColorRGBA32(std::uint8_t(i), 0, 0, 255);
        p.randomSeed[i] = std::uint32_t(i);
        p.lifetime[i] = f;
        // One more than lifetime, so the two fields can't be mistaken for each other and no
        // particle has a start lifetime of zero.
        p.startLifetime[i] = f + 1;
        // The optional arrays are numbered only if the store already has them, since an absent one
        // has no elements to index. A test that wants them numbered must add them before calling
        // this helper.
        if (p.hasRotationSpeed)
            p.rotationSpeed[i] = f;
        if (p.hasRotationAxis)
            p.rotationAxis[i] = Vector3f(f, 0, 0);
        for (int a = 0; a < p.accumulatorCount; ++a)
            p.subEmitterAccumulators[a][i] = f;
    }
}
} // namespace

TEST(ParticleRandomTests, SeedStateFloatRangeAndAutomaticSeeds)
{
    // Each expected word is the one before it times 0x6C078965 plus 1, modulo 2^32: 0 gives 1, 1
    // gives 0x6C078966, and that gives 0x714ACB3F. A zero seed therefore still yields a state that
    // is not all zero.
    Rand rand(0);
    EXPECT_EQ(rand.x, 0u);
    EXPECT_EQ(rand.y, 1u);
    EXPECT_EQ(rand.z, 0x6C078966u);
    EXPECT_EQ(rand.w, 0x714ACB3Fu);
    // The low 23 bits decide the float: all set gives exactly 1, so the range includes its upper
    // end. All clear gives 0 even with the nine high bits set.
    EXPECT_EQ(Rand::ToFloat(0x007FFFFFu), 1.0f);
    EXPECT_EQ(Rand::ToFloat(0xFF800000u), 0.0f);
    EXPECT_EQ(Rand::ToByte(0x00FF8000u), 0xFF);
    // The fifteen low bits do not reach the byte, so setting all of them still gives 0.
    EXPECT_EQ(Rand::ToByte(0x00007FFFu), 0x00);

    // The same seed gives the same sequence, another seed another one.
    Rand a(1234), b(1234), c(1235);
    // The neighbouring seed must differ at each of the eight draws, not just somewhere in the
    // sequence.
    for (int i = 0; i < 8; ++i)
    {
        const std::uint32_t value = a.Get();
        EXPECT_EQ(value, b.Get());
        EXPECT_NE(value, c.Get());
    }

    // The counter is shared by the whole process. Resetting it first makes 4920 independent of the
    // tests that ran earlier, and resetting it at the end hides these two draws from later ones.
    ResetRandomSeedCounter();
    EXPECT_EQ(NextRandomSeed(), 4920u);
    EXPECT_EQ(NextRandomSeed(), 4921u);
    ResetRandomSeedCounter();
}

TEST(ParticleArraysTests, KillByLastCopy_SwapAndResizeKeepEveryArrayInStep)
{
    ParticleArrays p;
    // Both optional kinds of array are added before filling, so that the copy and the swap below
    // have numbered values to move in them too.
    p.EnsureRotationSpeed();
    p.SetAccumulatorCount(1);
    FillNumbered(p, 5);
    // Removing particle 1 takes two steps: the last particle, 4, is copied over it here, and the
    // later Resize(4) drops the spare copy at the end. Shrinking first would lose particle 4.
    p.CopyLastInto(1, 4);
    EXPECT_EQ(p.position[1], Vector3f(4, 4, 4));
    EXPECT_EQ(p.rotationSpeed[1], 4.0f);
    EXPECT_EQ(p.subEmitterAccumulators[0][1], 4.0f);
    EXPECT_EQ(p.randomSeed[1], 4u);
    // Slot 0 now holds particle 2 and slot 2 holds particle 0, hence size 2 in the first and red 0
    // in the second.
    p.Swap(0, 2);
    EXPECT_EQ(p.size[0], 2.0f);
    EXPECT_EQ(p.color[2].r, 0);
    EXPECT_EQ(p.subEmitterAccumulators[0][0], 2.0f);
    ASSERT_TRUE(p.Resize(4));
    for (auto size : {p.velocity.size(), p.rotationSpeed.size(), p.startLifetime.size(),
                      p.subEmitterAccumulators[0].size()})
        EXPECT_EQ(size, 4u);
    // An absent optional array is left alone.
    EXPECT_EQ(p.rotationAxis.size(), 0u);
}

TEST(ParticleArraysTests, OptionalArraysAndAccumulatorsAreFilledOnlyWhenAdded)
{
    ParticleArrays p;
    FillNumbered(p, 5);
    // Added to a store that already holds five particles, the array must take their count at once
    // and start with the y axis for each of them.
    p.EnsureRotationAxis();
    ASSERT_EQ(p.rotationAxis.size(), 5u);
    for (const Vector3f& axis : p.rotationAxis)
        EXPECT_EQ(axis, Vector3f(0, 1, 0));

    p.SetAccumulatorCount(2);
    EXPECT_EQ(p.subEmitterAccumulators[1][3], 0.0f);
    p.subEmitterAccumulators[0][3] = 7.0f;
    // Lowering the count to 0 keeps the contents of the first array, so the 7 written above is
    // still there when the count goes back to 1.
    p.SetAccumulatorCount(0);
    p.SetAccumulatorCount(1);
    // The first array comes back as it was, not zeroed again.
    EXPECT_EQ(p.subEmitterAccumulators[0][3], 7.0f);
}

TEST(ParticleArraysTests, ScriptRecordsSkipRotationSpeedWhenTheStoreHasNone)
{
    ParticleArrays p;
    FillNumbered(p, 2);
    p.SetAccumulatorCount(2);
    std::vector<ScriptParticle> records(2);
    // A marker value: the store has no rotation speed to write, so 42 must survive the write.
    records[1].rotationSpeed = 42.0f;
    p.WriteScriptParticles(records.data(), 2);
    EXPECT_EQ(records[1].rotationSpeed, 42.0f);
    EXPECT_EQ(records[1].position, Vector3f(1, 1, 1));
    // Particle 1 was filled with a start lifetime of 1 + 1.
    EXPECT_EQ(records[1].startLifetime, 2.0f);

    records[0].lifetime = 9.0f;
    // This value has nowhere to go on the way back. Reading it must not create the optional array,
    // which is still empty at the end.
    records[0].rotationSpeed = 5.0f;
    records[0].accumulator1 = 0.25f;
    p.ReadScriptParticles(records.data(), 2);
    EXPECT_EQ(p.lifetime[0], 9.0f);
    EXPECT_EQ(p.subEmitterAccumulators[1][0], 0.25f);
    EXPECT_TRUE(p.rotationSpeed.empty());
}

TEST(ParticleArraysTests, ExternalBlockAndCopyFromAnotherStore)
{
    ParticleArrays source;
    FillNumbered(source, 3);
    ParticleArrays target;
    FillNumbered(target, 2);
    // Makes room for the target's own two particles plus three from the source; the copy then
    // starts at index 2. So target 4 is source 2 at (2, 2, 2), target 2 is source 0 with start
    // lifetime 0 + 1, and target 1 keeps its old position.
    ASSERT_TRUE(target.Resize(5));
    target.CopyFrom(source, 2, false, false);
    EXPECT_EQ(target.position[4], Vector3f(2, 2, 2));
    EXPECT_EQ(target.startLifetime[2], 1.0f);
    EXPECT_EQ(target.position[1], Vector3f(1, 1, 1));

    ParticleArrays external;
    // Added before the size is asked for, because it counts towards the bytes per particle: three
    // vectors of 12 make 36, then rotation, rotation speed, size, colour, seed and the two
    // lifetimes at 4 each make 64.
    external.EnsureRotationSpeed();
    std::vector<unsigned char> block(external.BytesPerParticle() * 4);
    EXPECT_EQ(external.BytesPerParticle(), 64u);
    // The block is cut into one run of four elements per field. A field starts at 4 times the
    // bytes of the fields before it: rotation speed at 4 * (36 + 4) = 160, size at 4 * 44 = 176.
    external.AssignExternalBuffer(block.data(), 4);
    EXPECT_EQ(external.GetParticleCount(), 4u);
    EXPECT_EQ(static_cast<void*>(external.position.data()), static_cast<void*>(block.data()));
    // Rotation speed follows rotation; size follows it.
    EXPECT_EQ(reinterpret_cast<unsigned char*>(external.rotationSpeed.data()), block.data() + 4 * 40);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(external.size.data()), block.data() + 4 * 44);
    // The array points into the caller's block and does not own it.
    EXPECT_FALSE(external.position.owns_data());
}

TEST(CollisionEventBuffersTests, SortFlipAndClear)
{
    CollisionEventBuffers buffers;
    // Added out of order, so that the sort has to bring the ids to 1, 3, 5.
    for (int body : {5, 1, 3})
        buffers.Add(CollisionEventRecord{{}, {}, {}, body * 10, body});
    buffers.SortCurrent();
    ASSERT_EQ(buffers.Current().size(), 3u);
    EXPECT_EQ(buffers.Current()[0].bodyInstanceID, 1);
    EXPECT_EQ(buffers.Current()[2].bodyInstanceID, 5);
    // The records just gathered become the previous set, and gathering starts again with an empty
    // current one.
    buffers.Flip();
    EXPECT_TRUE(buffers.Current().empty());
    EXPECT_EQ(buffers.Previous().size(), 3u);
    // With nothing added in between, both sides end up empty: the three old records must not come
    // back as current.
    buffers.Flip();
    EXPECT_TRUE(buffers.Current().empty());
    EXPECT_TRUE(buffers.Previous().empty());
}

TEST(MinMaxCurveTests, EvaluationAndPolynomialForms)
{
    MinMaxCurve fresh;
    for (float t : {0.0f, 0.3f, 1.0f})
        EXPECT_EQ(fresh.Evaluate(t, 0.7f), 1.0f);

    MinMaxCurve constants;
    constants.SetState(MinMaxCurve::kRandomBetweenConstants);
    constants.GetMinCurve() = CurveOf({{0.0f, 2.0f}});
    constants.GetMaxCurve() = CurveOf({{0.0f, 6.0f}});
    // The scalar multiplies the blend of the two constants: at random value 0.5 the blend of 2 and
    // 6 is 4, times 0.5 is 2. Time plays no part, which is why two times are tried for each value.
    constants.SetScalar(0.5f);
    const float expected[] = {1.0f, 2.0f, 3.0f};
    const float rs[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i)
        for (float t : {0.0f, 0.9f})
            EXPECT_FLOAT_EQ(constants.Evaluate(t, rs[i]), expected[i]);

    TwoSegmentPolynomial split;
    // The middle key becomes the split, and the scale of 2 is built into the coefficients, so the
    // peak of 1 reads as 2.
    ASSERT_TRUE(split.Build(CurveOf({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}), 2.0f));
    EXPECT_EQ(split.split, 0.5f);
    EXPECT_NEAR(split.Evaluate(0.5f), 2.0f, 1e-6f);
    EXPECT_NEAR(split.Evaluate(1.0f), 0.0f, 1e-6f);

    // The first key lies after time 0. The two-piece form refuses such a curve, while the
    // segmented form counts the stretch from 0 to 0.1 as a piece of its own, giving 2 pieces for
    // two keys.
    const AnimationCurve late = CurveOf({{0.1f, 1.0f}, {1.0f, 3.0f}});
    TwoSegmentPolynomial untouched;
    // A marker: a Build that fails must leave the old contents alone.
    untouched.split = 7.0f;
    EXPECT_FALSE(untouched.Build(late, 1.0f));
    EXPECT_EQ(untouched.split, 7.0f);
    EXPECT_EQ(SegmentedPolynomial::SegmentCount(late), 2);

    // A curve that builds no polynomial form is evaluated through its keys.
    MinMaxCurve viaKeys;
    viaKeys.SetState(MinMaxCurve::kCurve);
    viaKeys.GetMaxCurve() = late;
    EXPECT_FALSE(viaKeys.BuildPolynomials());
    // Time 0.05 lies before the first key, so that key's value holds.
    EXPECT_FLOAT_EQ(viaKeys.Evaluate(0.05f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(viaKeys.Evaluate(1.0f, 0.0f), 3.0f);

    // Both curves start at time 0 and so have no lead-in piece: nine keys make 8 pieces and ten
    // make 9, one on each side of the limit.
    AnimationCurve nine, ten;
    for (int k = 0; k < 9; ++k)
        nine.GetKeys().push_back(Keyframe(float(k) / 8.0f, float(k)));
    for (int k = 0; k < 10; ++k)
        ten.GetKeys().push_back(Keyframe(float(k) / 9.0f, float(k)));
    EXPECT_EQ(SegmentedPolynomial::SegmentCount(nine), 8);
    EXPECT_EQ(SegmentedPolynomial::SegmentCount(ten), 9);
    MinMaxCurve fits, tooMany;
    fits.SetState(MinMaxCurve::kCurve);
    fits.GetMaxCurve() = nine;
    tooMany.SetState(MinMaxCurve::kCurve);
    tooMany.GetMaxCurve() = ten;
    EXPECT_TRUE(fits.IsPolynomialCompatible());
    EXPECT_FALSE(tooMany.IsPolynomialCompatible());
    // Whatever the caller hands it, the form holds at most eight pieces.
    SegmentedPolynomial capped;
    capped.Build(ten, 1.0f);
    EXPECT_EQ(capped.segmentCount, SegmentedPolynomial::kMaxSegments);
}

TEST(MinMaxCurveTests, IntegralsOfConstantsAndCurves)
{
    for (float c : {3.0f, -2.0f})
    {
        SCOPED_TRACE(c);
        MinMaxCurve curve;
        curve.SetState(MinMaxCurve::kCurve);
        curve.GetMaxCurve() = CurveOf({{0.0f, c}, {1.0f, c}});
        curve.SetScalar(1.0f);
        // For a constant c the double integral is c * t * t / 2, so 3 gives the range 0 to 1.5 and
        // -2 gives -1 to 0. Zero is always one end, because the integral starts there.
        const auto [lo, hi] = curve.GetDoubleIntegralRange();
        EXPECT_NEAR(lo, std::min(0.0f, c / 2), 1e-5f);
        EXPECT_NEAR(hi, std::max(0.0f, c / 2), 1e-5f);
        // The last piece reaches to 1.01, so the integral's range ends just past c.
        const auto [ilo, ihi] = curve.GetIntegralRange();
        // At 1.01 the integral of 3 is 3.03, which is 0.03 past the end; the tolerance of 0.033
        // just admits it.
        EXPECT_NEAR(ilo, std::min(0.0f, c), 0.011f * std::fabs(c));
        EXPECT_NEAR(ihi, std::max(0.0f, c), 0.011f * std::fabs(c));
    }

    // A ramp from 0 to 2 through a lead-in: integral and double integral by pieces.
    SegmentedPolynomial ramp;
    AnimationCurve rising = CurveOf({{0.5f, 0.0f}, {1.0f, 1.0f}});
    // A slope of 2 at both ends, a rise of 1 over half a unit, makes the cubic between the keys a
    // straight line. Scaled by 2 in Build it becomes 4(t - 0.5).
    rising.GetKeys()[0].outSlope = rising.GetKeys()[1].inSlope = 2.0f;
    rising.InvalidateCache();
    ramp.Build(rising, 2.0f);
    ASSERT_EQ(ramp.segmentCount, 2);
    // Integrating rewrites the coefficients in place, so the single and the double integral each
    // start from a fresh copy of the ramp. The matching evaluation makes sense only after that
    // step.
    SegmentedPolynomial once = ramp;
    once.Integrate();
    EXPECT_NEAR(once.EvaluateIntegral(0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(once.EvaluateIntegral(1.0f), 0.5f, 1e-5f); // ∫ 4(t - 0.5) over [0.5, 1]
    SegmentedPolynomial twice = ramp;
    twice.DoubleIntegrate();
    EXPECT_NEAR(twice.EvaluateDoubleIntegral(1.0f), 4.0f * 0.125f / 6.0f, 1e-5f);

    MinMaxCurve hill;
    hill.SetState(MinMaxCurve::kCurve);
    hill.GetMaxCurve() = CurveOf({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    hill.SetScalar(1.0f);
    // Both ends are 0, so the maximum has to come from inside the curve, at the middle key.
    const auto [lo, hi] = hill.GetRange();
    EXPECT_NEAR(lo, 0.0f, 1e-6f);
    EXPECT_NEAR(hi, 1.0f, 1e-6f);
}

TEST(MinMaxCurveTests, SolveCubicFindsRealRoots)
{
    // Coefficients run from the cubic term down to the constant. Leading zeros lower the degree,
    // and each lower degree has a row of its own.
    const struct
    {
        double a, b, c, d;
        std::vector<double> roots;
    } cases[] = {
        {1, -6, 11, -6, {1, 2, 3}}, // three real roots
        {1, 0, 0, -8, {2}},         // one real root
        {0, 1, -3, 2, {1, 2}},      // a quadratic
        {0, 0, 2, -1, {0.5}},       // a line
        {0, 0, 0, 1, {}},           // no unknown
    };
    for (const auto& c : cases)
    {
        const CubicRoots found = SolveCubic(c.a, c.b, c.c, c.d);
        for (double expected : c.roots)
        {
            bool hit = false;
            for (int i = 0; i < found.count; ++i)
                hit = hit || std::fabs(found.roots[i] - expected) < 1e-6;
            EXPECT_TRUE(hit) << "root " << expected << " of " << c.a << " " << c.b << " " << c.c << " " << c.d;
        }
        // The loop above finds missing roots; this one finds false ones by putting each result
        // back into the equation. In the last row any root at all would leave 1 instead of 0.
        for (int i = 0; i < found.count; ++i)
        {
            const double x = found.roots[i];
            EXPECT_NEAR(((c.a * x + c.b) * x + c.c) * x + c.d, 0.0, 1e-6);
        }
    }
}

TEST(MinMaxGradientTests, Lerp8MatchesThePerChannelFloorAndStatesPickTheirSources)
{
    // Steps of 17 and 15 both land on 255, so the two ends of the channel range are covered. The
    // mirrored channels give rising and falling differences in the same colour.
    for (int p = 0; p < 256; p += 17)
        for (int q = 0; q < 256; q += 15)
            for (int b : {0, 1, 128, 200, 255})
            {
                const ColorRGBA32 pc(std::uint8_t(p), std::uint8_t(255 - p), std::uint8_t(q), std::uint8_t(p));
                const ColorRGBA32 qc(std::uint8_t(q), std::uint8_t(p), std::uint8_t(255 - q), std::uint8_t(255 - q));
                const ColorRGBA32 r = Lerp8(pc, qc, std::uint8_t(b));
                auto oracle = [&](int from, int to) {
                    // The floor matters for falling channels: from 255 to 0 at 128 the change is
                    // -127.5, which becomes -128 and gives 127. Cutting towards zero would give
                    // 128.
                    return from + int(std::floor(double((to - from) * b) / 256.0));
                };
                ASSERT_EQ(r.r, oracle(pc.r, qc.r));
                ASSERT_EQ(r.g, oracle(pc.g, qc.g));
                ASSERT_EQ(r.b, oracle(pc.b, qc.b));
                ASSERT_EQ(r.a, oracle(pc.a, qc.a));
            }
    // The divisor is 256, so the largest factor stops just short of the end: 255 * 255 / 256 is
    // 254 after the floor.
    EXPECT_EQ(Lerp8(ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255), 255).r, 254);

    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 255);
    gradient.maxColor = ColorRGBA32(200, 100, 0, 255);
    // In its initial state the gradient takes the maximum colour and ignores both the time and the
    // random byte.
    EXPECT_EQ(gradient.Evaluate(0.5f, 0), gradient.maxColor);
    gradient.minMaxState = MinMaxGradient::kRandomBetweenColors;
    // 128 is exactly half of 256: 200 becomes 100 and 100 becomes 50.
    EXPECT_EQ(gradient.Evaluate(0.5f, 128), ColorRGBA32(100, 50, 0, 255));
    gradient.minMaxState = MinMaxGradient::kGradient;
    // This state reads the key gradient, which is white until keys are set, and not the two
    // colours above.
    EXPECT_EQ(gradient.Evaluate(0.5f, 0), ColorRGBA32(255, 255, 255, 255));
}

TEST(EmissionModuleTests, RatesBurstsAndDistance)
{
    EmissionModule emission;
    emission.rate.SetScalar(10.0f);
    EmissionState state;
    int continuous = 0;
    std::vector<int> counts;
    // Ten per second over 0.05 seconds is half a particle per step. The state carries the fraction
    // from call to call, so a whole one comes out at every second step.
    for (int i = 0; i < 6; ++i)
        counts.push_back(emission.CalculateEmission(state, Vector3f(0, 0, 0), 0.05f * float(i),
                                                    0.05f * float(i + 1), 0.05f, 5.0f, continuous));
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 0, 1, 0, 1}));

    // With no rate left, what is counted below comes from the bursts alone.
    emission.rate.SetScalar(0.0f);
    emission.burstCount = 2;
    emission.burstTimes[0] = 0.0f;
    emission.burstCounts[0] = 3;
    emission.burstTimes[1] = 1.0f; // exactly the loop's length
    emission.burstCounts[1] = 5;
    emission.burstTimes[2] = 0.0f; // not in use
    emission.burstCounts[2] = 100;
    // Drops the fraction that the steps above may have left behind.
    state = EmissionState();
    const struct
    {
        float t0, t1;
        int expected;
    } steps[] = {
        {0.0f, 0.1f, 3},  // the burst at 0 in the first step
        {0.5f, 0.6f, 0},  // nothing in between
        {0.9f, 1.0f, 0},  // the end time is not inside [0.9, 1.0)
        {0.95f, 0.05f, 8} // the wrap fires the end burst and the one at 0
    };
    // A step whose end is smaller than its start has wrapped round the loop. From 0.95 to 0.05 it
    // covers the burst at 1.0 with 5 and the one at 0 with 3, together 8.
    for (const auto& s : steps)
        EXPECT_EQ(emission.CalculateEmission(state, Vector3f(0, 0, 0), s.t0, s.t1, 0.1f, 1.0f, continuous),
                  s.expected)
            << s.t0 << ".." << s.t1;

    emission.m_Type = EmissionModule::kOverDistance;
    emission.rate.SetScalar(100.0f);
    // Without movement there is no distance and so no particle, however high the rate.
    EXPECT_EQ(emission.CalculateEmission(state, Vector3f(0, 0, 0), 0.0f, 0.1f, 0.1f, 1.0f, continuous), 0);
    state = EmissionState();
    // Speed 2 for 0.1 seconds covers 0.2 units, and 100 per unit makes 20. The interval then
    // divides the step evenly among those 20.
    EXPECT_EQ(emission.CalculateEmission(state, Vector3f(0, 2, 0), 0.0f, 0.1f, 0.1f, 1.0f, continuous), 20);
    EXPECT_FLOAT_EQ(state.interval, 1.0f / 20.0f);

    // A tiny amount keeps the interval at 1 and still accumulates.
    EmissionModule slow;
    slow.rate.SetScalar(0.0005f);
    EmissionState tiny;
    slow.CalculateEmission(tiny, Vector3f(0, 0, 0), 0.0f, 0.1f, 0.1f, 1.0f, continuous);
    EXPECT_EQ(tiny.interval, 1.0f);
    // The amount is 0.0005 * 0.1. It has to stay in the accumulator, or a rate this slow would
    // never add up to a particle.
    EXPECT_NEAR(tiny.accumulator, 0.00005f, 1e-9f);
}
