// The windows around a fight, each against the bare work under it: the stage
// detail window opened through the window manager from its described prefab,
// its first frame's fill (three tier rows and ten reward slots) run and the
// window closed, against the engine instantiating the window's prefab with
// three bare row copies and ten slot copies and destroying it; and the three
// tier rows' Update of one frame while a cooldown runs (each row writes the
// time left to its label) through the engine's behaviour update, against
// three behaviours whose Update is empty. "per_item" is one window or one row.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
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
constexpr int kVictoriesPerStep = 10;
constexpr int kRows = 3;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("FightWindowResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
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
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.FightBenchmarks", "FightWindowBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The stage, the prefabs and the rows set up; the rows join the update list
// (and run their Start) outside the timing.
bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    MonoMethod* activate = Method("ActivateTierRows");
    if (setUp == nullptr || activate == nullptr || InvokeManagedSteps(setUp, 0) != 1.0f)
        return false;
    InvokeManagedSteps(activate, 1);
    GetBehaviourManager().Update();
    InvokeManagedSteps(activate, 0);
    GetBehaviourManager().Update();
    InvokeManagedSteps(activate, 2);
    return true;
}

// One step of the managed method, then the frame's delayed calls, which
// destroy what the step closed; no window may be left after the run.
void RunWindowSteps(benchmark::State& state, const char* name, int perStep)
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
            state.SkipWithError("a window was not filled");
            break;
        }
        calls.Update(kRunDynamicFrameRate);
    }
    if (InvokeManagedSteps(live, 0) != 0.0f)
        state.SkipWithError("windows were left behind");
    CountPerItem(state, perStep);
}

void BM_StageDetailOpenFilled_Manager(benchmark::State& state)
{
    RunWindowSteps(state, "OpenStageDetail", kWindowsPerStep);
}
BENCHMARK(BM_StageDetailOpenFilled_Manager)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_StageDetailOpenFilled_Manager, BM_StageDetailInstantiate_Engine);

// Baseline: the window's prefab and its parts instantiated and destroyed by the engine alone.
void BM_StageDetailInstantiate_Engine(benchmark::State& state)
{
    RunWindowSteps(state, "InstantiateStageDetail", kWindowsPerStep);
}
BENCHMARK(BM_StageDetailInstantiate_Engine)->Unit(benchmark::kMicrosecond);

// One behaviour update pass with the chosen three rows active, the only
// behaviours of the update list.
void RunRowFrames(benchmark::State& state, int tierRows)
{
    MonoMethod* activate = Method("ActivateTierRows");
    MonoMethod* check = Method("CheckTierRows");
    if (activate == nullptr || check == nullptr)
    {
        state.SkipWithError("no benchmark method");
        return;
    }
    InvokeManagedSteps(activate, tierRows);
    BaseBehaviourManager& behaviours = GetBehaviourManager();
    behaviours.Update();
    if (behaviours.CountBehaviours(0) != kRows)
    {
        state.SkipWithError("the update list holds other behaviours than the three rows");
        InvokeManagedSteps(activate, 2);
        return;
    }
    for (auto _ : state)
        behaviours.Update();
    if (tierRows == 1 && InvokeManagedSteps(check, 0) != 1.0f)
        state.SkipWithError("a row does not show the time left");
    InvokeManagedSteps(activate, 2);
    CountPerItem(state, kRows);
}

void BM_StageTierRowUpdate3(benchmark::State& state)
{
    RunRowFrames(state, 1);
}
BENCHMARK(BM_StageTierRowUpdate3)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_StageTierRowUpdate3, BM_EmptyUpdate3);

// Baseline: three behaviours whose Update does nothing.
void BM_EmptyUpdate3(benchmark::State& state)
{
    RunRowFrames(state, 0);
}
BENCHMARK(BM_EmptyUpdate3)->Unit(benchmark::kMicrosecond);
void BM_VictoryOpenToRollEnd_Manager(benchmark::State& state)
{
    RunWindowSteps(state, "OpenVictoryToRollEnd", kVictoriesPerStep);
}
BENCHMARK(BM_VictoryOpenToRollEnd_Manager)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_VictoryOpenToRollEnd_Manager, BM_VictoryInstantiate_Engine);

// Baseline: the victory window's prefab and its slots instantiated and destroyed by the engine alone.
void BM_VictoryInstantiate_Engine(benchmark::State& state)
{
    RunWindowSteps(state, "InstantiateVictory", kVictoriesPerStep);
}
BENCHMARK(BM_VictoryInstantiate_Engine)->Unit(benchmark::kMicrosecond);

// One behaviour update pass over the open victory window, its roll rolling
// or at its end; the window closes (and goes with the frame's delayed calls)
// afterwards.
void RunVictoryFrames(benchmark::State& state, int rolling)
{
    MonoMethod* open = Method("OpenVictoryFrames");
    MonoMethod* close = Method("CloseVictoryFrames");
    if (open == nullptr || close == nullptr || InvokeManagedSteps(open, rolling) != 1.0f)
    {
        state.SkipWithError("the victory window did not open as asked");
        return;
    }
    BaseBehaviourManager& behaviours = GetBehaviourManager();
    behaviours.Update();
    for (auto _ : state)
        behaviours.Update();
    if (InvokeManagedSteps(close, rolling) != 1.0f)
        state.SkipWithError("the roll changed its state");
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    CountPerItem(state, 1);
}

void BM_VictoryFrameRolling(benchmark::State& state)
{
    RunVictoryFrames(state, 1);
}
BENCHMARK(BM_VictoryFrameRolling)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_VictoryFrameRolling, BM_VictoryFrameIdle);

// Baseline: the same window's frame once its roll has ended.
void BM_VictoryFrameIdle(benchmark::State& state)
{
    RunVictoryFrames(state, 0);
}
BENCHMARK(BM_VictoryFrameIdle)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
