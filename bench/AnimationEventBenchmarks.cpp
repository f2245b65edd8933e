// Firing one clip event with a float argument at a game object with one
// script: the method looked up in the script's cache, the argument chosen by
// the parameter's type, the destruction guard set and restored around the
// runtime's invoke. Against the bare invoke of the same method with the same
// argument. After the timing each benchmark checks that every call arrived.

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingMethodHandle.h"
#include "Runtime/foundation/files/PathNames.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"

#include <benchmark/benchmark.h>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
MonoBehaviour* s_Target = nullptr;
MonoMethod* s_Take = nullptr;

int TakeCount()
{
    MonoObject* result = mono_runtime_invoke(s_Take, nullptr, nullptr, nullptr);
    return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -1;
}

void CheckCalls(benchmark::State& state)
{
    if (TakeCount() != int(state.iterations()))
        state.SkipWithError("not every event reached the script");
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_FireAnimationEvent(benchmark::State& state)
{
    AnimationEvent event;
    event.functionName = "OnStep";
    event.floatParameter = 0.5f;
    TakeCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(FireAnimationEvent(event, nullptr, *s_Target));
    CheckCalls(state);
}
BENCHMARK(BM_FireAnimationEvent);

void BM_BareRuntimeInvoke(benchmark::State& state)
{
    ScriptingMethodHandle* method = s_Target->FindScriptMethod("OnStep");
    MonoObject* instance = s_Target->GetInstance();
    float value = 0.5f;
    void* arguments[] = {&value};
    TakeCount();
    for (auto _ : state)
    {
        MonoObject* raised = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(method->method, instance, arguments, &raised));
    }
    CheckCalls(state);
}
BENCHMARK(BM_BareRuntimeInvoke);
NEXIL_BENCHMARK_BASELINE(BM_FireAnimationEvent, BM_BareRuntimeInvoke);

bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(EngineHostOptions({assembly})))
        return false;
    MonoScript* script = EngineHost::NewScript("AnimationEventTarget", "NexilEngine.Benchmarks", assembly);
    if (script == nullptr || script->GetClass() == nullptr)
        return false;
    GameObject* gameObject = EngineHost::NewGameObject("Hero");
    s_Target = EngineHost::AttachScript(*gameObject, *script);
    s_Take = mono_class_get_method_from_name(script->GetClass(), "Take", 0);
    return s_Target != nullptr && s_Take != nullptr && s_Target->FindScriptMethod("OnStep") != nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
