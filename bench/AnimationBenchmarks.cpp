// Vector and rotation curves evaluated through their caches, on sweeps (the
// cache holds) and at scattered times (every call misses), against a plain
// cubic: the segment's polynomial already known for the sweep, a binary search
// and the Hermite form for scattered times. And the chained allocator that
// holds compiled clips, against one heap allocation per record.

#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
// Keys sit at times 0 to 31, which makes 31 segments; a sweep of 4,096 samples puts about 132 in
// each.
constexpr int kKeyCount = 32;
constexpr int kSampleCount = 4096;

// Reads T as a packed run of floats, so T may hold nothing else, and at most four of them:
// PlainSegment has room for four.
template <class T> constexpr int ComponentsOf()
{
    return sizeof(T) / sizeof(float);
}

// The seed is fixed, so the cached and the plain benchmark of one type evaluate the same curve.
// Quaternion keys are random and not normalized; both sides only do arithmetic on their
// components.
template <class T> AnimationCurveTpl<T> MakeCurve()
{
    std::mt19937 engine(5);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    AnimationCurveTpl<T> curve;
    for (int i = 0; i < kKeyCount; ++i)
    {
        KeyframeTpl<T> key;
        key.time = float(i);
        float* v = reinterpret_cast<float*>(&key.value);
        float* in = reinterpret_cast<float*>(&key.inSlope);
        float* out = reinterpret_cast<float*>(&key.outSlope);
        for (int c = 0; c < ComponentsOf<T>(); ++c)
        {
            v[c] = value(engine);
            in[c] = value(engine);
            out[c] = value(engine);
        }
        // Keys go in by rising time, the order the plain side's segment walk and binary search
        // rely on.
        curve.AddKey(key);
    }
    return curve;
}

// Sweep times rise evenly from 0 to 31 * 4095 / 4096, about 30.99, just short of the last key.
// Scattered times are drawn from the same range with a fixed seed, so both sides get the same
// list.
std::vector<float> Times(bool scattered)
{
    std::vector<float> times(kSampleCount);
    std::mt19937 engine(6);
    std::uniform_real_distribution<float> when(0.0f, float(kKeyCount - 1));
    for (int i = 0; i < kSampleCount; ++i)
        times[size_t(i)] = scattered ? when(engine) : float(kKeyCount - 1) * float(i) / kSampleCount;
    return times;
}

// Folds every component into the result, so that none of the evaluation can be dropped as unused.
template <class T> float Sum(const T& value)
{
    const float* v = reinterpret_cast<const float*>(&value);
    float sum = 0.0f;
    for (int c = 0; c < ComponentsOf<T>(); ++c)
        sum += v[c];
    return sum;
}

template <class T> void RunCurve(benchmark::State& state, bool scattered)
{
    // The curve outlives the iterations, so its cache does too: each new sweep begins with a jump
    // from the last segment back to the first.
    AnimationCurveTpl<T> curve = MakeCurve<T>();
    const std::vector<float> times = Times(scattered);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float t : times)
            sum += Sum(curve.Evaluate(t));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSampleCount);
}

// The plain way: per segment, the cubic's coefficients made once; a sweep
// walks the segments in order, scattered times search for theirs and build
// the coefficients from the keys each time.
template <class T> struct PlainSegment
{
    // Per component, the value is a*x^3 + b*x^2 + c*x + d, with x the time since the left key.
    float a[4], b[4], c[4], d[4];
};

// Turns the Hermite form into powers of x. With values 0 and 1, flat slopes and dx = 1 it gives a
// = -2, b = 3, c = d = 0, and so 0.5 at x = 0.5. The keys must differ in time, since dx is a
// divisor.
template <class T> PlainSegment<T> Coefficients(const KeyframeTpl<T>& l, const KeyframeTpl<T>& r)
{
    PlainSegment<T> s{};
    const float dx = r.time - l.time;
    const float* lv = reinterpret_cast<const float*>(&l.value);
    const float* rv = reinterpret_cast<const float*>(&r.value);
    const float* lo = reinterpret_cast<const float*>(&l.outSlope);
    const float* ri = reinterpret_cast<const float*>(&r.inSlope);
    for (int c = 0; c < ComponentsOf<T>(); ++c)
    {
        const float dy = rv[c] - lv[c];
        // Slopes are per unit of time; multiplying by dx makes them tangents over the whole
        // segment, in the same unit as dy.
        const float m1 = lo[c] * dx;
        const float m2 = ri[c] * dx;
        s.a[c] = (m1 + m2 - 2.0f * dy) / (dx * dx * dx);
        s.b[c] = (3.0f * dy - 2.0f * m1 - m2) / (dx * dx);
        s.c[c] = lo[c];
        s.d[c] = lv[c];
    }
    return s;
}

// Horner's scheme: three multiplications and three additions per component, plus the summing that
// Sum does for the cached side.
template <class T> float PlainValue(const PlainSegment<T>& s, float x)
{
    float sum = 0.0f;
    for (int c = 0; c < ComponentsOf<T>(); ++c)
        sum += s.d[c] + x * (s.c[c] + x * (s.b[c] + x * s.a[c]));
    return sum;
}

template <class T> void RunPlain(benchmark::State& state, bool scattered)
{
    const AnimationCurveTpl<T> curve = MakeCurve<T>();
    const auto& keys = curve.GetKeys();
    std::vector<PlainSegment<T>> segments;
    // Made before timing starts; only the sweep reads them, as the scattered branch builds its own
    // for each sample.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        segments.push_back(Coefficients(keys[i], keys[i + 1]));
    const std::vector<float> times = Times(scattered);
    for (auto _ : state)
    {
        float sum = 0.0f;
        if (!scattered)
        {
            // Each pass starts over at the first segment, because the times start again at 0.
            size_t segment = 0;
            for (float t : times)
            {
                // A time exactly on a key belongs to the segment that key opens. The bound stops
                // the walk at index 30, the last segment of 32 keys.
                while (segment + 2 < keys.size() && t >= keys[segment + 1].time)
                    ++segment;
                sum += PlainValue(segments[segment], t - keys[segment].time);
            }
        }
        else
        {
            for (float t : times)
            {
                // Finds the first key later than t; the one before it opens the segment. For t =
                // 2.5 that is key 3, so segment 2.
                const auto upper = std::upper_bound(keys.begin(), keys.end(), t,
                                                    [](float time, const KeyframeTpl<T>& k) { return time < k.time; });
                // Clamped at both ends: a time on the last key would give index 31, which has no
                // right neighbour, and becomes 30.
                const size_t segment = std::min(size_t(std::max<long>(upper - keys.begin() - 1, 0)), keys.size() - 2);
                sum += PlainValue(Coefficients(keys[segment], keys[segment + 1]), t - keys[segment].time);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSampleCount);
}

void BM_Vector3CurveSweep(benchmark::State& state)
{
    RunCurve<Vector3f>(state, false);
}
void BM_Vector3CurveScattered(benchmark::State& state)
{
    RunCurve<Vector3f>(state, true);
}
void BM_QuaternionCurveSweep(benchmark::State& state)
{
    RunCurve<Quaternionf>(state, false);
}
void BM_QuaternionCurveScattered(benchmark::State& state)
{
    RunCurve<Quaternionf>(state, true);
}
void BM_PlainVector3CubicSweep(benchmark::State& state)
{
    RunPlain<Vector3f>(state, false);
}
void BM_PlainVector3CubicScattered(benchmark::State& state)
{
    RunPlain<Vector3f>(state, true);
}
void BM_PlainQuaternionCubicSweep(benchmark::State& state)
{
    RunPlain<Quaternionf>(state, false);
}
void BM_PlainQuaternionCubicScattered(benchmark::State& state)
{
    RunPlain<Quaternionf>(state, true);
}
BENCHMARK(BM_Vector3CurveSweep);
BENCHMARK(BM_Vector3CurveScattered);
BENCHMARK(BM_QuaternionCurveSweep);
BENCHMARK(BM_QuaternionCurveScattered);
BENCHMARK(BM_PlainVector3CubicSweep);
BENCHMARK(BM_PlainVector3CubicScattered);
BENCHMARK(BM_PlainQuaternionCubicSweep);
BENCHMARK(BM_PlainQuaternionCubicScattered);
// Each pair shares keys, sample times and item count, so the time per item compares one evaluation
// with one.
NEXIL_BENCHMARK_BASELINE(BM_Vector3CurveSweep, BM_PlainVector3CubicSweep);
NEXIL_BENCHMARK_BASELINE(BM_Vector3CurveScattered, BM_PlainVector3CubicScattered);
NEXIL_BENCHMARK_BASELINE(BM_QuaternionCurveSweep, BM_PlainQuaternionCubicSweep);
NEXIL_BENCHMARK_BASELINE(BM_QuaternionCurveScattered, BM_PlainQuaternionCubicScattered);

// The records of one compiled clip: a few hundred small arrays and records,
// built and dropped whole.
constexpr int kRecordCount = 400;

// Sizes run from 16 to 255 bytes in a fixed scattered order: record 0 takes 16, record 7 takes 16
// + 259 % 240 = 35. As 37 and 240 share no factor, 240 records in a row all differ in size.
size_t RecordSize(int i)
{
    return size_t(16 + (i * 37) % 240);
}

void BM_ChainedAllocatorClip(benchmark::State& state)
{
    // Even rounded up to 16 bytes, the 400 records need at most 400 * 256 = 102,400 bytes, well
    // below the figure given here.
    motive::memory::ChainedAllocator allocator(262144);
    for (auto _ : state)
    {
        for (int i = 0; i < kRecordCount; ++i)
            benchmark::DoNotOptimize(allocator.Allocate(RecordSize(i), 16));
        // Drops all records in one call, inside the timed loop, as the counterpart to the heap
        // version's 400 frees.
        allocator.Reset();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecordCount);
}
BENCHMARK(BM_ChainedAllocatorClip);

void BM_MallocClip(benchmark::State& state)
{
    std::vector<void*> records(kRecordCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kRecordCount; ++i)
        {
            // The size is rounded up to a multiple of the alignment, as aligned_alloc has
            // traditionally required: 35 becomes 48.
            records[size_t(i)] = std::aligned_alloc(16, (RecordSize(i) + 15) & ~size_t(15));
            benchmark::DoNotOptimize(records[size_t(i)]);
        }
        // Freed only after the last allocation, so the whole clip is live at once, as it is in the
        // chained allocator.
        for (void* record : records)
            std::free(record);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecordCount);
}
BENCHMARK(BM_MallocClip);
NEXIL_BENCHMARK_BASELINE(BM_ChainedAllocatorClip, BM_MallocClip);
} // namespace

BENCHMARK_MAIN();
