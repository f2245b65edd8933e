// The spinning battle ground's per-frame update in the engine host with the
// game's assembly: 1000 frames of a ground of 8 pieces turning and recycling
// its pieces, against the same turn and recycle written directly on the
// transforms. "per_item" is one frame.

#include "Runtime/foundation/files/PathNames.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <string>

namespace
{
constexpr int kFrames = 1000;

MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameBattle.Benchmarks", "BattleGroundBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_SpinningGroundFrames(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("GroundFrames"), Method("CheckGround"), kFrames);
}
BENCHMARK(BM_SpinningGroundFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SpinningGroundFrames, BM_PlainSpinFrames);

// Baseline: the root's turn and the piece recycle made on the transforms.
void BM_PlainSpinFrames(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("PlainFrames"), Method("CheckPlain"), kFrames);
}
BENCHMARK(BM_PlainSpinFrames)->Unit(benchmark::kMicrosecond);

bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", assembly});
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(options))
        return false;
    // The benchmark's own assembly, the third script assembly.
    s_Image = host.ScriptImage(2);
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
