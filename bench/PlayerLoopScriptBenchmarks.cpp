// One player loop frame over 10,000 active game objects of which 1,000 carry
// a C# script behaviour with Update, with every absent subsystem's step
// empty. The scripts are called as the player calls them (through the
// methods' direct entries) and, for comparison, through the runtime's invoke.
// The clock advances 1/60 s per frame, as a game at 60 frames per second sees
// it; "per_script" is one script's share of a frame. After the timing, each
// benchmark checks that every script's Update ran once per frame.
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Player/InputManager.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "bench/UpdateCount.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kGameObjectCount = 10000;
constexpr int kScriptCount = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;

double s_Clock = 0.0;

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

// The game objects carrying one script class, one script each.
using Group = std::vector<GameObject*>;
Group s_DirectGroup;
Group s_InvokedGroup;
MonoImage* s_Image = nullptr;

void SetGroupActive(Group& group, bool active)
{
    for (GameObject* gameObject : group)
        gameObject->SetActive(active);
}

MonoScript* MakeScript(const std::string& assembly, const char* className)
{
    MonoScript* script = EngineHost::NewScript(className, "NexilEngine.Benchmarks", assembly);
    return script->GetClass() != nullptr ? script : nullptr;
}

void MakeGroup(MonoScript& script, Group& group)
{
    for (int i = 0; i < kScriptCount; ++i)
    {
        GameObject* gameObject = EngineHost::NewGameObject("");
        EngineHost::AttachScript(*gameObject, script);
        group.push_back(gameObject);
    }
}

// The object model with the player's time, input and delayed-call managers,
// the script manager with the benchmark's assembly, the game objects without
// scripts, and the two script groups (inactive until a benchmark runs them).
bool BuildWorld()
{
    SetMonotonicClock([] { return s_Clock; });
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({assembly});
    options.registerExtraClasses = [] {
        TimeManager::ClassRegistrationStub();
        InputManager::ClassRegistrationStub();
    };
    // Never stopped: the world lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(options))
        return false;
    s_Image = host.ScriptImage();
    SetManagerInSlot(ManagerContext::kTimeManager, Produce<TimeManager>());
    SetManagerInSlot(ManagerContext::kInputManager, Produce<InputManager>());

    for (int i = 0; i < kGameObjectCount - kScriptCount; ++i)
        EngineHost::NewGameObject("");

    // Method handles take their direct entry when they are made, at binding.
    UseDirectAotCalls = 1;
    MonoScript* direct = MakeScript(assembly, "CountingUpdateScript");
    UseDirectAotCalls = 0;
    MonoScript* invoked = MakeScript(assembly, "CountingUpdateScriptInvoked");
    if (direct == nullptr || invoked == nullptr)
        return false;
    MakeGroup(*direct, s_DirectGroup);
    MakeGroup(*invoked, s_InvokedGroup);
    // Joins the pending lists and runs every Start, outside the timing.
    GetBehaviourManager().Update();
    SetGroupActive(s_DirectGroup, false);
    SetGroupActive(s_InvokedGroup, false);
    return DirectEntryOf(*direct->GetScriptCache()->methods[kUpdate]) != nullptr &&
           DirectEntryOf(*invoked->GetScriptCache()->methods[kUpdate]) == nullptr;
}

void RunFrames(benchmark::State& state, Group& group)
{
    SetGroupActive(group, true);
    s_Clock += kFrameSeconds;
    PlayerLoop(); // joins the pending update list
    if (GetBehaviourManager().CountBehaviours(0) != kScriptCount)
    {
        state.SkipWithError("the script behaviours did not join the update list");
        return;
    }
    TakeUpdateCount(s_Image);
    for (auto _ : state)
    {
        s_Clock += kFrameSeconds;
        benchmark::DoNotOptimize(PlayerLoop());
    }
    ExpectUpdateCount(state, s_Image, state.iterations() * kScriptCount);
    state.counters["per_script"] = benchmark::Counter(double(state.iterations()) * kScriptCount,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SetGroupActive(group, false);
}

void BM_PlayerLoop_10000GameObjects_1000Scripts_DirectCall(benchmark::State& state)
{
    RunFrames(state, s_DirectGroup);
}
BENCHMARK(BM_PlayerLoop_10000GameObjects_1000Scripts_DirectCall)->Unit(benchmark::kMicrosecond);

void BM_PlayerLoop_10000GameObjects_1000Scripts_RuntimeInvoke(benchmark::State& state)
{
    RunFrames(state, s_InvokedGroup);
}
BENCHMARK(BM_PlayerLoop_10000GameObjects_1000Scripts_RuntimeInvoke)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_PlayerLoop_10000GameObjects_1000Scripts_RuntimeInvoke, BM_PlayerLoop_10000GameObjects_1000Scripts_DirectCall);
} // namespace

int main(int argc, char** argv)
{
    if (!StartEngineRuntimeBeside(NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    if (!BuildWorld())
    {
        std::fprintf(stderr, "the benchmark world could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
