#include "Runtime/graphics/textures/TextureAtlas.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// What the atlas's guillotine tree costs to lay out 1,000 rectangles (8 to 64
// pixels a side, sorted by area, one pixel of padding) in a 2048 x 2048
// atlas, against a plain shelf packer written here: rows filled left to
// right, a new row when one is full. Both sort the same rectangles first.
namespace
{
constexpr int kRectCount = 1000;
constexpr int kAtlasSide = 2048;
constexpr int kPadding = 1;

struct Size
{
    int width;
    int height;
};

std::vector<Size> SortedRects()
{
    std::mt19937 random(103);
    std::uniform_int_distribution<int> side(8, 64);
    std::vector<Size> rects(kRectCount);
    for (Size& rect : rects)
        rect = {side(random), side(random)};
    return rects;
}

void SortByArea(std::vector<Size>& rects)
{
    std::stable_sort(rects.begin(), rects.end(),
                     [](const Size& a, const Size& b) { return a.width * a.height > b.width * b.height; });
}

void BM_ShelfPacker(benchmark::State& state)
{
    const std::vector<Size> input = SortedRects();
    int placed = 0;
    for (auto _ : state)
    {
        std::vector<Size> rects = input;
        SortByArea(rects);
        int x = 0, y = 0, rowHeight = 0;
        placed = 0;
        for (const Size& rect : rects)
        {
            if (x + rect.width + kPadding > kAtlasSide)
            {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            if (y + rect.height + kPadding > kAtlasSide)
                break;
            benchmark::DoNotOptimize(x);
            x += rect.width + kPadding;
            rowHeight = std::max(rowHeight, rect.height + kPadding);
            ++placed;
        }
    }
    state.counters["placed"] = placed;
}
BENCHMARK(BM_ShelfPacker);

void BM_AtlasPackerInsert(benchmark::State& state)
{
    const std::vector<Size> input = SortedRects();
    int placed = 0;
    for (auto _ : state)
    {
        std::vector<Size> rects = input;
        SortByArea(rects);
        AtlasPacker root(0.0f, 0.0f, float(kAtlasSide), float(kAtlasSide));
        placed = 0;
        for (const Size& rect : rects)
        {
            AtlasPacker* leaf = root.Insert(float(rect.width), float(rect.height), float(kPadding), false);
            if (leaf == nullptr)
                break;
            benchmark::DoNotOptimize(leaf);
            ++placed;
        }
    }
    state.counters["placed"] = placed;
}
BENCHMARK(BM_AtlasPackerInsert);
NEXIL_BENCHMARK_BASELINE(BM_AtlasPackerInsert, BM_ShelfPacker);
} // namespace

BENCHMARK_MAIN();
