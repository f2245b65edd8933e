// The toolkit's update manager in the embedded runtime: one frame's walk of
// a list of 1,000 callbacks, each with an enabled owner on an active object
// (the checks the manager makes for every entry), against 1,000 direct calls
// of the same delegates. "per_item" is one frame of all 1,000.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kFramesPerStep = 10;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UIUpdateManagerBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_UpdateManager1000_Frame(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("ManagerFrames"), Method("Check"), kFramesPerStep);
}
BENCHMARK(BM_UpdateManager1000_Frame)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_UpdateManager1000_Frame, BM_DirectDelegateCalls1000_Frame);

void BM_DirectDelegateCalls1000_Frame(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("DirectFrames"), Method("Check"), kFramesPerStep);
}
BENCHMARK(BM_DirectDelegateCalls1000_Frame)->Unit(benchmark::kMicrosecond);

bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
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
