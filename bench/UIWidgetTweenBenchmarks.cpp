// The toolkit's widget tweens in the embedded runtime: a frame of 1,000
// position tweens playing back and forth (each its own Update, on a clock
// that moves a 60th of a second per frame) against a plain C# loop writing
// 1,000 local positions at a linear factor, and a frame of 1,000 position
// springs of 16 ms (sixteen one-millisecond pulls each) against the closed
// form of that pull and the same writes.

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
constexpr double kTweenFrameSeconds = 1.0 / 60.0;
constexpr double kSpringFrameSeconds = 0.016;
constexpr int kTweens = 0;
constexpr int kSprings = 1;
constexpr float kCount = 1000.0f;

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
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UIWidgetTweenBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunEngineFrame(double seconds)
{
    s_ClockSeconds += seconds;
    GetBehaviourManager().Update();
}

// Only that part of the scene in the frames, started by one frame.
bool Activate(int which, double seconds)
{
    MonoMethod* activate = Method("Activate");
    if (activate == nullptr || InvokeManagedSteps(activate, which) != 1.0f)
        return false;
    RunEngineFrame(seconds);
    return true;
}

void BM_PositionTweens1000_Frame(benchmark::State& state)
{
    MonoMethod* first = Method("FirstTweenX");
    if (first == nullptr || !Activate(kTweens, kTweenFrameSeconds))
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    for (auto _ : state)
        RunEngineFrame(kTweenFrameSeconds);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCount));
    const float before = InvokeManagedSteps(first, 0);
    RunEngineFrame(kTweenFrameSeconds);
    if (InvokeManagedSteps(first, 0) == before)
        state.SkipWithError("the tweens did not move");
}
BENCHMARK(BM_PositionTweens1000_Frame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_PositionTweens1000_Frame, BM_PlainPositionWrites1000);

void BM_PlainPositionWrites1000(benchmark::State& state)
{
    RunManagedSteps(state, Method("PlainPositionWrites"), 1);
}
BENCHMARK(BM_PlainPositionWrites1000)->Unit(benchmark::kMicrosecond);

void BM_Springs1000_Frame16ms(benchmark::State& state)
{
    MonoMethod* first = Method("FirstSpringX");
    MonoMethod* running = Method("RunningSprings");
    if (first == nullptr || running == nullptr || !Activate(kSprings, kSpringFrameSeconds))
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    for (auto _ : state)
        RunEngineFrame(kSpringFrameSeconds);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCount));
    const float before = InvokeManagedSteps(first, 0);
    RunEngineFrame(kSpringFrameSeconds);
    if (InvokeManagedSteps(first, 0) == before || InvokeManagedSteps(running, 0) != kCount)
        state.SkipWithError("the springs did not all move");
}
BENCHMARK(BM_Springs1000_Frame16ms)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_Springs1000_Frame16ms, BM_ClosedFormSpringWrites1000);

void BM_ClosedFormSpringWrites1000(benchmark::State& state)
{
    RunManagedSteps(state, Method("ClosedFormSpringWrites"), 1);
}
BENCHMARK(BM_ClosedFormSpringWrites1000)->Unit(benchmark::kMicrosecond);

// The scene on the bench clock; everything starts in a first frame.
bool BuildScene()
{
    SetMonotonicClock(&ReadBenchClock);
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
    if (s_Image == nullptr)
        return false;
    MonoMethod* setUp = Method("SetUp");
    if (setUp == nullptr || InvokeManagedSteps(setUp, 0) != 1.0f)
        return false;
    RunEngineFrame(kTweenFrameSeconds);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
