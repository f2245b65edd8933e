#include "Runtime/graphics/textures/TextureAtlas.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// What the atlas's guillotine tree costs to lay out 100, 1,000 and 10,000
// rectangles (8 to 64 pixels a side, sorted by area, one pixel of padding) in
// a square atlas of about three times their area (2048 a side for 1,000),
// against a plain shelf packer written here: rows filled left to right, a new
// row when one is full. Both sort the same rectangles first.
namespace
{
constexpr int kPadding = 1;

int AtlasSide(int count)
{
    return int(2048.0 * std::sqrt(double(count) / 1000.0));
}

struct Size
{
    int width;
    int height;
};

std::vector<Size> SortedRects(int count)
{
    std::mt19937 random(103);
    std::uniform_int_distribution<int> side(8, 64);
    std::vector<Size> rects(static_cast<size_t>(count));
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
    const int count = int(state.range(0));
    const int atlasSide = AtlasSide(count);
    const std::vector<Size> input = SortedRects(count);
    int placed = 0;
    for (auto _ : state)
    {
        std::vector<Size> rects = input;
        SortByArea(rects);
        int x = 0, y = 0, rowHeight = 0;
        placed = 0;
        for (const Size& rect : rects)
        {
            if (x + rect.width + kPadding > atlasSide)
            {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            if (y + rect.height + kPadding > atlasSide)
                break;
            benchmark::DoNotOptimize(x);
            x += rect.width + kPadding;
            rowHeight = std::max(rowHeight, rect.height + kPadding);
            ++placed;
        }
    }
    state.counters["placed"] = placed;
    state.SetItemsProcessed(state.iterations() * placed);
}
BENCHMARK(BM_ShelfPacker)->Arg(100)->Arg(1000)->Arg(10000);

void BM_AtlasPackerInsert(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int atlasSide = AtlasSide(count);
    const std::vector<Size> input = SortedRects(count);
    int placed = 0;
    for (auto _ : state)
    {
        std::vector<Size> rects = input;
        SortByArea(rects);
        AtlasPacker root(0.0f, 0.0f, float(atlasSide), float(atlasSide));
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
    state.SetItemsProcessed(state.iterations() * placed);
}
BENCHMARK(BM_AtlasPackerInsert)->Arg(100)->Arg(1000)->Arg(10000);
// The shelf is a floor: three integers a placement, no tree, no allocation,
// and a layout of its own. What the tree is held to is its growth: the time a
// placement may rise with the count about as log n (compare the per-item
// rates at 100, 1,000 and 10,000), not as n.
NEXIL_BENCHMARK_FLOOR(BM_AtlasPackerInsert, BM_ShelfPacker);
} // namespace

BENCHMARK_MAIN();
