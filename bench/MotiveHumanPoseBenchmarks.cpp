// Blending four humanoid poses in muscle space (five transforms with the sign
// test and the powers of their scales, 92 muscles), against a plain loop
// over the same floats laid out as flat arrays.

#include "Runtime/Animation/motive/HumanPoseOperations.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace motive;

namespace
{
constexpr int kPoses = 4;
constexpr int kXforms = 5;
constexpr int kMuscles = int(kHumanDoFCount + 2 * kHandDoFCount);
// The weights add up to 1, so neither blend has weight left over beyond rounding.
const float kWeights[kPoses] = {0.4f, 0.3f, 0.2f, 0.1f};

// The seed alone decides the values, so both benchmarks blend identical poses when they use seeds
// 1 to 4.
HumanPose MakePose(int seed)
{
    HumanPose pose;
    for (int i = 0; i < kXforms; ++i)
    {
        // Index 0 is the root and 1 to 4 are goals 0 to 3; seed 2 with i = 3 gives goal 2 a
        // translation of (5, 1.5, -2).
        xform& x = i == 0 ? pose.m_RootX : pose.m_GoalArray[size_t(i - 1)].m_X;
        x.t = {float(seed + i), 0.5f * float(i), -float(seed), 0.0f};
        // No component is negative for seeds 1 to 4, so the dot product of any two of these
        // rotations is positive and the sign test runs without flipping.
        x.q = QuatNormalize({0.1f * float(seed), 0.05f * float(i), 0.2f, 1.0f});
        x.s = {1.0f + 0.1f * float(seed), 1.0f, 0.9f, 1.0f};
    }
    for (size_t m = 0; m < kHumanDoFCount; ++m)
        pose.m_DoFArray[m] = 0.01f * float(seed * 7 + int(m) % 13);
    for (size_t m = 0; m < kHandDoFCount; ++m)
    {
        pose.m_LeftHandPose.m_DoFArray[m] = 0.02f * float(seed + int(m) % 5);
        pose.m_RightHandPose.m_DoFArray[m] = -0.02f * float(seed + int(m) % 3);
    }
    return pose;
}

void BM_BlendHumanPoses_FourPoses(benchmark::State& state)
{
    std::vector<HumanPose> poses;
    for (int i = 0; i < kPoses; ++i)
        poses.push_back(MakePose(i + 1));
    // Take the addresses only after the last push_back, since a growing vector moves its elements
    // and would leave earlier pointers dangling.
    const HumanPose* inputs[kPoses] = {&poses[0], &poses[1], &poses[2], &poses[3]};
    HumanPose out;
    for (auto _ : state)
    {
        BlendHumanPoses(out, inputs, kWeights, kPoses);
        benchmark::DoNotOptimize(out.m_RootX.q);
        benchmark::DoNotOptimize(out.m_DoFArray[51]);
    }
}
BENCHMARK(BM_BlendHumanPoses_FourPoses);

// The same poses as flat arrays: 5 x 12 transform floats and 92 muscles each.
struct FlatPose
{
    // Four lanes each of translation (0 to 3), rotation (4 to 7) and scale (8 to 11).
    float xforms[kXforms][12];
    float muscles[kMuscles];
};

void BM_PlainBlendOfFourPoses(benchmark::State& state)
{
    std::vector<FlatPose> poses(kPoses);
    for (int p = 0; p < kPoses; ++p)
    {
        const HumanPose pose = MakePose(p + 1);
        for (int i = 0; i < kXforms; ++i)
        {
            const xform& x = i == 0 ? pose.m_RootX : pose.m_GoalArray[size_t(i - 1)].m_X;
            // Reads t, q and s as one run of 12 floats, which relies on xform holding them in that
            // order with no gaps.
            const float* lanes = &x.t.x;
            for (int k = 0; k < 12; ++k)
                poses[size_t(p)].xforms[i][k] = lanes[k];
        }
        // Body muscles come first, then the left hand, then the right. With 52 body and 20 hand
        // muscles, m = 75 is right-hand muscle 75 - 52 - 20 = 3.
        for (int m = 0; m < kMuscles; ++m)
            poses[size_t(p)].muscles[m] = m < int(kHumanDoFCount) ? pose.m_DoFArray[size_t(m)]
                                          : m < int(kHumanDoFCount + kHandDoFCount)
                                              ? pose.m_LeftHandPose.m_DoFArray[size_t(m) - kHumanDoFCount]
                                              : pose.m_RightHandPose.m_DoFArray[size_t(m) - kHumanDoFCount - kHandDoFCount];
    }
    FlatPose out{};
    for (auto _ : state)
    {
        for (int m = 0; m < kMuscles; ++m)
        {
            // A plain weighted sum, not divided by the total weight. Muscle 0 is 0.07, 0.14, 0.21
            // and 0.28 in the four poses, which blends to 0.14.
            float sum = 0.0f;
            for (int p = 0; p < kPoses; ++p)
                sum += kWeights[p] * poses[size_t(p)].muscles[m];
            out.muscles[m] = sum;
        }
        for (int i = 0; i < kXforms; ++i)
        {
            float t[4] = {};
            float q[4] = {};
            // Scale is gathered as a product and so starts at 1, while the sums start at 0.
            float s[4] = {1, 1, 1, 1};
            float total = 0.0f;
            for (int p = 0; p < kPoses; ++p)
            {
                const float* x = poses[size_t(p)].xforms[i];
                const float w = kWeights[p];
                const float dot = q[0] * x[4] + q[1] * x[5] + q[2] * x[6] + q[3] * x[7];
                // q and -q are the same rotation, so a pose on the opposite side of the running
                // sum is subtracted to keep the two from cancelling. For the first pose the sum is
                // zero, the dot is 0 and the weight keeps its sign.
                const float qw = dot < 0.0f ? -w : w;
                for (int k = 0; k < 4; ++k)
                {
                    t[k] += w * x[k];
                    q[k] += qw * x[4 + k];
                    // A weighted geometric mean: x scales of 1.1 to 1.4 give about 1.196, where a
                    // plain average gives 1.2. The power is taken of the magnitude because a
                    // negative base with a fractional exponent yields NaN; the sign is put back
                    // afterwards.
                    s[k] *= std::copysign(std::pow(std::fabs(x[8 + k]), w), x[8 + k]);
                }
                total += w;
            }
            // Missing weight goes to the identity rotation: a total of 0.6 would add 0.4 to w. The
            // clamp keeps a total above 1 from subtracting.
            q[3] += std::fmax(0.0f, std::fmin(1.0f, 1.0f - total));
            const float inverse = 1.0f / std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
            for (int k = 0; k < 4; ++k)
            {
                out.xforms[i][k] = t[k];
                out.xforms[i][4 + k] = q[k] * inverse;
                out.xforms[i][8 + k] = s[k];
            }
        }
        benchmark::DoNotOptimize(out.xforms[0][4]);
        benchmark::DoNotOptimize(out.muscles[51]);
    }
}
BENCHMARK(BM_PlainBlendOfFourPoses);
NEXIL_BENCHMARK_BASELINE(BM_BlendHumanPoses_FourPoses, BM_PlainBlendOfFourPoses);
} // namespace

BENCHMARK_MAIN();
