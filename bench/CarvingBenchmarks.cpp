// Re-carving one tile of about 200 polygons with four obstacles over it,
// against putting the baked tile back alone (the floor every re-carve pays).

#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/TileCarving.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Measures cutting obstacles into one navigation tile, with the plain restore of that tile as its
// baseline. One tile set is built in memory and shared. Each benchmark loads it into a mesh of its
// own before timing starts, then works on tile 0 in every pass. The carving pass has to restore
// first, so its time contains the whole baseline.
constexpr float kTileSize = 16.0f;
constexpr int kCells = 14; // 196 polygons

const std::vector<unsigned char>& TileSet()
{
    // Built on the first call and kept. The Mesh constructor makes that call ahead of the timed
    // loops, so within them this only hands back finished bytes.
    static const std::vector<unsigned char> s_Set = []
    {
        navtest::TileSetDescription set;
        set.tileSizeX = set.tileSizeZ = kTileSize;
        set.maxTiles = 1;
        set.maxPolygons = 1024;
        set.tiles.push_back({0, navtest::WriteTile(navtest::GridTile(0, 0, kTileSize, kCells))});
        return navtest::WriteTileSet(set);
    }();
    return s_Set;
}

struct Mesh
{
    Mesh() : mesh(dtNavMesh::create()) { mesh->loadTileSet(TileSet().data(), TileSet().size()); }
    ~Mesh() { dtNavMesh::destroy(mesh); }
    dtNavMesh* mesh;
};

std::vector<dtCarveShape> FourCrates()
{
    std::vector<dtCarveShape> shapes;
    const float places[4][2] = {{3.3f, 3.1f}, {11.7f, 4.4f}, {5.2f, 12.6f}, {12.1f, 11.3f}};
    for (const auto& place : places)
    {
        dtCarveShape shape{};
        shape.transform.SetTRS(Vector3f(place[0], 0.0f, place[1]), EulerToQuaternion(Vector3f(0, 0.4f, 0)),
                               Vector3f(1, 1, 1));
        shape.extents = Vector3f(0.8f, 1.0f, 0.6f);
        // The bounds must hold the crate however it is turned about the y axis. Its corner reaches
        // sqrt(0.8 * 0.8 + 0.6 * 0.6) = 1.0 from the centre, hence the margin of 1 on x and z.
        shape.boundsMin = Vector3f(place[0] - 1.0f, -1.0f, place[1] - 1.0f);
        shape.boundsMax = Vector3f(place[0] + 1.0f, 1.0f, place[1] + 1.0f);
        shapes.push_back(shape);
    }
    return shapes;
}

void BM_RestoreBakedTile(benchmark::State& state)
{
    Mesh mesh;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.mesh->restoreTileFromSet(TileSet().data(), TileSet().size(), 0));
}
BENCHMARK(BM_RestoreBakedTile)->Unit(benchmark::kMicrosecond);

void BM_RecarveTileWithFourObstacles(benchmark::State& state)
{
    Mesh mesh;
    const std::vector<dtCarveShape> shapes = FourCrates();
    for (auto _ : state)
    {
        // Without this, the second pass would carve a tile already cut by the first, and passes
        // would no longer do equal work.
        mesh.mesh->restoreTileFromSet(TileSet().data(), TileSet().size(), 0);
        if (!dtCarveTile(*mesh.mesh, 0, shapes.data(), int(shapes.size())))
        {
            state.SkipWithError("the crates cut nothing");
            break;
        }
    }
    // The last pass leaves the tile carved, so this counts polygons after the cut, not the 196 of
    // the baked grid.
    state.counters["polygons"] = double(mesh.mesh->tileAtIndex(0)->header->polygonCount);
}
BENCHMARK(BM_RecarveTileWithFourObstacles)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_RecarveTileWithFourObstacles, BM_RestoreBakedTile);
} // namespace

BENCHMARK_MAIN();
