// Scripts' ray casts against a wall of 1,000 static box colliders, measured
// against a baseline in the same run: Physics.Raycast and Physics.RaycastAll
// through their internal calls (direction normalisation, the hit record
// written by the runtime's field offsets, the collider's managed wrapper, the
// managed array) against the physics manager's own queries on the same rays.
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/ManagerContext.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kBoxCount = 1000;
constexpr int kRayCount = 10000;
constexpr float kRayLength = 1000.0f;
constexpr int kSettleSteps = 10;

// Set by main before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* FindManaged(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "NexilEngine.Benchmarks", "PhysicsScriptBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// The engine with its physics classes and manager, and the wall the managed
// side builds, made by the first benchmark that runs and kept for the rest.
PhysicsManager* BuildWall()
{
    static EngineHost s_Host;
    EngineHostOptions options({GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY)});
    options.registerExtraClasses = [] { RegisterPhysicsClasses(); };
    MonoMethod* build = FindManaged("BuildWall");
    if (build == nullptr || !s_Host.Start(options))
        return nullptr;
    auto* physics = static_cast<PhysicsManager*>(EngineHost::NewLooseObject(PhysicsManager::kClassID));
    SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
    physics->AwakeAfterLoad(0);
    InvokeManagedSteps(build, kBoxCount);
    // A running game steps every frame; the steps also settle the broadphase's tree.
    for (int i = 0; i < kSettleSteps; ++i)
        physics->SimulateStep();
    return physics;
}

PhysicsManager* Wall(benchmark::State& state)
{
    static PhysicsManager* const s_Physics = BuildWall();
    if (s_Physics == nullptr)
        state.SkipWithError("the wall of box colliders could not be built");
    return s_Physics;
}

// As the managed side casts them.
Vector3f RayOrigin(int i)
{
    return Vector3f(float(i % 100) * 1.2f, float((i / 100) % 100) * 0.75f, -10.0f);
}

void BM_ScriptRaycast(benchmark::State& state)
{
    if (Wall(state) != nullptr)
        RunManagedSteps(state, FindManaged("ClosestHits"), kRayCount);
}
BENCHMARK(BM_ScriptRaycast)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ScriptRaycast, BM_EngineRaycast);

// Baseline: the physics manager's closest-hit query on the same rays.
void BM_EngineRaycast(benchmark::State& state)
{
    const PhysicsManager* physics = Wall(state);
    if (physics == nullptr)
        return;
    const Vector3f forward(0.0f, 0.0f, 1.0f);
    for (auto _ : state)
    {
        int hits = 0;
        RaycastHit hit;
        for (int i = 0; i < kRayCount; ++i)
            hits += physics->Raycast(RayOrigin(i), forward, kRayLength, -1, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_EngineRaycast)->Unit(benchmark::kMillisecond);

void BM_ScriptRaycastAll(benchmark::State& state)
{
    if (Wall(state) != nullptr)
        RunManagedSteps(state, FindManaged("AllHits"), kRayCount);
}
BENCHMARK(BM_ScriptRaycastAll)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ScriptRaycastAll, BM_EngineRaycastAll);

// Baseline: the physics manager's all-hits query on the same rays, without the managed array.
void BM_EngineRaycastAll(benchmark::State& state)
{
    PhysicsManager* physics = Wall(state);
    if (physics == nullptr)
        return;
    const Vector3f forward(0.0f, 0.0f, 1.0f);
    for (auto _ : state)
    {
        size_t hits = 0;
        for (int i = 0; i < kRayCount; ++i)
            hits += physics->RaycastAll(RayOrigin(i), forward, kRayLength, -1).size();
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_EngineRaycastAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, s_Image);
}
