// The window pattern's shared pieces, each against the bare work under it:
// the notice table (25 notices of each of the 37 stored kinds) saved to its
// file and read back and parsed, against the same text written and read with
// the class library; a badge lit from the table, against a dictionary lookup
// and the same SetActive; and the item window opened through the window
// manager from the prefab its description builds (the record's texts and
// sprites set), its show finished as on its first frame, and closed, against the engine instantiating and destroying
// that prefab. "per_item" is one save and load, one badge, or one window.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineRuntime.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{
constexpr int kSavesPerStep = 1;
constexpr int kBadgesPerStep = 10000;
constexpr int kWindowsPerStep = 100;
MonoImage* s_PatternImage = nullptr;

void RegisterPatternCalls()
{
    AddInternalCall("WindowPatternResources::AddPrefab",
                    reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallPatternNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterPatternCalls);
}

MonoMethod* PatternMethod(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_PatternImage, "GameWindow.PatternBenchmarks", "WindowPatternBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The window scene on the design's screen; the notices, the record and the
// prefab set up.
bool BuildPatternScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_PatternImage))
        return false;
    MonoMethod* setUp = PatternMethod("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f &&
           InvokeManagedSteps(PatternMethod("NoticeCount"), 0) == 37.0f * 25.0f;
}

void CountPerItem(benchmark::State& state, int perStep)
{
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * perStep,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunPatternSteps(benchmark::State& state, const char* name, int perStep)
{
    MonoMethod* method = PatternMethod(name);
    if (method == nullptr)
    {
        state.SkipWithError("no benchmark method");
        return;
    }
    for (auto _ : state)
    {
        if (InvokeManagedSteps(method, perStep) != float(perStep))
        {
            state.SkipWithError("a step did not complete");
            break;
        }
    }
    CountPerItem(state, perStep);
}

void BM_NoticeTableSaveAndLoad(benchmark::State& state)
{
    RunPatternSteps(state, "SaveAndLoadNotices", kSavesPerStep);
}
BENCHMARK(BM_NoticeTableSaveAndLoad)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_NoticeTableSaveAndLoad, BM_NoticeTextWriteAndRead_ClassLibrary);

// Baseline: the same text through File.WriteAllText and File.ReadAllText.
void BM_NoticeTextWriteAndRead_ClassLibrary(benchmark::State& state)
{
    RunPatternSteps(state, "WriteAndReadText", kSavesPerStep);
}
BENCHMARK(BM_NoticeTextWriteAndRead_ClassLibrary)->Unit(benchmark::kMicrosecond);

void BM_NoticeBadge(benchmark::State& state)
{
    RunPatternSteps(state, "ShowBadges", kBadgesPerStep);
}
BENCHMARK(BM_NoticeBadge)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_NoticeBadge, BM_BadgeLookUp_Dictionary);

// Baseline: a dictionary lookup and the badge's SetActive.
void BM_BadgeLookUp_Dictionary(benchmark::State& state)
{
    RunPatternSteps(state, "LookUpAndSetBadges", kBadgesPerStep);
}
BENCHMARK(BM_BadgeLookUp_Dictionary)->Unit(benchmark::kMicrosecond);

// One step of the managed method, then the frame's delayed calls, which destroy
// what the step closed; the count of live windows is checked after the run.
void RunWindowPatternSteps(benchmark::State& state, const char* name)
{
    MonoMethod* method = PatternMethod(name);
    MonoMethod* live = PatternMethod("LiveWindows");
    if (method == nullptr || live == nullptr)
    {
        state.SkipWithError("no benchmark method");
        return;
    }
    DelayedCallManager& calls = GetDelayedCallManager();
    InvokeManagedSteps(method, kWindowsPerStep);
    calls.Update(kRunDynamicFrameRate);
    for (auto _ : state)
    {
        if (InvokeManagedSteps(method, kWindowsPerStep) != float(kWindowsPerStep))
        {
            state.SkipWithError("a window did not show its item");
            break;
        }
        calls.Update(kRunDynamicFrameRate);
    }
    if (InvokeManagedSteps(live, 0) != 0.0f)
        state.SkipWithError("windows were left behind");
    CountPerItem(state, kWindowsPerStep);
}

void BM_ItemWindowOpenAndClose_Manager(benchmark::State& state)
{
    RunWindowPatternSteps(state, "OpenAndCloseItemWindows");
}
BENCHMARK(BM_ItemWindowOpenAndClose_Manager)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ItemWindowOpenAndClose_Manager, BM_ItemWindowInstantiateAndDestroy_Engine);

// Baseline: the same prefab instantiated and destroyed by the engine alone.
void BM_ItemWindowInstantiateAndDestroy_Engine(benchmark::State& state)
{
    RunWindowPatternSteps(state, "InstantiateAndDestroy");
}
BENCHMARK(BM_ItemWindowInstantiateAndDestroy_Engine)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The notice file goes to the application's data folder: a home of this
    // run's own, removed at the end.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nexil-window-pattern-bench-" + std::to_string(getpid()));
    SetApplicationHome(home.string());
    InstallApplicationShellFolders();
    const int status = RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallPatternNatives,
                                                    &BuildPatternScene);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
