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

#include "Runtime/Geometry/Mesh.h"
#include "Runtime/Geometry/MeshFilter.h"
#include "Runtime/Geometry/MeshRenderer.h"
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
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/support/CubeMesh.h"
#include "tests/support/ObjectModelFixture.h"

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

// Ambient from the spherical-harmonics constant term plus the main
// directional light's N.L, per vertex; the other lights go to the lights'
// per-object lists and the spherical harmonics the loop fills.
std::string LitProgramBody()
{
    return "varying lowp vec3 shade;\n"
           "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "attribute mediump vec3 _glesNormal;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "uniform highp mat4 _Object2World;\n"
           "uniform mediump vec4 _WorldSpaceLightPos0;\n"
           "uniform lowp vec4 _LightColor0;\n"
           "uniform mediump vec4 nexil_SHAr;\n"
           "uniform mediump vec4 nexil_SHAg;\n"
           "uniform mediump vec4 nexil_SHAb;\n"
           "void main() {\n"
           "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
           "  mediump vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);\n"
           "  mediump float d = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));\n"
           "  shade = vec3(nexil_SHAr.w, nexil_SHAg.w, nexil_SHAb.w) + _LightColor0.rgb * d;\n"
           "}\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "void main() { gl_FragColor = vec4(shade, 1.0); }\n"
           "#endif\n";
}

std::string LitShaderText(int api)
{
    return R"(Shader "Bench/ForwardLit" {
        SubShader { Pass { Tags { "LightMode" = "ForwardBase" }
            Program "vp" { SubProgram { ")" +
           std::string(api == kGlesRenderingAPI3 ? "!!GLES3" : "!!GLES") + LitProgramBody() + R"(" } } } } })";
}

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

void RegisterForwardBenchClasses()
{
    InitializeObjectRegistry();
    RegisterSceneBaseClassCallbacks();
    Object::RegisterClassCallbacks(TagManager::kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Renderer::ClassRegistrationStub();
    SceneSettings::ClassRegistrationStub();
    MeshFilter::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    Camera::ClassRegistrationStub();
    GraphicsSettings::ClassRegistrationStub();
    Light::ClassRegistrationStub();
    RenderTexture::ClassRegistrationStub();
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
        RegisterForwardBenchClasses();
        made->device.reset(CreateBenchDevice(*made->context));
        made->world.Start(*made->device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        CreateRendererScene();
        InitializeLightManager();
        CreateRenderManager();
        RenderTextureTempPool::StaticInitialize();

        made->cube = made->world.New<Mesh>();
        FillCubeMesh(*made->cube, kCubeSize);
        Shader* shader = made->world.NewShader(LitShaderText(made->context->API()));
        Material* material = Material::CreateMaterial(shader, 0);

        made->target = made->world.New<RenderTexture>();
        made->target->SetWidth(kTargetSize);
        made->target->SetHeight(kTargetSize);
        made->target->SetDepthFormat(kDepthFormat24);
        made->target->AwakeAfterLoad(kDefaultAwakeFromLoad);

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

GLuint Compile(GLenum kind, const std::string& text)
{
    GLuint shader = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_LitCubesPlainGLLoop(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, "#define VERTEX\n" + LitProgramBody()));
    glAttachShader(program,
                   Compile(GL_FRAGMENT_SHADER, "#define FRAGMENT\nprecision mediump float;\n" + LitProgramBody()));
    glBindAttribLocation(program, 0, "_glesVertex");
    glBindAttribLocation(program, 1, "_glesNormal");
    glLinkProgram(program);
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    const GLint objectToWorld = glGetUniformLocation(program, "_Object2World");
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "_WorldSpaceLightPos0"), 0.3f, 0.5f, -0.8f, 0.0f);
    glUniform4f(glGetUniformLocation(program, "_LightColor0"), 0.8f, 0.8f, 0.8f, 1.0f);

    // The cube's vertex data as the mesh keeps it, in buffers of the loop's own.
    std::vector<Vector3f> positions(size_t(bench.cube->GetVertexCount()));
    std::vector<Vector3f> normals(positions.size());
    bench.cube->GetVertices(positions.data());
    bench.cube->GetNormals(normals.data());
    std::vector<uint32_t> triangles;
    bench.cube->GetTriangles(triangles);
    const std::vector<uint16_t> indices(triangles.begin(), triangles.end());
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(Vector3f)), positions.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(normals.size() * sizeof(Vector3f)), normals.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei indexCount = GLsizei(indices.size());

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
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (size_t i = 0; i < objectToClip.size(); ++i)
        {
            glUniformMatrix4fv(mvp, 1, GL_FALSE, objectToClip[i].GetPtr());
            glUniformMatrix4fv(objectToWorld, 1, GL_FALSE, bench.objectToWorld[i].GetPtr());
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(3, buffers);
    glUseProgram(0);
    glDeleteProgram(program);
    // The device's cached state no longer matches what this loop left bound.
    bench.device->InvalidateState();
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

void BM_LitCubesCameraLoop(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    RenderManager& manager = GetRenderManager();
    bench.device->ResetFrameStats();
    for (auto _ : state)
    {
        UpdateAllRenderers();
        manager.RenderOffscreenCameras();
        glFinish();
    }
    const double frames = double(state.iterations());
    state.counters["draws"] = double(bench.device->GetFrameStats().drawCalls) / frames;
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
} // namespace

BENCHMARK(BM_LitCubesPlainGLLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LitCubesCameraLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_LitCubesCameraLoop, BM_LitCubesPlainGLLoop);

BENCHMARK_MAIN();
