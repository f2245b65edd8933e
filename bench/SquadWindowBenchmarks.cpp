// The formation arrangement window against the plain way of the same work:
// 1000 drag events of a pressed slot (each moves the slot by the touch's
// movement times the drag factor) against 1000 bare local position writes;
// and the formation's six models built (each under its slot, sized, placed,
// its labels filled and its turn started) against six bare copies of the
// same model prefab. "per_item" is one run of 1000 drags or one build.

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
constexpr int kDragRunsPerStep = 10;
constexpr int kBuildsPerStep = 10;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("SquadWindowResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
    InstallScriptFieldTransfers();
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.SquadBenchmarks", "SquadWindowBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The window scene, the formation of six heroes and its arrangement window.
bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void RunSteps(benchmark::State& state, const char* name, int perStep)
{
    RunCountedManagedSteps(state, Method(name), Method("Check"), perStep);
}

void BM_FormationDrag1000(benchmark::State& state)
{
    RunSteps(state, "Drag", kDragRunsPerStep);
}
BENCHMARK(BM_FormationDrag1000)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_FormationDrag1000, BM_FormationDrag1000_BareWrites);

// Baseline: 1000 local position writes of a bare transform.
void BM_FormationDrag1000_BareWrites(benchmark::State& state)
{
    RunSteps(state, "BareWrites", kDragRunsPerStep);
}
BENCHMARK(BM_FormationDrag1000_BareWrites)->Unit(benchmark::kMicrosecond);

void BM_FormationBuildModels6(benchmark::State& state)
{
    RunSteps(state, "BuildModels", kBuildsPerStep);
}
BENCHMARK(BM_FormationBuildModels6)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_FormationBuildModels6, BM_FormationBuildModels6_BareCopies);

// Baseline: six copies of the model prefab made under one parent.
void BM_FormationBuildModels6_BareCopies(benchmark::State& state)
{
    RunSteps(state, "SixCopies", kBuildsPerStep);
}
BENCHMARK(BM_FormationBuildModels6_BareCopies)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
