// 2,000 mesh renderers of a 24-vertex cube drawn through
// MeshRenderer::RenderMultiple (which batches them dynamically) against the
// plain GL loop of the same 2,000 draws (a matrix uniform and glDrawElements
// each, one buffer pair), on the context as the driver comes (OpenGL ES 3)
// or under MESA_GLES_VERSION_OVERRIDE=2.0, at 256 x 256, each finished with
// glFinish. The driver renders on threads of its own: wall-clock times.

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "bench/PlainGLDraw.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Both benchmarks draw one scene that Bench() builds on first use: a cube mesh and a grid of game
// objects, with a BatchInstance per renderer holding its world matrix. The plain loop feeds the
// raw arrays and those matrices straight to GL, while the other hands the instance array to
// MeshRenderer inside a device frame. They share one GL context, so the plain loop ends by
// invalidating the device's state cache. Without a context the device pointer stays null, which
// both test before drawing.
constexpr int kRendererCount = 2000;
// Six faces of four corners, 6 * 4 = 24: faces share no corners because each needs its own normal.
// Two triangles per face give 6 * 2 * 3 = 36 indices. Both must match what AppendCubeFace appends,
// since the mesh setters are given these counts and not the vectors' sizes.
constexpr int kCubeVertices = 24;
constexpr int kCubeIndices = 36;

struct MeshRendererBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    Mesh* cube = nullptr;
    std::vector<BatchInstance> instances;
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<uint16_t> indices;
};

// The cube's faces, four corners each as signs of (x, y, z), with their
// normals.
void AppendCubeFace(MeshRendererBench& bench, const float normal[3], const float u[3], const float v[3])
{
    // Vertices already present, read before the loop adds more. For the second face 12 floats / 3
    // = 4, so its indices become 4, 5, 6, 4, 6, 7.
    const uint16_t base = uint16_t(bench.positions.size() / 3);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners)
        for (int axis = 0; axis < 3; ++axis)
        {
            // Half of normal plus signed u and v gives a unit cube centred on the origin: normal
            // (1, 0, 0) with corner (-1, -1) lands at (0.5, -0.5, -0.5).
            bench.positions.push_back(0.5f * (normal[axis] + corner[0] * u[axis] + corner[1] * v[axis]));
            bench.normals.push_back(normal[axis]);
        }
    const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    for (uint16_t q : quad)
        bench.indices.push_back(uint16_t(base + q));
}

// Works in phases: the registry, the callbacks of each class, RegisterAllClasses, then the class
// initialisers. The message handler is created before those initialisers and initialised after
// them. Bench() calls this once, before it produces its first object.
void RegisterMeshRendererBenchClasses()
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
    Renderer::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
}

// Made once and kept: the EGL display outlives the benchmarks.
MeshRendererBench& Bench()
{
    // The lambda runs on the first call only, ahead of the caller's timed loop. The static is a
    // plain pointer, so no destructor runs for the scene at exit.
    static MeshRendererBench* s_Bench = []
    {
        auto* made = new MeshRendererBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        // Leaving here keeps device null and instances empty. The static stores that result, so
        // setup is not tried again for the next benchmark.
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        BindBenchColorTarget(*made->context, 256, 256);
        made->device.reset(CreateBenchDevice(*made->context));
        // The global receives a borrowed pointer; made->device keeps the ownership.
        SetGfxDevice(made->device.get());
        made->device->SetViewport(0, 0, 256, 256);
        RegisterMeshRendererBenchClasses();

        const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {1.0f, -1.0f})
            {
                const float n[3] = {sign * axes[axis][0], sign * axes[axis][1], sign * axes[axis][2]};
                // The face's plane is spanned by the next two axes in cyclic order: axis 0 takes y
                // and z, axis 2 wraps round to x and y.
                AppendCubeFace(*made, n, axes[(axis + 1) % 3], axes[(axis + 2) % 3]);
            }
        made->cube =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // The cast relies on Vector3f being exactly three packed floats.
        made->cube->SetVertices(reinterpret_cast<const Vector3f*>(made->positions.data()), kCubeVertices);
        made->cube->SetNormals(reinterpret_cast<const Vector3f*>(made->normals.data()), kCubeVertices);
        // The mesh takes 32-bit indices while the plain loop draws the 16-bit ones, hence the
        // widened copy.
        std::vector<uint32_t> triangles(made->indices.begin(), made->indices.end());
        made->cube->SetIndices(triangles.data(), kCubeIndices, 0, 0);

        const char* components[] = {"Transform", nullptr};
        for (int i = 0; i < kRendererCount; ++i)
        {
            GameObject* gameObject = CreateGameObject("Cube", components);
            // 50 columns by 40 rows, placed directly in clip space because there is no camera. The
            // last cube, i = 1999, has column 49 and row 39 and sits at (0.8875, 0.9025), still
            // inside the -1 to 1 range. At 0.02 wide the cubes do not overlap.
            const float x = -0.95f + 0.0375f * float(i % 50);
            const float y = -0.95f + 0.0475f * float(i / 50);
            gameObject->GetTransform()->SetPosition(Vector3f(x, y, 0.0f));
            gameObject->GetTransform()->SetLocalScale(Vector3f(0.02f, 0.02f, 0.02f));
            auto* renderer = static_cast<MeshRenderer*>(
                Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            gameObject->AttachComponent(*renderer);
            renderer->SetSharedMesh(PPtr<Mesh>(made->cube));
            BatchInstance instance;
            // Read after position and scale are set: the plain loop uses this stored matrix and
            // never asks the transform again.
            instance.worldMatrix = gameObject->GetTransform()->GetLocalToWorldMatrix();
            instance.renderer = renderer;
            instance.transformType = 1;
            made->instances.push_back(instance);
        }
        return made;
    }();
    return *s_Bench;
}

// Binds just the two streams the cube has, the same position and normal the plain loop's shader
// reads.
ChannelAssigns BenchChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    return channels;
}

void BM_MeshRenderersPlainGLLoop(benchmark::State& state)
{
    MeshRendererBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    // With no #version line this is GLSL ES 1.00, which both ES 2.0 and ES 3 contexts accept. The
    // world matrix serves as the whole mvp.
    const char* vertexText = "attribute vec3 position;\nattribute vec3 normal;\nuniform mat4 mvp;\n"
                             "varying vec3 shade;\n"
                             "void main() { gl_Position = mvp * vec4(position, 1.0); shade = normal * "
                             "0.5 + 0.5; }\n";
    const char* fragmentText = "precision mediump float;\nvarying vec3 shade;\n"
                               "void main() { gl_FragColor = vec4(shade, 1.0); }\n";
    const GLuint program = LinkPlainGLProgram(vertexText, fragmentText, "position", "normal");
    const GLint mvp = glGetUniformLocation(program, "mvp");
    glUseProgram(program);
    {
        // The sizes count floats and indices, 24 * 3 = 72 and 36, not vertices. The inner block
        // destroys the buffers before the device's state is invalidated below.
        const PlainGLMeshBuffers mesh(bench.positions.data(), bench.normals.data(), bench.positions.size(),
                                      bench.indices.data(), bench.indices.size());
        for (auto _ : state)
        {
            for (const BatchInstance& instance : bench.instances)
            {
                // ES 2.0 accepts only GL_FALSE for transpose, so the matrix must already be
                // column-major.
                glUniformMatrix4fv(mvp, 1, GL_FALSE, instance.worldMatrix.GetPtr());
                mesh.Draw();
            }
            glFinish();
        }
    }
    // GL puts off deleting a program that is still current, so it is unbound first.
    glUseProgram(0);
    glDeleteProgram(program);
    // The device's cached state no longer matches what this loop left bound.
    bench.device->InvalidateState();
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

void BM_MeshRenderersRenderMultiple(benchmark::State& state)
{
    MeshRendererBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const ChannelAssigns channels = BenchChannels();
    // The library may call this function several times while choosing an iteration count, so
    // totals from an earlier call must not enter the batches average below.
    bench.device->ResetFrameStats();
    for (auto _ : state)
    {
        RunDeviceFrame(*bench.device,
                       [&] { MeshRenderer::RenderMultiple(bench.instances.data(), bench.instances.size(), channels); });
        glFinish();
    }
    state.counters["batches"] = double(bench.device->GetFrameStats().batchedDrawCalls) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
} // namespace

// UseRealTime also bases the iteration count and the items per second on wall time, so both
// benchmarks need it to stay comparable.
BENCHMARK(BM_MeshRenderersPlainGLLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MeshRenderersRenderMultiple)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_MeshRenderersRenderMultiple, BM_MeshRenderersPlainGLLoop);

BENCHMARK_MAIN();
