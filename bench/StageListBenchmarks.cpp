// The stage windows' lists, each against the plain way of the same work: the
// recycling list view over 10,000 rows of 100 with its 9 cells, one row's move
// (the cell that crossed an edge parked, handed out, refilled and placed)
// against a ring of 9 transforms moved by hand, and a rebuild at the scroll
// position against the same 9 placed by hand; and the stage selection's act
// list of 50 acts built from its row prefab against 50 bare UITools.AddChild
// of that prefab. "per_item" is one move, one rebuild or one act list.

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
constexpr int kMovesPerStep = 1000;
constexpr int kRebuildsPerStep = 100;
constexpr int kListsPerStep = 1;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("StageListResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
    InstallScriptFieldTransfers();
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.StageBenchmarks", "StageListBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The window scene, and the list view, the records and the row prefab set up.
bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

// Each step must report every item done; afterwards the managed side checks
// what the work left (9 cells on screen in their places, or 50 rows).
void RunSteps(benchmark::State& state, const char* name, int perStep)
{
    RunCountedManagedSteps(state, Method(name), Method("Check"), perStep);
}

void BM_ListViewMoveOneRow(benchmark::State& state)
{
    RunSteps(state, "MoveListView", kMovesPerStep);
}
BENCHMARK(BM_ListViewMoveOneRow)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ListViewMoveOneRow, BM_PlainRingMoveOneRow);

// Baseline: the row that crossed an edge, its transform moved and refilled by hand.
void BM_PlainRingMoveOneRow(benchmark::State& state)
{
    RunSteps(state, "MovePlainRing", kMovesPerStep);
}
BENCHMARK(BM_PlainRingMoveOneRow)->Unit(benchmark::kMicrosecond);

void BM_ListViewReposition(benchmark::State& state)
{
    RunSteps(state, "RepositionListView", kRebuildsPerStep);
}
BENCHMARK(BM_ListViewReposition)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ListViewReposition, BM_PlainRingRelayout);

// Baseline: the 9 visible rows refilled and placed by hand.
void BM_PlainRingRelayout(benchmark::State& state)
{
    RunSteps(state, "RelayoutPlainRing", kRebuildsPerStep);
}
BENCHMARK(BM_PlainRingRelayout)->Unit(benchmark::kMicrosecond);

void BM_StageWindowFillActList50(benchmark::State& state)
{
    RunSteps(state, "FillActList", kListsPerStep);
}
BENCHMARK(BM_StageWindowFillActList50)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_StageWindowFillActList50, BM_AddChild50Rows);

// Baseline: the old rows destroyed and 50 bare copies of the row prefab added.
void BM_AddChild50Rows(benchmark::State& state)
{
    RunSteps(state, "AddChildRows", kListsPerStep);
}
BENCHMARK(BM_AddChild50Rows)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
