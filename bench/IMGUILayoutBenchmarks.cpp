// The managed GUI's controls per GUI frame (a Layout pass and a repaint of
// one C# behaviour through the GUI manager), each against the plain form of
// the same work in the same frame: 100 automatically laid out labels against
// 100 labels at fixed rects; a 20 x 20 choice grid against 400 labels; a
// scroll view of 500 labels showing 20 against the 500 labels unscrolled; 20
// windows with a label each against the same labels in 20 groups. And a
// thousand controls' state objects against a Dictionary of them, and ten
// thousand keys handled by a text editor against as many look-ups of them. The labels
// measure with a static font built in code; the drawing goes to a device that
// records nothing, so what is timed is the managed and native GUI work.
#include "Runtime/Fonts/Font.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "bench/BenchStaticFont.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
MonoImage* s_Image = nullptr;
FakeShaderDevice s_Device;
Font* s_Font = nullptr;

void InstallNatives()
{
    InstallCoreBindings();
}

int TakeCalls()
{
    MonoObject* count = InvokeStatic(s_Image, "GUILayoutBenchmarks", "Scenarios", "TakeCalls");
    return count != nullptr ? *static_cast<int*>(mono_object_unbox(count)) : -1;
}

// The object model, the script manager with the benchmark's assembly, the GUI
// module with windows and the text cache, and one behaviour; built once in main.
bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({assembly});
    options.registerExtraClasses = [] { Font::ClassRegistrationStub(); };
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(options))
        return false;
    s_Image = host.ScriptImage();
    SetGfxDevice(&s_Device);
    InstallTextMeshGenerator();
    // Script behaviours reach the GUI through their table, as in the player, for the process.
    static const MonoBehaviourLink s_GUILink(
        []
        {
            MonoBehaviourHooks behaviours;
            AddGUIScriptHooks(behaviours);
            return behaviours;
        }());
    InitGUIManager();
    MonoMethod* useFont = FindStaticMethod(s_Image, "GUILayoutBenchmarks", "Scenarios", "UseFont", 1);
    s_Font = static_cast<Font*>(EngineHost::NewLooseObject(Font::kClassID));
    FillBenchStaticFont(*s_Font);
    void* arguments[] = {EngineHost::Wrapper(s_Font)};
    MonoObject* exception = nullptr;
    if (useFont == nullptr || (mono_runtime_invoke(useFont, nullptr, arguments, &exception), exception != nullptr))
        return false;
    MonoScript* script = EngineHost::NewScript("BenchGUI", "GUILayoutBenchmarks", assembly);
    if (script == nullptr || script->GetClass() == nullptr)
        return false;
    EngineHost::AttachScript(*EngineHost::NewGameObject("gui"), *script);
    GetBehaviourManager().Update();
    return GetGUIManager().GetGUIScripts().Count() == 1;
}

// Frames of the scenario: a Layout pass and a repaint each.
void RunFrames(benchmark::State& state, const char* scenario)
{
    MonoString* name = mono_string_new(mono_domain_get(), scenario);
    InvokeStatic(s_Image, "GUILayoutBenchmarks", "Scenarios", "Select", {name});
    GUIManager& manager = GetGUIManager();
    // The first frame makes the control IDs, states and text meshes the timed ones find.
    manager.DispatchRepaint();
    TakeCalls();
    for (auto _ : state)
        manager.DispatchRepaint();
    if (TakeCalls() != int(state.iterations()) * 2)
        state.SkipWithError("not every GUI pass ran");
    state.SetItemsProcessed(state.iterations());
    InvokeStatic(s_Image, "GUILayoutBenchmarks", "Scenarios", "Select", {mono_string_new(mono_domain_get(), "")});
}

void BM_GUIFrame_100LayoutLabels(benchmark::State& state)
{
    RunFrames(state, "LayoutLabels");
}
BENCHMARK(BM_GUIFrame_100LayoutLabels)->Unit(benchmark::kMicrosecond);

void BM_GUIFrameBaseline_100FixedRectLabels(benchmark::State& state)
{
    RunFrames(state, "FixedLabels");
}
BENCHMARK(BM_GUIFrameBaseline_100FixedRectLabels)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_GUIFrame_100LayoutLabels, BM_GUIFrameBaseline_100FixedRectLabels, 2);

void BM_GUIFrame_20x20ChoiceGrid(benchmark::State& state)
{
    RunFrames(state, "Grid");
}
BENCHMARK(BM_GUIFrame_20x20ChoiceGrid)->Unit(benchmark::kMicrosecond);

void BM_GUIFrameBaseline_400FixedRectLabels(benchmark::State& state)
{
    RunFrames(state, "GridLabels");
}
BENCHMARK(BM_GUIFrameBaseline_400FixedRectLabels)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GUIFrame_20x20ChoiceGrid, BM_GUIFrameBaseline_400FixedRectLabels);

void BM_GUIFrame_ScrollViewOf500LabelsShowing20(benchmark::State& state)
{
    RunFrames(state, "ScrollView");
}
BENCHMARK(BM_GUIFrame_ScrollViewOf500LabelsShowing20)->Unit(benchmark::kMicrosecond);

void BM_GUIFrameBaseline_500FixedRectLabels(benchmark::State& state)
{
    RunFrames(state, "ScrollLabels");
}
BENCHMARK(BM_GUIFrameBaseline_500FixedRectLabels)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GUIFrame_ScrollViewOf500LabelsShowing20, BM_GUIFrameBaseline_500FixedRectLabels);

void BM_GUIFrame_20Windows(benchmark::State& state)
{
    RunFrames(state, "Windows");
}
BENCHMARK(BM_GUIFrame_20Windows)->Unit(benchmark::kMicrosecond);

void BM_GUIFrameBaseline_20Groups(benchmark::State& state)
{
    RunFrames(state, "Groups");
}
BENCHMARK(BM_GUIFrameBaseline_20Groups)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GUIFrame_20Windows, BM_GUIFrameBaseline_20Groups);

// One call of the managed loop per iteration; it answers how many of its steps found their item.
void RunManagedLoop(benchmark::State& state, const char* className, const char* method, int count)
{
    RunCountedManagedSteps(state, FindStaticMethod(s_Image, "GUILayoutBenchmarks", className, method, 1), nullptr,
                           count);
}

void RunStateLoop(benchmark::State& state, const char* method)
{
    RunManagedLoop(state, "ControlStates", method, 1000);
}

void BM_GetControlState_1000Controls(benchmark::State& state)
{
    RunStateLoop(state, "GetControlStates");
}
BENCHMARK(BM_GetControlState_1000Controls)->Unit(benchmark::kMicrosecond);

void BM_GetControlStateBaseline_1000DictionaryLookups(benchmark::State& state)
{
    RunStateLoop(state, "DictionaryLookups");
}
BENCHMARK(BM_GetControlStateBaseline_1000DictionaryLookups)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GetControlState_1000Controls, BM_GetControlStateBaseline_1000DictionaryLookups);

// The editor measures with the font of the labels.
void BM_TextEditorHandleKey_10000Keys(benchmark::State& state)
{
    SetDefaultGUIFont(s_Font);
    RunManagedLoop(state, "EditorKeys", "HandleKeys", 10000);
    SetDefaultGUIFont(nullptr);
}
BENCHMARK(BM_TextEditorHandleKey_10000Keys)->Unit(benchmark::kMicrosecond);

void BM_TextEditorHandleKeyBaseline_10000DictionaryLookups(benchmark::State& state)
{
    RunManagedLoop(state, "EditorKeys", "DictionaryLookups", 10000);
}
BENCHMARK(BM_TextEditorHandleKeyBaseline_10000DictionaryLookups)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TextEditorHandleKey_10000Keys, BM_TextEditorHandleKeyBaseline_10000DictionaryLookups);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
