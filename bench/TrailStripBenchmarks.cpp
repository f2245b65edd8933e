// The strip of a 1,000-point trail against a loop that only writes the same
// 48 bytes per point (the points copied into both vertices): what building
// costs beyond the memory traffic it cannot avoid.
#include "Runtime/Particles/TrailStripBuilder.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kPoints = 1000;

struct TrailBench
{
    TrailBench() : vertices(size_t(kPoints) * 2)
    {
        // A wavy trail in front of the camera.
        for (int i = 0; i < kPoints; ++i)
            points.push_back(Vector3f(-0.05f * float(i), std::sin(0.1f * float(i)), -10.0f - 0.01f * float(i)));
        for (int i = 0; i < 5; ++i)
            keys[i] = ColorRGBA32(uint8_t(50 * i), uint8_t(255 - 50 * i), 128, uint8_t(255 - 60 * i));
    }
    std::vector<Vector3f> points;
    std::vector<TrailStripVertex> vertices;
    ColorRGBA32 keys[5];
};

void BM_TrailBuildStrip(benchmark::State& state)
{
    TrailBench bench;
    TrailStripParams params;
    params.vertices = bench.vertices.data();
    params.colors = bench.keys;
    params.viewMatrix.SetIdentity();
    params.m_StartWidth = 1.0f;
    params.m_EndWidth = 0.1f;
    for (auto _ : state)
    {
        MinMaxAABB box;
        params.bounds = &box;
        BuildTrailStrip(params, bench.points.data(), kPoints);
        benchmark::DoNotOptimize(box);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_TrailBuildStrip);
NEXIL_BENCHMARK_BASELINE(BM_TrailBuildStrip, BM_TrailWriteVerticesOnly);

void BM_TrailWriteVerticesOnly(benchmark::State& state)
{
    TrailBench bench;
    for (auto _ : state)
    {
        TrailStripVertex* out = bench.vertices.data();
        for (int i = 0; i < kPoints; ++i, out += 2)
        {
            const Vector3f& p = bench.points[size_t(i)];
            out[0].position = p;
            out[0].color = bench.keys[0];
            out[0].uv = Vector2f(0.0f, 1.0f);
            out[1].position = p;
            out[1].color = bench.keys[0];
            out[1].uv = Vector2f(0.0f, 0.0f);
        }
        benchmark::DoNotOptimize(bench.vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_TrailWriteVerticesOnly);
} // namespace

BENCHMARK_MAIN();
