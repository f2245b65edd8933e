// 10,000 closest-hit rays against 1,000 static box colliders: through the
// physics manager's query (the road of a touch into the UI's widget boxes)
// against the library's own rayTest over a bare world of the same boxes.
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/GameObject.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PhysicsBenchEngine.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kBoxesPerSide = 40;
constexpr int kBoxCount = 1000;
constexpr int kRayCount = 10000;
constexpr float kSpacing = 3.0f;
constexpr float kHalfExtent = 0.5f;
constexpr float kMargin = 0.01f;
constexpr float kRayLength = 1000.0f;
constexpr int kSettleSteps = 10;

// Boxes in a wall at z = 0 (25 rows of 40), like widgets on a UI plane.
Vector3f BoxPosition(int i)
{
    return Vector3f(float(i % kBoxesPerSide) * kSpacing, float(i / kBoxesPerSide) * kSpacing, 0.0f);
}

// Rays from in front of the wall along +z, on a grid a little finer than the
// boxes, so that about a ninth of them hit.
Vector3f RayOrigin(int i)
{
    return Vector3f(float(i % 100) * 1.2f, float(i / 100) * 0.75f, -10.0f);
}

class EngineRayWorld
{
public:
    EngineRayWorld()
    {
        for (int i = 0; i < kBoxCount; ++i)
        {
            GameObject* gameObject = m_Engine.NewGameObject(("Widget" + std::to_string(i)).c_str(), BoxPosition(i));
            m_Engine.Add(*gameObject, BoxCollider::kClassID);
        }
        // A running game steps every frame; the steps also settle the broadphase's tree.
        for (int i = 0; i < kSettleSteps; ++i)
            m_Engine.Physics().SimulateStep();
    }

    int CastAll() const
    {
        int hits = 0;
        RaycastHit hit{};
        for (int i = 0; i < kRayCount; ++i)
            hits += m_Engine.Physics().Raycast(RayOrigin(i), Vector3f(0, 0, 1), kRayLength, -1, hit) ? 1 : 0;
        return hits;
    }

private:
    mutable PhysicsBenchEngine m_Engine;
};

// The same boxes as static objects of a bare world.
class PlainBulletRayWorld
{
public:
    PlainBulletRayWorld()
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration),
          m_Box(btVector3(kHalfExtent, kHalfExtent, kHalfExtent))
    {
        m_Box.setMargin(kMargin);
        for (int i = 0; i < kBoxCount; ++i)
        {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &m_Box);
            const Vector3f p = BoxPosition(i);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            m_Bodies.push_back(std::make_unique<btRigidBody>(info));
            m_World.addRigidBody(m_Bodies.back().get());
        }
        for (int i = 0; i < kSettleSteps; ++i)
            m_World.stepSimulation(0.02f, 0);
    }

    ~PlainBulletRayWorld()
    {
        for (auto& body : m_Bodies)
            m_World.removeRigidBody(body.get());
    }

    int CastAll() const
    {
        int hits = 0;
        for (int i = 0; i < kRayCount; ++i)
        {
            const Vector3f o = RayOrigin(i);
            const btVector3 from(o.x, o.y, o.z);
            const btVector3 to = from + btVector3(0, 0, kRayLength);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            m_World.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        return hits;
    }

private:
    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    btBoxShape m_Box;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
};

void BM_PhysicsRaycast_10000RaysAgainst1000Boxes(benchmark::State& state)
{
    EngineRayWorld world;
    int hits = 0;
    for (auto _ : state)
    {
        hits = world.CastAll();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_PhysicsRaycast_10000RaysAgainst1000Boxes)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_PhysicsRaycast_10000RaysAgainst1000Boxes, BM_PlainBulletRayTest_10000RaysAgainst1000Boxes);

// Baseline: the library's own closest-hit ray test.
void BM_PlainBulletRayTest_10000RaysAgainst1000Boxes(benchmark::State& state)
{
    // The engine world installs the kit's allocator first, so that both worlds allocate alike.
    EngineRayWorld engine;
    PlainBulletRayWorld world;
    int hits = 0;
    for (auto _ : state)
    {
        hits = world.CastAll();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_PlainBulletRayTest_10000RaysAgainst1000Boxes)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
