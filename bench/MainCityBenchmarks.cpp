// The main city hub's per-frame and redraw costs against the bare work:
// one frame of the hub (its update and one second's fan-out of countdown
// refreshes) against an empty behaviour update; the red dots redrawn against
// 16 plain SetActive calls; and one frame of the city camera's controller
// coasting (without a camera: the host draws nothing) against the same
// damping written out on plain vectors. "per_item" is one frame or one redraw.

#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{
constexpr int kFramesPerStep = 1000;
MonoImage* s_Image = nullptr;

void RegisterCalls()
{
    AddInternalCall("MainCityResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameWindow.CityBenchmarks", "MainCityBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// On the design's own screen: the hub opened from its prefab, the city
// camera's controller and an empty behaviour.
bool BuildScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void RunSteps(benchmark::State& state, const char* name)
{
    RunCountedManagedSteps(state, Method(name), Method("Check"), kFramesPerStep);
}

void BM_MainCityFrame(benchmark::State& state)
{
    RunSteps(state, "HubFrames");
}
BENCHMARK(BM_MainCityFrame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_MainCityFrame, BM_EmptyBehaviourUpdate);

// Baseline: an empty update of a script behaviour, called as often.
void BM_EmptyBehaviourUpdate(benchmark::State& state)
{
    RunSteps(state, "EmptyUpdates");
}
BENCHMARK(BM_EmptyBehaviourUpdate)->Unit(benchmark::kMicrosecond);

void BM_MainCityRefreshNotices(benchmark::State& state)
{
    RunSteps(state, "RefreshNotices");
}
BENCHMARK(BM_MainCityRefreshNotices)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_MainCityRefreshNotices, BM_SixteenSetActive);

// Baseline: the 16 dots switched by plain SetActive calls.
void BM_SixteenSetActive(benchmark::State& state)
{
    RunSteps(state, "PlainDots");
}
BENCHMARK(BM_SixteenSetActive)->Unit(benchmark::kMicrosecond);

void BM_CityCameraCoasting(benchmark::State& state)
{
    RunSteps(state, "CameraCoasting");
}
BENCHMARK(BM_CityCameraCoasting)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_CityCameraCoasting, BM_PlainVectorCoasting);

// Baseline: the same damping and move on plain vectors.
void BM_PlainVectorCoasting(benchmark::State& state)
{
    RunSteps(state, "PlainCoasting");
}
BENCHMARK(BM_PlainVectorCoasting)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The notices' file goes to the application's data folder: a home of this
    // run's own, removed at the end.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nexil-main-city-bench-" + std::to_string(getpid()));
    SetApplicationHome(home.string());
    InstallApplicationShellFolders();
    const int status =
        RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
