// The toolkit's scrolling in the embedded runtime: a drag-scroll panel of 200
// sprite widgets coasting after a flick (its late update and its widget
// panel's, on a clock that moves a 60th of a second per frame) against a plain
// C# loop moving 200 transforms, the cost of scrolling every row instead of
// one content transform; the spring factor of a 60th of a second (17
// one-millisecond steps) against its closed form; and a table arranging 100
// cells, each measured from its widgets, against a grid placing 100 on a
// fixed pitch. The engine's mesh, material and shader classes run on the
// OpenGL ES device of the headless context.

#include "Runtime/foundation/time/MonotonicClock.h"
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
constexpr int kSpringSteps = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Where the last of the 100 cells lands in both layouts: column 9 of 30.
constexpr float kLastCellX = 270.0f;
constexpr int kScrollView = 0;
constexpr int kLayouts = 1;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

// The clock every real-time reading of the scene sees: it moves only when a
// benchmark runs a frame. Main thread only.
double s_ClockSeconds = 0.0;

double ReadBenchClock()
{
    return s_ClockSeconds;
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UIScrollingBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunEngineFrame()
{
    s_ClockSeconds += kFrameSeconds;
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
}

// Only that part of the scene in the frames, started by one frame.
bool Activate(int which)
{
    MonoMethod* activate = Method("Activate");
    if (activate == nullptr || InvokeManagedSteps(activate, which) != 1.0f)
        return false;
    RunEngineFrame();
    return true;
}

void BM_ScrollView200Widgets_Coasting(benchmark::State& state)
{
    MonoMethod* flick = Method("Flick");
    MonoMethod* travel = Method("ContentTravel");
    MonoMethod* speed = Method("Speed");
    if (flick == nullptr || travel == nullptr || speed == nullptr || !Activate(kScrollView))
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    for (auto _ : state)
    {
        InvokeManagedSteps(flick, 0);
        s_ClockSeconds += kFrameSeconds;
        GetLateBehaviourManager().Update();
    }
    // A frame after a flick moves the content and takes speed off it.
    InvokeManagedSteps(flick, 0);
    const float before = InvokeManagedSteps(travel, 0);
    const float flickSpeed = InvokeManagedSteps(speed, 0);
    s_ClockSeconds += kFrameSeconds;
    GetLateBehaviourManager().Update();
    if (InvokeManagedSteps(travel, 0) == before || !(InvokeManagedSteps(speed, 0) < flickSpeed))
        state.SkipWithError("the content did not coast");
}
BENCHMARK(BM_ScrollView200Widgets_Coasting)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ScrollView200Widgets_Coasting, BM_PlainTranslate200Transforms);

void BM_PlainTranslate200Transforms(benchmark::State& state)
{
    RunManagedSteps(state, Method("PlainTranslate"), 1);
}
BENCHMARK(BM_PlainTranslate200Transforms)->Unit(benchmark::kMicrosecond);

void BM_SpringFactorSixtieth(benchmark::State& state)
{
    RunManagedSteps(state, Method("SpringFactorSixtieth"), kSpringSteps);
}
BENCHMARK(BM_SpringFactorSixtieth)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SpringFactorSixtieth, BM_SpringFactorClosedForm);

void BM_SpringFactorClosedForm(benchmark::State& state)
{
    RunManagedSteps(state, Method("SpringFactorClosedForm"), kSpringSteps);
}
BENCHMARK(BM_SpringFactorClosedForm)->Unit(benchmark::kMicrosecond);

// One arrange per iteration; afterwards the last cell must sit in column 9.
void RunArrange(benchmark::State& state, const char* name)
{
    MonoMethod* arrange = Method(name);
    if (arrange == nullptr || !Activate(kLayouts))
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    RunManagedSteps(state, arrange, 1);
    if (InvokeManagedSteps(arrange, 1) != kLastCellX)
        state.SkipWithError("the last cell is not in the tenth column");
}

void BM_Table100Cells_Arrange(benchmark::State& state)
{
    RunArrange(state, "ArrangeTable");
}
BENCHMARK(BM_Table100Cells_Arrange)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_Table100Cells_Arrange, BM_Grid100Cells_Arrange, 5);

void BM_Grid100Cells_Arrange(benchmark::State& state)
{
    RunArrange(state, "ArrangeGrid");
}
BENCHMARK(BM_Grid100Cells_Arrange)->Unit(benchmark::kMicrosecond);

// The toolkit's scene on the bench clock; everything starts in a first frame.
bool BuildScene()
{
    SetMonotonicClock(&ReadBenchClock);
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
    if (s_Image == nullptr)
        return false;
    MonoMethod* setUp = Method("SetUp");
    if (setUp == nullptr || InvokeManagedSteps(setUp, 0) != 1.0f)
        return false;
    RunEngineFrame();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
