// The toolkit's controls in the embedded runtime: checking one box of a
// group of 20 (the group's search, the unchecked box's announcement and the
// checked one's) against 20 bool stores with one delegate call each, and
// opening a drop-down list of 50 options (background, highlight, labels with
// relays and colliders) against adding 50 label widgets. The engine's mesh,
// material and shader classes run on the OpenGL ES device of the headless
// context; the options' colliders need the physics classes.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kChecksPerStep = 20;
constexpr float kOptions = 50.0f;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UIControlsBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// Afterwards the group must have announced changes: its boxes started.
void RunChecks(benchmark::State& state, const char* name)
{
    MonoMethod* check = Method(name);
    RunManagedSteps(state, check, kChecksPerStep);
    if (check != nullptr && !(InvokeManagedSteps(check, 1) > 0.0f))
        state.SkipWithError("the group announced nothing");
}

void BM_ToggleGroup20_Check(benchmark::State& state)
{
    RunChecks(state, "CheckNextBox");
}
BENCHMARK(BM_ToggleGroup20_Check)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ToggleGroup20_Check, BM_PlainFlags20_Store);

void BM_PlainFlags20_Store(benchmark::State& state)
{
    RunChecks(state, "StoreFlags");
}
BENCHMARK(BM_PlainFlags20_Store)->Unit(benchmark::kMicrosecond);

// One open per iteration; afterwards the list must have shown every option.
void RunOpen(benchmark::State& state, const char* name)
{
    MonoMethod* open = Method(name);
    RunManagedSteps(state, open, 1);
    if (open != nullptr && InvokeManagedSteps(open, 1) != kOptions)
        state.SkipWithError("not every option became a label");
}

void BM_DropdownList50_Open(benchmark::State& state)
{
    RunOpen(state, "OpenList");
}
BENCHMARK(BM_DropdownList50_Open)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_DropdownList50_Open, BM_Plain50Labels_Add);

void BM_Plain50Labels_Add(benchmark::State& state)
{
    RunOpen(state, "AddLabels");
}
BENCHMARK(BM_Plain50Labels_Add)->Unit(benchmark::kMicrosecond);

// The toolkit's scene.
bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY, true);
    if (s_Image == nullptr)
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
