// The terrain collider's tree capsules: one static capsule actor for each of
// 1,000 trees whose prefab carries a capsule collider (the prototype checks,
// the sizes and places, the actors and their shapes) against 1,000 bare
// actor creations of the same capsules at the same places.
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/objects/GameObject.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PhysicsBenchEngine.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Trees stand on a grid of 40 columns by 25 rows, so a count above 1,000 would push z to 1 and
// beyond. The last tree, i = 999, lands at x = 39/40 and z = 24/25.
constexpr int kTreeCount = 1000;
const Vector3f kTerrainScale(4.0f, 50.0f, 4.0f);

struct Forest
{
    TerrainData* terrain = nullptr;
    TerrainCollider* collider = nullptr;
};

// The heightmap is filled before the terrain awakes, and the prefab, its prototype and the trees
// are in the store before the collider gets the terrain. Both benchmarks call this ahead of their
// loops, so none of it is timed.
Forest PlantForest(PhysicsBenchEngine& engine)
{
    Forest forest;
    forest.terrain = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    terrain_assets::FillHeightmap(forest.terrain->GetHeightmap(), 2, kTerrainScale, &terrain_assets::Waves);
    forest.terrain->AwakeAfterLoad(0);
    GameObject* prefab = engine.NewGameObject("tree", Vector3f(0, 0, 0));
    auto* trunk = static_cast<CapsuleCollider*>(engine.Add(*prefab, CapsuleCollider::kClassID));
    trunk->SetRadius(0.4f);
    trunk->SetHeight(5.0f);
    prefab->Deactivate(0);
    TreeStore& trees = forest.terrain->GetTreeDatabase();
    trees.m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(prefab), 1.0f});
    for (int i = 0; i < kTreeCount; ++i)
    {
        TreeInstance tree;
        // Positions are fractions of the terrain's size, not world units: tree 45 gets x = 5/40 =
        // 0.125 and z = 1/25 = 0.04.
        tree.position = Vector3f(float(i % 40) / 40.0f, 0.0f, float(i / 40) / 25.0f);
        // The two scales cycle with periods 7 and 11, so a pair of width and height comes back
        // only after 77 trees.
        tree.widthScale = 1.0f + 0.001f * float(i % 7);
        tree.heightScale = 1.0f + 0.002f * float(i % 11);
        trees.m_TreeInstances.push_back(tree);
    }
    GameObject* ground = engine.NewGameObject("ground", Vector3f(0, 0, 0));
    forest.collider = static_cast<TerrainCollider*>(
        Object::Produce(TerrainCollider::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    forest.collider->SetTerrainData(PPtr<TerrainData>(forest.terrain));
    // Set before the collider is attached; the benchmark asks for the capsules itself through
    // CreateTreeColliders.
    forest.collider->SetCreateTreeColliders(false);
    ground->AttachComponent(*forest.collider);
    return forest;
}

void BM_CreateTreeColliders(benchmark::State& state)
{
    PhysicsBenchEngine engine(&RegisterTerrainClasses);
    Forest forest = PlantForest(engine);
    for (auto _ : state)
    {
        forest.collider->CreateTreeColliders();
        benchmark::DoNotOptimize(forest.collider->GetTreeShapes().data());
        // The clock stops before the count and the Cleanup, so the time covers making the capsules
        // but not removing them.
        state.PauseTiming();
        if (forest.collider->GetTreeShapes().size() != size_t(kTreeCount))
            state.SkipWithError("not every tree got its capsule");
        forest.collider->Cleanup();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTreeCount);
}

void BM_BareCapsuleActors(benchmark::State& state)
{
    PhysicsBenchEngine engine(&RegisterTerrainClasses);
    Forest forest = PlantForest(engine);
    KitScene& scene = *PhysicsManager::GetScene();
    // The ground object sits at the origin, so a tree's fraction times this size is its world
    // place, with no offset to add.
    const Vector3f size = forest.terrain->GetHeightmap().GetSize();
    std::vector<KitActorDesc> places(kTreeCount);
    for (int i = 0; i < kTreeCount; ++i)
        places[size_t(i)].position = Vector3f(float(i % 40) / 40.0f * size.x, 0.0f, float(i / 40) / 25.0f * size.z);
    KitShapeDesc capsule;
    capsule.type = kKitShapeCapsule;
    capsule.flags = kKitShapeDefaultFlags;
    // Radius and height of the part between the caps: the prefab's 5.0 less two radii of 0.4
    // leaves 4.2. The trees' own scales are not applied, so one descriptor serves all actors.
    capsule.dimensions = Vector3f(0.4f, 4.2f, 0.0f);
    std::vector<KitActor*> actors(kTreeCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kTreeCount; ++i)
        {
            actors[size_t(i)] = scene.CreateActor(places[size_t(i)]);
            actors[size_t(i)]->CreateShape(capsule);
        }
        benchmark::DoNotOptimize(actors.data());
        state.PauseTiming();
        // Releasing every actor here keeps the scene from growing between iterations, and the next
        // pass overwrites these pointers.
        for (KitActor* actor : actors)
            scene.ReleaseActor(actor);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTreeCount);
}
} // namespace

BENCHMARK(BM_CreateTreeColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCapsuleActors)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_CreateTreeColliders, BM_BareCapsuleActors);

BENCHMARK_MAIN();
