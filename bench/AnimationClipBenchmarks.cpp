// Animation clips as a level or bundle brings them: reading a clip of 60
// transform paths with a rotation, position and scale curve of 30 keys each,
// against copying its bytes (the floor the memory bandwidth sets); rebuilding
// the rotation curves of a compressed clip, against the bare unpack loops of
// the same packed records; and the clip's range, cached against worked out
// anew.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kPathCount = 60;
// BM_UnpackRotations sizes its raw output arrays from this count, so the rig must not put more
// keys on a curve.
constexpr int kKeyCount = 30;

// The local static runs the lambda on the first call and skips it afterwards, so a benchmark
// picked alone by a filter still finds its classes. The order matters: the registry and name
// tables come first, then the class callbacks, and last the two passes over the registered
// classes.
void RegisterClassesOnce()
{
    static const bool s_Registered = [] {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr,
                                       nullptr);
        RegisterAnimationClasses();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        return true;
    }();
    (void)s_Registered;
}

AnimationClip* NewClip()
{
    RegisterClassesOnce();
    return static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
}

// A walk cycle's worth of curves on every path.
AnimationClip* MakeRig()
{
    AnimationClip* clip = NewClip();
    for (int p = 0; p < kPathCount; ++p)
    {
        const std::string path = "Hips/Bone" + std::to_string(p);
        QuaternionCurve rotation{path, {}, 0};
        Vector3Curve position{path, {}, 0};
        Vector3Curve scale{path, {}, 0};
        for (int k = 0; k < kKeyCount; ++k)
        {
            // Keys lie 1/30 apart, from 0 to 29/30. The angle shifts with the path, so the paths
            // carry different rotation keys: path 2 starts at 0.2, path 3 at 0.3.
            const float t = float(k) / 30.0f;
            const float angle = 0.1f * float(k + p);
            KeyframeTpl<Quaternionf> q(t, Quaternionf(std::sin(angle), 0, 0, std::cos(angle)));
            // The quaternion (sin a, 0, 0, cos a) has length 1 at any angle, and this slope stands
            // at right angles to it: 0.5 sin a cos a - 0.5 cos a sin a = 0. In and out slopes are
            // equal, so the tangent has no break at a key.
            q.inSlope = q.outSlope = Quaternionf(0.5f * std::cos(angle), 0, 0, -0.5f * std::sin(angle));
            rotation.curve.AddKey(q);
            position.curve.AddKey(KeyframeTpl<Vector3f>(t, Vector3f(t, std::sin(angle), 0)));
            scale.curve.AddKey(KeyframeTpl<Vector3f>(t, Vector3f(1, 1, 1)));
        }
        clip->GetRotationCurves().push_back(rotation);
        clip->GetPositionCurves().push_back(position);
        clip->GetScaleCurves().push_back(scale);
    }
    return clip;
}

dynamic_array<UInt8> BytesOf(AnimationClip& clip)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(clip, bytes, 0);
    return bytes;
}

void BM_ReadClip(benchmark::State& state)
{
    AnimationClip* source = MakeRig();
    dynamic_array<UInt8> bytes = BytesOf(*source);
    AnimationClip* clip = NewClip();
    for (auto _ : state)
    {
        // The same clip is read into on every pass, so creating it stays out of the time. From the
        // second pass on it already holds the curves of the read before.
        ReadObjectFromArray(*clip, bytes, 0);
        benchmark::DoNotOptimize(clip->GetRotationCurves().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadClip);

void BM_CopyClipBytes(benchmark::State& state)
{
    AnimationClip* source = MakeRig();
    dynamic_array<UInt8> bytes = BytesOf(*source);
    std::vector<UInt8> copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // Nothing reads the copy, so this barrier keeps the compiler from treating the memcpy as
        // dead work.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_CopyClipBytes);
NEXIL_BENCHMARK_BASELINE(BM_ReadClip, BM_CopyClipBytes);

std::vector<CompressedAnimationCurve> PackedRotations()
{
    AnimationClip* clip = MakeRig();
    std::vector<CompressedAnimationCurve> packed;
    clip->CompressRotationCurves(packed);
    return packed;
}

void BM_DecompressRotations(benchmark::State& state)
{
    const std::vector<CompressedAnimationCurve> packed = PackedRotations();
    AnimationClip* clip = NewClip();
    for (auto _ : state)
    {
        clip->DecompressRotationCurves(packed);
        benchmark::DoNotOptimize(clip->GetRotationCurves().data());
    }
}
BENCHMARK(BM_DecompressRotations);

// The same records unpacked into reused arrays: no keys are built.
void BM_UnpackRotations(benchmark::State& state)
{
    const std::vector<CompressedAnimationCurve> packed = PackedRotations();
    std::vector<uint32_t> times(kKeyCount);
    std::vector<Quaternionf> values(kKeyCount);
    // Eight floats a key leave room for an in and an out slope of four components, 8 * 30 = 240 in
    // all. The unpack calls get bare pointers without a length, so the arrays must be big enough
    // beforehand.
    std::vector<float> slopes(8 * kKeyCount);
    for (auto _ : state)
    {
        for (const CompressedAnimationCurve& record : packed)
        {
            record.m_Times.UnpackInts(times.data());
            record.m_Values.UnpackQuats(values.data());
            record.m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
            benchmark::DoNotOptimize(values.data());
        }
    }
}
BENCHMARK(BM_UnpackRotations);
NEXIL_BENCHMARK_BASELINE(BM_DecompressRotations, BM_UnpackRotations);

void BM_RangeCached(benchmark::State& state)
{
    AnimationClip* clip = MakeRig();
    // This call fills the cache before the timing, so the first pass does not pay for working the
    // range out.
    clip->GetRange();
    for (auto _ : state)
        benchmark::DoNotOptimize(clip->GetRange());
}
BENCHMARK(BM_RangeCached);

void BM_RangeWorkedOut(benchmark::State& state)
{
    AnimationClip* clip = MakeRig();
    for (auto _ : state)
    {
        // Marking the clip modified drops the kept range; without it the passes after the first
        // would time the cached path of BM_RangeCached.
        clip->MarkModified(false);
        benchmark::DoNotOptimize(clip->GetRange());
    }
}
BENCHMARK(BM_RangeWorkedOut);
NEXIL_BENCHMARK_BASELINE(BM_RangeCached, BM_RangeWorkedOut);
} // namespace

BENCHMARK_MAIN();
