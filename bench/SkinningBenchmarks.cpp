// The four-bone skinning kernels against their scalar definition over the
// same 100,000 vertices.

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/skinning/BoneInfluence.h"
#include "Runtime/foundation/skinning/SkinVerticesKernel.h"
#include "Runtime/foundation/skinning/SkinVerticesScalar.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Times four-bone skinning with positions alone and with positions, normals and tangents, once
// through the scalar template and once through the kernel. Random bones, influences and vertex
// bytes are built before the timed loop, which then skins the whole stream into a separate output
// buffer. The random engine starts from a fixed seed, so both sides of a pair work on identical
// input.
constexpr int kVertexCount = 100000;
constexpr int kBoneCount = 32;

struct SkinData
{
    std::vector<Matrix4x4f> palette;
    std::vector<BoneInfluence> influences;
    std::vector<std::uint8_t> source;
    std::vector<std::uint8_t> out;
};

// The buffers are sized for channelSet, so data made for one set must not be handed to a kernel
// for another.
SkinData MakeSkinData(int channelSet)
{
    std::mt19937 engine(1);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
    SkinData data;
    for (int b = 0; b < kBoneCount; ++b)
    {
        Matrix4x4f m;
        m.SetTRS(Vector3f(value(engine), value(engine), value(engine)),
                 Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine))),
                 Vector3f(1.0f, 1.0f, 1.0f));
        data.palette.push_back(m);
    }
    data.influences.resize(kVertexCount);
    for (BoneInfluence& influence : data.influences)
    {
        // Dividing by the sum makes the four weights add up to 1: raw 1, 0.5, 0.5 and 2 sum to 4
        // and become 0.25, 0.125, 0.125 and 0.5. Bones are drawn independently, so a vertex may
        // name the same bone twice.
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            influence.weight[k] = std::fabs(value(engine));
            influence.boneIndex[k] = bone(engine);
            sum += influence.weight[k];
        }
        for (float& w : influence.weight)
            w /= sum;
    }
    // The stride has to be a multiple of sizeof(float): the division rounds down, and the memcpy
    // below would otherwise read past the end of floats.
    const size_t bytes = static_cast<size_t>(kVertexCount) * SkinStreamStride(channelSet);
    std::vector<float> floats(bytes / sizeof(float));
    for (float& f : floats)
        f = value(engine);
    data.source.resize(bytes);
    std::memcpy(data.source.data(), floats.data(), bytes);
    data.out.resize(bytes);
    return data;
}

void RunSkinning(benchmark::State& state, SkinVerticesKernel::Function kernel, int channelSet)
{
    SkinData data = MakeSkinData(channelSet);
    const std::uint8_t* begin = data.source.data();
    const std::uint8_t* end = begin + data.source.size();
    for (auto _ : state)
    {
        kernel(data.palette.data(), begin, end, data.influences.data(), data.out.data());
        // Nothing reads the output back, so these two calls keep the compiler from dropping the
        // kernel's writes.
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_Skin4BonesPositionScalar(benchmark::State& state)
{
    RunSkinning(state, &skinscalar::SkinVertices<4, kSkinPosition>, kSkinPosition);
}
void BM_Skin4BonesPositionKernel(benchmark::State& state)
{
    RunSkinning(state, &SkinVerticesKernel::SkinPos4Bones, kSkinPosition);
}
void BM_Skin4BonesPositionNormalTangentScalar(benchmark::State& state)
{
    RunSkinning(state, &skinscalar::SkinVertices<4, kSkinPositionNormalTangent>, kSkinPositionNormalTangent);
}
void BM_Skin4BonesPositionNormalTangentKernel(benchmark::State& state)
{
    RunSkinning(state, &SkinVerticesKernel::SkinPosNormalTangent4Bones, kSkinPositionNormalTangent);
}
} // namespace

BENCHMARK(BM_Skin4BonesPositionScalar);
BENCHMARK(BM_Skin4BonesPositionKernel);
NEXIL_BENCHMARK_BASELINE(BM_Skin4BonesPositionKernel, BM_Skin4BonesPositionScalar);
BENCHMARK(BM_Skin4BonesPositionNormalTangentScalar);
BENCHMARK(BM_Skin4BonesPositionNormalTangentKernel);
NEXIL_BENCHMARK_BASELINE(BM_Skin4BonesPositionNormalTangentKernel, BM_Skin4BonesPositionNormalTangentScalar);

BENCHMARK_MAIN();
