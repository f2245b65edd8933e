// The draw scene, each against the bare work under it: the draw window
// opened through the window manager from its described prefab (its eleven
// hero cards built) and closed, against the engine instantiating the
// window's prefab with eleven bare card copies and destroying it; and one
// hero's reveal on the stage (its model, the reveal and grade effects) with
// the draw's pool readied, against the same reveal without a pool, where
// every model and effect is a first instantiation. "per_item" is one window
// or one reveal.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kWindowsPerStep = 10;
constexpr int kRevealsPerStep = 10;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("DrawWindowResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
}

void CountPerItem(benchmark::State& state, int perStep)
{
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * perStep,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.DrawBenchmarks", "DrawWindowBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

// One step of the managed method, then the frame's delayed calls, which
// destroy what the step closed or made bare; no window may be left after the run.
void RunSteps(benchmark::State& state, const char* name, int perStep)
{
    MonoMethod* method = Method(name);
    MonoMethod* live = Method("LiveWindows");
    if (method == nullptr || live == nullptr)
    {
        state.SkipWithError("no benchmark method");
        return;
    }
    DelayedCallManager& calls = GetDelayedCallManager();
    for (auto _ : state)
    {
        if (InvokeManagedSteps(method, perStep) != float(perStep))
        {
            state.SkipWithError("a step did not come out right");
            break;
        }
        calls.Update(kRunDynamicFrameRate);
    }
    if (InvokeManagedSteps(live, 0) != 0.0f)
        state.SkipWithError("windows were left behind");
    CountPerItem(state, perStep);
}

void BM_DrawWindowOpen11Cards_Manager(benchmark::State& state)
{
    RunSteps(state, "OpenWindow", kWindowsPerStep);
}
BENCHMARK(BM_DrawWindowOpen11Cards_Manager)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_DrawWindowOpen11Cards_Manager, BM_DrawCardsInstantiate_Engine);

// Baseline: the window's prefab and eleven card copies instantiated and destroyed by the engine alone.
void BM_DrawCardsInstantiate_Engine(benchmark::State& state)
{
    RunSteps(state, "InstantiateCards", kWindowsPerStep);
}
BENCHMARK(BM_DrawCardsInstantiate_Engine)->Unit(benchmark::kMicrosecond);

void RunReveals(benchmark::State& state, int pooled)
{
    MonoMethod* use = Method("UsePool");
    if (use == nullptr || InvokeManagedSteps(use, pooled) != 1.0f)
    {
        state.SkipWithError("the draw's pool was not as asked");
        return;
    }
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    RunSteps(state, "Reveal", kRevealsPerStep);
}

void BM_DrawRevealPooled(benchmark::State& state)
{
    RunReveals(state, 1);
}
BENCHMARK(BM_DrawRevealPooled)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_DrawRevealPooled, BM_DrawRevealFirstInstantiation, 1);

// Baseline: the same reveal without the draw's pool, every object a new copy.
void BM_DrawRevealFirstInstantiation(benchmark::State& state)
{
    RunReveals(state, 0);
}
BENCHMARK(BM_DrawRevealFirstInstantiation)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
