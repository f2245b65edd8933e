// One fixed step of 1,000 boxes resting on the ground: the engine's step
// (kit step, write-back to the Transforms, messages) against a plain Bullet
// world of the same boxes stepped directly.
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/objects/GameObject.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PhysicsBenchEngine.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kBoxesPerSide = 32;
constexpr int kBoxCount = 1000;
constexpr float kStep = 0.02f;
constexpr float kHalfExtent = 0.5f;
constexpr float kSpacing = 1.5f;
constexpr int kSettleSteps = 50;
// What the engine's world has by default, repeated for the bare world.
constexpr float kMargin = 0.01f;
constexpr float kCombinedFriction = 0.6f;
constexpr float kAngularDamping = 0.05f;
constexpr float kBounceThreshold = 2.0f;

Vector3f BoxPosition(int i)
{
    return Vector3f(float(i % kBoxesPerSide) * kSpacing, kHalfExtent, float(i / kBoxesPerSide) * kSpacing);
}

// The engine's world: 1,000 game objects with bodies.
class EngineWorld
{
public:
    EngineWorld()
    {
        // Resting boxes stay awake, so that every step simulates and writes back all of them.
        PhysicsManager::GetSDK()->SetParameter(kKitParameterDefaultSleepLinVelSquared, 0.0f);
        PhysicsManager::GetSDK()->SetParameter(kKitParameterDefaultSleepAngVelSquared, 0.0f);

        KitActorDesc ground;
        ground.position = Vector3f(0.0f, -kHalfExtent, 0.0f);
        KitShapeDesc groundShape;
        groundShape.dimensions = Vector3f(100.0f, kHalfExtent, 100.0f);
        PhysicsManager::GetScene()->CreateActor(ground)->CreateShape(groundShape);

        for (int i = 0; i < kBoxCount; ++i)
        {
            GameObject* gameObject = m_Engine.NewGameObject(("Box" + std::to_string(i)).c_str(), BoxPosition(i));
            auto* body = static_cast<Rigidbody*>(m_Engine.Add(*gameObject, Rigidbody::kClassID));
            KitShapeDesc shape;
            shape.dimensions = Vector3f(kHalfExtent, kHalfExtent, kHalfExtent);
            body->GetActor()->CreateShape(shape);
            body->UpdateMassDistribution();
        }
        for (int i = 0; i < kSettleSteps; ++i)
            m_Engine.Physics().SimulateStep();
    }

    void Step() { m_Engine.Physics().SimulateStep(); }

private:
    PhysicsBenchEngine m_Engine;
};

// The same boxes in a bare Bullet world: the same margins, damping, bounce
// threshold and sleeping thresholds, and the same combined friction, which the
// library's product rule gives without a contact callback.
class PlainBulletWorld
{
public:
    PlainBulletWorld()
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration),
          m_Ground(btVector3(100.0f, kHalfExtent, 100.0f)), m_Box(btVector3(kHalfExtent, kHalfExtent, kHalfExtent))
    {
        m_World.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        m_World.getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
        m_Ground.setMargin(kMargin);
        m_Box.setMargin(kMargin);
        AddBody(m_Ground, 0.0f, btVector3(0.0f, -kHalfExtent, 0.0f));
        for (int i = 0; i < kBoxCount; ++i)
        {
            const Vector3f p = BoxPosition(i);
            AddBody(m_Box, 1.0f, btVector3(p.x, p.y, p.z));
        }
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }

    ~PlainBulletWorld()
    {
        for (auto& body : m_Bodies)
            m_World.removeRigidBody(body.get());
    }

    void Step() { m_World.stepSimulation(kStep, 0); }

private:
    void AddBody(btCollisionShape& shape, float mass, const btVector3& position)
    {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f)
            shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        info.m_friction = std::sqrt(kCombinedFriction);
        info.m_restitution = 0.0f;
        info.m_angularDamping = mass > 0.0f ? kAngularDamping : 0.0f;
        info.m_linearSleepingThreshold = 0.0f;
        info.m_angularSleepingThreshold = 0.0f;
        m_Bodies.push_back(std::make_unique<btRigidBody>(info));
        m_World.addRigidBody(m_Bodies.back().get());
    }

    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    btBoxShape m_Ground;
    btBoxShape m_Box;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
};

void BM_PhysicsStep_1000RestingBoxes(benchmark::State& state)
{
    EngineWorld world;
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_PhysicsStep_1000RestingBoxes)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_AIM(BM_PhysicsStep_1000RestingBoxes, BM_PlainBulletStep_1000RestingBoxes, 1.2);

// Baseline: the library's own step of the same world.
void BM_PlainBulletStep_1000RestingBoxes(benchmark::State& state)
{
    // The engine world installs the kit's allocator first, so that both worlds allocate alike.
    EngineWorld engine;
    PlainBulletWorld world;
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_PlainBulletStep_1000RestingBoxes)->Unit(benchmark::kMillisecond);

// Both worlds stepped in turn, each on this thread's processor time, so that
// a load that changes during the run weighs on both alike. The iteration's
// time is the engine's step; the counters give both and the engine's overhead.
void BM_PhysicsStepOverPlainBullet_1000RestingBoxes(benchmark::State& state)
{
    EngineWorld engine;
    PlainBulletWorld plain;
    StepInTurns(state, engine, plain, 1e3, "ms");
}
BENCHMARK(BM_PhysicsStepOverPlainBullet_1000RestingBoxes)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
