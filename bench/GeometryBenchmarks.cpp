// Stripifying a grid of 20,000 triangles against building its face adjacency
// alone; and tracing and simplifying the outlines of a 256 x 256 mask (a
// ring, discs and specks) against a plain alpha-threshold loop over the same
// pixels.
#include "Runtime/Geometry/SpriteOutline.h"
#include "Runtime/Geometry/StripBuilder.h"
#include "Runtime/Geometry/TriangleAdjacency.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
// Times mesh stripping and sprite outline work on inputs generated in code, so every run sees the
// same data. GridTriangles feeds the strip builder and its adjacency baseline, while Mask feeds
// outline tracing, the threshold baseline and triangulation. Inputs are built before the timed
// loops and only read inside them. Each baseline handles the same number of items as the benchmark
// it is paired with, which makes the two rates comparable.
constexpr int kGridCells = 100;
constexpr int kMaskSize = 256;
constexpr int kAlphaThreshold = 128;

// 100 x 100 cells of two triangles each, alternating diagonals.
std::vector<std::uint32_t> GridTriangles()
{
    std::vector<std::uint32_t> indices;
    // One more vertex than cells per row, so neighbouring cells share vertices and therefore
    // edges, which is what gives the triangles neighbours.
    const std::uint32_t row = kGridCells + 1;
    for (std::uint32_t y = 0; y < kGridCells; ++y)
        for (std::uint32_t x = 0; x < kGridCells; ++x)
        {
            // Cell (0, 0) has corners 0, 1, 101 and 102 and is split along 0-102; cell (1, 0) has
            // 1, 2, 102 and 103 and is split along 2-102. Both branches keep the same winding, so
            // a shared edge runs in opposite directions in its two triangles.
            const std::uint32_t a = y * row + x, b = a + 1, c = a + row, d = c + 1;
            if ((x + y) % 2 == 0)
                indices.insert(indices.end(), {a, b, d, a, d, c});
            else
                indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    return indices;
}

// Builds an image whose alpha is either 0 or 255, with no soft edges; the colour channels stay 0
// because only alpha is written.
std::vector<ColorRGBA32> Mask()
{
    std::vector<ColorRGBA32> pixels(kMaskSize * kMaskSize, ColorRGBA32(0, 0, 0, 0));
    // Fills the pixels whose centre lies between the two radii, the inner bound included. An inner
    // radius of 0 gives a solid disc, and shapes may overlap, since a second write stores the same
    // value.
    const auto disc = [&](float cx, float cy, float outer, float inner)
    {
        for (int y = 0; y < kMaskSize; ++y)
            for (int x = 0; x < kMaskSize; ++x)
            {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                const float d2 = dx * dx + dy * dy;
                if (d2 < outer * outer && d2 >= inner * inner)
                    pixels[y * kMaskSize + x].a = 255;
            }
    };
    // Ring and discs stay apart: the centres of the ring and the first disc are about 141 pixels
    // from each other, against radii that add up to 120.
    disc(100.0f, 100.0f, 80.0f, 40.0f);
    disc(200.0f, 200.0f, 40.0f, 0.0f);
    disc(210.0f, 60.0f, 25.0f, 0.0f);
    // The remainders scatter the specks repeatably, with x from 20 to 239 and y from 171 to 230.
    // Speck 1 lands alone at (57, 177), while speck 5 at (205, 205) disappears into a solid disc.
    for (int i = 0; i < 40; ++i)
        disc(20.0f + (i * 37) % 220, 230.0f - (i * 53) % 60, 2.5f, 0.0f);
    return pixels;
}

void BM_Stripify20000Triangles(benchmark::State& state)
{
    const std::vector<std::uint32_t> triangles = GridTriangles();
    // Builder and strip live outside the loop, so iterations reuse the same objects and their
    // construction is not timed.
    StripBuilder builder;
    dynamic_array<std::uint32_t> strip;
    for (auto _ : state)
    {
        if (!Stripify(builder, triangles.data(), static_cast<int>(triangles.size()), strip))
            state.SkipWithError("Stripify failed");
        benchmark::DoNotOptimize(strip.data());
    }
    // 60,000 indices make 20,000 triangles per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(triangles.size() / 3));
}
BENCHMARK(BM_Stripify20000Triangles);
NEXIL_BENCHMARK_BASELINE(BM_Stripify20000Triangles, BM_TriangleAdjacency20000Triangles);

// Baseline: the adjacency the strip builder starts from.
void BM_TriangleAdjacency20000Triangles(benchmark::State& state)
{
    const std::vector<std::uint32_t> triangles = GridTriangles();
    TriangleAdjacency adjacency;
    for (auto _ : state)
    {
        if (!adjacency.Init(static_cast<std::uint32_t>(triangles.size() / 3), triangles.data(), nullptr))
            state.SkipWithError("adjacency failed");
        benchmark::DoNotOptimize(adjacency.GetFace(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(triangles.size() / 3));
}
BENCHMARK(BM_TriangleAdjacency20000Triangles);

void BM_OutlineMask256(benchmark::State& state)
{
    const std::vector<ColorRGBA32> pixels = Mask();
    const int mode = static_cast<int>(state.range(0));
    size_t paths = 0;
    for (auto _ : state)
    {
        // Made anew in each iteration, so paths from the previous one cannot add up; its
        // construction and destruction are part of the time.
        SpriteOutline outline;
        GenerateOutlinePaths(outline, pixels.data(), kMaskSize, kMaskSize, -1.0f, kAlphaThreshold, true, 1, 1.0f, mode);
        paths = outline.paths.size();
        benchmark::DoNotOptimize(paths);
    }
    // Checked once after the loop: an empty result would mean that the time covers no real
    // outline.
    if (paths == 0)
        state.SkipWithError("no outline");
    state.SetItemsProcessed(state.iterations() * kMaskSize * kMaskSize);
}
// Each argument is a separate run, and the function reads it back through state.range(0) as the
// outline mode.
BENCHMARK(BM_OutlineMask256)->Arg(kOutlineModeConservative)->Arg(kOutlineModeSplit)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_OutlineMask256, BM_ThresholdLoop256);

// Baseline: one pass that only compares every pixel's alpha with the threshold.
void BM_ThresholdLoop256(benchmark::State& state)
{
    const std::vector<ColorRGBA32> pixels = Mask();
    for (auto _ : state)
    {
        int opaque = 0;
        // The mask holds only 0 and 255, so a strict comparison with 128 counts exactly the pixels
        // that were filled.
        for (const ColorRGBA32& pixel : pixels)
            opaque += pixel.a > kAlphaThreshold ? 1 : 0;
        benchmark::DoNotOptimize(opaque);
    }
    state.SetItemsProcessed(state.iterations() * kMaskSize * kMaskSize);
}
BENCHMARK(BM_ThresholdLoop256)->Unit(benchmark::kMicrosecond);

// The outline is traced once before the loop, so only triangulation is timed. It has no baseline
// and reports no item rate.
void BM_TriangulateOutlineMask256(benchmark::State& state)
{
    const std::vector<ColorRGBA32> pixels = Mask();
    SpriteOutline outline;
    GenerateOutlinePaths(outline, pixels.data(), kMaskSize, kMaskSize, -1.0f, kAlphaThreshold, true, 1, 1.0f,
                         kOutlineModeConservative);
    dynamic_array<Vector2f> vertices;
    dynamic_array<int> indices;
    for (auto _ : state)
    {
        if (!TriangulateOutline(outline, vertices, indices))
            state.SkipWithError("no triangles");
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_TriangulateOutlineMask256)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
