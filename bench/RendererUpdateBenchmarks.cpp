// The per-frame work of the renderers' scene entries: UpdateQueuedRenderers
// with 10,000 moved renderers against a plain TransformAABB loop over the same
// count, and the two notification passes over 10,000 nodes against a loop
// over the visibility bytes alone. Part of the culling benchmark program.
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PlayerMemory.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kRendererCount = 10000;

class BenchMeshlikeRenderer final : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(BenchMeshlikeRenderer, Renderer, 229, false)

public:
    BenchMeshlikeRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(1, label, mode)
    {
        UsePlainSceneUpdate<BenchMeshlikeRenderer>();
    }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 2, 3)); }
};

// The object model with the renderer classes, the culling scene and
// kRendererCount renderers on active game objects spread over a grid, all
// in the scene.
std::vector<BenchMeshlikeRenderer*>& BenchRenderers()
{
    static std::vector<BenchMeshlikeRenderer*> renderers;
    if (!renderers.empty())
        return renderers;
    UsePlayerMemory();
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    RegisterBehaviourClassCallbacks();
    Renderer::ClassRegistrationStub();
    Object::RegisterClassCallbacks(BenchMeshlikeRenderer::kClassID, &BenchMeshlikeRenderer::RegisterClass, nullptr,
                                   nullptr, nullptr);
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    Object::PostInitializeAllClasses();
    CreateRendererScene();
    const char* components[] = {"Transform", nullptr};
    for (int i = 0; i < kRendererCount; ++i)
    {
        GameObject* gameObject = CreateGameObject("R", components);
        gameObject->GetTransform()->SetPosition(Vector3f(float(i % 100), float(i / 100), 0.0f));
        renderers.push_back(
            static_cast<BenchMeshlikeRenderer*>(AddComponent(*gameObject, BenchMeshlikeRenderer::kClassID, nullptr,
                                                             nullptr)));
    }
    UpdateAllRenderers();
    return renderers;
}

// Every renderer moved and queued, then the one pass that refreshes their
// scene boxes, and the frame's flush of the dirty list (which then finds
// nothing left to do). A placed renderer's box comes from the scene's packed
// placement record and its transform's world matrix; the renderer's own
// cached matrix and box are left marked stale and refreshed when next read
// (culling refreshes each visible renderer): BM_UpdateQueuedRenderersAllSeen
// adds that refresh for every renderer.
void MoveQueueAndUpdate(std::vector<BenchMeshlikeRenderer*>& renderers)
{
    for (BenchMeshlikeRenderer* renderer : renderers)
    {
        renderer->TransformChanged();
        renderer->QueueSceneUpdate(true);
    }
    UpdateQueuedRenderers();
    GetRendererScene().UpdateDirtyBounds();
}

void BM_UpdateQueuedRenderers(benchmark::State& state)
{
    std::vector<BenchMeshlikeRenderer*>& renderers = BenchRenderers();
    for (auto _ : state)
    {
        MoveQueueAndUpdate(renderers);
        benchmark::DoNotOptimize(GetRendererScene().GetBounds());
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

// The same frame when a camera then sees every renderer: culling refreshes
// each visible renderer's own cached placement. Measured for scale; the
// aim is the update's.
void BM_UpdateQueuedRenderersAllSeen(benchmark::State& state)
{
    std::vector<BenchMeshlikeRenderer*>& renderers = BenchRenderers();
    AABB box;
    for (auto _ : state)
    {
        MoveQueueAndUpdate(renderers);
        for (BenchMeshlikeRenderer* renderer : renderers)
            renderer->GetWorldAABB(box);
        benchmark::DoNotOptimize(box);
        benchmark::DoNotOptimize(GetRendererScene().GetBounds());
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

// The box transform alone, over the same count of boxes and matrices. It is
// less than the engine must do for a moved renderer: it marks nothing changed,
// queues nothing, reads no transform's world matrix out of the transform and
// writes no scene node, and its matrices and boxes lie packed.
void BM_TransformAABBPlainLoop(benchmark::State& state)
{
    std::vector<Matrix4x4f> matrices(kRendererCount);
    for (int i = 0; i < kRendererCount; ++i)
    {
        matrices[size_t(i)].SetIdentity();
        matrices[size_t(i)].Get(0, 3) = float(i % 100);
        matrices[size_t(i)].Get(1, 3) = float(i / 100);
    }
    const AABB local(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    std::vector<AABB> world(kRendererCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kRendererCount; ++i)
            TransformAABB(local, matrices[size_t(i)], world[size_t(i)]);
        benchmark::DoNotOptimize(world.data());
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

class BenchNodeRenderer final : public BaseRenderer
{
public:
    BenchNodeRenderer() : BaseRenderer(1) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// One frame of a camera that keeps seeing every node: the visible pass and
// the end-of-frame pass, with no callback due after the first frame.
void BM_NotifyVisibleAndInvisible(benchmark::State& state)
{
    static BenchNodeRenderer renderer;
    RendererScene scene;
    std::vector<int> visible(kRendererCount);
    for (int i = 0; i < kRendererCount; ++i)
    {
        scene.AddNode(&renderer, 0, AABB::zero);
        visible[size_t(i)] = i;
    }
    for (auto _ : state)
    {
        scene.NotifyVisible(nullptr, 0, visible.data(), visible.size());
        scene.NotifyInvisible();
        benchmark::DoNotOptimize(scene.GetVisibility(0));
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

// The same bit work over a bare byte array: mark, test for news, shift.
void BM_VisibilityBytesPlainLoop(benchmark::State& state)
{
    std::vector<uint8_t> bytes(kRendererCount, 0);
    std::vector<int> visible(kRendererCount);
    for (int i = 0; i < kRendererCount; ++i)
        visible[size_t(i)] = i;
    int announced = 0;
    for (auto _ : state)
    {
        for (int index : visible)
            bytes[size_t(index)] |= 1;
        for (uint8_t& b : bytes)
        {
            if (b == 1)
            {
                b |= 4;
                ++announced;
            }
        }
        for (uint8_t& b : bytes)
        {
            if (b == 2)
                ++announced;
            b = uint8_t((b << 1) & 2);
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(announced);
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

BENCHMARK(BM_TransformAABBPlainLoop);
BENCHMARK(BM_UpdateQueuedRenderers);
BENCHMARK(BM_UpdateQueuedRenderersAllSeen);
BENCHMARK(BM_VisibilityBytesPlainLoop);
BENCHMARK(BM_NotifyVisibleAndInvisible);
} // namespace

NEXIL_BENCHMARK_AIM(BM_UpdateQueuedRenderers, BM_TransformAABBPlainLoop, 3);
NEXIL_BENCHMARK_BASELINE(BM_NotifyVisibleAndInvisible, BM_VisibilityBytesPlainLoop);
