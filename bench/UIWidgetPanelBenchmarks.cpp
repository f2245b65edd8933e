// The frame of a UI panel of 1,000 sprite widgets of one atlas, run by the
// engine's behaviour managers (every widget's Update, then the panel's
// LateUpdate, which rebuilds and uploads the atlas's one draw call when a
// widget changed): after one widget moved a pixel (the other 999 keep their
// panel-space geometry), after every widget's colour changed (all 1,000
// refilled), and in a quiet frame (nothing uploaded). The baseline is a plain
// C# loop filling the same 1,000 quads and uploading them into one dynamic
// mesh. The quiet frame is also timed without the widgets' Update calls:
// the panel's pass alone. The engine's mesh, material and shader classes run
// on the OpenGL ES device of the headless context; "per_widget" is one
// widget's share of a frame.

#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObject.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kWidgets = 1000;
constexpr float kVertices = 4000.0f;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UIWidgetPanelBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunEngineFrame()
{
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
}

void SetPerWidgetCounter(benchmark::State& state)
{
    state.counters["per_widget"] = benchmark::Counter(double(state.iterations()) * kWidgets,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Frames after the change (none without one); after the timing, one more
// such frame must upload (or, without a change, not upload) the whole panel.
void RunPanelFrames(benchmark::State& state, const char* change)
{
    MonoMethod* changeMethod = change != nullptr ? Method(change) : nullptr;
    MonoMethod* uploaded = Method("Uploaded");
    MonoMethod* drawn = Method("DrawnVertices");
    if ((change != nullptr && changeMethod == nullptr) || uploaded == nullptr || drawn == nullptr)
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    RunEngineFrame();
    for (auto _ : state)
    {
        if (changeMethod != nullptr)
            InvokeManagedSteps(changeMethod, 1);
        RunEngineFrame();
    }
    InvokeManagedSteps(uploaded, 0);
    if (changeMethod != nullptr)
        InvokeManagedSteps(changeMethod, 1);
    RunEngineFrame();
    const bool expectUpload = changeMethod != nullptr;
    if ((InvokeManagedSteps(uploaded, 0) == 1.0f) != expectUpload)
        state.SkipWithError(expectUpload ? "a changed frame uploaded nothing" : "a quiet frame uploaded");
    else if (InvokeManagedSteps(drawn, 0) != kVertices)
        state.SkipWithError("the draw call does not hold every widget's quad");
    SetPerWidgetCounter(state);
}

void BM_Panel1000Sprites_OneMoved(benchmark::State& state)
{
    RunPanelFrames(state, "MoveOne");
}
BENCHMARK(BM_Panel1000Sprites_OneMoved)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_Panel1000Sprites_OneMoved, BM_PlainFill1000Sprites, 1.5);

void BM_Panel1000Sprites_AllRecoloured(benchmark::State& state)
{
    RunPanelFrames(state, "TintAll");
}
BENCHMARK(BM_Panel1000Sprites_AllRecoloured)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_Panel1000Sprites_AllRecoloured, BM_PlainFill1000Sprites, 5);

void BM_Panel1000Sprites_Quiet(benchmark::State& state)
{
    RunPanelFrames(state, nullptr);
}
BENCHMARK(BM_Panel1000Sprites_Quiet)->Unit(benchmark::kMicrosecond);

// The panel's pass of a quiet frame alone, without the engine's calls of
// the 1,000 widgets' Update.
void BM_Panel1000Sprites_QuietPanelPass(benchmark::State& state)
{
    MonoMethod* uploaded = Method("Uploaded");
    RunEngineFrame();
    InvokeManagedSteps(uploaded, 0);
    for (auto _ : state)
        GetLateBehaviourManager().Update();
    if (InvokeManagedSteps(uploaded, 0) != 0.0f)
        state.SkipWithError("a quiet frame uploaded");
    SetPerWidgetCounter(state);
}
BENCHMARK(BM_Panel1000Sprites_QuietPanelPass)->Unit(benchmark::kMicrosecond);

void BM_PlainFill1000Sprites(benchmark::State& state)
{
    MonoMethod* method = Method("PlainFill");
    RunManagedSteps(state, method, 1);
    if (method != nullptr && InvokeManagedSteps(method, 1) != kVertices)
        state.SkipWithError("the plain fill did not upload every quad");
    SetPerWidgetCounter(state);
}
BENCHMARK(BM_PlainFill1000Sprites)->Unit(benchmark::kMicrosecond);

// The toolkit's scene; the widgets start and the panel fills in a first frame.
bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
    if (s_Image == nullptr)
        return false;
    MonoMethod* setUp = Method("SetUp");
    if (setUp == nullptr || InvokeManagedSteps(setUp, 0) != 1.0f)
        return false;
    RunEngineFrame();
    MonoMethod* drawn = Method("DrawnVertices");
    return drawn != nullptr && InvokeManagedSteps(drawn, 0) == kVertices;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
