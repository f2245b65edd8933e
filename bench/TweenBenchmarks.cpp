// The per-frame cost of running tweens: 1,000 value tweens, each on its own
// object and cycling through the easing curves, stepped by one frame's update
// pass, against a plain managed loop evaluating the same curves for the same
// 1,000 values, and against 1,000 empty script updates (the engine's own cost
// of calling a script each frame). Likewise 1,000 move tweens to a point and
// 1,000 along a five-point path, against a plain loop of 1,000 position
// writes, and 1,000 colour tweens on the engine's mesh renderers of three
// materials against a plain loop setting the colour of the same 3,000 own
// materials, cached (these on the OpenGL ES device of a headless context,
// which shaders need: OpenGL ES 3 as the driver comes, OpenGL ES 2 under
// MESA_GLES_VERSION_OVERRIDE=2.0). "per_tween" is one tween's share of a
// frame.

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kTweens = 1000;
constexpr int kFramesPerLoopStep = 10;
const char* const kNamespace = "GameTween.Benchmarks";

// The colour tweens' shader: a main colour and nothing to draw.
const char* const kColorShaderText =
    R"(Shader "Bench/Colors" { Properties { _Color ("Main", Color) = (0, 0, 0, 1) } SubShader { Pass { } } })";

MonoImage* s_Image = nullptr;
std::vector<GameObject*> s_EmptyObjects;
bool s_ColorTweens = false;

// What the colour tweens' materials need: a device for their shader, the
// shader language and the shader name map. Kept until the process ends.
struct ColorWorld
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDevice> device;
};

void RegisterColorClasses()
{
    RegisterTextureClassCallbacks();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    ScriptMapper::ClassRegistrationStub();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Renderer::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    MeshFilter::ClassRegistrationStub();
}

// False without a headless context.
bool StartColorWorld()
{
    static ColorWorld* s_World = new ColorWorld();
    s_World->context = MakeBenchGlesContext(s_World->platform);
    if (!s_World->context || !GlesContext::setCurrentContext(s_World->context.get()))
        return false;
    // Device creation prints its capabilities.
    SetConsoleOutputStream(nullptr);
    s_World->device.reset(CreateBenchDevice(*s_World->context));
    SetGfxDevice(s_World->device.get());
    // The shader language and runtime stay linked to the textures and materials for the process.
    static ShaderAndMaterialLinks s_ShaderLinks;
    Prismal::InitPrismal();
    auto* mapper = static_cast<ScriptMapper*>(EngineHost::NewLooseObject(ScriptMapper::kClassID));
    auto* shader = static_cast<Shader*>(EngineHost::NewLooseObject(Shader::kClassID));
    if (!shader->SetScriptText(kColorShaderText))
        return false;
    mapper->AddShader(shader, shader->GetName());
    SetManagerInSlot(ManagerContext::kScriptMapper, mapper);
    return true;
}

void SetPerTweenCounter(benchmark::State& state, int framesPerIteration)
{
    state.counters["per_tween"] = benchmark::Counter(double(state.iterations()) * framesPerIteration * kTweens,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

MonoMethod* Method(const char* name, const char* className = "TweenBenchmarks")
{
    MonoClass* klass = mono_class_from_name(s_Image, kNamespace, className);
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

MonoMethod* ColorMethod(const char* name)
{
    return Method(name, "ColorTweenBenchmarks");
}

void SetActive(std::vector<GameObject*>& objects, bool active)
{
    for (GameObject* gameObject : objects)
        gameObject->SetActive(active);
}

// The game's assemblies and the benchmark's as script assemblies, the
// player's time manager and coroutines; the tweens launched and started, the
// empty behaviours made and left inactive.
bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", assembly});
    options.registerExtraClasses = []
    {
        TimeManager::ClassRegistrationStub();
        RegisterColorClasses();
    };
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(options))
        return false;
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    InstallCoroutineSupport();
    s_Image = host.ScriptImage(2);
    // Scripts are called through their methods' direct entries, as the player calls them.
    UseDirectAotCalls = 1;

    MonoScript* empty = EngineHost::NewScript("EmptyUpdateBehaviour", kNamespace, assembly);
    if (empty->GetClass() == nullptr)
        return false;
    for (int i = 0; i < kTweens; ++i)
    {
        GameObject* gameObject = EngineHost::NewGameObject("");
        EngineHost::AttachScript(*gameObject, *empty);
        s_EmptyObjects.push_back(gameObject);
    }
    GetBehaviourManager().Update();
    SetActive(s_EmptyObjects, false);

    MonoMethod* launch = Method("LaunchValueTweens");
    if (launch == nullptr || InvokeManagedSteps(launch, kTweens) != float(kTweens))
        return false;
    // Joins the update list and runs every Start, which begins each run.
    GetBehaviourManager().Update();
    MonoMethod* running = Method("RunningTweens");
    if (running == nullptr || InvokeManagedSteps(running, kTweens) != float(kTweens))
        return false;
    // The move tweens wait inactive until their benchmark.
    MonoMethod* moves = Method("LaunchMoveTweens");
    if (moves == nullptr || InvokeManagedSteps(moves, kTweens) != float(2 * kTweens))
        return false;
    // So do the colour tweens, when their shader can be made.
    if (!StartColorWorld())
        return true;
    MonoMethod* colors = ColorMethod("LaunchColorTweens");
    s_ColorTweens = colors != nullptr && InvokeManagedSteps(colors, kTweens) == float(kTweens);
    return s_ColorTweens;
}

// One frame of 1,000 tweens of one group, the value tweens inactive meanwhile.
void RunGroup(benchmark::State& state, MonoMethod* setGroup)
{
    BehaviourManager& updates = GetBehaviourManager();
    MonoMethod* setTweensActive = Method("SetTweensActive");
    if (setTweensActive == nullptr || setGroup == nullptr)
    {
        state.SkipWithError("no group switch");
        return;
    }
    InvokeManagedSteps(setTweensActive, 0);
    InvokeManagedSteps(setGroup, 1);
    // The first frame runs each Start, which prepares the tween.
    updates.Update();
    if (updates.CountBehaviours(0) != kTweens)
        state.SkipWithError("the group's tweens are not alone on the update list");
    else
    {
        for (auto _ : state)
            updates.Update();
        SetPerTweenCounter(state, 1);
    }
    InvokeManagedSteps(setGroup, 0);
    InvokeManagedSteps(setTweensActive, 1);
    updates.Update();
}

void BM_MoveTweens_OneFrame(benchmark::State& state)
{
    RunGroup(state, Method("SetMovesActive"));
}
BENCHMARK(BM_MoveTweens_OneFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_MoveTweens_OneFrame, BM_PositionWriteLoop_OneFrame);

void BM_PathMoveTweens_OneFrame(benchmark::State& state)
{
    RunGroup(state, Method("SetPathMovesActive"));
}
BENCHMARK(BM_PathMoveTweens_OneFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_PathMoveTweens_OneFrame, BM_PositionWriteLoop_OneFrame, 3);

// Floor of the move tweens: 1,000 world position writes in a plain loop.
void BM_PositionWriteLoop_OneFrame(benchmark::State& state)
{
    RunManagedSteps(state, Method("PositionLoop"), kFramesPerLoopStep);
    SetPerTweenCounter(state, kFramesPerLoopStep);
}
BENCHMARK(BM_PositionWriteLoop_OneFrame)->Unit(benchmark::kMicrosecond);

// The colours of three materials per tween, each list fetched again per material.
void BM_ColorTweens_OneFrame(benchmark::State& state)
{
    if (!s_ColorTweens)
    {
        state.SkipWithError("no headless OpenGL ES context for the colour tweens' shader");
        return;
    }
    RunGroup(state, ColorMethod("SetColorsActive"));
}
BENCHMARK(BM_ColorTweens_OneFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ColorTweens_OneFrame, BM_SetColorLoop_OneFrame);

// Floor of the colour tweens: 3,000 colour sets on cached materials in a plain loop.
void BM_SetColorLoop_OneFrame(benchmark::State& state)
{
    if (!s_ColorTweens)
    {
        state.SkipWithError("no headless OpenGL ES context for the colour tweens' shader");
        return;
    }
    RunManagedSteps(state, ColorMethod("SetColorLoop"), kFramesPerLoopStep);
    SetPerTweenCounter(state, kFramesPerLoopStep);
}
BENCHMARK(BM_SetColorLoop_OneFrame)->Unit(benchmark::kMicrosecond);

void BM_ValueTweens_OneFrame(benchmark::State& state)
{
    BehaviourManager& updates = GetBehaviourManager();
    updates.Update();
    if (updates.CountBehaviours(0) != kTweens)
    {
        state.SkipWithError("the tweens are not alone on the update list");
        return;
    }
    for (auto _ : state)
        updates.Update();
    SetPerTweenCounter(state, 1);
}
BENCHMARK(BM_ValueTweens_OneFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ValueTweens_OneFrame, BM_EasingLoop_OneFrame);

// Baseline: the same curves for the same values in a plain loop.
void BM_EasingLoop_OneFrame(benchmark::State& state)
{
    RunManagedSteps(state, Method("EaseLoop"), kFramesPerLoopStep);
    SetPerTweenCounter(state, kFramesPerLoopStep);
}
BENCHMARK(BM_EasingLoop_OneFrame)->Unit(benchmark::kMicrosecond);

// Anchor: as many empty script updates; the tweens are inactive meanwhile.
void BM_EmptyScriptUpdates_OneFrame(benchmark::State& state)
{
    BehaviourManager& updates = GetBehaviourManager();
    MonoMethod* setTweensActive = Method("SetTweensActive");
    if (setTweensActive == nullptr)
    {
        state.SkipWithError("no SetTweensActive");
        return;
    }
    InvokeManagedSteps(setTweensActive, 0);
    SetActive(s_EmptyObjects, true);
    updates.Update();
    if (updates.CountBehaviours(0) != kTweens)
    {
        state.SkipWithError("the empty behaviours did not join the update list alone");
        return;
    }
    for (auto _ : state)
        updates.Update();
    SetPerTweenCounter(state, 1);
    SetActive(s_EmptyObjects, false);
    InvokeManagedSteps(setTweensActive, 1);
    updates.Update();
}
BENCHMARK(BM_EmptyScriptUpdates_OneFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!StartEngineRuntimeBeside(NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    if (!BuildScene())
    {
        std::fprintf(stderr, "the tween scene could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
