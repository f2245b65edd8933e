// 1,000 cube mesh renderers in front of a camera, lit by one directional and
// four point lights, drawn by the render manager's camera loop (culling, the
// camera's render sequence and the forward loop) into a 256 x 256 render
// texture, against the plain GL loop of the same 1,000 draws with the same
// program (two matrix uniforms and glDrawElements each, one buffer set). Both
// finish with glFinish, on the context as the driver comes (OpenGL ES 3) or
// under MESA_GLES_VERSION_OVERRIDE=2.0. The driver renders on threads of its
// own: the CPU time column is the main thread's, which holds the engine's work
// and the driver's API side, so the difference of the two CPU medians over
// 1,000 is the engine's cost per visible object outside the device.
// That difference still holds the driver's share of what the engine asks
// for beyond the plain loop (lights' uniforms, batch uploads); the third
// benchmark measures the engine alone: the same camera loop with the
// driver's draw and uniform calls answered by no-ops, so its CPU time over
// 1,000 is the engine's and its device layer's cost per object.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "bench/PlainGLDraw.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/meshes/CubeMesh.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kRendererCount = kColumns * kRows;
constexpr int kTargetSize = 256;
constexpr float kSpacing = 0.8f;
constexpr float kCubeSize = 0.5f;
constexpr float kCameraDistance = 30.0f;

struct ForwardBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    MaterialWorld world;
    Mesh* cube = nullptr;
    RenderTexture* target = nullptr;
    Camera* camera = nullptr;
    std::vector<Matrix4x4f> objectToWorld;
};

template <class T> T& Add(GameObject& gameObject)
{
    std::string error;
    return *static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
}

GameObject& NewObjectAt(const char* name, const Vector3f& position)
{
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    gameObject->GetTransform()->SetPosition(position);
    return *gameObject;
}

void AddLights()
{
    GameObject& sun = NewObjectAt("Sun", Vector3f(0, 0, 0));
    sun.GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.6f, 0.4f, 0.0f)));
    Light& directional = Add<Light>(sun);
    directional.m_Type = Light::kDirectional;
    directional.m_Intensity = 0.8f;
    directional.Precalc();
    const Vector3f corners[] = {Vector3f(-8, -5, -2), Vector3f(8, -5, -2), Vector3f(-8, 5, -2), Vector3f(8, 5, -2)};
    for (const Vector3f& at : corners)
    {
        Light& point = Add<Light>(NewObjectAt("Point", at));
        point.m_Type = Light::kPoint;
        point.m_Range = 7.0f;
        point.m_Intensity = 0.6f;
        point.Precalc();
    }
}

// Made once and kept: the EGL display outlives the benchmarks.
ForwardBench& Bench()
{
    static ForwardBench* s_Bench = []
    {
        auto* made = new ForwardBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        RegisterForwardRenderingClasses();
        made->device.reset(CreateBenchDevice(*made->context));
        made->world.Start(*made->device);
        StartForwardRenderingManagers();

        made->cube = made->world.New<Mesh>();
        FillCubeMesh(*made->cube, kCubeSize);
        Shader* shader = made->world.NewShader(ForwardLitShaderText(made->context->API() == kGlesRenderingAPI3));
        Material* material = Material::CreateMaterial(shader, 0);

        made->target = NewDepthRenderTexture(made->world, kTargetSize);

        GameObject& cameraObject = NewObjectAt("Camera", Vector3f(0, 0, -kCameraDistance));
        made->camera = &Add<Camera>(cameraObject);
        made->camera->SetClearFlags(Camera::kSolidColor);
        made->camera->SetTargetTexture(made->target);
        made->camera->ResetAspect();

        for (int i = 0; i < kRendererCount; ++i)
        {
            const float x = (float(i % kColumns) - 0.5f * float(kColumns - 1)) * kSpacing;
            const float y = (float(i / kColumns) - 0.5f * float(kRows - 1)) * kSpacing;
            GameObject& cube = NewObjectAt("Cube", Vector3f(x, y, 0.0f));
            Add<MeshFilter>(cube).SetSharedMesh(PPtr<Mesh>(made->cube));
            MeshRenderer& renderer = Add<MeshRenderer>(cube);
            renderer.SetMaterialCount(1);
            renderer.SetMaterial(PPtr<Material>(material), 0);
            made->objectToWorld.push_back(cube.GetTransform()->GetLocalToWorldMatrix());
        }
        AddLights();
        UpdateAllRenderers();
        return made;
    }();
    return *s_Bench;
}

void BM_LitCubesPlainGLLoop(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const std::string vertexText = "#define VERTEX\n" + ForwardLitProgramBody();
    const std::string fragmentText = "#define FRAGMENT\nprecision mediump float;\n" + ForwardLitProgramBody();
    const GLuint program = LinkPlainGLProgram(vertexText.c_str(), fragmentText.c_str(), "_glesVertex", "_glesNormal");
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    const GLint objectToWorld = glGetUniformLocation(program, "_Object2World");
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "_WorldSpaceLightPos0"), 0.3f, 0.5f, -0.8f, 0.0f);
    glUniform4f(glGetUniformLocation(program, "_LightColor0"), 0.8f, 0.8f, 0.8f, 1.0f);
    glUniform4f(glGetUniformLocation(program, "_Color"), 1.0f, 1.0f, 1.0f, 1.0f);

    RenderTexture::SetActive(bench.target);
    const Matrix4x4f& worldToClip = bench.camera->GetWorldToClipMatrix();
    std::vector<Matrix4x4f> objectToClip;
    for (const Matrix4x4f& m : bench.objectToWorld)
    {
        Matrix4x4f clip = worldToClip;
        clip *= m;
        objectToClip.push_back(clip);
    }
    bench.device->InvalidateState();
    glViewport(0, 0, kTargetSize, kTargetSize);
    glEnable(GL_DEPTH_TEST);
    {
        // The cube's vertex data as the mesh keeps it, in buffers of the loop's own.
        std::vector<Vector3f> positions(size_t(bench.cube->GetVertexCount()));
        std::vector<Vector3f> normals(positions.size());
        bench.cube->GetVertices(positions.data());
        bench.cube->GetNormals(normals.data());
        std::vector<uint32_t> triangles;
        bench.cube->GetTriangles(triangles);
        const std::vector<uint16_t> indices(triangles.begin(), triangles.end());
        const PlainGLMeshBuffers mesh(positions.data()->GetPtr(), normals.data()->GetPtr(), positions.size() * 3,
                                      indices.data(), indices.size());
        for (auto _ : state)
        {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            for (size_t i = 0; i < objectToClip.size(); ++i)
            {
                glUniformMatrix4fv(mvp, 1, GL_FALSE, objectToClip[i].GetPtr());
                glUniformMatrix4fv(objectToWorld, 1, GL_FALSE, bench.objectToWorld[i].GetPtr());
                mesh.Draw();
            }
            glFinish();
        }
    }
    glUseProgram(0);
    glDeleteProgram(program);
    // The device's cached state no longer matches what this loop left bound.
    bench.device->InvalidateState();
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

// One frame of the player's rendering.
void RenderFrame(ForwardBench& bench)
{
    RunDeviceFrame(*bench.device,
                   []
                   {
                       UpdateAllRenderers();
                       GetRenderManager().RenderOffscreenCameras();
                   });
    glFinish();
}

void BM_LitCubesCameraLoop(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    bench.device->ResetFrameStats();
    for (auto _ : state)
        RenderFrame(bench);
    const double frames = double(state.iterations());
    state.counters["draws"] = double(bench.device->GetFrameStats().drawCalls) / frames;
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

void GL_APIENTRY NoDrawElements(GLenum, GLsizei, GLenum, const void*) {}
void GL_APIENTRY NoDrawArrays(GLenum, GLint, GLsizei) {}
void GL_APIENTRY NoUniformfv(GLint, GLsizei, const GLfloat*) {}
void GL_APIENTRY NoUniformiv(GLint, GLsizei, const GLint*) {}
void GL_APIENTRY NoUniform1i(GLint, GLint) {}
void GL_APIENTRY NoUniformMatrix(GLint, GLsizei, GLboolean, const GLfloat*) {}

// Every other call (state, buffers, batch uploads) still reaches the driver,
// so the figure errs towards the engine.
void BM_LitCubesCameraLoopWithoutDriverDraws(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GLESCallTable table = GetDriverGLESCalls();
    table.DrawElements = NoDrawElements;
    table.DrawArrays = NoDrawArrays;
    table.Uniform1fv = table.Uniform2fv = table.Uniform3fv = table.Uniform4fv = NoUniformfv;
    table.Uniform1iv = table.Uniform2iv = table.Uniform3iv = table.Uniform4iv = NoUniformiv;
    table.Uniform1i = NoUniform1i;
    table.UniformMatrix3fv = table.UniformMatrix4fv = NoUniformMatrix;
    // One frame through the driver first: the programs' uniform caches then
    // hold only values the driver has, and the scene does not change, so
    // the frames drawn after this benchmark upload what they would anyway.
    RenderFrame(bench);
    bench.device->ResetFrameStats();
    SetGLESCalls(table);
    for (auto _ : state)
        RenderFrame(bench);
    ResetGLESCalls();
    const double frames = double(state.iterations());
    state.counters["draws"] = double(bench.device->GetFrameStats().drawCalls) / frames;
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
} // namespace

BENCHMARK(BM_LitCubesPlainGLLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LitCubesCameraLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LitCubesCameraLoopWithoutDriverDraws)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_LitCubesCameraLoop, BM_LitCubesPlainGLLoop);

BENCHMARK_MAIN();
