// One frame of skinned renderers through SkinnedMeshRenderer::UpdateAllSkinnedMeshes:
// 100 visible renderers, each of its own mesh of 2,000 vertices (position,
// normal and tangent, four bones each, out of 32 bones), skinned by transform
// feedback on the OpenGL ES 3 device (the player settings' GPU skinning
// switched on) against the same frame on the CPU, the jobs on the job
// scheduler's workers writing into the renderers' mapped buffers. Each frame
// ends with glFinish, so that the GPU's work and the buffer uploads are inside
// the time; wall-clock, since the driver renders on threads of its own.
// Without an OpenGL ES 3 context (or with ES 2 forced) both frames skin on the CPU.

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// These make 200,000 vertices a frame. Every renderer uses the same 32 bones, and the bone indices
// in the meshes have to stay below that number.
constexpr int kRendererCount = 100;
constexpr int kVerticesPerRenderer = 2000;
constexpr int kBoneCount = 32;

// The settings and renderers are plain pointers to objects that stay for the whole process. A null
// device means that no context could be made, and then the other members are empty as well.
struct SkinnedRendererBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    PlayerSettings* settings = nullptr;
    std::vector<SkinnedMeshRenderer*> renderers;
};

// Runs once, before the first object is made. The callbacks are given class by class, then
// registered together by RegisterAllClasses. The message handler is created before the classes are
// initialised, and is itself initialised after them.
void RegisterSkinnedRendererBenchClasses()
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
    SkinnedMeshRenderer::ClassRegistrationStub();
    PlayerSettings::ClassRegistrationStub();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
}

// Draws its numbers from the caller's generator, taken by reference, so each call moves it on and
// the meshes differ from one another.
Mesh* NewSkinnedMesh(std::mt19937& engine)
{
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    // Both ends of this distribution are included, hence the minus one: it gives 0 to 31, all
    // valid indices into the bones and the bind poses.
    std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<BoneInfluence> influences(kVerticesPerRenderer);
    for (BoneInfluence& influence : influences)
    {
        positions.emplace_back(value(engine), value(engine), value(engine));
        normals.push_back(Normalize(Vector3f(value(engine), value(engine), value(engine))));
        tangents.emplace_back(1.0f, 0.0f, 0.0f, 1.0f);
        for (int k = 0; k < 4; ++k)
        {
            // Four weights of 0.25 add up to 1, so the blend of bones neither scales nor shrinks a
            // vertex. The bones are drawn independently, so a vertex can name the same one twice.
            influence.weight[k] = 0.25f;
            influence.boneIndex[k] = bone(engine);
        }
    }
    Mesh* mesh = CreateMeshFromCode();
    mesh->SetVertices(positions.data(), kVerticesPerRenderer);
    mesh->SetNormals(normals.data(), kVerticesPerRenderer);
    mesh->SetTangents(tangents.data(), kVerticesPerRenderer);
    // Rounds down to whole triangles: 2,000 / 3 = 666, so 1,998 indices. Each vertex is used at
    // most once, and the last two belong to no triangle though they stay in the vertex arrays.
    std::vector<uint32_t> triangles(size_t(kVerticesPerRenderer / 3) * 3);
    for (size_t i = 0; i < triangles.size(); ++i)
        triangles[i] = uint32_t(i);
    mesh->SetIndices(triangles.data(), int(triangles.size()), 0, 0);
    mesh->SetBoneWeights(influences.data(), kVerticesPerRenderer);
    // With identity bind poses the vertices are taken to be in each bone's own space already, so a
    // bone's transform applies to them directly.
    std::vector<Matrix4x4f> poses(kBoneCount);
    for (Matrix4x4f& pose : poses)
        pose.SetIdentity();
    mesh->SetBindposes(poses.data(), kBoneCount);
    return mesh;
}

// Made once and kept: the EGL display outlives the benchmarks.
SkinnedRendererBench& Bench()
{
    static SkinnedRendererBench* s_Bench = []
    {
        auto* made = new SkinnedRendererBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        // Makes a 1 x 1 colour target and leaves it bound, so the context has a complete
        // framebuffer without any window. It is in place before the device is created.
        GLuint framebuffer = 0;
        GLuint renderbuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        // RGBA8 is a core renderbuffer format in OpenGL ES 3 but not in ES 2, where RGBA4 is.
        glRenderbufferStorage(GL_RENDERBUFFER, made->context->API() == kGlesRenderingAPI3 ? GL_RGBA8 : GL_RGBA4, 1, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        RegisterSkinnedRendererBenchClasses();
        made->settings = static_cast<PlayerSettings*>(
            Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kPlayerSettings, made->settings);

        // The fixed seed gives the same bones and meshes in each run with the same standard
        // library, so timings compare like with like. Bones and meshes share this one generator,
        // so changing how many numbers one of them draws changes everything after it.
        std::mt19937 engine(5);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        const char* boneComponents[] = {"Transform", nullptr};
        std::vector<PPtr<Transform>> bones;
        for (int b = 0; b < kBoneCount; ++b)
        {
            Transform* bone = CreateGameObject("Bone", boneComponents)->GetTransform();
            bone->SetPosition(Vector3f(value(engine), value(engine), value(engine)));
            // Four random components are normalised because a rotation needs a quaternion of unit
            // length.
            bone->SetRotation(Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine))));
            bones.push_back(PPtr<Transform>(bone));
        }
        const char* components[] = {"SkinnedMeshRenderer", nullptr};
        for (int r = 0; r < kRendererCount; ++r)
        {
            GameObject* gameObject = CreateGameObject("Skinned", components);
            auto* renderer =
                static_cast<SkinnedMeshRenderer*>(gameObject->QueryComponentExact(SkinnedMeshRenderer::kClassID));
            // A mesh of its own for each renderer means that no skinning input is shared between
            // renderers apart from the bones.
            renderer->SetMesh(PPtr<Mesh>(NewSkinnedMesh(engine)));
            renderer->SetBones(bones);
            renderer->SetQuality(4);
            // No camera culls in this program, so each renderer is told by hand that it is visible
            // and takes part in the visible frame.
            renderer->BecameVisible();
            made->renderers.push_back(renderer);
        }
        return made;
    }();
    return *s_Bench;
}

void RunSkinningFrames(benchmark::State& state, bool gpuSkinning)
{
    SkinnedRendererBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    // Both benchmarks share the renderers and settings, so the switch is set on every run,
    // whichever of them went before.
    bench.settings->gpuSkinning = gpuSkinning;
    // Paired with the destroy call after the loop. The early return above comes before it, so a
    // skipped run leaves no scheduler behind.
    CreateJobScheduler();
    // The first frame of a switch makes the renderers' buffers of its kind.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    // Drains the warm-up frame, including its buffer creation, so none of that work is waited for
    // in the first timed frame.
    glFinish();
    // Leaves the warm-up frame out of the mesh counter, which is then divided by the timed frames
    // alone.
    bench.device->GetFrameStats().ResetCounters();
    for (auto _ : state)
    {
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        glFinish();
    }
    // Total meshes over frames, so 5,000 counted in 50 frames show as 100. It tells whether the
    // GPU path was really taken, which matters because the GPU run can fall back to the CPU.
    state.counters["gpuMeshesPerFrame"] =
        double(bench.device->GetFrameStats().skinnedMeshes) / double(std::max<int64_t>(state.iterations(), 1));
    DestroyJobScheduler();
    // An item is one vertex, so a frame counts 200,000. The iteration count is 64 bits wide and
    // comes first, so the whole product is worked out in 64 bits.
    state.SetItemsProcessed(state.iterations() * kRendererCount * kVerticesPerRenderer);
}

void BM_SkinRenderersOnTheCpu(benchmark::State& state)
{
    RunSkinningFrames(state, false);
}

void BM_SkinRenderersOnTheGpu(benchmark::State& state)
{
    RunSkinningFrames(state, true);
}
} // namespace

BENCHMARK(BM_SkinRenderersOnTheCpu)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SkinRenderersOnTheGpu)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_SkinRenderersOnTheGpu, BM_SkinRenderersOnTheCpu);
