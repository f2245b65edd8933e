// The frame's particle update of 100 systems of 500 (and of 5,000)
// particles on the job scheduler's workers, against the same systems updated
// one after another on this thread; the cost per system of the frame's jobs
// (100 empty systems) against 100 empty jobs through the scheduler. And the
// modules: a shape's start per particle and shape against the bare random
// draws it makes, and the velocity and force modules' loops over constants
// and over curves against a plain velocity += f·dt.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/meshes/CubeMesh.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kSystemCount = 100;
constexpr int kParticlesPerSystem = 500;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kModuleParticles = 10000;

double s_Clock = 100.0;
double ReadClock()
{
    return s_Clock;
}

// The scene classes, the particle system, the mesh and a time manager on a
// clock the benchmarks move, made once.
TimeManager& Engine()
{
    static TimeManager* const time = []
    {
        SetMonotonicClock(&ReadClock);
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterSceneBaseClassCallbacks();
        ParticleSystem::ClassRegistrationStub();
        TimeManager::ClassRegistrationStub();
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        CreateComponentRuleTables();
        InitializeManagerTable();
        auto* manager = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kTimeManager, manager);
        manager->ResetTime();
        // Past the two settling frames.
        for (int i = 0; i < 3; ++i)
        {
            s_Clock += kFrame;
            manager->Update();
        }
        return manager;
    }();
    return *time;
}

void NextFrame()
{
    s_Clock += kFrame;
    Engine().Update();
}

// A playing system on its own game object that emits nothing of its own and
// holds n particles that outlive every run.
ParticleSystem* NewSystem(int n)
{
    Engine();
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject("Particles", components);
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    gameObject->AttachComponent(*system);
    system->GetEmissionModule().rate.SetScalar(0.0f);
    system->GetInitialModule().startLifetime.SetScalar(1e9f);
    system->GetInitialModule().maxNumParticles = n;
    system->GetShapeModule().type = kShapeSphereVolume;
    system->GetForceModule().enabled = true;
    system->GetForceModule().y.SetScalar(-1.0f);
    system->Emit(n);
    // Emit stops its own emission; it plays on all the same.
    system->Play();
    return system;
}

struct SystemSet
{
    explicit SystemSet(int particles)
    {
        for (int i = 0; i < kSystemCount; ++i)
            systems.push_back(NewSystem(particles));
    }
    ~SystemSet()
    {
        ObjectRegistryLock lock;
        for (ParticleSystem* system : systems)
        {
            GameObject* gameObject = system->GetGameObject();
            Object::DeleteObject(system);
            Object::DeleteObject(gameObject->GetTransform());
            Object::DeleteObject(gameObject);
        }
    }
    std::vector<ParticleSystem*> systems;
};

void RunFrames(benchmark::State& state, SystemSet& set)
{
    for (auto _ : state)
    {
        NextFrame();
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
        benchmark::ClobberMemory();
    }
    for (ParticleSystem* system : set.systems)
        if (system->GetParticleCount() != state.range(0))
            state.SkipWithError("particles died during the run");
}

void BM_ParticleFrameOnWorkers(benchmark::State& state)
{
    SystemSet set(int(state.range(0)));
    CreateJobScheduler();
    state.counters["workers"] = GetJobScheduler() != nullptr ? GetJobScheduler()->GetWorkerCount() : 0;
    RunFrames(state, set);
    DestroyJobScheduler();
    state.SetItemsProcessed(state.iterations() * kSystemCount * state.range(0));
}
BENCHMARK(BM_ParticleFrameOnWorkers)->Arg(kParticlesPerSystem)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_ParticleFrameOnWorkers, BM_ParticleFrameOnOneThread);

// The same work one system after the other: preparation, update and completion.
void BM_ParticleFrameOnOneThread(benchmark::State& state)
{
    SystemSet set(int(state.range(0)));
    for (auto _ : state)
    {
        NextFrame();
        const float dt = Engine().GetDeltaTime();
        for (ParticleSystem* system : set.systems)
            system->UpdateImmediate(dt, ParticleSystem::kVariableSteps, false, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSystemCount * state.range(0));
}
BENCHMARK(BM_ParticleFrameOnOneThread)
    ->Arg(kParticlesPerSystem)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The frame's own cost per system: 100 playing systems without particles.
void BM_ParticleFrameOfEmptySystems(benchmark::State& state)
{
    SystemSet set(0);
    CreateJobScheduler();
    RunFrames(state, set);
    DestroyJobScheduler();
    state.SetItemsProcessed(state.iterations() * kSystemCount);
}
BENCHMARK(BM_ParticleFrameOfEmptySystems)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_ParticleFrameOfEmptySystems, BM_HundredEmptyJobs);

void* EmptyJob(void*)
{
    return nullptr;
}

void BM_HundredEmptyJobs(benchmark::State& state)
{
    CreateJobScheduler();
    JobScheduler& scheduler = *GetJobScheduler();
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(kSystemCount);
        for (int i = 0; i < kSystemCount; ++i)
            scheduler.SubmitJob(group, &EmptyJob, nullptr, nullptr);
        scheduler.WaitForGroup(group);
    }
    DestroyJobScheduler();
    state.SetItemsProcessed(state.iterations() * kSystemCount);
}
BENCHMARK(BM_HundredEmptyJobs)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The random floats each shape draws per particle, without a random direction.
int DrawsPerParticle(int type)
{
    switch (type)
    {
    case kShapeConeRim:
        return 1;
    case kShapeSphereSurface:
    case kShapeHemisphereSurface:
    case kShapeConeBase:
    case kShapeConeSurface:
        return 2;
    default:
        return 3;
    }
}

// A store of particles started at the origin heading along z.
ParticleArrays StartedStore(int n)
{
    ParticleArrays p;
    p.Resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
    {
        p.position[std::size_t(i)] = Vector3f(0, 0, 0);
        p.velocity[std::size_t(i)] = Vector3f(0, 0, 1);
        p.frameVelocity[std::size_t(i)] = Vector3f(0, 0, 0);
        p.color[std::size_t(i)] = ColorRGBA32(255, 255, 255, 255);
        p.randomSeed[std::size_t(i)] = std::uint32_t(i);
        p.lifetime[std::size_t(i)] = p.startLifetime[std::size_t(i)] = 2.0f;
    }
    return p;
}

// The shapes measured, as the argument "type".
void ShapeTypes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("type");
    for (const int type : {kShapeSphereVolume, kShapeSphereSurface, kShapeConeBase, kShapeBox, kShapeMeshGeometry,
                           kShapeConeRim, kShapeConeVolume, kShapeConeSurface})
        benchmark->Arg(type);
}

void BM_ShapeStart(benchmark::State& state)
{
    ParticleSystem* system = NewSystem(0);
    ShapeModule& shape = system->GetShapeModule();
    shape.type = int(state.range(0));
    Mesh* mesh = nullptr;
    if (shape.type == kShapeMeshGeometry)
    {
        mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        FillCubeMesh(*mesh);
        shape.placementMode = kMeshPlacementTriangle;
        shape.m_Mesh = PPtr<Mesh>(mesh);
        shape.AwakeAfterLoad(*system, system->GetSettings());
    }
    ParticleArrays p = StartedStore(kModuleParticles);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (auto _ : state)
    {
        shape.Start(system->GetState(), p, identity, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kModuleParticles);
    system->Stop();
    system->Clear(true);
}
BENCHMARK(BM_ShapeStart)->Apply(ShapeTypes);
NEXIL_BENCHMARK_BASELINE(BM_ShapeStart, BM_ShapeRandomDraws);

// The same shape's random floats per particle and nothing else.
void BM_ShapeRandomDraws(benchmark::State& state)
{
    const int draws = DrawsPerParticle(int(state.range(0)));
    std::vector<float> out(std::size_t(kModuleParticles) * std::size_t(draws));
    Rand random(7);
    for (auto _ : state)
    {
        for (float& value : out)
            value = random.GetFloat();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kModuleParticles);
}
BENCHMARK(BM_ShapeRandomDraws)->Apply(ShapeTypes);

void SetRisingCurve(MinMaxCurve& curve)
{
    curve.SetState(MinMaxCurve::kCurve);
    AnimationCurve& keys = curve.GetMaxCurve();
    keys.GetKeys().clear();
    for (const float time : {0.0f, 0.5f, 1.0f})
        keys.GetKeys().push_back(Keyframe(time, time * time));
    keys.InvalidateCache();
    curve.SetScalar(2.0f);
}

// Modules: 0 velocity over constants, 1 velocity over curves, 2 force over
// constants, 3 force over curves.
void BM_MotionModule(benchmark::State& state)
{
    const int kind = int(state.range(0));
    ParticleSystemSettings settings;
    ParticleSystemUpdateState update;
    VelocityModule velocity;
    ForceModule force;
    for (MinMaxCurve* curve : {&velocity.x, &velocity.y, &velocity.z, &force.x, &force.y, &force.z})
    {
        curve->SetScalar(0.5f);
        if (kind == 1 || kind == 3)
            SetRisingCurve(*curve);
    }
    ParticleArrays p = StartedStore(kModuleParticles);
    for (int i = 0; i < kModuleParticles; ++i)
        p.lifetime[std::size_t(i)] = 2.0f * float(i) / float(kModuleParticles);
    for (auto _ : state)
    {
        if (kind < 2)
            velocity.Update(settings, update, p, 0, std::size_t(kModuleParticles));
        else
            force.Update(settings, update, p, 0, std::size_t(kModuleParticles), float(kFrame));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kModuleParticles);
}
BENCHMARK(BM_MotionModule)->ArgName("module")->Arg(0)->Arg(1)->Arg(2)->Arg(3);
NEXIL_BENCHMARK_BASELINE(BM_MotionModule, BM_PlainVelocityAdd);

void BM_PlainVelocityAdd(benchmark::State& state)
{
    ParticleArrays p = StartedStore(kModuleParticles);
    const Vector3f f(0.5f, 0.5f, 0.5f);
    const float dt = float(kFrame);
    for (auto _ : state)
    {
        for (int i = 0; i < kModuleParticles; ++i)
            p.velocity[std::size_t(i)] += f * dt;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kModuleParticles);
}
BENCHMARK(BM_PlainVelocityAdd);
} // namespace

BENCHMARK_MAIN();
