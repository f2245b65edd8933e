// The per-frame cost of script updates: 10,000 script components with an
// empty Update, one frame per iteration for 1,000 frames, against one C++
// virtual call per component. The player's way makes each pass from one
// managed loop over the behaviours (ScriptLoop); for comparison, each
// component entered on its own, through the methods' direct entries and
// through the runtime's invoke, as the engine did before the loop. A moving
// Update (transform.position += a step) is measured against the empty one.
// "per_component" is the time of one component in one frame. After the
// timing, each script benchmark checks that every component's Update ran once
// per frame.

#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptUpdatePass.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/BehaviourManager.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/UpdateCount.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kComponentCount = 10000;
constexpr int kComponentsPerGameObject = 100;
constexpr int kFrames = 1000;

// Seconds per component and frame, printed with its SI prefix ("12n" is 12 ns).
void SetPerComponentCounter(benchmark::State& state)
{
    state.counters["per_component"] = benchmark::Counter(double(state.iterations()) * kComponentCount,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The game objects of one group of script components.
using Group = std::vector<GameObject*>;
Group s_InvokeGroup;
Group s_DirectGroup;
Group s_MovingGroup;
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

bool MakeGroup(MonoScript& script, Group& group)
{
    for (int made = 0; made < kComponentCount;)
    {
        GameObject* gameObject = EngineHost::NewGameObject("");
        group.push_back(gameObject);
        for (int i = 0; i < kComponentsPerGameObject && made < kComponentCount; ++i, ++made)
            EngineHost::AttachScript(*gameObject, script);
    }
    // Joins the pending lists and runs every Start, outside the timing.
    GetBehaviourManager().Update();
    SetGroupActive(group, false);
    return true;
}

// The object model, the script manager with the benchmark's assembly, and
// the two groups of script components (both inactive); built once in main.
bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(EngineHostOptions({assembly})))
        return false;
    s_Image = host.ScriptImage();

    // Method handles take their direct entry when they are made, at binding.
    UseDirectAotCalls = 0;
    MonoScript* invoked = MakeScript(assembly, "EmptyUpdateScript");
    if (invoked == nullptr || !MakeGroup(*invoked, s_InvokeGroup))
        return false;
    UseDirectAotCalls = 1;
    MonoScript* direct = MakeScript(assembly, "EmptyUpdateScriptDirect");
    if (direct == nullptr || !MakeGroup(*direct, s_DirectGroup))
        return false;
    MonoScript* moving = MakeScript(assembly, "MovingUpdateScript");
    if (moving == nullptr || !MakeGroup(*moving, s_MovingGroup))
        return false;
    return DirectEntryOf(*direct->GetScriptCache()->methods[kUpdate]) != nullptr &&
           DirectEntryOf(*invoked->GetScriptCache()->methods[kUpdate]) == nullptr;
}

// How a frame enters the scripts: one managed loop per pass, or each
// behaviour on its own (the manager's loop).
enum class Dispatch
{
    kManagedLoop,
    kPerBehaviour
};

void RunScriptFrames(benchmark::State& state, Group& active, Dispatch dispatch)
{
    for (Group* group : {&s_InvokeGroup, &s_DirectGroup, &s_MovingGroup})
        if (group != &active)
            SetGroupActive(*group, false);
    SetGroupActive(active, true);
    if (dispatch == Dispatch::kPerBehaviour)
        UninstallScriptUpdatePasses();
    BehaviourManager& updates = GetBehaviourManager();
    updates.Update(); // joins the pending lists
    if (updates.CountBehaviours(0) != kComponentCount)
        state.SkipWithError("the script components did not join the update list");
    else
    {
        TakeUpdateCount(s_Image);
        for (auto _ : state)
            updates.Update();
        ExpectUpdateCount(state, s_Image, state.iterations() * kComponentCount);
        SetPerComponentCounter(state);
    }
    InstallScriptUpdatePasses();
    SetGroupActive(active, false);
}

void BM_ScriptUpdate_ManagedLoop(benchmark::State& state)
{
    RunScriptFrames(state, s_DirectGroup, Dispatch::kManagedLoop);
}
BENCHMARK(BM_ScriptUpdate_ManagedLoop)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ScriptUpdate_ManagedLoop, BM_NativeVirtualUpdate);

// transform.position += a step in every Update, against the empty Update.
void BM_ScriptUpdate_ManagedLoop_Moving(benchmark::State& state)
{
    RunScriptFrames(state, s_MovingGroup, Dispatch::kManagedLoop);
}
BENCHMARK(BM_ScriptUpdate_ManagedLoop_Moving)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_ScriptUpdate_ManagedLoop_Moving, BM_ScriptUpdate_ManagedLoop, 3);

void BM_ScriptUpdate_RuntimeInvoke(benchmark::State& state)
{
    RunScriptFrames(state, s_InvokeGroup, Dispatch::kPerBehaviour);
}
BENCHMARK(BM_ScriptUpdate_RuntimeInvoke)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ScriptUpdate_RuntimeInvoke, BM_NativeVirtualUpdate);

void BM_ScriptUpdate_DirectCall(benchmark::State& state)
{
    RunScriptFrames(state, s_DirectGroup, Dispatch::kPerBehaviour);
}
BENCHMARK(BM_ScriptUpdate_DirectCall)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ScriptUpdate_DirectCall, BM_NativeVirtualUpdate);

class NativeUpdatable
{
public:
    virtual ~NativeUpdatable() = default;
    virtual void Update() = 0;
};

class EmptyNativeUpdatable : public NativeUpdatable
{
public:
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_NativeVirtualUpdate(benchmark::State& state)
{
    std::vector<std::unique_ptr<NativeUpdatable>> objects;
    objects.reserve(kComponentCount);
    for (int i = 0; i < kComponentCount; ++i)
        objects.push_back(std::make_unique<EmptyNativeUpdatable>());
    for (auto _ : state)
    {
        for (const auto& object : objects)
            object->Update();
    }
    SetPerComponentCounter(state);
}
BENCHMARK(BM_NativeVirtualUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
