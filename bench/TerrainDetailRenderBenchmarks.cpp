// One camera's detail step over a 16 x 16-patch grid (256 x 256 world units,
// 8 x 8 cells a patch, four grass tufts a cell), the camera moving one patch
// along x every frame at a detail distance of 40 (a reach of 9 x 9 patches):
// dropping the stale patches, so that every frame builds the column it enters
// and deletes the one it leaves, against the same frames with every record
// built beforehand and kept. Both cull and queue the same visible patches.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/Rendering/CameraCullingFixture.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr int kPatchCount = 16;
constexpr int kSamples = 8;
constexpr float kPatchSide = 16.0f;
constexpr float kDetailDistance = 40.0f;

// The culling fixture's world with the detail shaders and one grass layer
// over the whole grid, made once; set-up and tear-down run outside any timing.
class DetailRenderWorld : public CameraCullingTests
{
public:
    DetailRenderWorld()
    {
        SetUp();
        shading.Start(device);
        for (int mode = 0; mode < DetailPatchRenderer::kRenderModeCount; ++mode)
        {
            const std::string name = DetailPatchRenderer::GetShaderName(mode);
            shading.Mapper().AddShader(
                shading.NewShader("Shader \"" + name + R"(" { Properties { _MainTex ("Atlas", 2D) = "white" {} }
                    SubShader { Pass { Program "vp" { SubProgram { "ok detail" } } } } })"),
                name);
        }
        SetGfxDevice(nullptr);
        CreateRenderManager();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 640, 480));

        terrain = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 1, Vector3f(8.0f, 20.0f, 8.0f), &terrain_assets::Waves);
        auto* blade = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        blade->InitTextureData(4, 4, RGBA32, 0, 1, 0);
        DetailDatabase& details = terrain->GetDetailDatabase();
        DetailPrototype grass;
        grass.renderMode = 0;
        grass.prototypeTexture.instanceID = blade->GetInstanceID();
        details.m_DetailPrototypes.push_back(grass);
        details.m_PatchCount = kPatchCount;
        details.m_PatchSamples = kSamples;
        details.m_Patches.assign(size_t(kPatchCount * kPatchCount), DetailPatch{});
        for (DetailPatch& patch : details.m_Patches)
        {
            patch.layerIndices = {0};
            patch.numberOfObjects.assign(size_t(kSamples * kSamples), 4);
        }
        details.UpdateDetailPrototypesIfDirty();
        camera = AddCamera();
        // Looking along +x, a little down.
        camera->GetGameObject()->GetTransform()->SetRotation(
            EulerToQuaternion(Vector3f(0.3f, 3.14159265f / 2.0f, 0.0f)));
    }
    ~DetailRenderWorld() override
    {
        DeleteObjectImmediate(terrain);
        SetGfxDevice(&device);
        shading.Stop();
        DestroyRenderManager();
        TearDown();
    }
    void TestBody() override {}
    void RegisterExtraClasses() override
    {
        CameraCullingTests::RegisterExtraClasses();
        RegisterTerrainClasses();
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
    }

    // Frame f's camera: one patch further along x, back to the start after the grid's width.
    void PlaceCamera(int frame)
    {
        const float x = kPatchSide * (0.5f + float(frame % kPatchCount));
        camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(x, 30.0f, 0.5f * kPatchCount * kPatchSide));
    }

    FakeShaderDevice device;
    MaterialWorld shading;
    TerrainData* terrain = nullptr;
    Camera* camera = nullptr;
};

DetailRenderWorld& World()
{
    static DetailRenderWorld* s_World = new DetailRenderWorld();
    return *s_World;
}

void RunFrames(benchmark::State& state, bool dropStalePatches)
{
    DetailRenderWorld& world = World();
    DetailPatchRenderer renderer(PPtr<TerrainData>(world.terrain), Vector3f(0, 0, 0), -1);
    // Kept records: every patch built by a first render.
    world.PlaceCamera(0);
    renderer.Render(*world.camera, kDetailDistance, 0, 1.0f, dropStalePatches);
    world.camera->GetIntermediateRenderers().Clear(0);
    int frame = 0;
    size_t draws = 0;
    for (auto _ : state)
    {
        world.PlaceCamera(++frame);
        renderer.Render(*world.camera, kDetailDistance, 0, 1.0f, dropStalePatches);
        draws += world.camera->GetIntermediateRenderers().GetCount();
        world.camera->GetIntermediateRenderers().Clear(0);
    }
    if (draws == 0)
        state.SkipWithError("no patch was drawn");
    state.SetItemsProcessed(int64_t(draws));
}

void BM_RenderDetailsDroppingStalePatches(benchmark::State& state)
{
    RunFrames(state, true);
}

void BM_RenderDetailsAllRecordsKept(benchmark::State& state)
{
    RunFrames(state, false);
}
} // namespace

BENCHMARK(BM_RenderDetailsDroppingStalePatches)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderDetailsAllRecordsKept)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_RenderDetailsDroppingStalePatches, BM_RenderDetailsAllRecordsKept);
BENCHMARK_MAIN();
