// The terrain's lookups against the plain work they stand on:
// - one million interpolated heights at random (u, v) of a 513 x 513 grid,
//   against a plain bilinear lookup over the same int16 array;
// - a height under each of 4,096 points through the terrain manager, asked
//   of 16 terrains each (as the navigation height query asks every terrain it
//   knows), against the same 16 rectangle tests and lookups made in place;
// - the 289 vertices of one patch (position, normal, uv: 9,248 bytes),
//   against a plain loop writing the same bytes from the heights with a
//   fixed normal.
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/PatchTree.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Times terrain height lookups, patch vertex filling and level-of-detail selection, each next to a
// plain version of the same work. The lookup and patch benchmarks share one lazily built world of
// 16 terrains with random coordinates and points, while the level-of-detail pair shares a separate
// heightmap, patch tree and camera path. Both are built on first use, before a timed loop starts,
// and the fixed seed and fixed path give both sides of a pair the same input. Sums and buffers are
// passed to DoNotOptimize so that the work is not removed.
constexpr int kLevels = 5; // 513 samples a side
constexpr int kQueries = 1000000;
constexpr int kTerrainCount = 16;
constexpr int kPoints = 4096;
const Vector3f kScale(2.0f, 600.0f, 2.0f);

struct PatchVertex
{
    Vector3f position;
    Vector3f normal;
    Vector2f uv;
};
// 289 vertices of 32 bytes, two three-float vectors and one two-float vector. Padding or a changed
// field would break the match with the stated byte count, and this stops the build when that
// happens.
static_assert(sizeof(PatchVertex) * Heightmap::kPatchVertices == 9248);

// The registry with the terrain class (whose set-up installs the manager)
// and 16 terrains of waves side by side in a row along x.
struct TerrainWorld
{
    // The order matters: the registry and name tables come first, then the classes are registered
    // and initialized, and only then can Object::Produce make terrains.
    TerrainWorld()
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
        RegisterTerrainClasses();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        for (int i = 0; i < kTerrainCount; ++i)
        {
            auto* terrain = static_cast<TerrainData*>(
                Object::Produce(TerrainData::kClassID, 0, kMemTerrain, ObjectCreationMode::CreateDefault));
            terrain_assets::FillHeightmap(terrain->GetHeightmap(), kLevels, kScale, &terrain_assets::Waves);
            terrain->GetHeightmap().Validate();
            terrains.push_back(terrain);
            // Size() reads terrains[0], so the terrain has to be pushed before its position is
            // worked out.
            positions.emplace_back(float(i) * Size().x, 0.0f, 0.0f);
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kQueries; ++i)
            coordinates.push_back({unit(random), unit(random)});
        // Points spread over the whole row in x but over a single terrain in z. A point therefore
        // lies on one terrain, or on two when it falls exactly on a shared edge, and the other
        // tests reject it.
        for (int i = 0; i < kPoints; ++i)
            points.emplace_back(unit(random) * Size().x * kTerrainCount, 0.0f, unit(random) * Size().z);
    }
    Vector3f Size() const { return terrains[0]->GetHeightmap().GetSize(); }

    std::vector<TerrainData*> terrains;
    std::vector<Vector3f> positions;
    std::vector<std::pair<float, float>> coordinates;
    std::vector<Vector3f> points;
};

TerrainWorld& World()
{
    static TerrainWorld world;
    return world;
}

void BM_InterpolatedHeight(benchmark::State& state)
{
    const Heightmap& heightmap = World().terrains[0]->GetHeightmap();
    const auto& coordinates = World().coordinates;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const auto& [u, v] : coordinates)
            sum += heightmap.GetInterpolatedHeight(u, v);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_PlainBilinearHeight(benchmark::State& state)
{
    const Heightmap& heightmap = World().terrains[0]->GetHeightmap();
    const int16_t* heights = heightmap.m_Heights.data();
    const int side = heightmap.m_Height;
    // Scales a 0 to 1 coordinate to sample units: with 513 samples a side, last is 512 and u = 0.5
    // gives fx = 256.
    const float last = float(side - 1);
    const float toWorld = heightmap.m_Scale.y / Heightmap::kHeightDivisor;
    const auto& coordinates = World().coordinates;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const auto& [u, v] : coordinates)
        {
            const float fx = u * last;
            const float fy = v * last;
            // The cell index stops at side - 2 so that the next sample still exists. At u = 1, fx
            // is 512, ix is held at 511 and dx becomes 1, which puts the full weight on the last
            // sample.
            const int ix = std::min(int(fx), side - 2);
            const int iy = std::min(int(fy), side - 2);
            const float dx = fx - float(ix);
            const float dy = fy - float(iy);
            // Samples that follow each other in memory step along v, and a step of side moves
            // along u. So row[1] is the neighbour in v and row[side] the neighbour in u.
            const int16_t* row = heights + iy + ix * side;
            const float h00 = row[0];
            const float h01 = row[1];
            const float h10 = row[side];
            const float h11 = row[side + 1];
            // Blends along u first, then along v. With h00 = 0, h10 = 100, h01 = 200, h11 = 300,
            // dx = 0.25 and dy = 0.5, the two blends are 25 and 225, and the result before scaling
            // is 125.
            sum += toWorld * ((h00 * (1 - dx) + h10 * dx) * (1 - dy) + (h01 * (1 - dx) + h11 * dx) * dy);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_SampleHeightThroughManager(benchmark::State& state)
{
    TerrainWorld& world = World();
    // Fetched after World() has run, because building the world is what installs the manager.
    const ITerrainManager& manager = *GetITerrainManager();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Vector3f& point : world.points)
            for (int i = 0; i < kTerrainCount; ++i)
            {
                float height = 0.0f;
                if (manager.SampleHeight(world.terrains[size_t(i)], world.positions[size_t(i)], point, height))
                    sum += height;
            }
        benchmark::DoNotOptimize(sum);
    }
    // Counts every query, rejected ones included: 4,096 points times 16 terrains is 65,536 per
    // iteration.
    state.SetItemsProcessed(state.iterations() * kPoints * kTerrainCount);
}

void BM_SampleHeightInPlace(benchmark::State& state)
{
    TerrainWorld& world = World();
    const Vector3f size = world.Size();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Vector3f& point : world.points)
            for (int i = 0; i < kTerrainCount; ++i)
            {
                const Vector3f& origin = world.positions[size_t(i)];
                // Takes the point into the terrain's own 0 to 1 range. A point 3.25 terrain widths
                // along the row gives u = 0.25 for terrain 3 and u = 1.25 for terrain 2, which is
                // rejected.
                const float u = (point.x - origin.x) / size.x;
                const float v = (point.z - origin.z) / size.z;
                if (u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)
                    sum += origin.y + world.terrains[size_t(i)]->GetHeightmap().GetInterpolatedHeight(u, v);
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints * kTerrainCount);
}

void BM_FillPatchVertices(benchmark::State& state)
{
    const Heightmap& heightmap = World().terrains[0]->GetHeightmap();
    std::vector<PatchVertex> vertices(Heightmap::kPatchVertices);
    int patch = 0;
    for (auto _ : state)
    {
        // Walks the 32 x 32 finest patches, a new one each iteration, and starts over after 1,024.
        // Patch 33 is x = 1, y = 1.
        const int x = patch % 32;
        const int y = (patch / 32) % 32;
        ++patch;
        // The three outputs point into the same interleaved array, so each stride is the size of a
        // whole vertex.
        heightmap.FillPatchVertices(&vertices[0].position, sizeof(PatchVertex), &vertices[0].normal,
                                    sizeof(PatchVertex), &vertices[0].uv, sizeof(PatchVertex), x, y, 0);
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(sizeof(PatchVertex)) * Heightmap::kPatchVertices);
}

void BM_PlainPatchWrite(benchmark::State& state)
{
    const Heightmap& heightmap = World().terrains[0]->GetHeightmap();
    const int16_t* heights = heightmap.m_Heights.data();
    const int side = heightmap.m_Height;
    const float toWorld = heightmap.m_Scale.y / Heightmap::kHeightDivisor;
    const float toUV = 1.0f / float(side - 1);
    std::vector<PatchVertex> vertices(Heightmap::kPatchVertices);
    int patch = 0;
    for (auto _ : state)
    {
        const int x = patch % 32;
        const int y = (patch / 32) % 32;
        ++patch;
        PatchVertex* out = vertices.data();
        // Both loops include 16, giving 17 x 17 vertices, so neighbouring patches share their edge
        // samples. The last patch, x = 31, ends at sample 512, the last of the 513. The inner loop
        // runs along y, the order in which the heights lie in memory.
        for (int u = 0; u <= 16; ++u)
        {
            const int sx = 16 * x + u;
            for (int i = 0; i <= 16; ++i, ++out)
            {
                const int sy = 16 * y + i;
                out->position =
                    Vector3f(float(sx) * kScale.x, float(heights[sy + sx * side]) * toWorld, float(sy) * kScale.z);
                out->normal = Vector3f(0.0f, 1.0f, 0.0f);
                out->uv = Vector2f(float(sx) * toUV, float(sy) * toUV);
            }
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(sizeof(PatchVertex)) * Heightmap::kPatchVertices);
}

// A levels-5 tree (1,365 patches) seen from a camera that moves along a
// diagonal each frame: the level choice and the neighbour fix-up, against a
// plain recursive walk making the same distance test over the same patches.
struct LodScene
{
    // Also serves as the flag that the scene is built: Lod() fills everything while this is null.
    std::unique_ptr<Heightmap> heightmap;
    PatchTree tree;
    std::vector<Vector3f> cameras;
};

LodScene& Lod()
{
    static LodScene scene;
    if (!scene.heightmap)
    {
        scene.heightmap = std::make_unique<Heightmap>(nullptr);
        terrain_assets::FillHeightmap(*scene.heightmap, 5, Vector3f(1.0f, 60.0f, 1.0f), &terrain_assets::Waves);
        scene.tree.Build(*scene.heightmap, Vector3f::zero);
        for (int i = 0; i < 64; ++i)
            scene.cameras.push_back(Vector3f(8.0f * float(i), 20.0f, 4.0f * float(i)));
    }
    return scene;
}

// Multiplied by a patch's maxError, this gives the distance within which the patch is split: an
// error of 2 reaches 80 units. Both walks use the same value.
constexpr float kLodFactor = 40.0f;

void BM_SelectAndStitchLevels(benchmark::State& state)
{
    LodScene& scene = Lod();
    size_t frame = 0;
    for (auto _ : state)
    {
        // The levels have to be chosen before the neighbour pass, which works on that choice. The
        // camera index wraps after the 64 positions.
        scene.tree.SelectLevelOfDetail(scene.cameras[frame++ % scene.cameras.size()], 0, kLodFactor, 100.0f);
        scene.tree.EnforceNeighbourLevels();
        benchmark::DoNotOptimize(scene.tree.GetRoot().state);
    }
}

// Marks each visited patch as split or drawn and returns the number drawn. Patches below a drawn
// one are not visited and keep the state of an earlier walk.
int PlainWalk(std::vector<PatchTreeNode>& patches, int levels, int x, int z, int level, const Vector3f& camera)
{
    // Patches are stored level by level from the finest: 1,024, 256, 64, 16, 4 and 1. Level 4
    // therefore starts at 1,360, and its patch x = 1, z = 1 is number 1,363; the root is number
    // 1,364.
    int offset = 0;
    for (int l = 0; l < level; ++l)
        offset += 1 << (2 * (levels - l));
    PatchTreeNode& p = patches[size_t(offset + x + z * (1 << (levels - level)))];
    const float d = PatchTree::SquaredDistance(p.worldBounds, camera);
    const float reach = p.maxError * kLodFactor;
    // Compares squares, which avoids a square root. Level 0 has no children, so it is drawn
    // however near the camera is.
    if (level > 0 && d <= reach * reach)
    {
        p.state = PatchTreeNode::kSplit;
        int drawn = 0;
        // The low bit of c steps in x and the high bit in z: patch (3, 1) has the children (6, 2),
        // (7, 2), (6, 3) and (7, 3) one level down.
        for (int c = 0; c < 4; ++c)
            drawn += PlainWalk(patches, levels, 2 * x + (c & 1), 2 * z + (c >> 1), level - 1, camera);
        return drawn;
    }
    p.state = PatchTreeNode::kDrawn;
    return 1;
}

void BM_PlainLodWalk(benchmark::State& state)
{
    LodScene& scene = Lod();
    // Works on a copy, so the states written by the walk do not reach the tree that the other
    // benchmark uses.
    std::vector<PatchTreeNode> patches = scene.tree.GetPatches();
    size_t frame = 0;
    for (auto _ : state)
    {
        const Vector3f& camera = scene.cameras[frame++ % scene.cameras.size()];
        benchmark::DoNotOptimize(PlainWalk(patches, 5, 0, 0, 5, camera));
    }
}
} // namespace

BENCHMARK(BM_InterpolatedHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBilinearHeight)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_InterpolatedHeight, BM_PlainBilinearHeight);
BENCHMARK(BM_SampleHeightThroughManager)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleHeightInPlace)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SampleHeightThroughManager, BM_SampleHeightInPlace);
BENCHMARK(BM_FillPatchVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPatchWrite)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_FillPatchVertices, BM_PlainPatchWrite);
BENCHMARK(BM_SelectAndStitchLevels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLodWalk)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SelectAndStitchLevels, BM_PlainLodWalk);
BENCHMARK_MAIN();
