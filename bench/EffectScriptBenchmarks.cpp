// The effect scripts' shared operations against the plain way of doing the
// same work, in the engine host with the game's assembly: a speed rate
// applied over an effect hierarchy of 50 components against 50 direct calls
// on the components already found, and an 8-particle burst through the
// shared effect pool's one instance against a new copy of the prefab per
// burst. "per_item" is one speed change of the whole effect, or one burst.

#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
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
constexpr int kRateSteps = 1000;
constexpr int kBurstSteps = 1000;
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameEffects.Benchmarks", "EffectScriptBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_ApplySpeedRateToChildren(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("SpeedRateToChildren"), Method("CheckRates"), kRateSteps);
}
BENCHMARK(BM_ApplySpeedRateToChildren)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ApplySpeedRateToChildren, BM_DirectSpeedRateCalls);

// Baseline: the 50 components' ApplySpeedRate called directly.
void BM_DirectSpeedRateCalls(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("DirectSpeedRates"), Method("CheckRates"), kRateSteps);
}
BENCHMARK(BM_DirectSpeedRateCalls)->Unit(benchmark::kMillisecond);

void BM_EffectPoolEmitAt(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("PooledBursts"), Method("CheckPool"), kBurstSteps);
}
BENCHMARK(BM_EffectPoolEmitAt)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_EffectPoolEmitAt, BM_InstantiatePerBurst);

// Baseline: one copy of the prefab made, burst and destroyed per burst.
void BM_InstantiatePerBurst(benchmark::State& state)
{
    RunCountedManagedSteps(state, Method("CopiedBursts"), nullptr, kBurstSteps);
}
BENCHMARK(BM_InstantiatePerBurst)->Unit(benchmark::kMillisecond);

bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", assembly});
    options.registerExtraClasses = []
    {
        ParticleEmitter::ClassRegistrationStub();
        EllipsoidParticleEmitter::ClassRegistrationStub();
        ParticleAnimator::ClassRegistrationStub();
    };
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
