// A chain of 20 links, each hinged to the one before it and the first to the
// world, swinging under gravity: one fixed step of the engine's chain (hinge
// joint components on bodies with box colliders, the kit's joints, the spring
// and break passes, write-back to the Transforms) against the same chain
// built straight in a Bullet world of the same constraints.
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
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
constexpr int kLinkCount = 20;
constexpr float kStep = 0.02f;
// Links 1 long on centres 1 apart, a gap between neighbours.
constexpr float kHalfLength = 0.4f;
constexpr float kHalfThickness = 0.1f;
constexpr float kAngularDamping = 0.05f;
constexpr float kMargin = 0.01f;
constexpr int kSettleSteps = 25;

// Link i's centre: the chain starts level along +x from the world anchor at the origin.
Vector3f LinkCentre(int i)
{
    return Vector3f(float(i) + 0.5f, 0.0f, 0.0f);
}

class EngineChain
{
public:
    EngineChain()
    {
        // The links stay awake, so that every step solves the whole chain.
        PhysicsManager::GetSDK()->SetParameter(kKitParameterDefaultSleepLinVelSquared, 0.0f);
        PhysicsManager::GetSDK()->SetParameter(kKitParameterDefaultSleepAngVelSquared, 0.0f);
        Rigidbody* previous = nullptr;
        for (int i = 0; i < kLinkCount; ++i)
        {
            GameObject* link = m_Engine.NewGameObject(("Link" + std::to_string(i)).c_str(), LinkCentre(i));
            static_cast<BoxCollider*>(m_Engine.Add(*link, BoxCollider::kClassID))
                ->SetSize(Vector3f(2.0f * kHalfLength, 2.0f * kHalfThickness, 2.0f * kHalfThickness));
            auto* hinge = static_cast<HingeJoint*>(m_Engine.Add(*link, HingeJoint::kClassID));
            hinge->SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
            hinge->SetAnchor(Vector3f(-0.5f, 0.0f, 0.0f));
            hinge->SetConnectedBody(PPtr<Rigidbody>(previous));
            hinge->Create();
            previous = static_cast<Rigidbody*>(link->QueryComponentDerived(Rigidbody::kClassID));
            m_Last = link->GetTransform();
        }
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }

    void Step() { m_Engine.Physics().SimulateStep(); }
    Vector3f End() const { return m_Last->GetPosition(); }

private:
    PhysicsBenchEngine m_Engine;
    Transform* m_Last = nullptr;
};

// The same links and hinges in a bare Bullet world: the same six-degree
// constraint with its linear axes and two angular axes locked, the same
// margins, damping and sleeping thresholds, no collision between neighbours.
class PlainBulletChain
{
public:
    PlainBulletChain()
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration),
          m_Link(btVector3(kHalfLength, kHalfThickness, kHalfThickness))
    {
        m_World.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        m_Link.setMargin(kMargin);
        // The hinge's axis (z) is the frame's first axis, the one left turning.
        const btMatrix3x3 basis(0, 1, 0, 0, 0, 1, 1, 0, 0);
        btRigidBody* previous = nullptr;
        for (int i = 0; i < kLinkCount; ++i)
        {
            btVector3 inertia;
            m_Link.calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &m_Link, inertia);
            const Vector3f centre = LinkCentre(i);
            info.m_startWorldTransform.setOrigin(btVector3(centre.x, centre.y, centre.z));
            info.m_angularDamping = kAngularDamping;
            info.m_linearSleepingThreshold = 0.0f;
            info.m_angularSleepingThreshold = 0.0f;
            m_Bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody& body = *m_Bodies.back();
            m_World.addRigidBody(&body);

            const btTransform inLink(basis, btVector3(-0.5f, 0.0f, 0.0f));
            const btTransform inPrevious(basis, previous != nullptr ? btVector3(0.5f, 0.0f, 0.0f) : btVector3(0, 0, 0));
            btRigidBody& other = previous != nullptr ? *previous : btTypedConstraint::getFixedBody();
            auto hinge = std::make_unique<btGeneric6DofSpring2Constraint>(body, other, inLink, inPrevious, RO_XYZ);
            for (int axis = 0; axis < 6; ++axis)
                hinge->setLimit(axis, 0.0f, 0.0f);
            hinge->setLimit(3, 1.0f, -1.0f);
            m_World.addConstraint(hinge.get(), true);
            m_Hinges.push_back(std::move(hinge));
            previous = &body;
        }
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }

    ~PlainBulletChain()
    {
        for (auto& hinge : m_Hinges)
            m_World.removeConstraint(hinge.get());
        for (auto& body : m_Bodies)
            m_World.removeRigidBody(body.get());
    }

    void Step() { m_World.stepSimulation(kStep, 0); }
    btVector3 End() const { return m_Bodies.back()->getCenterOfMassPosition(); }

private:
    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    btBoxShape m_Link;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> m_Hinges;
};

void BM_PhysicsStep_20LinkHingeChain(benchmark::State& state)
{
    EngineChain chain;
    for (auto _ : state)
        chain.Step();
    // The last link hangs within the chain's reach of the anchor.
    state.counters["end_distance"] = Magnitude(chain.End());
    state.SetItemsProcessed(state.iterations() * kLinkCount);
}
BENCHMARK(BM_PhysicsStep_20LinkHingeChain)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_PhysicsStep_20LinkHingeChain, BM_PlainBulletStep_20LinkHingeChain);

// Baseline: the library's own step of the same chain.
void BM_PlainBulletStep_20LinkHingeChain(benchmark::State& state)
{
    // The engine installs the kit's allocator first, so that both worlds allocate alike.
    PhysicsBenchEngine engine;
    PlainBulletChain chain;
    for (auto _ : state)
        chain.Step();
    state.counters["end_distance"] = chain.End().length();
    state.SetItemsProcessed(state.iterations() * kLinkCount);
}
BENCHMARK(BM_PlainBulletStep_20LinkHingeChain)->Unit(benchmark::kMicrosecond);

// Both chains stepped in turn on this thread's processor time, so that a
// changing load weighs on both alike. The iteration's time is the engine's
// step; the counters give both and the engine's overhead.
void BM_PhysicsStepOverPlainBullet_20LinkHingeChain(benchmark::State& state)
{
    EngineChain engine;
    PlainBulletChain plain;
    StepInTurns(state, engine, plain, 1e6, "us");
}
BENCHMARK(BM_PhysicsStepOverPlainBullet_20LinkHingeChain)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
