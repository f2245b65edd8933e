// The battle step's frame, as the play-through's battle step shows it: the
// player loop over the battle scene (the units' sprite animators and legacy
// animations running their rest clips) and the battle camera drawing the
// ground and the five units on the headless OpenGL ES device. The baseline
// is the same scene and the same drawing with every behaviour of the scene
// disabled: what the frame costs beyond the behaviours. The clock advances
// 1/60 s per frame, as a game at 60 frames per second sees it.

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/objects/ManagerContext.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedSteps.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "bindings/CoreBindings.h"
#include "tests/game/support/GameTestRendering.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <cstdio>
#include <string>

namespace
{
// The play-through's portrait screen.
constexpr int kScreenWidth = 450;
constexpr int kScreenHeight = 800;
constexpr double kFrameSeconds = 1.0 / 60.0;

double s_Clock = 0.0;
MonoImage* s_Image = nullptr;
Camera* s_Camera = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameBattle.Benchmarks", "BattleStepFrameBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// One frame: the player loop's steps, then the battle camera's drawing into
// its target, waited for as the swap waits for it.
void RunFrame()
{
    s_Clock += kFrameSeconds;
    PlayerLoop();
    s_Camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
    GetGfxDevice().FinishRendering();
}

void RunFrames(benchmark::State& state, bool behaviours)
{
    InvokeManagedSteps(Method("SetBehaviours"), behaviours ? 1 : 0);
    MonoMethod* heights = Method("BodyHeights");
    RunFrame();
    const float before = InvokeManagedSteps(heights, 0);
    for (auto _ : state)
        RunFrame();
    // The rest clips bob the bodies while the behaviours run, and only then.
    const bool moved = InvokeManagedSteps(heights, 0) != before;
    if (moved != behaviours)
        state.SkipWithError(behaviours ? "the units' rest clips did not play" : "a disabled behaviour still ran");
    state.SetItemsProcessed(state.iterations());
}

void BM_BattleStepFrame(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_BattleStepFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_BattleStepFrame, BM_BattleStepFrameBehavioursDisabled);

void BM_BattleStepFrameBehavioursDisabled(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_BattleStepFrameBehavioursDisabled)->Unit(benchmark::kMicrosecond);

// The host with the game's assemblies, the rendering and animation classes,
// the player's time manager on the benchmark's clock, and the scene, whose
// camera draws into a target of the screen's size.
bool BuildScene()
{
    if (!MakeGameTestRenderingContext())
    {
        std::fprintf(stderr, "no headless OpenGL ES context\n");
        return false;
    }
    SetMonotonicClock([] { return s_Clock; });
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "WindowPrefabs.dll",
                               "SampleResources.dll", GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY)});
    options.registerExtraClasses = [] {
        TimeManager::ClassRegistrationStub();
        // The units' bodies are box colliders.
        RegisterPhysicsClasses();
        RegisterAnimationClasses();
        RegisterGameTestRenderingClasses();
    };
    static EngineHost s_Host;
    if (!s_Host.Start(options))
        return false;
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    CreateAnimationBindingCache();
    CreateAnimationBinder();
    StartGameTestRendering();
    SetGameTestWindowSize(kScreenWidth, kScreenHeight);
    s_Image = s_Host.ScriptImage(4);
    MonoClass* klass = s_Image != nullptr ? mono_class_from_name(s_Image, "GameBattle.Benchmarks", "BattleStepFrameBenchmarks") : nullptr;
    if (klass == nullptr || Method("Build") == nullptr || InvokeManagedSteps(Method("Build"), 0) != 1.0f)
        return false;
    MonoMethod* cameraGetter = mono_class_get_method_from_name(klass, "get_BattleCamera", 0);
    MonoObject* camera = cameraGetter != nullptr ? mono_runtime_invoke(cameraGetter, nullptr, nullptr, nullptr) : nullptr;
    s_Camera = ScriptingObjectToObject<Camera>(camera);
    if (s_Camera == nullptr)
        return false;
    auto* target = static_cast<RenderTexture*>(EngineHost::NewLooseObject(RenderTexture::kClassID));
    target->SetWidth(kScreenWidth);
    target->SetHeight(kScreenHeight);
    target->SetDepthFormat(kDepthFormat24);
    target->AwakeAfterLoad(kDefaultAwakeFromLoad);
    s_Camera->SetTargetTexture(target);
    // Joins the pending lists and runs every Start, outside the timing.
    RunFrame();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartEngineRuntimeBeside(NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings) || !BuildScene())
    {
        std::fprintf(stderr, "the battle step's scene could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
