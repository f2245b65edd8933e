// The battle window against the bare work under it: twelve units announced
// to the open window (each gets its head bar under the window's root)
// against twelve instantiations of the bar's prefab; and a thousand rounds
// advanced through the scene's notification, the round label rewritten as
// its round changes, with no allocation at all, against a thousand direct
// writes of a text to the label. "per_item" is one unit or one round.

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
constexpr int kUnits = 12;
constexpr int kRounds = 1000;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("BattleWindowResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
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
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.BattleBenchmarks", "BattleWindowBenchmarks");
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
// destroy what the step made; no bar may be left after the run.
void RunSteps(benchmark::State& state, const char* name, int perStep, const char* fault)
{
    MonoMethod* method = Method(name);
    MonoMethod* live = Method("LiveBars");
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
            state.SkipWithError(fault);
            break;
        }
        calls.Update(kRunDynamicFrameRate);
    }
    if (InvokeManagedSteps(live, 0) != 0.0f)
        state.SkipWithError("bars were left behind");
    CountPerItem(state, perStep);
}

void BM_UnitBarsAdded12_Window(benchmark::State& state)
{
    RunSteps(state, "AddUnitBars", kUnits, "a unit got no bar");
}
BENCHMARK(BM_UnitBarsAdded12_Window)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_UnitBarsAdded12_Window, BM_BarInstantiate12_Engine);

// Baseline: the bar's prefab instantiated and destroyed by the engine alone.
void BM_BarInstantiate12_Engine(benchmark::State& state)
{
    RunSteps(state, "InstantiateBars", kUnits, "a bar was not made");
}
BENCHMARK(BM_BarInstantiate12_Engine)->Unit(benchmark::kMicrosecond);

void BM_RoundUpdates1000_Window(benchmark::State& state)
{
    RunSteps(state, "RoundUpdates", kRounds, "a round update allocated");
}
BENCHMARK(BM_RoundUpdates1000_Window)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_RoundUpdates1000_Window, BM_DirectLabelWrites1000);

// Baseline: the label written directly with a text at hand.
void BM_DirectLabelWrites1000(benchmark::State& state)
{
    RunSteps(state, "DirectLabelWrites", kRounds, "the label was not written");
}
BENCHMARK(BM_DirectLabelWrites1000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
