// The log-in road's windows against the bare work under them: a list's
// first-cell offset measured after the screen adapter fitted a fresh panel
// to a 768 x 1024 screen, against the same fit and measure written out on
// the fields; and the server list window's list built with 200 servers (old
// cells destroyed, new ones made, filled and placed), against 200 bare
// copies of the same cell added under the same panel. "per_item" is one
// offset or one whole list.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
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
constexpr int kOffsetsPerStep = 1000;
constexpr int kListsPerStep = 1;
MonoImage* s_LoginImage = nullptr;

void RegisterLoginCalls()
{
    AddInternalCall("LoginWindowResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallLoginNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterLoginCalls);
}

MonoMethod* LoginMethod(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_LoginImage, "GameWindow.LoginBenchmarks", "LoginWindowBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The window scene on a screen wider than the design's, so that the
// adapter has work to do; the panel, the window and its servers set up.
bool BuildLoginScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 768, 1024, s_LoginImage))
        return false;
    MonoMethod* setUp = LoginMethod("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void CountPerItem(benchmark::State& state, int perStep)
{
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * perStep,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunLoginSteps(benchmark::State& state, const char* name, int perStep)
{
    MonoMethod* method = LoginMethod(name);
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

void BM_ListEdgeOffset_FreshPanel(benchmark::State& state)
{
    RunLoginSteps(state, "Offset", kOffsetsPerStep);
}
BENCHMARK(BM_ListEdgeOffset_FreshPanel)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ListEdgeOffset_FreshPanel, BM_ListEdgeOffset_PlainFields);

// Baseline: the same reset panel fitted and measured on its fields directly.
void BM_ListEdgeOffset_PlainFields(benchmark::State& state)
{
    RunLoginSteps(state, "PlainOffset", kOffsetsPerStep);
}
BENCHMARK(BM_ListEdgeOffset_PlainFields)->Unit(benchmark::kMicrosecond);

void BM_ServerListBuild_200Servers(benchmark::State& state)
{
    RunLoginSteps(state, "BuildServerList", kListsPerStep);
}
BENCHMARK(BM_ServerListBuild_200Servers)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ServerListBuild_200Servers, BM_ServerListBuild_BareAddChild);

// Baseline: 200 bare copies of the same cell under the same panel.
void BM_ServerListBuild_BareAddChild(benchmark::State& state)
{
    RunLoginSteps(state, "AddBareCells", kListsPerStep);
}
BENCHMARK(BM_ServerListBuild_BareAddChild)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The login record's preferences go to the application's data folder: a
    // home of this run's own, removed at the end.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nexil-login-window-bench-" + std::to_string(getpid()));
    SetApplicationHome(home.string());
    InstallApplicationShellFolders();
    const int status = RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallLoginNatives,
                                                    &BuildLoginScene);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
