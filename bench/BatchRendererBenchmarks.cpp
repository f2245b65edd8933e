// 1,000 batchable draws collected by the batch renderer and flushed as one
// batch (to a routine that only counts them) against a plain vector push of
// the same 64-byte world matrices.
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/BatchRenderer.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// One static BatchBench supplies the device, channels, renderers and matrices to both benchmarks.
// The batch benchmark adds each renderer with its matrix and flushes, and CountBatch tallies the
// instances that arrive. The plain push copies the same matrices into a vector, as the cost to
// compare with.
constexpr int kDrawCount = 1000;

class BenchRenderer final : public BaseRenderer
{
public:
    // The 1 is the same number that BatchBench registers CountBatch's routine under.
    BenchRenderer() : BaseRenderer(1) {}
    // Draws nothing and counts nothing, so a draw sent here instead of to the batch routine would
    // be missing from gBatchedInstances.
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

size_t gBatchedInstances = 0;
void CountBatch(const BatchInstance*, size_t count, const ChannelAssigns&)
{
    gBatchedInstances += count;
}

struct BatchBench
{
    // Both vectors get their full size here and never grow, so references to their elements stay
    // valid.
    BatchBench() : renderers(kDrawCount), matrices(kDrawCount)
    {
        SetGfxDevice(&device);
        BatchRoutine routine;
        routine.drawBatch = &CountBatch;
        SetBatchRoutine(1, routine);
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        for (int i = 0; i < kDrawCount; ++i)
            matrices[size_t(i)].SetTranslate(Vector3f(float(i), 0, 0));
    }
    TestGfxDevice device;
    ChannelAssigns channels;
    std::vector<BenchRenderer> renderers;
    std::vector<Matrix4x4f> matrices;
};

BatchBench& Bench()
{
    static BatchBench bench;
    return bench;
}

void BM_BatchRendererAddAndFlush(benchmark::State& state)
{
    BatchBench& bench = Bench();
    BatchRenderer batch;
    // The library may call this function several times with different iteration counts; a total
    // left from an earlier call would fail the check below.
    gBatchedInstances = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kDrawCount; ++i)
            batch.Add(bench.renderers[size_t(i)], 0, &bench.channels, bench.matrices[size_t(i)], 0);
        batch.Flush();
        benchmark::ClobberMemory();
    }
    // With 50 iterations the routine must have received 50 * 1000 = 50,000 instances.
    if (gBatchedInstances != size_t(state.iterations()) * kDrawCount)
        state.SkipWithError("the draws did not go out as one batch");
    state.SetItemsProcessed(state.iterations() * kDrawCount);
}
BENCHMARK(BM_BatchRendererAddAndFlush);
NEXIL_BENCHMARK_BASELINE(BM_BatchRendererAddAndFlush, BM_PlainMatrixPush);

void BM_PlainMatrixPush(benchmark::State& state)
{
    BatchBench& bench = Bench();
    std::vector<Matrix4x4f> pushed;
    pushed.reserve(kDrawCount);
    for (auto _ : state)
    {
        // Clearing keeps the reserved capacity, so no push in the timed loop reallocates.
        pushed.clear();
        for (int i = 0; i < kDrawCount; ++i)
            pushed.push_back(bench.matrices[size_t(i)]);
        benchmark::DoNotOptimize(pushed.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDrawCount);
}
BENCHMARK(BM_PlainMatrixPush);
} // namespace

BENCHMARK_MAIN();
