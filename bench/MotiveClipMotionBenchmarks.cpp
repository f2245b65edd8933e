// A generic clip's root motion for one evaluation: a looping clip of 2 s
// whose seven motion channels are dense at 30 frames per second, advanced a
// frame at a time (so every 60th call wraps across the end), against a plain
// loop that does the same float work on the sample array: two rows of seven
// channels interpolated, the rotations turned about the vertical, and the
// three transform products of a wrapped delta.

#include "Runtime/Animation/motive/ClipMotion.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace motive;

namespace
{
// Sixty intervals at 30 samples a second make 2 s, so 61 rows are needed to hold both ends of the
// clip.
constexpr int kFrames = 61;
constexpr int kChannels = 7;
constexpr float kSeconds = 2.0f;
constexpr float kStep = 1.0f / 60.0f;

std::vector<float> Samples()
{
    std::vector<float> samples;
    for (int f = 0; f < kFrames; ++f)
    {
        // This is half the turn: the quaternion (0, sin a, 0, cos a) rotates by 2a about y, so the
        // clip turns 0.1 rad per row and reaches 6 rad at row 60.
        const float angle = 0.05f * float(f);
        const float row[kChannels] = {0.1f * float(f), 0.0f, 0.02f * float(f), 0.0f, std::sin(angle), 0.0f,
                                      std::cos(angle)};
        samples.insert(samples.end(), row, row + kChannels);
    }
    return samples;
}

// The object is placed in the allocator's storage and its destructor is not called here, so the
// allocator has to outlive every use of the pointer.
template <class T> T* Make(memory::Allocator& allocator)
{
    return new (allocator.Allocate(sizeof(T), alignof(T))) T{};
}

void BM_ComputeClipMotion_LoopingDenseClip(benchmark::State& state)
{
    memory::ChainedAllocator allocator(1 << 16);
    ClipMuscleConstant* constant = Make<ClipMuscleConstant>(allocator);
    Clip* clip = Make<Clip>(allocator);
    const std::vector<float> samples = Samples();
    float* array = static_cast<float*>(allocator.Allocate(samples.size() * sizeof(float), 16));
    std::copy(samples.begin(), samples.end(), array);
    clip->m_DenseClip.m_FrameCount = kFrames;
    clip->m_DenseClip.m_CurveCount = kChannels;
    clip->m_DenseClip.m_SampleRate = 30.0f;
    clip->m_DenseClip.m_SampleArray.data.Set(array);
    // 61 rows of 7 channels give 427 values; channel c of row f sits at f * 7 + c.
    clip->m_DenseClip.m_SampleArray.count = uint32_t(samples.size());
    constant->m_Clip.Set(clip);
    constant->m_StartTime = 0.0f;
    constant->m_StopTime = kSeconds;
    constant->m_LoopTime = true;
    constant->m_KeepOriginalPositionY = false;
    // Clear the whole table to -1, which is no curve index, before the seven motion entries are
    // mapped to curves 0 to 6; the order must stay, or the mapping is wiped.
    for (int32_t& entry : constant->m_IndexArray)
        entry = -1;
    for (int i = 0; i < kChannels; ++i)
        constant->m_IndexArray[size_t(kMotionChannels + i)] = i;
    memory::MotiveAllocator heap(kMemAnimation);
    ClipMemory* memory = CreateClipMemory(*clip, kChannels, heap);
    MotionResult motion;
    ClipEvaluationInput input;
    float time = 0.0f;
    for (auto _ : state)
    {
        // Taken before the step, so successive calls cover adjoining intervals: 0 to 1/60, then
        // 1/60 to 2/60.
        input.m_PreviousTime = time;
        time += kStep;
        input.m_Time = time;
        ComputeClipMotion(*constant, input, motion, *memory);
        benchmark::DoNotOptimize(motion.m_DX);
    }
    DestroyClipMemory(memory, heap);
}
BENCHMARK(BM_ComputeClipMotion_LoopingDenseClip);

xform PlainSample(const std::vector<float>& samples, float seconds)
{
    const float frame = seconds * 30.0f;
    // Capped at row 59 so that b, one row further on, is at most the last row. At 2.0 s frame is
    // 60, first stays 59 and fraction becomes 1, which gives row 60 exactly.
    const int first = std::min(int(frame), kFrames - 2);
    const float fraction = frame - float(first);
    const float* a = &samples[size_t(first * kChannels)];
    const float* b = a + kChannels;
    float v[kChannels];
    for (int i = 0; i < kChannels; ++i)
        v[i] = a[i] + fraction * (b[i] - a[i]);
    xform x;
    x.t = float4(v[0], v[1], v[2], 0.0f);
    // Dropping x and z leaves a turn about y alone. Interpolated components fall short of unit
    // length, hence the normalizing; no sign test is needed because neighbouring rows differ by
    // only 0.05 rad in half angle.
    x.q = QuatNormalize({0.0f, v[4], 0.0f, v[6]});
    return x;
}

void BM_PlainMotionLoop_LoopingDenseClip(benchmark::State& state)
{
    const std::vector<float> samples = Samples();
    const xform start = PlainSample(samples, 0.0f);
    const xform stop = PlainSample(samples, kSeconds - 1e-3f);
    float time = 0.0f;
    for (auto _ : state)
    {
        const float previous = std::fmod(time, 1.0f) * kSeconds;
        time += kStep;
        const float current = std::fmod(time, 1.0f) * kSeconds;
        const xform p = PlainSample(samples, previous);
        const xform c = PlainSample(samples, current);
        // Reads as previous to stop, then start to current. All three products run on every
        // iteration, whether or not the time wrapped, so the cost per iteration stays even.
        xform delta = ComposeXform(ComposeXform(ComposeXform(InvertXform(p), stop), InvertXform(start)), c);
        benchmark::DoNotOptimize(delta);
    }
}
BENCHMARK(BM_PlainMotionLoop_LoopingDenseClip);
NEXIL_BENCHMARK_BASELINE(BM_ComputeClipMotion_LoopingDenseClip, BM_PlainMotionLoop_LoopingDenseClip);
} // namespace

BENCHMARK_MAIN();
