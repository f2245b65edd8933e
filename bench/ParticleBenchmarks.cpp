// One particle system update (1/60 s, constant curves, no emission) over
// 1,000 and 10,000 particles against a plain loop that does the same
// clear-age-kill-integrate work on the same arrays; and the curve of the
// particle modules in each of its states against the keyframed curve it wraps.
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ParticleBenchRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

void DeleteParticleSystem(ParticleSystem* system)
{
    ObjectRegistryLock lock;
    Object::DeleteObject(system);
}

// A playing system of n particles that outlive every run, with no emission.
ParticleSystem* NewFilledSystem(int n)
{
    // Registration has to come first: Produce is asked for the class by its ID, and the cast of
    // its result is unchecked.
    EnsureParticleRegistry();
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    system->GetShapeModule().enabled = false;
    system->GetEmissionModule().enabled = false;
    // Lifetime and cap are set ahead of EmitParticles, which is to make the n particles under
    // them. With n = 0 the result is an empty system that only carries modules, as the curve
    // benchmark uses it.
    system->GetInitialModule().startLifetime.SetScalar(1e9f);
    system->GetInitialModule().maxNumParticles = n;
    system->EmitParticles(0.0f, 0.0f, 0, n, 0);
    system->GetState().playing = true;
    system->GetState().stopped = true;
    return system;
}

void BM_ParticleSystemUpdate(benchmark::State& state)
{
    const int n = int(state.range(0));
    ParticleSystem* system = NewFilledSystem(n);
    for (auto _ : state)
    {
        system->Update(kFrame, ParticleSystem::kVariableSteps, false, 0);
        benchmark::ClobberMemory();
    }
    // A lost particle would leave later iterations less work while the item count still assumed n
    // for each.
    if (system->GetParticleCount() != n)
        state.SkipWithError("particles died during the run");
    state.SetItemsProcessed(state.iterations() * n);
    DeleteParticleSystem(system);
}
BENCHMARK(BM_ParticleSystemUpdate)->Arg(1000)->Arg(10000);
NEXIL_BENCHMARK_BASELINE(BM_ParticleSystemUpdate, BM_PlainArraysUpdate);

void BM_PlainArraysUpdate(benchmark::State& state)
{
    const int n = int(state.range(0));
    ParticleSystem* system = NewFilledSystem(n);
    ParticleArrays& p = system->GetParticles();
    for (auto _ : state)
    {
        std::size_t count = p.GetParticleCount();
        for (std::size_t i = 0; i < count; ++i)
            p.frameVelocity[i] = Vector3f(0, 0, 0);
        // The header has no increment because a kill moves the last live particle into slot i,
        // which then has to be aged itself. With count = 5 and a death at i = 2, element 4 goes to
        // slot 2, count becomes 4 and i stays 2.
        for (std::size_t i = 0; i < count;)
        {
            // Near 1e9 neighbouring floats lie 64 apart, so taking off 1/60 rounds back to 1e9:
            // the subtraction and the test are paid for, but the kill branch is not taken.
            p.lifetime[i] -= kFrame;
            if (p.lifetime[i] < 0.0f)
                p.CopyLastInto(i, --count);
            else
                ++i;
        }
        // The arrays shrink only after the pass, since a kill still reads elements at the old end.
        p.Resize(count);
        for (std::size_t i = 0; i < count; ++i)
            p.position[i] += (p.frameVelocity[i] + p.velocity[i]) * kFrame;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    DeleteParticleSystem(system);
}
BENCHMARK(BM_PlainArraysUpdate)->Arg(1000)->Arg(10000);

// A curve of three keys that rises and falls, the shape modules use over a
// particle's life.
AnimationCurve HillCurve()
{
    AnimationCurve curve;
    curve.GetKeys().clear();
    curve.GetKeys().push_back(Keyframe(0.0f, 0.0f));
    curve.GetKeys().push_back(Keyframe(0.5f, 1.0f));
    curve.GetKeys().push_back(Keyframe(1.0f, 0.25f));
    // The keys were put in directly through GetKeys(), so anything the curve had cached has to be
    // dropped before use.
    curve.InvalidateCache();
    return curve;
}

// 1/1024 is exact in binary, so t runs in exact steps from 0 to 1023/1024 and does not reach 1.
constexpr int kSamples = 1024;

void BM_MinMaxCurveEvaluate(benchmark::State& state)
{
    // The curve as the player has it: loaded, its polynomial forms valid.
    ParticleSystem* authored = NewFilledSystem(0);
    MinMaxCurve& curve = authored->GetSizeModule().curve;
    curve.SetState(int(state.range(0)));
    curve.GetMaxCurve() = HillCurve();
    curve.GetMinCurve() = HillCurve();
    curve.SetScalar(2.0f);
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*authored, bytes, 0);
    ParticleSystem* loadedSystem = NewFilledSystem(0);
    ReadObjectFromArray(*loadedSystem, bytes, 0);
    // A copy by value, since the system it comes from is deleted before the timed loop.
    MinMaxCurve loaded = loadedSystem->GetSizeModule().curve;
    if (state.range(0) != MinMaxCurve::kConstant && !loaded.ArePolynomialsValid())
        state.SkipWithError("the loaded curve has no valid polynomial form");
    DeleteParticleSystem(authored);
    DeleteParticleSystem(loadedSystem);
    float sum = 0.0f;
    for (auto _ : state)
    {
        for (int i = 0; i < kSamples; ++i)
        {
            const float t = float(i) * (1.0f / kSamples);
            sum += loaded.Evaluate(t, 0.5f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_MinMaxCurveEvaluate)->ArgName("state")->Arg(0)->Arg(1)->Arg(2)->Arg(3);
NEXIL_BENCHMARK_BASELINE(BM_MinMaxCurveEvaluate, BM_AnimationCurveEvaluate);

void BM_AnimationCurveEvaluate(benchmark::State& state)
{
    AnimationCurve curve = HillCurve();
    float sum = 0.0f;
    for (auto _ : state)
    {
        for (int i = 0; i < kSamples; ++i)
        {
            const float t = float(i) * (1.0f / kSamples);
            // The factor matches the scalar 2.0f set on the wrapped curve, so both sides do the
            // scaling.
            sum += 2.0f * curve.Evaluate(t);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_AnimationCurveEvaluate);
} // namespace

BENCHMARK_MAIN();
