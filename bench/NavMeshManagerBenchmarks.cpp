// What navigation costs the game: the manager's frame step with no mesh bound
// and with the loaded scene's mesh bound, against an empty step (the call alone);
// and the mesh asset's creation of a 256-tile set, against loading the set
// into a mesh alone.

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times single calls into the navigation manager and the mesh asset, with NEXIL_BENCHMARK_BASELINE
// pairing each with a cheaper floor. NewAsset produces the asset, and its first call also
// registers and initialises the object classes, which must happen before an object is produced.
// That work sits in a static initialiser because the library may run a benchmark function several
// times. Assets, tile bytes and bindings are all prepared before the timed loops.
NavMesh* NewAsset()
{
    static const bool s_Registered = [] {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr,
                                       nullptr);
        NavMeshModuleClassList();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        return true;
    }();
    (void)s_Registered;
    return static_cast<NavMesh*>(
        Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

const std::vector<unsigned char>& TileSet256()
{
    // Built on the first call and shared afterwards: 16 × 16 = 256 tiles. The benchmarks fetch it
    // before their loops, so writing the tiles is not timed.
    static const std::vector<unsigned char> s_Set = navtest::GridTileSet(16, 16, 8.0f, 4);
    return s_Set;
}

int s_EmptyStepCalls = 0;
void EmptyStep()
{
    // The counter gives the empty body a result that the optimiser has to keep.
    benchmark::DoNotOptimize(++s_EmptyStepCalls);
}

// The player loop's navigation step.
void StepNavigation()
{
    if (NavMeshManager* navigation = GetNavMeshManager())
        navigation->Update();
}

void BM_StepWithoutMesh(benchmark::State& state)
{
    NewAsset();
    for (auto _ : state)
        StepNavigation();
}
BENCHMARK(BM_StepWithoutMesh);

void BM_StepWithBoundMesh(benchmark::State& state)
{
    NavMesh* asset = NewAsset();
    const std::vector<unsigned char> set = navtest::GridTileSet(2, 2, 8.0f, 4);
    asset->SetMeshData(set.data(), set.size());
    asset->Create();
    GetNavMeshManager()->LoadNavMesh(asset->GetRuntimeMesh(), nullptr);
    for (auto _ : state)
        StepNavigation();
    // The manager lets go of the runtime mesh before the asset it was taken from is deleted.
    GetNavMeshManager()->UnloadNavMesh();
    ObjectRegistryLock lock;
    DeleteObjectLocked(asset);
}
BENCHMARK(BM_StepWithBoundMesh);

void BM_EmptyStep(benchmark::State& state)
{
    NewAsset();
    // The volatile pointer is read again on each pass, so the call can't be inlined and its cost
    // stays in the floor.
    void (*volatile step)() = &EmptyStep;
    for (auto _ : state)
        step();
}
BENCHMARK(BM_EmptyStep);
NEXIL_BENCHMARK_BASELINE(BM_StepWithoutMesh, BM_EmptyStep);
NEXIL_BENCHMARK_BASELINE(BM_StepWithBoundMesh, BM_EmptyStep);

void BM_CreateAsset(benchmark::State& state)
{
    NavMesh* asset = NewAsset();
    asset->SetMeshData(TileSet256().data(), TileSet256().size());
    // The bytes are set once, but Create runs again on the same asset, so later passes start from
    // an asset that has already been created.
    for (auto _ : state)
        asset->Create();
    ObjectRegistryLock lock;
    DeleteObjectLocked(asset);
}
BENCHMARK(BM_CreateAsset)->Unit(benchmark::kMicrosecond);

void BM_LoadTileSetAlone(benchmark::State& state)
{
    const std::vector<unsigned char>& set = TileSet256();
    for (auto _ : state)
    {
        // Making and destroying the mesh is timed along with the load.
        dtNavMesh* mesh = dtNavMesh::create();
        benchmark::DoNotOptimize(mesh->loadTileSet(set.data(), set.size()));
        dtNavMesh::destroy(mesh);
    }
}
BENCHMARK(BM_LoadTileSetAlone)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_CreateAsset, BM_LoadTileSetAlone);
} // namespace

BENCHMARK_MAIN();
