// One avatar's humanoid pass on a 55-node human: the pose retargeted onto
// the skeleton, its global pose, the IK pass with all four goals and the
// look-at, and the limb twist shared out. The aim is 100 avatars within a
// 60 Hz frame (the "avatars_per_60Hz_frame" counter, at least 100). The
// baseline does the plain part of the same work on flat arrays: each
// joint's rotation composed from its three angles by sines and cosines and
// the global pose of the 55 nodes, once per limb solve and look-at step.
#include "Runtime/Animation/motive/HumanGoals.h"
#include "Runtime/Animation/motive/HumanRetargeting.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/animation/HumanBody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace motive;

namespace
{
// The IK pass refreshes chains about once per goal and look-at part.
constexpr int kGlobalPasses = 6;

HumanPose MakePose()
{
    HumanPose pose;
    InitHumanPose(pose);
    pose.m_RootX.t = {0.1f, 1.0f, 0.2f, 0.0f};
    pose.m_RootX.q = QuatNormalize({0.0f, 0.2f, 0.0f, 1.0f});
    for (size_t m = 0; m < kHumanDoFCount; ++m)
        pose.m_DoFArray[m] = 0.3f * std::sin(float(m));
    for (size_t m = 0; m < kHandDoFCount; ++m)
        pose.m_LeftHandPose.m_DoFArray[m] = pose.m_RightHandPose.m_DoFArray[m] = 0.2f * std::cos(float(m));
    const float4 goals[4] = {
        {-0.1f, 0.1f, 0.3f, 0}, {0.12f, 0.05f, -0.1f, 0}, {-0.5f, 1.1f, 0.3f, 0}, {0.45f, 1.2f, 0.2f, 0}};
    for (size_t k = 0; k < kHumanGoalCount; ++k)
    {
        pose.m_GoalArray[k].m_X.t = goals[k];
        pose.m_GoalArray[k].m_X.q = QuatNormalize({0.1f, 0.0f, 0.1f * float(k), 1.0f});
        pose.m_GoalArray[k].m_WeightT = 1.0f;
        pose.m_GoalArray[k].m_WeightR = 0.5f;
    }
    pose.m_LookAtPosition = {0.5f, 1.4f, 2.0f, 0.0f};
    pose.m_LookAtWeight = {0.6f, 0.5f, 1.0f, 1.0f};
    return pose;
}

void BM_RetargetAndSolveGoals_55NodeHuman(benchmark::State& state)
{
    memory::ChainedAllocator allocator(16384);
    const Human& human = *human_body::MakeHumanBody(allocator);
    SkeletonPose* local = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* scratch = CreateSkeletonPose(*human.m_Skeleton, allocator);
    const HumanPose source = MakePose();
    HumanPose pose = source;
    const xform placement;
    for (auto _ : state)
    {
        RetargetHumanPoseToSkeleton(human, source, nullptr, &placement, pose, *local, *global);
        LocalToGlobalPose(*human.m_Skeleton, *local, *global);
        SolveHumanGoals(human, pose, *local, *global, *scratch);
        DistributeLimbTwist(human, *local, *scratch);
        benchmark::DoNotOptimize(local->m_X[20].q);
    }
    state.counters["avatars_per_60Hz_frame"] =
        benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RetargetAndSolveGoals_55NodeHuman);

void BM_PlainJointRotationsAndGlobalPose_55Nodes(benchmark::State& state)
{
    memory::ChainedAllocator allocator(16384);
    const Human& human = *human_body::MakeHumanBody(allocator);
    const Skeleton& skeleton = *human.m_Skeleton;
    const uint32_t n = skeleton.m_NodeCount;
    std::vector<int32_t> parents(n);
    std::vector<float> angles(3 * n);
    for (uint32_t i = 0; i < n; ++i)
    {
        parents[i] = skeleton.m_Node[i].m_ParentId;
        for (int a = 0; a < 3; ++a)
            angles[3 * i + uint32_t(a)] = 0.3f * std::sin(float(3 * i + uint32_t(a)));
    }
    // t (3), q (4) per node, local and global.
    std::vector<float> localX(7 * n), globalX(7 * n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const float4& t = human.m_SkeletonPose->m_X[i].t;
        localX[7 * i] = t.x;
        localX[7 * i + 1] = t.y;
        localX[7 * i + 2] = t.z;
    }
    auto mul = [](const float* a, const float* b, float* out)
    {
        out[0] = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
        out[1] = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
        out[2] = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
        out[3] = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
    };
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            float qx[4] = {std::sin(angles[3 * i] * 0.5f), 0, 0, std::cos(angles[3 * i] * 0.5f)};
            float qy[4] = {0, std::sin(angles[3 * i + 1] * 0.5f), 0, std::cos(angles[3 * i + 1] * 0.5f)};
            float qz[4] = {0, 0, std::sin(angles[3 * i + 2] * 0.5f), std::cos(angles[3 * i + 2] * 0.5f)};
            float zy[4];
            mul(qz, qy, zy);
            mul(zy, qx, &localX[7 * i + 3]);
        }
        for (int pass = 0; pass < kGlobalPasses; ++pass)
        {
            for (int k = 0; k < 7; ++k)
                globalX[size_t(k)] = localX[size_t(k)];
            for (uint32_t i = 1; i < n; ++i)
            {
                const float* p = &globalX[7 * uint32_t(parents[i])];
                const float* l = &localX[7 * i];
                float* g = &globalX[7 * i];
                // t = p.t + rotate(p.q, l.t); q = p.q * l.q
                const float ux = p[3], uy = p[4], uz = p[5], w = p[6];
                const float cx = uy * l[2] - uz * l[1], cy = uz * l[0] - ux * l[2], cz = ux * l[1] - uy * l[0];
                const float d = 2.0f * (ux * l[0] + uy * l[1] + uz * l[2]);
                const float a = 2.0f * w * w - 1.0f;
                g[0] = p[0] + a * l[0] + d * ux + 2.0f * w * cx;
                g[1] = p[1] + a * l[1] + d * uy + 2.0f * w * cy;
                g[2] = p[2] + a * l[2] + d * uz + 2.0f * w * cz;
                mul(p + 3, l + 3, g + 3);
            }
        }
        benchmark::DoNotOptimize(globalX[7 * 20 + 3]);
    }
}
BENCHMARK(BM_PlainJointRotationsAndGlobalPose_55Nodes);
NEXIL_BENCHMARK_BASELINE(BM_RetargetAndSolveGoals_55NodeHuman, BM_PlainJointRotationsAndGlobalPose_55Nodes);
} // namespace

BENCHMARK_MAIN();
