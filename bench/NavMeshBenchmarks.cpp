// The tiled navigation mesh: loading a 16 × 16-tile set (196 polygons a tile,
// with trees and a connector each) against copying its bytes (into one warm
// buffer, and into fresh blocks of the navigation heap), the nearest
// polygon of a tile through its tree against a loop over every polygon, and a
// box over 9 tiles against testing every polygon's box.
//
// Two programs are built from this file: navigation_mesh_bench runs before the
// player's memory set-up, so every block comes from the start-up heap (its
// pools), and navigation_mesh_player_bench runs on the heaps a started player
// routes the navigation label to.
#include "bench/BenchmarkBaseline.h"
#include "bench/PlayerMemory.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
constexpr int kTiles = 16;
constexpr int kCells = 14;
constexpr float kTileSize = 14.0f;

const std::vector<unsigned char>& BigTileSet()
{
    static const std::vector<unsigned char> bytes = [] {
        navtest::TileSetDescription set;
        set.tileSizeX = set.tileSizeZ = kTileSize;
        set.maxTiles = kTiles * kTiles;
        set.maxPolygons = kCells * kCells + 1;
        for (int z = 0; z < kTiles; ++z)
            for (int x = 0; x < kTiles; ++x)
            {
                navtest::TileDescription tile = navtest::GridTile(x, z, kTileSize, kCells);
                navtest::TileConnector connector;
                connector.start = {float(x) * kTileSize + 2.5f, 0.0f, float(z) * kTileSize + 2.5f};
                connector.end = {float(x) * kTileSize + 9.5f, 0.0f, float(z) * kTileSize + 9.5f};
                tile.connectors.push_back(connector);
                set.tiles.push_back({0, navtest::WriteTile(tile)});
            }
        return navtest::WriteTileSet(set);
    }();
    return bytes;
}

dtNavMesh* LoadedMesh()
{
    static dtNavMesh* mesh = [] {
        dtNavMesh* loaded = dtNavMesh::create();
        loaded->loadTileSet(BigTileSet().data(), BigTileSet().size());
        return loaded;
    }();
    return mesh;
}

void BM_LoadTileSet(benchmark::State& state)
{
    const std::vector<unsigned char>& set = BigTileSet();
    for (auto _ : state)
    {
        dtNavMesh* mesh = dtNavMesh::create();
        if (mesh->loadTileSet(set.data(), set.size()) != dtResultDone || mesh->tileCount() != kTiles * kTiles)
            state.SkipWithError("the tile set did not load");
        dtNavMesh::destroy(mesh);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(set.size()));
}
BENCHMARK(BM_LoadTileSet)->Unit(benchmark::kMicrosecond);

// The floor: the copies the load makes of every tile block, without links.
void BM_CopyTileSet(benchmark::State& state)
{
    const std::vector<unsigned char>& set = BigTileSet();
    std::vector<unsigned char> copy(set.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), set.data(), set.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(set.size()));
}
BENCHMARK(BM_CopyTileSet)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LoadTileSet, BM_CopyTileSet);

// A second floor: each tile block copied into a block of its own from the
// navigation heap, as the load does, and all of them freed again. Unlike the
// plain copy above it pays for the fresh pages a load writes into.
void BM_CopyTileSetIntoNewBlocks(benchmark::State& state)
{
    const std::vector<unsigned char>& set = BigTileSet();
    std::vector<std::pair<size_t, size_t>> blocks; // offset and size of each tile block
    size_t offset = sizeof(dtTileSetHeader);
    while (set.size() - offset >= size_t(kTileSetEntryHeaderSize))
    {
        uint32_t size = 0;
        std::memcpy(&size, set.data() + offset + 4, 4);
        blocks.emplace_back(offset + kTileSetEntryHeaderSize, size_t(size));
        offset += kTileSetEntryHeaderSize + size;
    }
    if (blocks.size() != size_t(kTiles * kTiles) || offset != set.size())
        state.SkipWithError("the tile set's entries were not read");
    std::vector<void*> copies(blocks.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            copies[i] = dtAllocate(blocks[i].second);
            std::memcpy(copies[i], set.data() + blocks[i].first, blocks[i].second);
        }
        benchmark::ClobberMemory();
        for (void* copy : copies)
            dtDeallocate(copy);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(set.size()));
}
BENCHMARK(BM_CopyTileSetIntoNewBlocks)->Unit(benchmark::kMicrosecond);

const float kProbe[] = {5.3f * kTileSize + 6.2f, 0.3f, 7.0f * kTileSize + 3.7f};
const float kExtents[] = {1.0f, 1.0f, 1.0f};

void BM_NearestPolyInTile(benchmark::State& state)
{
    dtNavMesh* mesh = LoadedMesh();
    const dtMeshTile* tile = mesh->tileAtCell(5, 7, 0);
    float point[3];
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->findNearestPolyInTile(tile, kProbe, kExtents, point));
}
BENCHMARK(BM_NearestPolyInTile);

// Every ground polygon of the tile, its closest point and distance.
void BM_NearestPolyBruteForce(benchmark::State& state)
{
    dtNavMesh* mesh = LoadedMesh();
    const dtMeshTile* tile = mesh->tileAtCell(5, 7, 0);
    for (auto _ : state)
    {
        float best = 3.4028235e38f;
        int bestIndex = -1;
        for (int p = 0; p < tile->header->firstOffMeshPolygon; ++p)
        {
            float point[3];
            mesh->closestPointOnPolygonSurface(tile, &tile->polygons[p], kProbe, point);
            const float distance = distanceSquared(kProbe, point);
            if (distance < best)
            {
                best = distance;
                bestIndex = p;
            }
        }
        benchmark::DoNotOptimize(bestIndex);
    }
}
BENCHMARK(BM_NearestPolyBruteForce);
NEXIL_BENCHMARK_BASELINE(BM_NearestPolyInTile, BM_NearestPolyBruteForce);

class CountPolygons final : public dtQueryCallback
{
public:
    void visit(const dtMeshTile*, const dtPolyRef*, const dtMeshPoly* const*, int count) override { found += count; }
    int found = 0;
};

// A box over most of 9 tiles around tile (8, 8).
const float kBoxCenter[] = {8.5f * kTileSize, 0.0f, 8.5f * kTileSize};
const float kBoxExtents[] = {1.3f * kTileSize, 1.0f, 1.3f * kTileSize};

void BM_VisitPolygonsInBox(benchmark::State& state)
{
    dtNavMesh* mesh = LoadedMesh();
    for (auto _ : state)
    {
        CountPolygons count;
        mesh->visitPolygonsInBox(kBoxCenter, kBoxExtents, count);
        benchmark::DoNotOptimize(count.found);
    }
}
BENCHMARK(BM_VisitPolygonsInBox);

// The same 9 tiles, every polygon's vertex box tested against the query box.
void BM_VisitPolygonsBruteForce(benchmark::State& state)
{
    dtNavMesh* mesh = LoadedMesh();
    float low[3], high[3];
    for (int k = 0; k < 3; ++k)
    {
        low[k] = kBoxCenter[k] - kBoxExtents[k];
        high[k] = kBoxCenter[k] + kBoxExtents[k];
    }
    for (auto _ : state)
    {
        int found = 0;
        for (int z = 7; z <= 9; ++z)
            for (int x = 7; x <= 9; ++x)
            {
                const dtMeshTile* tile = mesh->tileAtCell(x, z, 0);
                for (int p = 0; p < tile->header->firstOffMeshPolygon; ++p)
                {
                    const dtMeshPoly& polygon = tile->polygons[p];
                    bool inside = true;
                    for (int k = 0; k < 3 && inside; ++k)
                    {
                        float a = 3.4028235e38f, b = -3.4028235e38f;
                        for (int v = 0; v < polygon.vertexCount; ++v)
                        {
                            a = std::min(a, tileVertex(*tile, polygon, v)[k]);
                            b = std::max(b, tileVertex(*tile, polygon, v)[k]);
                        }
                        inside = a <= high[k] && b >= low[k];
                    }
                    found += inside ? 1 : 0;
                }
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_VisitPolygonsBruteForce);
NEXIL_BENCHMARK_BASELINE(BM_VisitPolygonsInBox, BM_VisitPolygonsBruteForce);
} // namespace

int main(int argc, char** argv)
{
#ifdef NEXIL_NAVMESH_BENCH_PLAYER_MEMORY
    UsePlayerMemory();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
