// The navigation mesh's queries: a full path search across a 50 × 50 grid of
// polygons against a plain A* over the same adjacency with a priority queue,
// the straight path of a 100-polygon corridor against fetching its portals,
// and a ray across 20 polygons against clipping it by each of them in turn.
#include "bench/BenchmarkBaseline.h"
#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

namespace
{
// Builds two single-tile meshes, a square grid and a winding corridor, and times queries on them
// against hand-written loops over the same polygons. LoadTile turns a tile description into a
// mesh, a query and a base handle, and Grid and Corridor each keep one such result for the life of
// the process. Polygon handles are made by combining the base with a polygon's index, so the
// benchmarks depend on the order in which the tiles list their polygons. The path search has to go
// through begin, continue and finish in that order.
constexpr int kGrid = 50;
constexpr int kCorridor = 100;

dtQueryFilter AllAreas()
{
    dtQueryFilter filter;
    // With each area costing 1, the search weighs plain distance, as the A* it is compared with
    // does.
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    return filter;
}

struct Loaded
{
    dtNavMesh* mesh;
    dtNavMeshQuery* query;
    // The tile's handle, which also names polygon 0. Putting an index into its low bits names
    // another polygon, so base | 2499 is the last one in the grid.
    dtPolyRef base;
};

Loaded LoadTile(const navtest::TileDescription& tile, int maxPolygons)
{
    navtest::TileSetDescription set;
    // Far wider than either tile (50 and 100 units), so all the geometry lies in the one cell
    // fetched below.
    set.tileSizeX = set.tileSizeZ = 1024.0f;
    set.maxTiles = 1;
    set.maxPolygons = maxPolygons;
    set.tiles.push_back({0, navtest::WriteTile(tile)});
    // These bytes die when the function returns. The mesh outlives them because loading copies the
    // tile blocks.
    const std::vector<unsigned char> bytes = navtest::WriteTileSet(set);
    dtNavMesh* mesh = dtNavMesh::create();
    mesh->loadTileSet(bytes.data(), bytes.size());
    return {mesh, createQuery(mesh, 4096), mesh->handleOfTile(mesh->tileAtCell(0, 0, 0))};
}

const Loaded& Grid()
{
    static const Loaded loaded = LoadTile(navtest::GridTile(0, 0, float(kGrid), kGrid), kGrid * kGrid);
    return loaded;
}

const Loaded& Corridor()
{
    static const Loaded loaded = [] {
        navtest::TileDescription tile;
        // A corridor that winds: its edges at x = k run from z(k) to z(k) + 1,
        // shared exactly by the squares on both sides.
        auto low = [](int k) { return 2.0f + 1.5f * std::sin(float(k) * 0.3f); };
        tile.boundsMin = {0, -1, 0};
        tile.boundsMax = {float(kCorridor), 1, 5};
        for (int i = 0; i < kCorridor; ++i)
        {
            navtest::TilePolygon polygon;
            const float x = float(i);
            // Square i ends at low(i + 1) and square i + 1 starts from the same call, so the
            // shared corners are equal to the bit. Square 0 runs from z 2 to 3 at x = 0 and from
            // about 2.44 to 3.44 at x = 1.
            polygon.vertices = {{x, 0, low(i)}, {x, 0, low(i) + 1}, {x + 1, 0, low(i + 1) + 1}, {x + 1, 0, low(i + 1)}};
            tile.polygons.push_back(polygon);
        }
        return LoadTile(tile, kCorridor);
    }();
    return loaded;
}

const float kGridStart[] = {0.5f, 0.0f, 0.5f};
// The centre of the last cell, (49.5, 49.5), which has to lie in the polygon used as the goal
// handle: 49 × 50 + 49 = 2499.
const float kGridGoal[] = {kGrid - 0.5f, 0.0f, kGrid - 0.5f};

void BM_PathSearch(benchmark::State& state)
{
    const Loaded& grid = Grid();
    const dtQueryFilter filter = AllAreas();
    const dtPolyRef goal = grid.base | uint32_t(kGrid * kGrid - 1);
    int64_t iterations = 0;
    for (auto _ : state)
    {
        grid.query->beginPathSearch(grid.base, goal, kGridStart, kGridGoal, filter);
        int done = 0;
        // The budget of 2^30 iterations is far above what 2500 polygons need, so one call is
        // expected to finish the search; any other result is reported as an error.
        if (grid.query->continuePathSearch(1 << 30, &done) != dtResultDone)
            state.SkipWithError("the search did not finish");
        iterations += done;
        // Going from corner to corner across shared edges takes at least 49 + 49 + 1 = 99
        // polygons, which fits in 256.
        dtPolyRef path[256];
        int count = 0;
        grid.query->finishPathSearch(path, &count, 256);
        benchmark::DoNotOptimize(count);
    }
    // The rate divides by elapsed seconds and the 1e6 turns that into microseconds: 2,500,000
    // iterations in 0.5 s give 5. The plain A* reports the same unit, so the cost per iteration
    // can be compared as well as the total time.
    state.counters["iterations/us"] =
        benchmark::Counter(double(iterations) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathSearch)->Unit(benchmark::kMicrosecond);

// A* between the polygons' centres over the same links, with std::priority_queue.
void BM_PlainAStar(benchmark::State& state)
{
    const Loaded& grid = Grid();
    const dtMeshTile* tile = grid.mesh->tileAtCell(0, 0, 0);
    const int count = tile->header->polygonCount;
    auto neighbours = std::vector<std::vector<int>>(size_t(count));
    auto centres = std::vector<std::array<float, 3>>(size_t(count));
    for (int p = 0; p < count; ++p)
    {
        const dtMeshPoly& polygon = tile->polygons[p];
        std::array<float, 3> centre{};
        for (int v = 0; v < polygon.vertexCount; ++v)
            for (int k = 0; k < 3; ++k)
                centre[size_t(k)] += tileVertex(*tile, polygon, v)[k] / float(polygon.vertexCount);
        centres[size_t(p)] = centre;
        // Links form a list by index that ends at -1. Flattening them here keeps the walk out of
        // the timed loop.
        for (int l = polygon.firstLink; l != -1; l = tile->links[l].next)
            neighbours[size_t(p)].push_back(int(grid.mesh->polygonIndexOf(tile->links[l].target)));
    }
    const int goal = count - 1;
    auto distance = [&](int a, int b) { return std::sqrt(distanceSquared(centres[size_t(a)].data(), centres[size_t(b)].data())); };
    auto cost = std::vector<float>(size_t(count));
    auto parent = std::vector<int>(size_t(count));
    auto closed = std::vector<char>(size_t(count));
    int64_t iterations = 0;
    for (auto _ : state)
    {
        // Costs and closed marks must be reset for each search, and that is timed. Parents need no
        // reset, since lowering a polygon's cost writes its parent too.
        std::fill(cost.begin(), cost.end(), 3.4e38f);
        std::fill(closed.begin(), closed.end(), 0);
        using Entry = std::pair<float, int>;
        // std::greater puts the smallest estimate on top; the default order would pop the largest.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        cost[0] = 0.0f;
        open.push({distance(0, goal), 0});
        while (!open.empty())
        {
            const int current = open.top().second;
            open.pop();
            // The queue can't lower an entry's key, so a polygon reached more cheaply is pushed
            // again. Its outdated entries surface later and are dropped here, before they count as
            // iterations.
            if (closed[size_t(current)])
                continue;
            closed[size_t(current)] = 1;
            ++iterations;
            // The straight-line estimate never exceeds the remaining centre-to-centre distance,
            // so, rounding aside, the goal's cost is final when it is first popped.
            if (current == goal)
                break;
            for (int next : neighbours[size_t(current)])
            {
                const float c = cost[size_t(current)] + distance(current, next);
                if (c < cost[size_t(next)])
                {
                    cost[size_t(next)] = c;
                    parent[size_t(next)] = current;
                    open.push({c + distance(next, goal), next});
                }
            }
        }
        benchmark::DoNotOptimize(parent.data());
    }
    state.counters["iterations/us"] =
        benchmark::Counter(double(iterations) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainAStar)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_PathSearch, BM_PlainAStar);

std::vector<dtPolyRef> CorridorPath()
{
    std::vector<dtPolyRef> path;
    // Consecutive indices are neighbouring squares, so the list is already a connected path.
    // Building it also loads the corridor before any timing starts.
    for (int i = 0; i < kCorridor; ++i)
        path.push_back(Corridor().base | uint32_t(i));
    return path;
}

const float kCorridorStart[] = {0.5f, 0.0f, 2.5f};
const float kCorridorEnd[] = {kCorridor - 0.5f, 0.0f, 2.5f + 1.5f * 0.9f};

void BM_StraightPath(benchmark::State& state)
{
    const std::vector<dtPolyRef> path = CorridorPath();
    // Three floats for each point and one flag byte, both sized for the limit of 256 points passed
    // below.
    float points[256 * 3];
    uint8_t flags[256];
    for (auto _ : state)
    {
        int count = 0;
        if (Corridor().query->buildStraightPath(kCorridorStart, kCorridorEnd, path.data(), int(path.size()), points,
                                                flags, nullptr, &count, 256) != dtResultDone)
            state.SkipWithError("the corridor is broken");
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_StraightPath);

// The floor of the funnel: fetching each portal once.
void BM_CorridorPortals(benchmark::State& state)
{
    const std::vector<dtPolyRef> path = CorridorPath();
    for (auto _ : state)
    {
        float a[3], b[3], sum = 0.0f;
        // 100 polygons have 99 portals between them. Comparing i + 1 avoids the unsigned wrap that
        // size() - 1 would give on an empty path.
        for (size_t i = 0; i + 1 < path.size(); ++i)
        {
            Corridor().query->portalBetween(path[i], path[i + 1], a, b, nullptr, nullptr);
            sum += a[0] + b[2];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CorridorPortals);
NEXIL_BENCHMARK_BASELINE(BM_StraightPath, BM_CorridorPortals);

const float kRayStart[] = {0.5f, 0.0f, 0.5f};
// z rises by only 0.1 over 20 units, so the ray stays in the first row of cells (z below 1) and
// crosses x = 1 to 20, touching polygons 0 to 20.
const float kRayEnd[] = {20.5f, 0.0f, 0.6f};

void BM_CastRay(benchmark::State& state)
{
    const Loaded& grid = Grid();
    const dtQueryFilter filter = AllAreas();
    dtPolyRef visited[32];
    for (auto _ : state)
    {
        float t, hit[3], normal[3];
        int count = 0;
        grid.query->castRay(grid.base, kRayStart, kRayEnd, filter, &t, hit, normal, visited, &count, 32);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_CastRay);

// The same 21 polygons clipped in turn, without following links.
void BM_ClipRayByPolygons(benchmark::State& state)
{
    const Loaded& grid = Grid();
    const dtMeshTile* tile = grid.mesh->tileAtCell(0, 0, 0);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i <= 20; ++i)
        {
            const dtMeshPoly& polygon = tile->polygons[i];
            // The clip takes the corners as one packed array, so gathering them from the tile is
            // part of the measured cost.
            float vertices[kMaxPolygonVertices * 3];
            for (int v = 0; v < polygon.vertexCount; ++v)
                for (int k = 0; k < 3; ++k)
                    vertices[v * 3 + k] = tileVertex(*tile, polygon, v)[k];
            float tEnter, tLeave;
            int enterEdge, leaveEdge;
            clipSegmentByPolygon2D(kRayStart, kRayEnd, vertices, polygon.vertexCount, tEnter, tLeave, enterEdge,
                                   leaveEdge);
            sum += tLeave;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ClipRayByPolygons);
NEXIL_BENCHMARK_BASELINE(BM_CastRay, BM_ClipRayByPolygons);
} // namespace

BENCHMARK_MAIN();
