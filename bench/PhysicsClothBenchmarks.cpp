// A cloth of 441 particles (21 x 21, 0.1 apart) hanging from a rail along
// its first row: one fixed step of the engine's interactive cloth (the
// component's acceleration, the kit's step with its gravity, sleeping,
// anchors and write-back into the component's buffers) against the same
// sheet stepped as a bare soft body in a Bullet soft-rigid world.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PhysicsBenchEngine.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kRows = 21;
constexpr int kParticles = kRows * kRows;
constexpr float kSpacing = 0.1f;
constexpr float kStep = 0.02f;
// Thin enough that the rail pins the first row alone.
constexpr float kThickness = 0.04f;
constexpr float kDensity = 1.0f;
constexpr int kIterations = 5;
constexpr int kSettleSteps = 25;
// The rail: a box along x around the first row (z 0).
const Vector3f kRailCentre(0.5f * float(kRows - 1) * kSpacing, 0.0f, 0.0f);
const Vector3f kRailHalfExtents(0.5f * float(kRows - 1) * kSpacing + 0.1f, 0.05f, 0.05f);

Vector3f Particle(int x, int z)
{
    return Vector3f(float(x) * kSpacing, 0.0f, float(z) * kSpacing);
}

// Two triangles a grid cell, as the mesh and the bare soft body both have them.
std::vector<uint32_t> SheetTriangles()
{
    std::vector<uint32_t> triangles;
    for (int z = 0; z + 1 < kRows; ++z)
        for (int x = 0; x + 1 < kRows; ++x)
        {
            const uint32_t a = uint32_t(z * kRows + x);
            const uint32_t below = a + uint32_t(kRows);
            triangles.insert(triangles.end(), {a, below, a + 1, a + 1, below, below + 1});
        }
    return triangles;
}

class EngineCloth
{
public:
    EngineCloth()
    {
        // The cloth stays awake, so that every step solves the whole sheet.
        PhysicsManager::GetSDK()->SetParameter(kKitParameterDefaultSleepLinVelSquared, 0.0f);
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        mesh->Reset();
        std::vector<Vector3f> positions;
        for (int z = 0; z < kRows; ++z)
            for (int x = 0; x < kRows; ++x)
                positions.push_back(Particle(x, z));
        const std::vector<Vector3f> normals(positions.size(), Vector3f(0.0f, 1.0f, 0.0f));
        const std::vector<uint32_t> triangles = SheetTriangles();
        mesh->SetVertices(positions.data(), int(positions.size()));
        mesh->SetNormals(normals.data(), int(normals.size()));
        mesh->SetIndices(triangles.data(), int(triangles.size()), 0, 0);

        GameObject* rail = m_Engine.NewGameObject("rail", kRailCentre);
        static_cast<BoxCollider*>(m_Engine.Add(*rail, BoxCollider::kClassID))->SetSize(kRailHalfExtents * 2.0f);
        GameObject* sheet = m_Engine.NewGameObject("sheet", Vector3f(0.0f, 0.0f, 0.0f));
        m_Cloth = static_cast<InteractiveCloth*>(m_Engine.Add(*sheet, InteractiveCloth::kClassID));
        m_Cloth->SetMesh(PPtr<Mesh>(mesh));
        m_Cloth->SetThickness(kThickness);
        m_Cloth->GetAttachedColliders().push_back(
            {PPtr<Collider>(static_cast<Collider*>(rail->QueryComponentDerived(Collider::kClassID))), false, false});
        m_Cloth->Create();
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }

    void Step()
    {
        GetFixedBehaviourManager().Update();
        m_Engine.Physics().SimulateStep();
    }
    // The far corner, as written back.
    float FarY() const { return m_Cloth->GetPositions()[kParticles - 1].y; }
    int Pinned() const
    {
        return m_Cloth->GetKitCloth() != nullptr ? m_Cloth->GetKitCloth()->GetAttachedParticleCount() : 0;
    }

private:
    PhysicsBenchEngine m_Engine;
    InteractiveCloth* m_Cloth = nullptr;
};

// The same sheet as a soft body of the same nodes, edge links, faces, masses
// by area, iterations and collision mode, anchored to a static rail body.
class PlainSoftBodyCloth
{
public:
    PlainSoftBodyCloth()
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration),
          m_RailShape(btVector3(kRailHalfExtents.x, kRailHalfExtents.y, kRailHalfExtents.z))
    {
        m_World.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        m_World.getWorldInfo().m_gravity.setValue(0.0f, -9.81f, 0.0f);
        btRigidBody::btRigidBodyConstructionInfo railInfo(0.0f, nullptr, &m_RailShape);
        railInfo.m_startWorldTransform.setOrigin(btVector3(kRailCentre.x, kRailCentre.y, kRailCentre.z));
        m_Rail = std::make_unique<btRigidBody>(railInfo);
        m_World.addRigidBody(m_Rail.get());

        m_Body = std::make_unique<btSoftBody>(&m_World.getWorldInfo(), 0, nullptr, nullptr);
        for (int z = 0; z < kRows; ++z)
            for (int x = 0; x < kRows; ++x)
            {
                const Vector3f p = Particle(x, z);
                m_Body->appendNode(btVector3(p.x, p.y, p.z), 1.0f);
            }
        const std::vector<uint32_t> triangles = SheetTriangles();
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            const int a = int(triangles[t]);
            const int b = int(triangles[t + 1]);
            const int c = int(triangles[t + 2]);
            m_Body->appendFace(a, b, c);
            // Each edge once: the cell's diagonal, and the sides the cell owns.
            if (t % 6 == 0)
            {
                m_Body->appendLink(a, b);
                m_Body->appendLink(a, c);
                m_Body->appendLink(b, c);
            }
            else
            {
                // The second triangle starts at the cell's top right corner.
                if (a % kRows + 1 == kRows)
                    m_Body->appendLink(a, c);
                if (a / kRows + 2 == kRows)
                    m_Body->appendLink(b, c);
            }
        }
        m_Body->getCollisionShape()->setMargin(kThickness);
        m_Body->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
        m_Body->m_cfg.kDP = 0.0f;
        m_Body->m_cfg.kDF = 0.5f;
        m_Body->m_cfg.piterations = kIterations;
        m_Body->m_materials[0]->m_kLST = 1.0f;
        const float area = float(kRows - 1) * float(kRows - 1) * kSpacing * kSpacing;
        m_Body->setTotalMass(kDensity * area, true);
        for (int x = 0; x < kRows; ++x)
            m_Body->appendAnchor(x, m_Rail.get(), true, 1.0f);
        m_Body->setActivationState(DISABLE_DEACTIVATION);
        m_World.addSoftBody(m_Body.get());
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }

    ~PlainSoftBodyCloth()
    {
        m_World.removeSoftBody(m_Body.get());
        m_World.removeRigidBody(m_Rail.get());
    }

    void Step() { m_World.stepSimulation(kStep, 0); }
    float FarY() const { return m_Body->m_nodes[kParticles - 1].m_x.y(); }

private:
    btSoftBodyRigidBodyCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btSoftRigidDynamicsWorld m_World;
    btBoxShape m_RailShape;
    std::unique_ptr<btRigidBody> m_Rail;
    std::unique_ptr<btSoftBody> m_Body;
};

void BM_ClothStep_441Particles(benchmark::State& state)
{
    EngineCloth cloth;
    for (auto _ : state)
        cloth.Step();
    // The far row hangs below the rail; the first row is pinned.
    state.counters["far_y"] = cloth.FarY();
    state.counters["pinned"] = cloth.Pinned();
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ClothStep_441Particles)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ClothStep_441Particles, BM_PlainSoftBodyStep_441Particles);

// Baseline: the library's own step of the same sheet.
void BM_PlainSoftBodyStep_441Particles(benchmark::State& state)
{
    // The engine installs the kit's allocator first, so that both worlds allocate alike.
    PhysicsBenchEngine engine;
    PlainSoftBodyCloth cloth;
    for (auto _ : state)
        cloth.Step();
    state.counters["far_y"] = cloth.FarY();
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_PlainSoftBodyStep_441Particles)->Unit(benchmark::kMicrosecond);

// Both sheets stepped in turn on this thread's processor time.
void BM_ClothStepOverPlainSoftBody_441Particles(benchmark::State& state)
{
    EngineCloth engine;
    PlainSoftBodyCloth plain;
    StepInTurns(state, engine, plain, 1e6, "us");
}
BENCHMARK(BM_ClothStepOverPlainSoftBody_441Particles)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
