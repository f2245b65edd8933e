// The closed form and the world collision search. A culled system's
// fast-forward over two seconds (about 1,000 particles alive at its end)
// rebuilt in closed form against stepping the same interval particle by
// particle. The collision module's world search over 1,000 particles: one ray
// each (to a ray service that answers at once, so the search's own cost is
// measured), and one cache lookup each, against a bare dense_hash_map::find
// of as many keys.
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/IRaycast.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ParticleBenchRegistry.h"

#include <benchmark/benchmark.h>
#include <sparsehash/dense_hash_map>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kParticles = 1000;
constexpr float kStep = 0.02f;

ParticleSystem* NewSystem()
{
    EnsureParticleRegistry();
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    system->GetSettings().randomSeed = 99;
    system->GetInitialModule().maxNumParticles = 100000;
    return system;
}

// A looping system emitting 500 a second for two-second lives, with a
// constant velocity and force, from its start.
ParticleSystem* NewEmittingSystem()
{
    ParticleSystem* system = NewSystem();
    system->GetEmissionModule().rate.SetScalar(500.0f);
    system->GetInitialModule().startLifetime.SetScalar(2.0f);
    system->GetVelocityModule().enabled = true;
    system->GetVelocityModule().x.SetScalar(0.5f);
    system->GetForceModule().enabled = true;
    system->GetForceModule().y.SetScalar(-3.0f);
    return system;
}

void FastForward(benchmark::State& state, bool closedForm)
{
    ParticleSystem* system = NewEmittingSystem();
    if (closedForm && !system->CanUseClosedForm())
        state.SkipWithError("the system does not qualify for the closed form");
    for (auto _ : state)
    {
        state.PauseTiming();
        system->Clear(false);
        ParticleSystemUpdateState& s = system->GetState();
        s.playing = true;
        s.stopped = s.emissionStopped = false;
        s.time = 0.0f;
        s.accumulatedTime = 0.0f;
        s.emission = EmissionState();
        state.ResumeTiming();
        system->UpdateImmediate(2.0f, ParticleSystem::kFixedSteps, closedForm, 0);
        benchmark::DoNotOptimize(system->GetParticles().position.data());
    }
    state.counters["particles"] = double(system->GetParticleCount());
    ObjectRegistryLock lock;
    Object::DeleteObject(system);
}

void BM_FastForwardInClosedForm(benchmark::State& state)
{
    FastForward(state, true);
}
BENCHMARK(BM_FastForwardInClosedForm)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_FastForwardInClosedForm, BM_FastForwardStepByStep);

void BM_FastForwardStepByStep(benchmark::State& state)
{
    FastForward(state, false);
}
BENCHMARK(BM_FastForwardStepByStep)->Unit(benchmark::kMicrosecond);

// A ray service that hits nothing, at once.
class EmptyWorld final : public IRaycast
{
public:
    std::size_t BatchedRaycast(const RaycastSegment*, std::size_t, BatchedRaycastResult*, std::uint32_t,
                               bool) override
    {
        return 0;
    }
    bool Raycast(const Vector3f&, const Vector3f&, float, std::uint32_t, RaycastServiceHit&) override
    {
        return false;
    }
};

// A world-colliding system of particles spread over many cache cells.
ParticleSystem* NewCollidingSystem(int quality)
{
    ParticleSystem* system = NewSystem();
    std::vector<ScriptParticle> records(kParticles);
    for (int i = 0; i < kParticles; ++i)
    {
        ScriptParticle& r = records[std::size_t(i)];
        r.position = Vector3f(float(i % 40) * 0.5f, float(i / 40) * 0.5f, 0.0f);
        r.velocity = Vector3f(0, -1, 0);
        r.lifetime = r.startLifetime = 100.0f;
        r.size = 0.1f;
    }
    system->SetParticles(records.data(), kParticles);
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kWorld;
    collision.quality = quality;
    return system;
}

void WorldSearch(benchmark::State& state, int quality, int budget)
{
    EmptyWorld world;
    IRaycast* previous = GetIRaycast();
    SetIRaycast(&world);
    ParticleSystem* system = NewCollidingSystem(quality);
    for (auto _ : state)
    {
        system->GetState().raycastBudget = budget;
        system->GetCollisionModule().Update(*system, system->GetParticles(), 0, kStep);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    SetIRaycast(previous);
    ObjectRegistryLock lock;
    Object::DeleteObject(system);
}

void BM_WorldSearchOneRayEach(benchmark::State& state)
{
    WorldSearch(state, 0, kParticles);
}
BENCHMARK(BM_WorldSearchOneRayEach)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_WorldSearchOneRayEach, BM_DenseHashMapFind);

// No budget: every particle asks the cache.
void BM_WorldSearchOneCacheLookupEach(benchmark::State& state)
{
    WorldSearch(state, 1, 0);
}
BENCHMARK(BM_WorldSearchOneCacheLookupEach)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_WorldSearchOneCacheLookupEach, BM_DenseHashMapFind);

// The baseline: as many finds of keys of the same kind in a map of a few
// hundred entries.
void BM_DenseHashMapFind(benchmark::State& state)
{
    google::dense_hash_map<std::uint64_t, Vector3f> map;
    map.set_empty_key(~std::uint64_t(0));
    std::vector<std::uint64_t> keys(kParticles);
    for (int i = 0; i < kParticles; ++i)
    {
        keys[std::size_t(i)] =
            CollisionModule::CacheKey(Vector3f(float(i % 40) * 0.5f, float(i / 40) * 0.5f, 0.0f), Vector3f(0, -1, 0),
                                      0.5f);
        if (i % 3 == 0)
            map[keys[std::size_t(i)]] = Vector3f(0, 1, 0);
    }
    int found = 0;
    for (auto _ : state)
    {
        for (const std::uint64_t key : keys)
            found += map.find(key) != map.end() ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_DenseHashMapFind)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
