// The hero windows against the plain way of the same work: the hero list of
// 300 heroes rebuilt in its list-view form (the heroes listed, the rows in
// sight filled from reused cells) and in its pooled form (every row a pooled
// copy, filled and placed, with the rows it spreads over frames added at
// once), both against 300 bare UITools.AddChild of the same row; and the unit
// detail window's run-time sections (26 labels made from the label prefab
// and filled) against as many label copies placed and given their texts
// directly. "per_item" is one list or one drawing.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineRuntime.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kListsPerStep = 1;
constexpr int kDrawingsPerStep = 10;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("HeroWindowResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
    InstallScriptFieldTransfers();
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.HeroBenchmarks", "HeroWindowBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The window scene, and the heroes, both hero list forms and the unit detail set up.
bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

// Each step must report every item done; afterwards the managed side checks
// what the work left.
void RunSteps(benchmark::State& state, const char* name, int perStep)
{
    RunCountedManagedSteps(state, Method(name), Method("Check"), perStep);
}

void BM_HeroList300_ListView(benchmark::State& state)
{
    RunSteps(state, "ListViewRebuild", kListsPerStep);
}
BENCHMARK(BM_HeroList300_ListView)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_HeroList300_ListView, BM_HeroList300_BareRows);

void BM_HeroList300_Pooled(benchmark::State& state)
{
    RunSteps(state, "PooledRebuild", kListsPerStep);
}
BENCHMARK(BM_HeroList300_Pooled)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_HeroList300_Pooled, BM_HeroList300_BareRows);

// Baseline: the previous 300 copies destroyed and 300 bare copies of the row added.
void BM_HeroList300_BareRows(benchmark::State& state)
{
    RunSteps(state, "BareRows", kListsPerStep);
}
BENCHMARK(BM_HeroList300_BareRows)->Unit(benchmark::kMicrosecond);

void BM_UnitDetailSections(benchmark::State& state)
{
    RunSteps(state, "DrawDetails", kDrawingsPerStep);
}
BENCHMARK(BM_UnitDetailSections)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_UnitDetailSections, BM_UnitDetailSections_PlainLabels);

// Baseline: as many label copies made, placed and given their texts directly.
void BM_UnitDetailSections_PlainLabels(benchmark::State& state)
{
    RunSteps(state, "PlainLabels", kDrawingsPerStep);
}
BENCHMARK(BM_UnitDetailSections_PlainLabels)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
