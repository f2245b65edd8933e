// The older particle components. One frame of emit and animate for a full
// emitter of 16,250 particles (the ellipsoid emitter's draws, the animator's
// ageing, colour keys, forces and box) against a plain loop over the same
// 48-byte records that only starts and moves them. The sorted mode's re-sort
// after the camera turned half round (every particle's order reversed): the
// renderer's stable sort against the exchange pass the older renderer was
// made with, on 2,000 particles, as the pass is quadratic.
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/MessageHandler.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kSortParticles = 2000;

void EnsureLegacyRegistry()
{
    static const bool ready = [] {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
        ParticleEmitter::ClassRegistrationStub();
        EllipsoidParticleEmitter::ClassRegistrationStub();
        ParticleAnimator::ClassRegistrationStub();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        return true;
    }();
    (void)ready;
}

template <class T> T* Produce()
{
    EnsureLegacyRegistry();
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

void BM_LegacyEmitAndAnimate(benchmark::State& state)
{
    auto* emitter = Produce<EllipsoidParticleEmitter>();
    auto* animator = Produce<ParticleAnimator>();
    emitter->rndVelocity = Vector3f(1, 1, 1);
    emitter->tangentVelocity = Vector3f(0.5f, 0, 0);
    animator->force = Vector3f(0, -1, 0);
    animator->damping = 0.9f;
    animator->sizeGrow = 0.1f;
    LegacyParticleArray& particles = emitter->GetParticles();
    for (auto _ : state)
    {
        state.PauseTiming();
        particles.resize_uninitialized(0);
        state.ResumeTiming();
        emitter->Emit(ParticleEmitter::kMaxParticles, 1.0f / kFrame);
        animator->AnimateParticles(particles, emitter->GetInfo(), kFrame);
        benchmark::DoNotOptimize(particles.data());
    }
    state.counters["particles"] = double(particles.size());
    ObjectRegistryLock lock;
    Object::DeleteObject(emitter);
    Object::DeleteObject(animator);
}
BENCHMARK(BM_LegacyEmitAndAnimate)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LegacyEmitAndAnimate, BM_PlainLoopOver48ByteRecords);

// The same records started at fixed places from a small generator and moved
// one frame: the work without the draws, keys and box.
void BM_PlainLoopOver48ByteRecords(benchmark::State& state)
{
    std::vector<Particle> particles(ParticleEmitter::kMaxParticles);
    std::uint32_t seed = 5;
    for (auto _ : state)
    {
        for (Particle& p : particles)
        {
            seed = seed * 1664525u + 1013904223u;
            const float u = float(seed >> 8) * (1.0f / 16777216.0f);
            p.position = Vector3f(u, 1.0f - u, 0.5f);
            p.velocity = Vector3f(0, u, 0);
            p.size = 0.1f;
            p.energy = p.startEnergy = 3.0f;
            p.rotation = p.angularVelocity = 0.0f;
            p.color = ColorRGBA32(255, 255, 255, 255);
        }
        for (Particle& p : particles)
        {
            p.energy -= kFrame;
            p.velocity = p.velocity * 0.99f + Vector3f(0, -kFrame, 0);
            p.position += p.velocity * kFrame;
            p.size *= 1.01f;
            p.rotation += p.angularVelocity * kFrame;
        }
        benchmark::DoNotOptimize(particles.data());
    }
}
BENCHMARK(BM_PlainLoopOver48ByteRecords)->Unit(benchmark::kMicrosecond);

// Particles along the view axis, sorted for a camera looking down -z; the
// camera then looks down +z, so every pair is out of order.
LegacyParticleArray SortedForTheOldView()
{
    LegacyParticleArray particles(kMemParticles);
    particles.resize_initialized(kSortParticles, Particle{});
    for (int i = 0; i < kSortParticles; ++i)
        particles[std::size_t(i)].position = Vector3f(0, 0, -float(kSortParticles - i));
    return particles;
}

Matrix4x4f TurnedView()
{
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(2, 2) = -1.0f;
    return view;
}

void BM_LegacyResortAfterAHalfTurn(benchmark::State& state)
{
    const LegacyParticleArray start = SortedForTheOldView();
    LegacyParticleArray particles(kMemParticles);
    const Matrix4x4f view = TurnedView();
    for (auto _ : state)
    {
        state.PauseTiming();
        particles = start;
        state.ResumeTiming();
        SortLegacyParticles(view, particles);
        benchmark::DoNotOptimize(particles.data());
    }
}
BENCHMARK(BM_LegacyResortAfterAHalfTurn)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_LegacyResortAfterAHalfTurn, BM_ExchangePassAfterAHalfTurn);

// The older renderer's pass: neighbours exchanged and one step back, until
// a pass finds none out of order.
void BM_ExchangePassAfterAHalfTurn(benchmark::State& state)
{
    const LegacyParticleArray start = SortedForTheOldView();
    LegacyParticleArray particles(kMemParticles);
    std::vector<float> depth(kSortParticles);
    for (auto _ : state)
    {
        state.PauseTiming();
        particles = start;
        state.ResumeTiming();
        const std::size_t n = particles.size();
        for (std::size_t i = 0; i < n; ++i)
            depth[i] = -particles[i].position.z;
        std::size_t i = 0;
        while (i + 1 < n)
        {
            if (depth[i] > depth[i + 1])
            {
                std::swap(depth[i], depth[i + 1]);
                std::swap(particles[i], particles[i + 1]);
                i = i > 0 ? i - 1 : 0;
            }
            else
                ++i;
        }
        benchmark::DoNotOptimize(particles.data());
    }
}
BENCHMARK(BM_ExchangePassAfterAHalfTurn)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
