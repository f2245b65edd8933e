// The LOD selection of one camera over 10,000 group records (three levels
// each, spread over a grid in front of the camera) against a plain loop of
// the same compares over the same numbers.
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupManager.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EditorExtension.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kGroupCount = 10000;
constexpr float kHeights[] = {0.6f, 0.3f, 0.1f};

// The scene both benchmarks share: the same records, camera and mask buffer. Neither benchmark
// reads masks left by the other, so their run order does not matter.
struct LODBench
{
    LODBench()
    {
        // Setup runs from the registry through the base classes to LODGroup, all of it ahead of
        // Produce, which creates the group by its class ID.
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterClassCallbacks(LODGroup::kClassID, &LODGroup::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        group = static_cast<LODGroup*>(
            Object::Produce(LODGroup::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        std::vector<LOD> lods(3);
        for (size_t i = 0; i < lods.size(); ++i)
            lods[i].screenRelativeHeight = kHeights[i];
        group->SetLODs(lods);
        // Groups of sizes 0.5 to 4 out to 200 units: every level and culling occur.
        for (int i = 0; i < kGroupCount; ++i)
        {
            // Rows of 100 along x from -100 to 98, rows 2 apart in z from 0 to 198. For example, i
            // = 250 lands at (0, 0, 4) with size 1.5.
            const Vector3f point(float(i % 100) * 2.0f - 100.0f, 0.0f, float(i / 100) * 2.0f);
            // Every record refers to the one LODGroup; only the point and size differ.
            manager.AddLODGroup(*group, point, 0.5f + float(i % 8) * 0.5f);
        }
        // Sized by the manager's own count because masks are indexed by record number.
        masks.resize(manager.GetLODGroupCount());
        fades.resize(manager.GetLODGroupCount());
        camera.fieldOfView = 60.0f;
    }
    LODGroupManager manager;
    LODGroup* group = nullptr;
    LODParameters camera;
    std::vector<uint8_t> masks;
    std::vector<float> fades;
};

LODBench& Bench()
{
    // Built on the first call only, which both benchmarks make before their timed loops, so setup
    // is not measured.
    static LODBench bench;
    return bench;
}

void BM_CalculateLODMasks(benchmark::State& state)
{
    LODBench& bench = Bench();
    for (auto _ : state)
    {
        bench.manager.CalculateLODMasks(bench.camera, bench.masks.data(), bench.fades.data());
        benchmark::DoNotOptimize(bench.masks.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount);
}
BENCHMARK(BM_CalculateLODMasks);
NEXIL_BENCHMARK_BASELINE(BM_CalculateLODMasks, BM_PlainLODCompares);

// The same records' numbers and the same squared-distance compares, first
// qualifying level wins, without the cross-fade or the record layout.
void BM_PlainLODCompares(benchmark::State& state)
{
    LODBench& bench = Bench();
    const size_t count = bench.manager.GetLODGroupCount();
    std::vector<Vector3f> points(count);
    // Three entries per record: level i of record g sits at g * 3 + i, so level 2 of record 5 is
    // entry 17.
    std::vector<float> switchSq(count * 3);
    std::vector<float> maxSq(count);
    for (size_t g = 0; g < count; ++g)
    {
        const LODGroupRecord& r = bench.manager.GetRecord(int(g));
        points[g] = r.worldReferencePoint;
        maxSq[g] = r.maxDistanceSqr;
        for (int i = 0; i < 3; ++i)
            switchSq[g * 3 + size_t(i)] = r.switchDistances[i] * r.switchDistances[i];
    }
    const float scale = LODGroupManager::CalculateLODScale(bench.camera);
    // Squaring the scale lets the loop compare squared distances without a square root. With scale
    // 1 and an offset of (3, 0, 4), s is 25: a switch distance of 4 (16) fails and one of 6 (36)
    // passes.
    const float scaleSq = scale * scale;
    for (auto _ : state)
    {
        // Entry 0 is skipped, so its mask is left untouched here.
        for (size_t g = 1; g < count; ++g)
        {
            const Vector3f d = points[g] - bench.camera.cameraPosition;
            const float s = scaleSq * Dot(d, d);
            uint8_t mask = 0;
            // Beyond the maximum distance the mask stays 0, meaning no level is selected; a
            // distance exactly at the maximum still goes through the levels.
            if (!(s > maxSq[g]))
                for (int i = 0; i < 3; ++i)
                    if (s < switchSq[g * 3 + size_t(i)])
                    {
                        // One bit per level, so level 2 gives 4. Stopping here keeps a nearer
                        // level from being overwritten by a farther one that also qualifies.
                        mask = uint8_t(1u << i);
                        break;
                    }
            bench.masks[g] = mask;
        }
        benchmark::DoNotOptimize(bench.masks.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount);
}
BENCHMARK(BM_PlainLODCompares);
} // namespace

BENCHMARK_MAIN();
