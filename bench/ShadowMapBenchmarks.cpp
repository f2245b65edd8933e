// One directional light's shadow map for 100 and 1,000 box casters in front
// of a camera (a 512 x 512 view: a 2048 x 2048 map), drawn by RenderShadowMaps
// (caster culling, the caster records, the cascade fit and the sorted caster
// draws with their shadow-caster passes), against a plain GL loop drawing the
// same meshes depth-only into the same map with the same light matrix (one
// program, a matrix uniform and glDrawElements each). Both finish with
// glFinish, on the context as the driver comes (OpenGL ES 3) or under
// MESA_GLES_VERSION_OVERRIDE=2.0. The CPU column is the main thread's: the
// engine's work and the driver's API side, the rasterising being the
// driver's threads'.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/Shadows/ShadowCascades.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"
#include "Runtime/Rendering/Shadows/ShadowMapRendering.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "bench/PlainGLDraw.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/Rendering/ShadowTestSupport.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/support/meshes/CubeMesh.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kViewSize = 512;
// A full row spans 39 gaps of 0.8, or 31.2 units between the outer centres. 100 casters make 3
// rows and 1,000 make 25, the latter 19.2 units high between centres.
constexpr int kColumns = 40;
constexpr float kSpacing = 0.8f;
constexpr float kCubeSize = 0.5f;
constexpr float kCameraDistance = 30.0f;
constexpr float kShadowBias = 0.05f;

// The program body is the one the plain GL loop compiles too, so both sides run the same shader
// code. Here it is wrapped in a shadow-caster pass, with the prefix that matches the context's
// API.
std::string CasterShaderText(bool gles3)
{
    return std::string(R"(Shader "Bench/Caster" { SubShader {
        Pass { Tags { "LightMode" = "ShadowCaster" } Program "vp" { SubProgram { ")") +
           (gles3 ? "!!GLES3" : "!!GLES") + ShadowCasterProgramBody() + R"(" } } } } })";
}

// Holds the scene shared by both benchmarks. The casters and objectToWorld run in parallel, one
// matrix per box, and receivers encloses the same boxes. casterCount tells which scene is
// standing, so it has to change together with them.
struct ShadowBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    MaterialWorld world;
    Mesh* cube = nullptr;
    Material* material = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::vector<GameObject*> casters;
    std::vector<Matrix4x4f> objectToWorld;
    MinMaxAABB receivers;
    int casterCount = 0;
};

// The downcast relies on T::kClassID naming T itself. The component is made from the id, so the
// static type and the created object agree.
template <class T> T& Add(GameObject& gameObject)
{
    std::string error;
    return *static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
}

GameObject& NewObjectAt(const char* name, const Vector3f& position)
{
    // The component list has no length, so the null entry marks its end.
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    gameObject->GetTransform()->SetPosition(position);
    return *gameObject;
}

// Made once and kept: the EGL display outlives the benchmarks.
ShadowBench& Bench()
{
    // The set-up runs on the first call. If there is no context it returns early with the device
    // still null, which CullScene tests before touching the rest.
    static ShadowBench* s_Bench = []
    {
        auto* made = new ShadowBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        // The classes are registered before the world starts and before the first object is made,
        // since objects are created by class.
        RegisterForwardRenderingClasses();
        QualitySettings::ClassRegistrationStub();
        made->device.reset(CreateBenchDevice(*made->context));
        made->world.Start(*made->device);
        StartForwardRenderingManagers();
        GraphicsCapabilities& caps = GetGraphicsCaps();
        caps.hasShadows = ComputeShadowSupport(caps, 0);

        // One quality level is installed as the manager before anything is culled. Its shadow
        // distance of 100 takes in the boxes, whose plane is 30 units from the camera.
        auto* quality = made->world.New<QualitySettings>();
        QualitySetting level;
        level.shadows = 1;
        level.shadowDistance = 100.0f;
        level.shadowProjection = 0;
        quality->SetLevels({level});
        SetManagerInSlot(ManagerContext::kQualitySettings, quality);

        made->cube = made->world.New<Mesh>();
        FillCubeMesh(*made->cube, kCubeSize);
        Shader* shader = made->world.NewShader(CasterShaderText(made->context->API() == kGlesRenderingAPI3));
        made->material = Material::CreateMaterial(shader, 0);

        GameObject& cameraObject = NewObjectAt("Camera", Vector3f(0, 0, -kCameraDistance));
        made->camera = &Add<Camera>(cameraObject);
        // The target gives the camera its 512 x 512 view in place of a window. The aspect is reset
        // after the target is set, so that it can follow the square view.
        made->camera->SetTargetTexture(NewDepthRenderTexture(made->world, kViewSize));
        made->camera->ResetAspect();

        GameObject& sun = NewObjectAt("Sun", Vector3f(0, 0, -40));
        // The rotation tilts the light about two axes, so it meets the wall of boxes at an angle
        // and not along the camera's view. For a directional light it is the rotation that sets
        // the direction.
        sun.GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.3f, 0.4f, 0.0f)));
        made->light = &Add<Light>(sun);
        made->light->m_Type = Light::kDirectional;
        made->light->m_Shadows.m_Type = 1;
        made->light->m_Shadows.m_Resolution = 3;
        made->light->m_Shadows.m_Bias = kShadowBias;
        // Comes after the light's fields are written, so that whatever it works out from them is
        // current.
        made->light->Precalc();
        return made;
    }();
    return *s_Bench;
}

// count boxes in rows of 40 at z = 0, all of them in view.
void SetCasters(ShadowBench& bench, int count)
{
    // The library may call a benchmark several times with the same argument while it settles the
    // iteration count. The scene is kept in that case and rebuilt when the count changes.
    if (bench.casterCount == count)
        return;
    // The objects are destroyed before the list of them is cleared, while their pointers are still
    // at hand.
    for (GameObject* gameObject : bench.casters)
        DestroyGameObjectHierarchy(*gameObject);
    bench.casters.clear();
    bench.objectToWorld.clear();
    // Starts again from a default box, so the bounds of the previous count do not carry over.
    bench.receivers = MinMaxAABB();
    // Division rounded up, so a part-filled row counts: 100 gives 139 / 40 = 3 rows, and 1,000
    // gives 1,039 / 40 = 25.
    const int rows = (count + kColumns - 1) / kColumns;
    for (int i = 0; i < count; ++i)
    {
        // Below 40 boxes the single row is centred by its own length. With 40 columns x runs from
        // -19.5 * 0.8 = -15.6 to 15.6. A part-filled last row starts at the left edge like the
        // others.
        const int columns = std::min(count, kColumns);
        const float x = (float(i % kColumns) - 0.5f * float(columns - 1)) * kSpacing;
        const float y = (float(i / kColumns) - 0.5f * float(rows - 1)) * kSpacing;
        GameObject& box = NewObjectAt("Box", Vector3f(x, y, 0.0f));
        Add<MeshFilter>(box).SetSharedMesh(PPtr<Mesh>(bench.cube));
        MeshRenderer& renderer = Add<MeshRenderer>(box);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(bench.material), 0);
        bench.casters.push_back(&box);
        // Taken once, as the boxes do not move afterwards. The plain GL loop draws from these
        // matrices without going through the transforms.
        bench.objectToWorld.push_back(box.GetTransform()->GetLocalToWorldMatrix());
        // Half the edge, 0.25. The boxes are not rotated, so centre plus and minus this gives
        // their exact bounds, and in z it is the same -0.25 to 0.25 for each of them.
        const Vector3f half(0.5f * kCubeSize, 0.5f * kCubeSize, 0.5f * kCubeSize);
        bench.receivers.m_Min = Vector3f(std::min(bench.receivers.m_Min.x, x - half.x),
                                         std::min(bench.receivers.m_Min.y, y - half.y), -half.z);
        bench.receivers.m_Max = Vector3f(std::max(bench.receivers.m_Max.x, x + half.x),
                                         std::max(bench.receivers.m_Max.y, y + half.y), half.z);
    }
    bench.casterCount = count;
    // Runs once after the last box is made, so the renderers are up to date before the camera
    // culls them.
    UpdateAllRenderers();
}

// The scene of state.range(0) casters culled by the camera: the light's
// record, or null (the run marked skipped) without a context or the light.
const ActiveLight* CullScene(benchmark::State& state, ShadowBench& bench, CullResults& results)
{
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return nullptr;
    }
    SetCasters(bench, int(state.range(0)));
    // The light's record is looked up in results, which the caller owns and keeps alive for as
    // long as it uses the returned pointer.
    bench.camera->Cull(results);
    const ActiveLight* active = FindActiveLight(results, *bench.light);
    if (active == nullptr || results.shadowCullData == nullptr)
    {
        state.SkipWithError("the light was not culled in");
        return nullptr;
    }
    return active;
}

void BM_ShadowMapRender(benchmark::State& state)
{
    ShadowBench& bench = Bench();
    CullResults results;
    const ActiveLight* active = CullScene(state, bench, results);
    if (active == nullptr)
        return;
    RenderTextureTempPool& pool = *GetRenderTextureTempPool();
    int mapSize = 0;
    // Clears the counts of earlier work, so that the caster counter below covers the timed frames.
    bench.device->ResetFrameStats();
    for (auto _ : state)
    {
        SetShadowKeywords(Light::kDirectional, 1, false, false);
        Matrix4x4f matrices[4];
        RenderTexture* map = RenderShadowMaps(*results.shadowCullData, *active, bench.receivers, matrices);
        // Waits for the driver before the iteration ends, so the rendering of this map is charged
        // to this frame and not to a later one.
        glFinish();
        if (map == nullptr)
        {
            state.SkipWithError("no shadow map");
            break;
        }
        mapSize = map->GetWidth();
        // The map goes back to the pool in each iteration. Without that, every frame would hold on
        // to another one.
        pool.ReleaseTempBuffer(map);
    }
    SetNoShadowKeywords();
    RenderTexture::SetActive(nullptr);
    state.counters["map"] = double(mapSize);
    // The count adds up over all frames, so it is divided by them: 50,000 casters in 50 frames
    // give 1,000. The lower bound of 1 avoids dividing by zero when no iteration completed.
    state.counters["casters"] =
        double(bench.device->GetFrameStats().shadowCasterCount) / double(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ShadowMapPlainGLLoop(benchmark::State& state)
{
    ShadowBench& bench = Bench();
    CullResults results;
    const ActiveLight* active = CullScene(state, bench, results);
    if (active == nullptr)
        return;
    // The light's matrix as the engine fits it, and the map it draws into.
    Matrix4x4f matrices[4];
    RenderTexture* map = RenderShadowMaps(*results.shadowCullData, *active, bench.receivers, matrices);
    if (map == nullptr)
    {
        state.SkipWithError("no shadow map");
        return;
    }
    // The engine's matrix ends in the step from clip space to texture coordinates. Multiplying by
    // the inverse of that step on the left cancels it, since B⁻¹ * (B * C) = C, and leaves the
    // world-to-clip matrix a draw needs. The first of the four matrices is the one used.
    Matrix4x4f fromTexture;
    Matrix4x4f::Invert_Full(GetShadowTextureBiasMatrix(), fromTexture);
    Matrix4x4f worldToLightClip = fromTexture;
    worldToLightClip *= matrices[0];
    // The products are worked out before timing, so the loop uploads ready matrices and its cost
    // stays that of the GL calls.
    std::vector<Matrix4x4f> objectToClip;
    for (const Matrix4x4f& m : bench.objectToWorld)
    {
        Matrix4x4f clip = worldToLightClip;
        clip *= m;
        objectToClip.push_back(clip);
    }

    // One body serves both stages, with the define selecting the part to compile. The fragment
    // text also sets a float precision, because GLSL ES has no default one for floats in fragment
    // shaders.
    const std::string vertexText = std::string("#define VERTEX\n") + ShadowCasterProgramBody();
    const std::string fragmentText =
        std::string("#define FRAGMENT\nprecision mediump float;\n") + ShadowCasterProgramBody();
    const GLuint program = LinkPlainGLProgram(vertexText.c_str(), fragmentText.c_str(), "_glesVertex", "_glesNormal");
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    RenderTexture::SetActive(map);
    bench.device->InvalidateState();
    glUseProgram(program);
    // The bias moves depths, not the work.
    glUniform4f(glGetUniformLocation(program, "nexil_LightShadowBias"), 0.0f, 1.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    // The depth mask governs glClear as well as the draws. With it off, the clear in each frame
    // would leave the old depths standing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    {
        std::vector<Vector3f> positions(size_t(bench.cube->GetVertexCount()));
        std::vector<Vector3f> normals(positions.size());
        bench.cube->GetVertices(positions.data());
        bench.cube->GetNormals(normals.data());
        std::vector<uint32_t> triangles;
        bench.cube->GetTriangles(triangles);
        // The indices are narrowed to 16 bits for the draw, which holds for meshes whose vertex
        // indices stay below 65,536, as a cube's do.
        const std::vector<uint16_t> indices(triangles.begin(), triangles.end());
        // The third argument counts floats, not vertices: 24 vertices would give 72. The buffers
        // go out of scope at the end of this block, ahead of the state clean-up below.
        const PlainGLMeshBuffers mesh(positions.data()->GetPtr(), normals.data()->GetPtr(), positions.size() * 3,
                                      indices.data(), indices.size());
        for (auto _ : state)
        {
            glViewport(0, 0, map->GetWidth(), map->GetHeight());
            glClear(GL_DEPTH_BUFFER_BIT);
            // Leaves a border of one texel around the map: at 2048 the draws cover texels 1 to
            // 2046. The clear is not limited by the viewport, so the border keeps the cleared
            // depth.
            glViewport(1, 1, map->GetWidth() - 2, map->GetHeight() - 2);
            for (const Matrix4x4f& clip : objectToClip)
            {
                // No transpose is asked for, so the matrix has to lie in memory column by column,
                // as GL reads it.
                glUniformMatrix4fv(mvp, 1, GL_FALSE, clip.GetPtr());
                mesh.Draw();
            }
            glFinish();
        }
    }
    glUseProgram(0);
    glDeleteProgram(program);
    // The device's cached state no longer matches what this loop left bound.
    bench.device->InvalidateState();
    // The map stops being the active target before it is handed back to the pool, so nothing goes
    // on drawing into a released texture.
    RenderTexture::SetActive(nullptr);
    GetRenderTextureTempPool()->ReleaseTempBuffer(map);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

// Iterations are timed by the wall clock, because glFinish waits for work on the driver's threads
// that the main thread's CPU time leaves out.
BENCHMARK(BM_ShadowMapPlainGLLoop)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadowMapRender)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_ShadowMapRender, BM_ShadowMapPlainGLLoop);

BENCHMARK_MAIN();
