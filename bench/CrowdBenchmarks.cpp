// One crowd step with 100, 1,000 and 4,000 walking members on a 64-tile
// mesh, on the calling thread and with the machine's workers, against a
// plain loop that integrates the same number of positions (the floor).
#include "Runtime/Navigation/PathFinding/Crowd.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kTiles = 8;
constexpr float kTileSize = 16.0f;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kWorld = kTiles * kTileSize;
constexpr float kWalk = 30.0f;
constexpr int kFixtureSearchBudget = 1 << 24;
constexpr int kWarmUpSteps = 30;
// Warm-up and measured steps together take 1.5 s of walking, well under the 12 s a walk takes.
constexpr int kMeasuredSteps = 60;

dtNavMesh* Mesh()
{
    static dtNavMesh* mesh = []
    {
        const std::vector<unsigned char> set = navtest::GridTileSet(kTiles, kTiles, kTileSize, 8);
        dtNavMesh* loaded = dtNavMesh::create();
        loaded->loadTileSet(set.data(), set.size());
        return loaded;
    }();
    return mesh;
}

// Members on a grid over the whole mesh, each walking about 42 m diagonally
// (back inside the mesh at its edge). The fixture's search budget serves
// every request in the first step, and a fixed number of measured steps
// ends before anyone arrives: the figures are those of walking members.
std::unique_ptr<dtAgentCrowd> Crowd(int members, JobScheduler* scheduler)
{
    auto crowd = std::make_unique<dtAgentCrowd>();
    crowd->setup(members, kFixtureSearchBudget);
    crowd->bindNavMesh(Mesh(), 5.0f);
    crowd->setJobScheduler(scheduler);
    int side = 1;
    while (side * side < members)
        ++side;
    const float spacing = (kWorld - 2.0f) / float(side);
    dtCrowdMemberParams params{};
    params.radius = 0.4f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.priority = 49;
    params.updateFlags = kCrowdAvoidance | kCrowdTraverseLinks | kCrowdBraking;
    params.avoidanceType = 4;
    params.includeFlags = 0xFFFFFFFFu;
    for (int i = 0; i < members; ++i)
    {
        const float p[] = {1.0f + spacing * float(i % side), 0, 1.0f + spacing * float(i / side)};
        int handle = -1;
        crowd->addMember(p, params, &handle);
        const float tx = p[0] + kWalk < kWorld ? p[0] + kWalk : p[0] - kWalk;
        const float tz = p[2] + kWalk < kWorld ? p[2] + kWalk : p[2] - kWalk;
        const float target[] = {tx, 0, tz};
        dtPolyRef ref = 0;
        float nearest[3];
        crowd->getQuery()->findNearestPoly(target, crowd->getQueryExtents(), crowd->getMemberFilter(handle), &ref,
                                           nearest);
        crowd->requestMove(handle, ref, nearest);
    }
    for (int i = 0; i < kWarmUpSteps; ++i)
        crowd->step(kStep, nullptr);
    return crowd;
}

int AllWorkers()
{
    return JobWorkerCountForProcessors(int(std::thread::hardware_concurrency()));
}

void BM_CrowdStep(benchmark::State& state)
{
    const int members = int(state.range(0));
    const int workers = state.range(1) != 0 ? AllWorkers() : 0;
    std::unique_ptr<JobScheduler> scheduler(workers > 0 ? new JobScheduler(workers, kJobGroupCount, -1) : nullptr);
    std::unique_ptr<dtAgentCrowd> crowd = Crowd(members, scheduler.get());
    for (auto _ : state)
        crowd->step(kStep, nullptr);
    state.counters["workers"] = double(workers);
    state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_CrowdStep)
    ->ArgsProduct({{100, 1000, 4000}, {0, 1}})
    ->ArgNames({"members", "all_workers"})
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// The floor: each member's position moved by its velocity, nothing else.
void BM_IntegratePositions(benchmark::State& state)
{
    const int members = int(state.range(0));
    std::vector<float> positions(size_t(members) * 3, 1.0f), velocities(size_t(members) * 3, 0.5f);
    for (auto _ : state)
    {
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] += velocities[i] * kStep;
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_IntegratePositions)->Arg(100)->Arg(1000)->Arg(4000)->ArgNames({"members"});
NEXIL_BENCHMARK_BASELINE(BM_CrowdStep, BM_IntegratePositions);
} // namespace

BENCHMARK_MAIN();
