// Plane culling of the scene's node arrays: CullRenderersWithPlanes (the plane
// test, then the node filter) over 10,000 and 100,000 nodes, against a plain
// loop of the same single-box plane test over the same arrays.
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/RendererCulling.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// A concrete renderer with layer 0, no materials and an empty Render. One static instance stands
// behind every node, since culling is timed and nothing is drawn.
class BenchRenderer final : public BaseRenderer
{
public:
    BenchRenderer() : BaseRenderer(1) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// bounds[i] and nodes[i] describe the same object, and parameters.nodeLists points into both
// arrays, so neither may grow or move once the scene is built.
struct CullingBenchScene
{
    std::vector<AABB> bounds;
    std::vector<SceneNode> nodes;
    CullingParameters parameters;
};

// A 60 degree frustum down -z (near 0.3, far 1000) over boxes scattered so
// that about half are visible, all in layer 0, no layer distances.
const CullingBenchScene& BenchScene(size_t count)
{
    static BenchRenderer renderer;
    static std::vector<CullingBenchScene*> scenes;
    // Scenes are kept by node count and never freed. The vector holds pointers, so adding a scene
    // leaves references handed out earlier valid.
    for (CullingBenchScene* s : scenes)
        if (s->bounds.size() == count)
            return *s;
    auto* s = new CullingBenchScene();
    // The cotangent of 30 degrees is about 1.732, so inside the first plane 1.732x - z >= 0: (0,
    // 0, -10) gives 10 and is in, (-20, 0, -10) gives -24.6 and is out. The last two planes keep z
    // between -1000 and -0.3.
    const float cotHalf = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    const float planes[6][4] = {{cotHalf, 0, -1, 0}, {-cotHalf, 0, -1, 0}, {0, cotHalf, -1, 0},
                                {0, -cotHalf, -1, 0}, {0, 0, -1, -0.3f},   {0, 0, 1, 1000.0f}};
    for (int i = 0; i < 6; ++i)
    {
        // Normal and distance are divided by the same length, so a plane keeps its place. A side
        // normal has length 2, so its 1.732 and -1 become 0.866 and -0.5.
        const float len = std::sqrt(planes[i][0] * planes[i][0] + planes[i][1] * planes[i][1] + planes[i][2] * planes[i][2]);
        s->parameters.planes[i] = Plane(planes[i][0] / len, planes[i][1] / len, planes[i][2] / len, planes[i][3] / len);
    }
    s->parameters.planeCount = 6;
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> xy(-600.0f, 600.0f), z(-1100.0f, 100.0f), size(0.5f, 8.0f);
    SceneNode node;
    node.renderer = &renderer;
    for (size_t i = 0; i < count; ++i)
    {
        s->bounds.push_back(AABB(Vector3f(xy(random), xy(random), z(random)), Vector3f(size(random), size(random), size(random))));
        s->nodes.push_back(node);
    }
    // The pointers are taken after the loop, because push_back can reallocate the arrays. List 1
    // is also the one whose output count the benchmark reads.
    s->parameters.nodeLists[1] = {s->bounds.data(), s->nodes.data(), count};
    scenes.push_back(s);
    return *s;
}

void BM_CullRenderersWithPlanes(benchmark::State& state)
{
    const CullingBenchScene& scene = BenchScene(size_t(state.range(0)));
    CullingOutput output;
    for (auto _ : state)
    {
        CullRenderersWithPlanes(scene.parameters, output);
        benchmark::DoNotOptimize(output.lists[1].count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["visible"] = double(output.lists[1].count);
}

// The same box-plane test, one call per box, indices appended as they pass.
void BM_PlaneTestPlainLoop(benchmark::State& state)
{
    const CullingBenchScene& scene = BenchScene(size_t(state.range(0)));
    // Room for every box is made before timing, so visible can't run past the end even if all
    // boxes pass, and the loop has no vector growth in it.
    std::vector<int> indices(scene.bounds.size());
    for (auto _ : state)
    {
        size_t visible = 0;
        for (size_t i = 0; i < scene.bounds.size(); ++i)
        {
            if (IntersectAABBPlaneBounds(scene.bounds[i], scene.parameters.planes, scene.parameters.planeCount))
                indices[visible++] = int(i);
        }
        benchmark::DoNotOptimize(visible);
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PlaneTestPlainLoop)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CullRenderersWithPlanes)->Arg(10000)->Arg(100000);
} // namespace

NEXIL_BENCHMARK_BASELINE(BM_CullRenderersWithPlanes, BM_PlaneTestPlainLoop);

BENCHMARK_MAIN();
