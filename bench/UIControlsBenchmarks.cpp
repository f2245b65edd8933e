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

bool AnnouncedSome(float announced)
{
    return announced > 0.0f;
}

bool ShowedEveryOption(float labels)
{
    return labels == kOptions;
}

// Times the method, then checks one more call's result.
void RunThenCheck(benchmark::State& state, const char* name, int steps, bool (*ok)(float), const char* error)
{
    MonoMethod* method = Method(name);
    RunManagedSteps(state, method, steps);
    if (method != nullptr && !ok(InvokeManagedSteps(method, 1)))
        state.SkipWithError(error);
}

constexpr const char* kNoAnnouncement = "the group announced nothing: its boxes did not start";
constexpr const char* kMissingLabels = "not every option became a label";

void BM_ToggleGroup20_Check(benchmark::State& state)
{
    RunThenCheck(state, "CheckNextBox", kChecksPerStep, &AnnouncedSome, kNoAnnouncement);
}
BENCHMARK(BM_ToggleGroup20_Check)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_ToggleGroup20_Check, BM_PlainFlags20_Store, 5);

void BM_PlainFlags20_Store(benchmark::State& state)
{
    RunThenCheck(state, "StoreFlags", kChecksPerStep, &AnnouncedSome, kNoAnnouncement);
}
BENCHMARK(BM_PlainFlags20_Store)->Unit(benchmark::kMicrosecond);

void BM_DropdownList50_Open(benchmark::State& state)
{
    RunThenCheck(state, "OpenList", 1, &ShowedEveryOption, kMissingLabels);
}
BENCHMARK(BM_DropdownList50_Open)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_DropdownList50_Open, BM_Plain50Labels_Add);

void BM_Plain50Labels_Add(benchmark::State& state)
{
    RunThenCheck(state, "AddLabels", 1, &ShowedEveryOption, kMissingLabels);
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
