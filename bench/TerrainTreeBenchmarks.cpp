// The far trees' per-camera work: the culling walk over 20,000 trees in 40
// leaves of a 1,000 x 1,000 terrain, the camera at its centre, against a
// brute-force loop that measures and sorts every tree by its distance the
// same way; and one frame's billboard mesh for 500 trees against a plain
// loop writing their 2,000 vertices (32 bytes each) into an array.
#include "Runtime/Terrain/TreeBatchNode.h"
#include "Runtime/foundation/geometry/Plane.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/Terrain/TreeStoreFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kSide = 141; // 141 x 141 = 19,881, then a last row to 20,000
// The last, partial row holds 20,000 - 19,881 = 119 trees and lies at z = 141/141 = 1, the
// terrain's far edge.
constexpr int kTreeCount = 20000;
constexpr int kBillboardTrees = 500;
constexpr float kTreeDistance = 400.0f;
constexpr float kMeshFadeDistance = 55.0f;

// The tree store's world (one prototype with a mesh and a material) made
// once; the fixture's set-up and tear-down run outside any timing.
class TreeWorld : public TreeStoreTest
{
public:
    // Order matters here: the fixture first, then the prototype, the trees, the culling state and
    // last the node tree, which is built from the trees and the terrain size.
    TreeWorld()
    {
        SetUp();
        GameObject* prefab = NewPrefab("Oak", {"Transform", "MeshFilter", "MeshRenderer"});
        auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(NewMaterial(leafShader)), 0);
        TreeStore& trees = terrain->GetTreeDatabase();
        trees.RefreshPrototypes();
        for (int i = 0; i < kTreeCount; ++i)
        {
            TreeInstance tree;
            // Neighbours are 1/141 of the terrain apart, about 7.1 units once scaled to 1,000.
            tree.position = Vector3f(float(i % kSide) / float(kSide), 0.0f, float(i / kSide) / float(kSide));
            tree.widthScale = 1.0f + 0.001f * float(i % 7);
            tree.heightScale = 1.0f + 0.002f * float(i % 11);
            tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
            trees.m_TreeInstances.push_back(tree);
        }
        cells = {Rectf(0.1f, 0.0f, 0.8f, 1.0f)};
        // The state keeps addresses, not copies, so the tree store and the cells member must
        // outlive every culling call made with it.
        state.trees = &trees;
        state.cells = &cells;
        state.terrainSize = Vector3f(1000.0f, 100.0f, 1000.0f);
        // Limits are held squared, 160,000 and 3,025, so they compare with squared distances and
        // no square root is needed.
        state.treeDistanceSquared = kTreeDistance * kTreeDistance;
        state.meshFadeDistanceSquared = kMeshFadeDistance * kMeshFadeDistance;
        root = TreeBatchNode::BuildTree(trees, state.terrainPosition, state.terrainSize, 500);
        // All six planes face up and lie a billion units below the terrain, so every tree is in
        // front of them and distance alone decides what is culled.
        for (Plane& plane : frustum)
            plane = Plane(0.0f, 1.0f, 0.0f, 1e9f);
        world.TakeConsole();
    }
    ~TreeWorld() override
    {
        // The node tree goes first, while the terrain it was built from still exists.
        root.reset();
        TearDown();
    }
    void TestBody() override {}
    // Returned by mutable reference because the brute-force loop stores a distance in every tree.
    std::vector<TreeInstance>& Trees() { return terrain->GetTreeDatabase().m_TreeInstances; }

    std::vector<Rectf> cells;
    TreeCullState state;
    std::unique_ptr<TreeBatchNode> root;
    Plane frustum[6];
};

// Made on the first call and then shared by all four benchmarks, so what one writes into the trees
// or the state is still there for the next.
TreeWorld& World()
{
    static TreeWorld* s_World = new TreeWorld();
    return *s_World;
}

const Vector3f kCamera(500.0f, 10.0f, 500.0f);

void BM_CullTrees(benchmark::State& state)
{
    TreeWorld& world = World();
    std::vector<int> singles;
    for (auto _ : state)
    {
        // As the tree renderer does each frame: last frame's batches wait to be seen again.
        for (TreeBatchNode* node : world.state.batches)
            node->visibility = -1;
        // Cleared only after the loop above has walked it; emptying the list sooner would leave
        // last pass's nodes marked as seen.
        world.state.batches.clear();
        world.state.meshTrees.clear();
        singles.clear();
        TreeBatchNode::CullTrees(world.state, world.root.get(), world.frustum, singles, kCamera);
        benchmark::DoNotOptimize(world.state.meshTrees.data());
        benchmark::DoNotOptimize(singles.data());
    }
    state.SetItemsProcessed(state.iterations() * kTreeCount);
}

void BM_CullTreesBruteForce(benchmark::State& state)
{
    TreeWorld& world = World();
    std::vector<TreeInstance>& trees = world.Trees();
    std::vector<int> meshes, billboards;
    for (auto _ : state)
    {
        meshes.clear();
        billboards.clear();
        for (size_t i = 0; i < trees.size(); ++i)
        {
            TreeInstance& tree = trees[i];
            const Vector3f at = world.state.WorldPosition(tree);
            const float dx = at.x - kCamera.x;
            const float dz = at.z - kCamera.z;
            // Height is ignored. The tree at the corner is 500 away on both axes, and 250,000 +
            // 250,000 is beyond the 160,000 limit, so it joins neither list.
            tree.temporaryDistance = dx * dx + dz * dz;
            // The nearer limit is tested first, so billboards are the ring from 55 up to 400; a
            // tree at exactly 55 is a billboard and one at exactly 400 is dropped.
            if (tree.temporaryDistance < world.state.meshFadeDistanceSquared)
                meshes.push_back(int(i));
            else if (tree.temporaryDistance < world.state.treeDistanceSquared)
                billboards.push_back(int(i));
        }
        benchmark::DoNotOptimize(meshes.data());
        benchmark::DoNotOptimize(billboards.data());
    }
    state.SetItemsProcessed(state.iterations() * kTreeCount);
}

std::vector<int> FirstTrees()
{
    std::vector<int> instances(kBillboardTrees);
    for (int k = 0; k < kBillboardTrees; ++k)
        instances[size_t(k)] = k;
    return instances;
}

void BM_GenerateBillboardMesh(benchmark::State& state)
{
    TreeWorld& world = World();
    const std::vector<int> instances = FirstTrees();
    // One mesh is refilled on every pass and deleted after the loop, so creating and deleting it
    // is not timed.
    Mesh* mesh = CreateMeshFromCode();
    for (auto _ : state)
    {
        TreeBatchNode::GenerateBillboardMesh(world.state, *mesh, instances, true);
        benchmark::DoNotOptimize(mesh->GetVertexData().GetDataPtr());
    }
    // Four corners for each of the 500 trees, 2,000 in all; checked once, on the mesh the last
    // pass left.
    if (mesh->GetVertexCount() != 4 * kBillboardTrees)
        state.SkipWithError("the mesh lacks vertices");
    DeleteObjectImmediate(mesh);
    state.SetItemsProcessed(state.iterations() * kBillboardTrees);
}

struct BillboardVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv0;
    Vector2f uv1;
};
// 12 bytes of position, 4 of colour and 8 for each uv; a change in any of these types stops the
// build instead of skewing the comparison.
static_assert(sizeof(BillboardVertex) == 32);

void BM_WriteBillboardVertices(benchmark::State& state)
{
    TreeWorld& world = World();
    const std::vector<TreeInstance>& trees = world.Trees();
    std::vector<BillboardVertex> vertices(4 * kBillboardTrees);
    for (auto _ : state)
    {
        // Takes trees 0 to 499 straight from the store, the same ones FirstTrees lists for the
        // mesh benchmark.
        for (int k = 0; k < kBillboardTrees; ++k)
        {
            const TreeInstance& tree = trees[size_t(k)];
            const Vector3f at = world.state.WorldPosition(tree);
            for (int corner = 0; corner < 4; ++corner)
            {
                // Bit 0 of the corner picks left or right and bit 1 bottom or top, so the order is
                // a zigzag, not a walk round the quad.
                const float side = (corner & 1) != 0 ? 0.5f : -0.5f;
                const float up = corner >= 2 ? 0.5f : -0.5f;
                // Tree 3 fills vertices 12 to 15; its width scale of 1.003 makes the first uv's x
                // plus or minus 0.5015.
                vertices[size_t(4 * k + corner)] = BillboardVertex{at, tree.color, Vector2f(side * tree.widthScale, up),
                                                                   Vector2f(side, up * tree.heightScale)};
            }
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * kBillboardTrees);
}
} // namespace

// With no unit given, these four report in the library's default, nanoseconds.
BENCHMARK(BM_CullTrees);
BENCHMARK(BM_CullTreesBruteForce);
NEXIL_BENCHMARK_BASELINE(BM_CullTrees, BM_CullTreesBruteForce);
BENCHMARK(BM_GenerateBillboardMesh);
BENCHMARK(BM_WriteBillboardVertices);
NEXIL_BENCHMARK_BASELINE(BM_GenerateBillboardMesh, BM_WriteBillboardVertices);
BENCHMARK_MAIN();
