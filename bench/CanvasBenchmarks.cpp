// The canvas's batching on the CPU, at 100, 1,000 and 10,000 elements:
// building the batched mesh data (a grid of quads in two materials, none
// overlapping, so the sort joins each material into one batch) and the
// overlap depths alone (of that grid, and of quads scattered and stacked over
// a screen), each against std::sort of as many sort keys, which the batching
// does anyway (the growth the passes are held to);
// and on the device, an overlay canvas of 200 UI renderers drawn from its
// batched mesh (two draws) against the same 200 quads drawn one draw per
// renderer from a mesh each, with the material pass set for each. OpenGL ES 3
// as the driver comes, OpenGL ES 2 under MESA_GLES_VERSION_OVERRIDE=2.0, at
// 256 x 256, each iteration finished with glFinish; wall-clock times.

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/UIRenderer.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "tools/sampledata/shaders/UIKitShaders.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCanvasRendererCount = 200;
constexpr int kCanvasTargetSize = 256;
constexpr float kCanvasQuadSize = 10.0f;

ColorRGBA32 GridColor(int i)
{
    return ColorRGBA32(uint8_t(i * 37), uint8_t(255 - i), 200, 255);
}

// Quads in two interleaved materials: a grid, 40 a row, none overlapping (so
// the sort joins each material into one batch), or scattered over phone
// screens, a thousand to a screen, in sizes of 10 to 60 with a full-screen
// panel every 100 elements, as windows stack over one another (deep overlaps).
struct CanvasElementGrid
{
    std::vector<std::vector<CanvasVertex>> quads;
    std::vector<CanvasElement> elements;

    CanvasElementGrid(int count, bool scattered)
    {
        quads.resize(size_t(count));
        elements.resize(size_t(count));
        uint32_t seed = 2024;
        const auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return float((seed >> 8) % uint32_t(range));
        };
        for (int i = 0; i < count; ++i)
        {
            float x = float(i % 40) * 12.0f, y = float(i / 40) * 12.0f;
            float w = kCanvasQuadSize, h = kCanvasQuadSize;
            if (scattered)
            {
                // A thousand elements a screen; more elements, more screens
                // side by side (a long scrolled canvas), not a denser one.
                const float screen = float(i / 1000) * 450.0f;
                const bool panel = i % 100 == 0;
                w = panel ? 450.0f : 10.0f + next(50);
                h = panel ? 800.0f : 10.0f + next(50);
                x = screen + (panel ? 0.0f : next(450));
                y = panel ? 0.0f : next(800);
            }
            const ColorRGBA32 c = GridColor(i);
            quads[size_t(i)] = {{Vector3f(x, y, 0), c, Vector2f(0, 0)},
                                {Vector3f(x + w, y, 0), c, Vector2f(1, 0)},
                                {Vector3f(x + w, y + h, 0), c, Vector2f(1, 1)},
                                {Vector3f(x, y + h, 0), c, Vector2f(0, 1)}};
            CanvasElement& e = elements[size_t(i)];
            e.material = 1 + i % 2;
            e.texture = 7;
            e.elementToCanvas.SetIdentity();
            e.vertices = quads[size_t(i)].data();
            e.vertexCount = 4;
            e.localBounds = ComputeCanvasLocalBounds(e.vertices, 4);
            e.canvasRect = TransformCanvasBounds(e.elementToCanvas, e.localBounds);
        }
    }
};

// Built once a size and layout; the smoke run's single iterations build each
// once (10,000 quads take about a millisecond).
const CanvasElementGrid& TheGrid(int count, bool scattered = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<CanvasElementGrid>> s_Grids;
    std::unique_ptr<CanvasElementGrid>& grid = s_Grids[{count, scattered}];
    if (!grid)
        grid = std::make_unique<CanvasElementGrid>(count, scattered);
    return *grid;
}

// The sort every batching does of its elements' keys (depth, material,
// texture) at the same count: n log n, the growth the other passes are held to.
void BM_CanvasSortKeysBaseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    const CanvasElementGrid& grid = TheGrid(count);
    std::vector<CanvasSortKey> source(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        source[size_t(i)] = CanvasSortKey{(i * 7) % 5, i, grid.elements[size_t(i)].material, 7};
    std::vector<CanvasSortKey> keys;
    for (auto _ : state)
    {
        keys = source;
        std::sort(keys.begin(), keys.end(),
                  [](const CanvasSortKey& a, const CanvasSortKey& b)
                  {
                      if (a.depth != b.depth)
                          return a.depth < b.depth;
                      if (a.material != b.material)
                          return a.material < b.material;
                      if (a.texture != b.texture)
                          return a.texture < b.texture;
                      return a.position < b.position;
                  });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_CanvasBuildBatchedMesh(benchmark::State& state)
{
    const int count = int(state.range(0));
    const CanvasElementGrid& grid = TheGrid(count);
    CanvasMeshData data;
    for (auto _ : state)
    {
        BuildCanvasMeshData(grid.elements.data(), count, 1.0f, false, false, data);
        benchmark::DoNotOptimize(data.indices.data());
    }
    state.SetLabel(std::to_string(data.batches.size()) + " batches");
    state.SetItemsProcessed(state.iterations() * count);
}

void OverlapDepths(benchmark::State& state, bool scattered)
{
    const int count = int(state.range(0));
    const CanvasElementGrid& grid = TheGrid(count, scattered);
    std::vector<int32_t> depths(static_cast<size_t>(count));
    for (auto _ : state)
    {
        ComputeOverlapDepths(grid.elements.data(), count, depths.data());
        benchmark::DoNotOptimize(depths.data());
    }
    state.counters["deepest"] = double(*std::max_element(depths.begin(), depths.end()));
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_CanvasOverlapDepths(benchmark::State& state)
{
    OverlapDepths(state, false);
}

void BM_CanvasOverlapDepthsScattered(benchmark::State& state)
{
    OverlapDepths(state, true);
}

// ---- On the device ----

class CanvasBenchScreen final : public ScreenManager
{
public:
    int GetWidth() const override { return kCanvasTargetSize; }
    int GetHeight() const override { return kCanvasTargetSize; }
};

struct CanvasDrawBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    CanvasBenchScreen screen;
    Canvas* canvas = nullptr;
    Material* materials[2] = {nullptr, nullptr};
    std::vector<Mesh*> perRendererMeshes;
};

void RegisterCanvasBenchClasses()
{
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    RegisterBehaviourClassCallbacks();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    UIRenderer::ClassRegistrationStub();
    RectTransform::ClassRegistrationStub();
    Canvas::ClassRegistrationStub();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    // The shader language and runtime stay linked to the textures and materials for the process.
    static ShaderAndMaterialLinks s_ShaderLinks;
    Prismal::InitPrismal();
}

Texture2D* NewUploadedTexture(GfxDeviceGLES& device, uint8_t grey)
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    texture->InitTextureData(4, 4, RGBA32, 0, 1, 0);
    std::memset(texture->GetRawImageData(), grey, 4 * 4 * 4);
    glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture->GetTextureID()));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->GetRawImageData());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    device.InvalidateState();
    return texture;
}

// Quad i of the canvas grid, in the canvas's space (origin at the screen's centre).
std::vector<CanvasVertex> CanvasBenchQuad(int i)
{
    const float x = float(i % 20) * 12.0f - 120.0f, y = float(i / 20) * 12.0f - 120.0f;
    const ColorRGBA32 c = GridColor(i);
    return {{Vector3f(x, y, 0), c, Vector2f(0, 0)},
            {Vector3f(x + kCanvasQuadSize, y, 0), c, Vector2f(1, 0)},
            {Vector3f(x + kCanvasQuadSize, y + kCanvasQuadSize, 0), c, Vector2f(1, 1)},
            {Vector3f(x, y + kCanvasQuadSize, 0), c, Vector2f(0, 1)}};
}

CanvasDrawBench* TheCanvasDrawBench()
{
    static CanvasDrawBench* s_Bench = []
    {
        auto* made = new CanvasDrawBench();
        SetConsoleOutputStream(nullptr);
        KeepBenchHeapSteady();
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        BindBenchColorTarget(*made->context, kCanvasTargetSize, kCanvasTargetSize);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        made->device->SetViewport(0, 0, kCanvasTargetSize, kCanvasTargetSize);
        SetScreenManager(&made->screen);
        RegisterCanvasBenchClasses();

        Shader* shader = nullptr;
        for (const UIKitShader& entry : UIKitShaders())
        {
            if (entry.name != kUIKitTransparentShaderName)
                continue;
            shader = static_cast<Shader*>(
                Object::Produce(Shader::kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
            if (!shader->SetScriptText(entry.text))
                return made;
        }
        if (shader == nullptr || !shader->IsSupported())
            return made;
        Texture2D* textures[2] = {NewUploadedTexture(*made->device, 255), NewUploadedTexture(*made->device, 160)};
        for (int m = 0; m < 2; ++m)
        {
            made->materials[m] = Material::CreateMaterial(shader, 0);
            made->materials[m]->SetTexture(Prismal::FastPropertyName("_MainTex").index, textures[m]);
        }

        const char* components[] = {"Transform", nullptr};
        std::string error;
        GameObject* canvasObject = CreateGameObject("Canvas", components);
        AddComponent(*canvasObject, RectTransform::kClassID, nullptr, &error);
        made->canvas = static_cast<Canvas*>(AddComponent(*canvasObject, Canvas::kClassID, nullptr, &error));
        made->canvas->SetRenderMode(Canvas::kScreenOverlay);
        made->canvas->FitOverlayToScreen();
        for (int i = 0; i < kCanvasRendererCount; ++i)
        {
            GameObject* quadObject = CreateGameObject("Quad", components);
            quadObject->GetTransform()->SetParent(canvasObject->GetTransform(), kSetParentDefault);
            auto* renderer = static_cast<UIRenderer*>(AddComponent(*quadObject, UIRenderer::kClassID, nullptr, &error));
            const std::vector<CanvasVertex> quad = CanvasBenchQuad(i);
            renderer->SetVertices(quad.data(), 4);
            renderer->SetMaterial(made->materials[i % 2], nullptr);

            // The same quad on the screen as a mesh of its own.
            auto* mesh =
                static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
            mesh->Reset();
            mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            Vector3f positions[4];
            ColorRGBA32 colors[4];
            Vector2f uvs[4];
            for (int k = 0; k < 4; ++k)
            {
                positions[k] = quad[size_t(k)].position + Vector3f(kCanvasTargetSize / 2, kCanvasTargetSize / 2, 0);
                colors[k] = quad[size_t(k)].color;
                uvs[k] = quad[size_t(k)].uv;
            }
            mesh->SetVertices(positions, 4);
            mesh->SetColors32(colors, 4);
            mesh->SetUv(0, uvs, 4);
            const uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
            mesh->SetIndices(indices, 6, 0, 0);
            made->perRendererMeshes.push_back(mesh);
        }
        if (!made->canvas->PrepareBatches())
            made->canvas = nullptr;
        return made;
    }();
    return s_Bench->canvas != nullptr ? s_Bench : nullptr;
}

std::string CanvasBenchLabel(const CanvasDrawBench& bench, int draws)
{
    return "OpenGL ES " + std::to_string(bench.context->API()) + ", " + std::to_string(kCanvasRendererCount) +
           " renderers, " + std::to_string(draws) + " draws";
}

void BM_CanvasDrawPerRendererBaseline(benchmark::State& state)
{
    CanvasDrawBench* bench = TheCanvasDrawBench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context or no canvas shader");
        return;
    }
    GfxDeviceGLES& device = *bench->device;
    Matrix4x4f projection, identity;
    projection.SetOrtho(0, kCanvasTargetSize, 0, kCanvasTargetSize, -1000, 1000);
    identity.SetIdentity();
    for (auto _ : state)
    {
        RunDeviceFrame(device,
                       [&]
                       {
                           device.SetProjectionMatrix(projection);
                           device.SetViewMatrix(identity);
                           device.SetWorldMatrix(identity);
                           for (int i = 0; i < kCanvasRendererCount; ++i)
                           {
                               Material& material = *bench->materials[i % 2];
                               if (const ChannelAssigns* channels = material.SetPass(0, 0))
                                   DrawMeshRaw(*channels, *bench->perRendererMeshes[size_t(i)], 0);
                           }
                       });
        glFinish();
    }
    state.SetLabel(CanvasBenchLabel(*bench, kCanvasRendererCount));
    state.SetItemsProcessed(state.iterations() * kCanvasRendererCount);
}

void BM_CanvasDrawBatched(benchmark::State& state)
{
    CanvasDrawBench* bench = TheCanvasDrawBench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context or no canvas shader");
        return;
    }
    for (auto _ : state)
    {
        RunDeviceFrame(*bench->device, [&] { CanvasManager::OverlayRender(); });
        glFinish();
    }
    state.SetLabel(CanvasBenchLabel(*bench, bench->canvas->GetBatchData().GetBatchCount()));
    state.SetItemsProcessed(state.iterations() * kCanvasRendererCount);
}
} // namespace

BENCHMARK(BM_CanvasSortKeysBaseline)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CanvasBuildBatchedMesh)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CanvasOverlapDepths)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CanvasOverlapDepthsScattered)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(1000)->Arg(10000);
// The overlap pass held to a constant factor of the sort at every count: a
// pass that tests each element against every earlier one cannot keep it.
NEXIL_BENCHMARK_AIM(BM_CanvasOverlapDepths, BM_CanvasSortKeysBaseline, 5);
NEXIL_BENCHMARK_AIM(BM_CanvasOverlapDepthsScattered, BM_CanvasSortKeysBaseline, 5);
// The whole batched mesh: the sort, the overlaps and the vertex copies.
NEXIL_BENCHMARK_BASELINE(BM_CanvasBuildBatchedMesh, BM_CanvasSortKeysBaseline);
BENCHMARK(BM_CanvasDrawPerRendererBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CanvasDrawBatched)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_CanvasDrawBatched, BM_CanvasDrawPerRendererBaseline);

BENCHMARK_MAIN();
