// One frame of skinning: 100 meshes of 2,000 vertices (position, normal and
// tangent, four bones each) queued on the device's skinning batch, which runs
// them on the job scheduler's workers, against the same 100 jobs run one
// after another on this thread.

#include "Runtime/Mesh/MeshSkinning.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/skinning/BoneInfluence.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Both benchmarks skin the same generated meshes, held in one static SkinnedMeshBenchData. Jobs
// share the influences and copy the same palette, but each has its own source, output and matrix
// block, so they can run at the same time. One loop deforms and frees each job in turn; the other
// queues them between BeginSkinning and EndSkinning. Preparing the jobs is timed in both.
constexpr int kMeshCount = 100;
constexpr int kVerticesPerMesh = 2000;
constexpr int kBonesPerMesh = 32;
// 12 bytes of position, 12 of normal and 16 of tangent, matching the offsets 0, 12 and 24 used in
// Job.
constexpr int kStride = 40;

struct SkinnedMeshBenchData
{
    std::vector<Matrix4x4f> palette;
    std::vector<BoneInfluence> influences;
    std::vector<std::vector<std::uint8_t>> sources;
    std::vector<std::vector<std::uint8_t>> outputs;

    SkinnedMeshBenchData()
    {
        // The fixed seed gives every run with the same standard library the same data.
        std::mt19937 engine(7);
        std::uniform_real_distribution<float> value(-2.0f, 2.0f);
        std::uniform_int_distribution<int> bone(0, kBonesPerMesh - 1);
        for (int b = 0; b < kBonesPerMesh; ++b)
        {
            Matrix4x4f m;
            m.SetTRS(Vector3f(value(engine), value(engine), value(engine)),
                     Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine))),
                     Vector3f(1.0f, 1.0f, 1.0f));
            palette.push_back(m);
        }
        influences.resize(kVerticesPerMesh);
        for (BoneInfluence& influence : influences)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                // The added 0.01 keeps the sum above zero for the division below. Weights 1.0,
                // 0.5, 0.3 and 0.2 sum to 2.0 and become 0.5, 0.25, 0.15 and 0.1.
                influence.weight[k] = std::fabs(value(engine)) + 0.01f;
                influence.boneIndex[k] = bone(engine);
                sum += influence.weight[k];
            }
            for (float& w : influence.weight)
                w /= sum;
        }
        for (int mesh = 0; mesh < kMeshCount; ++mesh)
        {
            // 2000 * 40 / 4 = 20,000 floats, or 80,000 bytes per mesh.
            std::vector<float> floats(size_t(kVerticesPerMesh) * kStride / sizeof(float));
            for (float& f : floats)
                f = value(engine);
            std::vector<std::uint8_t> bytes(floats.size() * sizeof(float));
            std::memcpy(bytes.data(), floats.data(), bytes.size());
            sources.push_back(std::move(bytes));
            // Sized from the stored buffer, because bytes has just been moved from.
            outputs.emplace_back(sources.back().size());
        }
    }

    // A job as a skinned renderer prepares it: its own block of matrices.
    SkinningJobData Job(int mesh)
    {
        SkinningJobData job;
        job.bonesPerVertex = 4;
        job.boneInfluences = influences.data();
        job.boneCount = kBonesPerMesh;
        job.inVertices = sources[size_t(mesh)].data();
        job.outVertices = outputs[size_t(mesh)].data();
        job.inStride = job.outStride = kStride;
        job.normalOffset = 12;
        job.tangentOffset = 24;
        job.hasNormals = job.hasTangents = true;
        job.vertexCount = kVerticesPerMesh;
        // Called once the counts are filled in; only then is there a skinMatrices block to copy
        // the palette into. Whoever takes the job has that block to release.
        SkinningJobData::Allocate(job);
        std::memcpy(job.skinMatrices, palette.data(), sizeof(Matrix4x4f) * kBonesPerMesh);
        return job;
    }
};

SkinnedMeshBenchData& BenchData()
{
    static SkinnedMeshBenchData s_Data;
    return s_Data;
}

void BM_SkinMeshesOnOneThread(benchmark::State& state)
{
    SkinnedMeshBenchData& data = BenchData();
    for (auto _ : state)
    {
        for (int mesh = 0; mesh < kMeshCount; ++mesh)
        {
            SkinningJobData job = data.Job(mesh);
            DeformSkinnedMesh(job);
            SkinningJobData::Free(job);
        }
        // Makes the compiler treat the skinned output as observed, so the writes are not optimised
        // away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMeshCount * kVerticesPerMesh);
}

void BM_SkinMeshesOnTheScheduler(benchmark::State& state)
{
    SkinnedMeshBenchData& data = BenchData();
    // Static, so it outlives repeated calls by the library, whereas the scheduler is created and
    // destroyed within each call.
    static TestGfxDevice s_Device;
    CreateJobScheduler();
    state.counters["workers"] = GetJobScheduler() != nullptr ? GetJobScheduler()->GetWorkerCount() : 0;
    for (auto _ : state)
    {
        s_Device.BeginSkinning(kMeshCount);
        for (int mesh = 0; mesh < kMeshCount; ++mesh)
        {
            SkinningJobData job = data.Job(mesh);
            // No Free here, unlike the one-thread loop: workers may still need the matrices after
            // this call returns.
            QueueSkinningJob(s_Device, job, nullptr);
        }
        s_Device.EndSkinning();
        benchmark::ClobberMemory();
    }
    DestroyJobScheduler();
    state.SetItemsProcessed(state.iterations() * kMeshCount * kVerticesPerMesh);
}
} // namespace

BENCHMARK(BM_SkinMeshesOnOneThread)->Unit(benchmark::kMicrosecond);
// CPU time of the calling thread would miss the workers' share, so this one is measured by wall
// clock.
BENCHMARK(BM_SkinMeshesOnTheScheduler)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_SkinMeshesOnTheScheduler, BM_SkinMeshesOnOneThread);

BENCHMARK_MAIN();
