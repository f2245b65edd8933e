// Curve and gradient evaluation: cached sweeps, random access and the
// uncached path.

#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/curves/Gradient.h"
#include "Runtime/foundation/curves/OptimizedGradient.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr int kKeyCount = 32;
// Over the 31 segments between 32 keys, a sweep puts about 132 consecutive samples in each
// segment.
constexpr int kSampleCount = 4096;

// Keys lie at the whole times 0 to 31, which is why the sweeps inside the curve end at kKeyCount -
// 1. The fixed seed gives every benchmark the same values and slopes.
AnimationCurve MakeCurve()
{
    std::mt19937 engine(5);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    AnimationCurve curve;
    for (int i = 0; i < kKeyCount; ++i)
    {
        Keyframe key(static_cast<float>(i), value(engine));
        key.inSlope = value(engine);
        key.outSlope = value(engine);
        curve.AddKey(key);
    }
    return curve;
}

// Times in frame order (many samples per segment) or scattered over the range.
std::vector<float> SweepTimes(float begin, float end)
{
    std::vector<float> times(kSampleCount);
    for (int i = 0; i < kSampleCount; ++i)
        times[i] = begin + (end - begin) * static_cast<float>(i) / kSampleCount;
    return times;
}

// With 31 equal segments, a sample falls in the same segment as the one before only about once in
// 31 times.
std::vector<float> RandomTimes(float begin, float end)
{
    std::mt19937 engine(6);
    std::uniform_real_distribution<float> when(begin, end);
    std::vector<float> times(kSampleCount);
    for (float& t : times)
        t = when(engine);
    return times;
}

// Evaluate is a template parameter so that the lambda can be inlined instead of being called
// through a pointer. Adding up the results keeps each evaluation in use, and counting samples as
// items makes the reported rate one per evaluation.
template <class Evaluate> void RunSamples(benchmark::State& state, const std::vector<float>& times, Evaluate evaluate)
{
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float t : times)
            sum += evaluate(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(times.size()));
}

void BM_CurveEvaluateSweep(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    RunSamples(state, SweepTimes(0.0f, kKeyCount - 1.0f), [&curve](float t) { return curve.Evaluate(t); });
}
BENCHMARK(BM_CurveEvaluateSweep);

void BM_CurveEvaluateRandom(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    RunSamples(state, RandomTimes(0.0f, kKeyCount - 1.0f), [&curve](float t) { return curve.Evaluate(t); });
}
BENCHMARK(BM_CurveEvaluateRandom);

void BM_CurveEvaluateRepeatSweep(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    curve.SetPostInfinity(kCurveWrapRepeat);
    // The times run from 32 to 128 while the last key is at 31, so each sample has to be wrapped.
    // The range of 31 is repeated about three times.
    RunSamples(state, SweepTimes(kKeyCount, 4.0f * kKeyCount), [&curve](float t) { return curve.Evaluate(t); });
}
BENCHMARK(BM_CurveEvaluateRepeatSweep);

void BM_CurveEvaluatePingPongSweep(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    // Alternate repeats run backwards, so the sweep crosses the segments in both directions.
    curve.SetPostInfinity(kCurveWrapPingPong);
    RunSamples(state, SweepTimes(kKeyCount, 4.0f * kKeyCount), [&curve](float t) { return curve.Evaluate(t); });
}
BENCHMARK(BM_CurveEvaluatePingPongSweep);

void BM_CurveEvaluateWithoutCacheSweep(benchmark::State& state)
{
    const AnimationCurve curve = MakeCurve();
    RunSamples(state, SweepTimes(0.0f, kKeyCount - 1.0f), [&curve](float t) { return curve.EvaluateWithoutCache(t); });
}
BENCHMARK(BM_CurveEvaluateWithoutCacheSweep);

void BM_QuaternionCurveEvaluateClampSweep(benchmark::State& state)
{
    AnimationCurveQuat curve;
    for (int i = 0; i < kKeyCount; ++i)
        curve.AddKey(KeyframeTpl<Quaternionf>(static_cast<float>(i), Quaternionf(0.0f, 0.6f, 0.0f, 0.8f)));
    // Taking w turns the quaternion into the float that RunSamples adds up. All keys hold the same
    // unit rotation (0.36 + 0.64 = 1), so the samples differ only in their time.
    RunSamples(state, SweepTimes(0.0f, kKeyCount - 1.0f), [&curve](float t) { return curve.EvaluateClamp(t).w; });
}
BENCHMARK(BM_QuaternionCurveEvaluateClampSweep);

// Colour keys sit at i/7 and alpha keys at odd sixteenths (1/16, 3/16 and so on). No two times
// coincide, so the gradient has 16 distinct key times.
Gradient MakeGradient()
{
    GradientColorKey colors[8];
    GradientAlphaKey alphas[8];
    for (int i = 0; i < 8; ++i)
    {
        colors[i] = {ColorRGBAf(i / 7.0f, 1.0f - i / 7.0f, 0.5f), i / 7.0f};
        alphas[i] = {1.0f - i / 8.0f, (i + 0.5f) / 8.0f};
    }
    Gradient gradient;
    gradient.SetKeys(colors, 8, alphas, 8);
    return gradient;
}

void BM_GradientEvaluate(benchmark::State& state)
{
    const Gradient gradient = MakeGradient();
    // One byte of the packed colour is enough to make the sum depend on the result.
    RunSamples(state, RandomTimes(0.0f, 1.0f),
               [&gradient](float t) { return static_cast<float>(gradient.Evaluate(t).GetWord() & 0xFF); });
}
BENCHMARK(BM_GradientEvaluate);

void BM_OptimizedGradientGenerate(benchmark::State& state)
{
    const Gradient gradient = MakeGradient();
    for (auto _ : state)
    {
        // A new table for each pass, so its construction and destruction are timed along with
        // Generate.
        OptimizedGradient table;
        table.Generate(gradient);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_OptimizedGradientGenerate);
} // namespace

BENCHMARK_MAIN();
