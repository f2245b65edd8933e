// One humanoid clip's evaluation per frame: a looping, loop-blended clip of
// 2 s whose root, four goals and 52 body muscles are dense at 30 frames per
// second, without motion channels (so its motion comes from the body),
// advanced a frame at a time. The baseline is the sampling alone that the
// evaluation needs: every curve at the current time and the root and feet at
// the previous time.

#include "Runtime/Animation/motive/HumanClip.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace motive;

namespace
{
constexpr int kFrames = 61;
// The root and four goals come first in a sample row and the body muscles follow; the w test in
// Fixture depends on that order.
constexpr uint32_t kTransformCurves = 5 * kChannelsPerTransform;
constexpr uint32_t kCurves = kTransformCurves + uint32_t(kHumanDoFCount);
constexpr float kSeconds = 2.0f;
constexpr float kStep = 1.0f / 60.0f;

template <class T> T* Make(memory::Allocator& allocator)
{
    return new (allocator.Allocate(sizeof(T), alignof(T))) T{};
}

// Owns the clip, its constant and the evaluation buffers that both benchmarks use, so the two time
// the same data. The constant, clip and samples come from allocator, while memory and output come
// from heap and are given back in the destructor.
class Fixture
{
public:
    Fixture()
    {
        constant = Make<ClipMuscleConstant>(allocator);
        clip = Make<Clip>(allocator);
        std::vector<float> samples;
        for (int f = 0; f < kFrames; ++f)
            for (uint32_t curve = 0; curve < kCurves; ++curve)
            {
                // The 0.3 offset makes neighbouring curves differ. Sixty steps of 0.1 rad end at
                // 6.0, just short of a full period, so the ends of the loop do not meet: curve 0
                // starts at 0 and ends near -0.056.
                const float phase = 0.1f * float(f) + 0.3f * float(curve);
                // Index 6 within a transform is the quaternion's w. Holding it at 1 while x, y and
                // z stay within 0.2 of zero keeps the rotation near identity and its length well
                // away from zero.
                const bool w = curve < kTransformCurves && curve % kChannelsPerTransform == 6;
                samples.push_back(w ? 1.0f : 0.2f * std::sin(phase));
            }
        float* array = static_cast<float*>(allocator.Allocate(samples.size() * sizeof(float), 16));
        std::copy(samples.begin(), samples.end(), array);
        clip->m_DenseClip.m_FrameCount = kFrames;
        clip->m_DenseClip.m_CurveCount = kCurves;
        clip->m_DenseClip.m_SampleRate = 30.0f;
        clip->m_DenseClip.m_SampleArray.data.Set(array);
        clip->m_DenseClip.m_SampleArray.count = uint32_t(samples.size());
        constant->m_Clip.Set(clip);
        constant->m_StopTime = kSeconds;
        constant->m_LoopTime = true;
        constant->m_LoopBlend = true;
        constant->m_HeightFromFeet = true;
        constant->m_DeltaPose.m_RootX.t = float4(0.0f, 0.0f, 0.1f, 0.0f);
        constant->m_DeltaPose.m_DoFArray[3] = 0.05f;
        for (int32_t& entry : constant->m_IndexArray)
            entry = -1;
        // One unbroken run from kRootChannels on covers root, goals and muscles, so it relies on
        // those entries being adjacent in m_IndexArray and in the same order as the curves.
        // Entries outside the run keep -1.
        for (uint32_t curve = 0; curve < kCurves; ++curve)
            constant->m_IndexArray[size_t(kRootChannels) + curve] = int32_t(curve);
        memory = CreateClipMemory(*clip, kCurves, heap);
        output = CreateClipOutput(kCurves, heap);
    }
    // The body runs before the members are destroyed, so heap is still alive for both calls. The
    // constant and clip are not released here because they live in allocator's storage.
    ~Fixture()
    {
        DestroyClipOutput(output, heap);
        DestroyClipMemory(memory, heap);
    }

    // Advances a frame; the current clip time.
    float Advance(ClipEvaluationInput& input)
    {
        // Must be read before the step, or the previous and current times would be equal and the
        // interval empty.
        input.m_PreviousTime = time;
        time += kStep;
        input.m_Time = time;
        float position = 0.0f, loops = 0.0f;
        // The running time is never wrapped in this class: input receives it as it grows, and only
        // the returned value is the clip time to sample at. The position and loop count are not
        // used.
        return ComputeClipTime(time, 0.0f, kSeconds, 0.0f, true, false, position, loops);
    }

    memory::ChainedAllocator allocator{1 << 16};
    memory::MotiveAllocator heap{kMemAnimation};
    ClipMuscleConstant* constant = nullptr;
    Clip* clip = nullptr;
    ClipMemory* memory = nullptr;
    ClipOutput* output = nullptr;
    float time = 0.0f;
};

void BM_EvaluateHumanClip_LoopBlendedBodyMotion(benchmark::State& state)
{
    Fixture fixture;
    ClipEvaluationInput input;
    // The target fields are set only in this benchmark; the sampling one leaves them at their
    // defaults, as it does not call EvaluateHumanClip.
    input.m_TargetIndex = 2;
    input.m_TargetTime = 0.7f;
    MotionResult motion;
    HumanPose pose;
    for (auto _ : state)
    {
        const float clipTime = fixture.Advance(input);
        // The order matters: this call fills m_Values for the current time and the next one fills
        // motion for the previous time, and EvaluateHumanClip is handed both.
        EvaluateClip(*fixture.clip, ClipInput{clipTime}, *fixture.memory, *fixture.output);
        ComputePreviousRootAndFeet(*fixture.constant, input, motion, *fixture.memory);
        EvaluateHumanClip(*fixture.constant, input, fixture.output->m_Values, motion, pose, *fixture.memory);
        benchmark::DoNotOptimize(motion.m_DX);
        benchmark::DoNotOptimize(pose.m_RootX);
    }
}
BENCHMARK(BM_EvaluateHumanClip_LoopBlendedBodyMotion);

// Uses the same fixture and the same first two calls as the full evaluation, so the gap between
// the two timings is roughly the cost of EvaluateHumanClip.
void BM_SamplingAlone_LoopBlendedBodyMotion(benchmark::State& state)
{
    Fixture fixture;
    ClipEvaluationInput input;
    MotionResult motion;
    for (auto _ : state)
    {
        const float clipTime = fixture.Advance(input);
        EvaluateClip(*fixture.clip, ClipInput{clipTime}, *fixture.memory, *fixture.output);
        ComputePreviousRootAndFeet(*fixture.constant, input, motion, *fixture.memory);
        benchmark::DoNotOptimize(fixture.output->m_Values);
        benchmark::DoNotOptimize(motion.m_PrevRootX);
    }
}
BENCHMARK(BM_SamplingAlone_LoopBlendedBodyMotion);
NEXIL_BENCHMARK_BASELINE(BM_EvaluateHumanClip_LoopBlendedBodyMotion, BM_SamplingAlone_LoopBlendedBodyMotion);
} // namespace

BENCHMARK_MAIN();
