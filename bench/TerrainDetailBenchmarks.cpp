// One detail patch of 8 x 8 cells built at full density: 255 grass
// billboards a cell run into the 50,000-vertex budget, so the mesh holds
// 12,500 quads. The baseline writes the same 50,000 vertices (position,
// normal, colour, both uvs and the corner in the tangent) with the same
// generator draws into a plain array, without noise, heights or the mesh.
#include "Runtime/Terrain/DetailDatabase.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/Terrain/TreeStoreFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
// A full patch asks for 64 * 255 = 16,320 quads, more than the 12,500 the vertex budget holds, so
// the budget is what ends the build.
constexpr int kSamples = 8;
const Vector3f kTerrainSize(16.0f, 10.0f, 16.0f);

// The tree store's world with one grass prototype on a single patch, made
// once; its set-up and tear-down run outside any timing.
class DetailWorld : public TreeStoreTest
{
public:
    DetailWorld()
    {
        // No test runner drives this fixture, so the constructor calls SetUp itself, before
        // anything touches the world or the terrain.
        SetUp();
        Texture2D* texture = world.New<Texture2D>();
        texture->InitTextureData(4, 4, RGBA32, 0, 1, 0);
        DetailDatabase& details = terrain->GetDetailDatabase();
        DetailPrototype grass;
        grass.renderMode = 0;
        grass.prototypeTexture.instanceID = texture->GetInstanceID();
        details.m_DetailPrototypes.push_back(grass);
        details.m_PatchCount = 1;
        details.m_PatchSamples = kSamples;
        details.m_Patches.resize(1);
        // Index 0 names the single prototype added above, and the count array holds one entry per
        // cell for that layer, 64 in all.
        details.m_Patches[0].layerIndices = {0};
        details.m_Patches[0].numberOfObjects.assign(kSamples * kSamples, 255);
        details.UpdateDetailPrototypesIfDirty();
        world.TakeConsole();
    }
    ~DetailWorld() override { TearDown(); }
    // The test base class leaves TestBody pure virtual; an empty body lets the fixture be created
    // as a plain object.
    void TestBody() override {}
    DetailDatabase& Details() { return terrain->GetDetailDatabase(); }
};

DetailWorld& World()
{
    static DetailWorld* s_World = new DetailWorld();
    return *s_World;
}

void BM_BuildDetailPatchMesh(benchmark::State& state)
{
    DetailDatabase& details = World().Details();
    int vertices = 0;
    for (auto _ : state)
    {
        Mesh* mesh = details.BuildMesh(0, 0, kTerrainSize, 0, 1.0f);
        vertices = mesh != nullptr ? mesh->GetVertexCount() : 0;
        benchmark::DoNotOptimize(mesh);
        // Each pass gets a mesh of its own and must delete it, so the measured time includes the
        // deletion.
        if (mesh != nullptr)
            DeleteObjectImmediate(mesh);
    }
    // A null mesh counts as 0 vertices, so a failed last build is reported here too.
    if (vertices != DetailDatabase::kMaxVertices)
        state.SkipWithError("the patch does not fill the vertex budget");
    state.SetItemsProcessed(state.iterations() * DetailDatabase::kMaxVertices);
}

struct GrassVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent;
};

void BM_WriteDetailVertices(benchmark::State& state)
{
    // Makes sure the shared world exists before the loop, though the baseline reads nothing from
    // it.
    World();
    std::vector<GrassVertex> vertices(DetailDatabase::kMaxVertices);
    // Six indices per four vertices gives 75,000. The highest vertex number, 49,999, still fits in
    // 16 bits.
    std::vector<UInt16> indices(DetailDatabase::kMaxVertices / 4 * 6);
    Rand random;
    for (auto _ : state)
    {
        size_t v = 0, i = 0;
        // The budget is a multiple of four, so v lands exactly on the end and no quad is cut
        // short. It runs out after 49 full cells and 5 quads of the next.
        for (int cell = 0; cell < kSamples * kSamples && v < vertices.size(); ++cell)
        {
            // Seeding by cell number makes each pass draw the same places.
            random.SetSeed(std::uint32_t(cell));
            for (int k = 0; k < 255 && v < vertices.size(); ++k)
            {
                // Cell 10 is column 2, row 1; a draw of 0.5 gives nx = 2.5 / 8 = 0.3125, which is
                // 5 units along x.
                const float nx = (float(cell % kSamples) + random.GetFloat()) / kSamples;
                const float nz = (float(cell / kSamples) + random.GetFloat()) / kSamples;
                const Vector3f p(nx * kTerrainSize.x, 0.0f, nz * kTerrainSize.z);
                for (int corner = 0; corner < 4; ++corner)
                {
                    // Corners run bottom left, top left, top right, bottom right. All four share
                    // the position p; only the uv and the tangent tell them apart.
                    const float side = corner < 2 ? -0.5f : 0.5f;
                    const float up = corner == 1 || corner == 2 ? 1.0f : 0.0f;
                    vertices[v + size_t(corner)] =
                        GrassVertex{p, Vector3f(0.0f, 1.0f, 0.0f), ColorRGBA32(200, 220, 100, 255),
                                    Vector2f(side + 0.5f, up), Vector2f(nx, nz), Vector4f(side, up, 0.0f, 0.0f)};
                }
                const UInt16 quad[6] = {0, 1, 2, 2, 3, 0};
                for (int q = 0; q < 6; ++q)
                    indices[i + size_t(q)] = UInt16(quad[q] + v);
                v += 4;
                i += 6;
            }
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * DetailDatabase::kMaxVertices);
}
} // namespace

BENCHMARK(BM_BuildDetailPatchMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteDetailVertices)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_BuildDetailPatchMesh, BM_WriteDetailVertices);
BENCHMARK_MAIN();
