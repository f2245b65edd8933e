// Opening and closing game windows: 100 windows per step opened through the
// window manager (path table, resource lookup, instantiation, the window's
// wake and open hooks, the manager's tables and notifications) and closed
// again, the frame's delayed calls destroying them, against the engine alone
// instantiating and destroying the same prefab 100 times with the same
// delayed calls. "per_window" is one window's open and close.

#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <string>

namespace
{
constexpr int kWindowsPerStep = 100;
const char* const kNamespace = "GameWindow.Benchmarks";
MonoImage* s_Image = nullptr;

void RegisterBenchmarkCalls()
{
    AddInternalCall("WindowBenchmarkResources::AddPrefab",
                    reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallBenchmarkNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterBenchmarkCalls);
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, kNamespace, "WindowBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The game's assemblies and the benchmark's, the resource table, the time
// manager and coroutines; the window prefab registered.
bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", assembly});
    options.registerExtraClasses = []
    {
        TimeManager::ClassRegistrationStub();
        RegisterLoadingClassCallbacks();
    };
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(options))
        return false;
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    InstallCoroutineSupport();
    s_Image = host.ScriptImage(2);
    UseDirectAotCalls = 1;
    MonoMethod* setUp = Method("RegisterWindow");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

// One step of the managed method, then the frame's delayed calls, which destroy
// what the step closed; the count of live windows is checked after the run.
void RunWindowSteps(benchmark::State& state, const char* name)
{
    MonoMethod* method = Method(name);
    MonoMethod* live = Method("LiveWindows");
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
        InvokeManagedSteps(method, kWindowsPerStep);
        calls.Update(kRunDynamicFrameRate);
    }
    if (InvokeManagedSteps(live, 0) != 0.0f)
        state.SkipWithError("windows were left behind");
    state.counters["per_window"] = benchmark::Counter(double(state.iterations()) * kWindowsPerStep,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WindowOpenAndClose_Manager(benchmark::State& state)
{
    RunWindowSteps(state, "OpenAndCloseWindows");
}
BENCHMARK(BM_WindowOpenAndClose_Manager)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_WindowOpenAndClose_Manager, BM_WindowInstantiateAndDestroy_Engine);

// Baseline: the same prefab instantiated and destroyed by the engine alone.
void BM_WindowInstantiateAndDestroy_Engine(benchmark::State& state)
{
    RunWindowSteps(state, "InstantiateAndDestroy");
}
BENCHMARK(BM_WindowInstantiateAndDestroy_Engine)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallBenchmarkNatives, &BuildScene);
}
