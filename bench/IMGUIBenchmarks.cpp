// One frame of the immediate-mode GUI: ten C# behaviours of twenty buttons
// each get a MouseDown and a MouseUp that no button takes and then a repaint
// (each event a Layout pass and its own pass: 60 OnGUI calls), through the
// GUI manager's dispatch, against a managed loop making the same 60 calls to
// an empty OnGUI. "per_ongui" is the time of one OnGUI call. After the timing,
// each benchmark checks the number of OnGUI calls that ran.

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/BehaviourManager.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bindings/CoreBindings.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
constexpr int kBehaviours = 10;
// A MouseDown, a MouseUp and a repaint, each a Layout pass and its own.
constexpr int kOnGUICallsPerFrame = kBehaviours * 2 * 3;

MonoImage* s_Image = nullptr;
FakeShaderDevice s_Device;

MonoBoolean NativeButton(float x, float y, float width, float height, MonoObject* content)
{
    static const GUIStyle s_Style;
    return DoGUIButton(GetGUIState(), Rectf(x, y, width, height), ManagedToTempGUIContent(content), s_Style) ? 1 : 0;
}

void RegisterBenchmarkNatives()
{
    mono_add_internal_call("GUIBenchmarks.GUIBench::Button", reinterpret_cast<const void*>(&NativeButton));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterBenchmarkNatives);
}

void SetPerOnGUICounter(benchmark::State& state)
{
    state.counters["per_ongui"] = benchmark::Counter(double(state.iterations()) * kOnGUICallsPerFrame,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int TakeCallCount()
{
    MonoObject* count = InvokeStatic(s_Image, "GUIBenchmarks", "GUICallCount", "Take");
    return count != nullptr ? *static_cast<int*>(mono_object_unbox(count)) : -1;
}

void ExpectCallCount(benchmark::State& state)
{
    if (TakeCallCount() != int(state.iterations()) * kOnGUICallsPerFrame)
        state.SkipWithError("not every OnGUI call ran");
}

InputEvent MouseEvent(int type)
{
    InputEvent event;
    event.type = type;
    // Right of every button.
    event.mousePosition = Vector2f(400, 15);
    return event;
}

// The object model, the script manager with the benchmark's assembly, the GUI
// module and ten behaviours of twenty buttons; built once in main.
bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(EngineHostOptions({assembly})))
        return false;
    s_Image = host.ScriptImage();
    SetGfxDevice(&s_Device);
    // Script behaviours reach the GUI through their table, as in the player, for the process.
    static const MonoBehaviourLink s_GUILink(
        []
        {
            MonoBehaviourHooks behaviours;
            AddGUIScriptHooks(behaviours);
            return behaviours;
        }());
    InitGUIManager();
    MonoScript* script = EngineHost::NewScript("TwentyButtons", "GUIBenchmarks", assembly);
    if (script == nullptr || script->GetClass() == nullptr)
        return false;
    for (int i = 0; i < kBehaviours; ++i)
        EngineHost::AttachScript(*EngineHost::NewGameObject("gui"), *script);
    GetBehaviourManager().Update();
    return GetGUIManager().GetGUIScripts().Count() == kBehaviours;
}

void BM_GUIFrame_TenBehavioursOfTwentyButtons(benchmark::State& state)
{
    GUIManager& manager = GetGUIManager();
    InputEventQueue& queue = GetInputEventQueue();
    TakeCallCount();
    for (auto _ : state)
    {
        queue.Push(MouseEvent(kGUIMouseDown));
        queue.Push(MouseEvent(kGUIMouseUp));
        manager.ProcessInputEvents();
        queue.Clear();
        manager.DispatchRepaint();
    }
    ExpectCallCount(state);
    SetPerOnGUICounter(state);
}
BENCHMARK(BM_GUIFrame_TenBehavioursOfTwentyButtons)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GUIFrame_TenBehavioursOfTwentyButtons, BM_ManagedLoop_EmptyOnGUI);

void BM_ManagedLoop_EmptyOnGUI(benchmark::State& state)
{
    MonoMethod* run = FindStaticMethod(s_Image, "GUIBenchmarks", "EmptyGUI", "Run", 1);
    if (run == nullptr)
    {
        state.SkipWithError("no EmptyGUI.Run");
        return;
    }
    int32_t calls = kOnGUICallsPerFrame;
    void* arguments[] = {&calls};
    TakeCallCount();
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(run, nullptr, arguments, &exception);
        benchmark::DoNotOptimize(exception);
    }
    ExpectCallCount(state);
    SetPerOnGUICounter(state);
}
BENCHMARK(BM_ManagedLoop_EmptyOnGUI)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
