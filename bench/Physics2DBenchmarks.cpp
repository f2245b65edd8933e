// The 2D physics against plain Box2D doing the same work: one fixed step of
// 1,000 stacked boxes (the engine's step with the write-back to the
// Transforms and the contact bookkeeping, against b2World::Step of the same
// boxes), and a camera ray through 500 sprite colliders (the engine's
// GetRayIntersectionNonAlloc, against b2World::RayCast of the same segment
// with a callback that counts).
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/StepInTurns.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Stacks low enough to stand: both worlds stay alike step after step.
constexpr int kStackCount = 100;
constexpr int kStackHeight = 10;
constexpr int kBoxCount = kStackCount * kStackHeight;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 60;
constexpr float kStackSpacing = 2.0f;
constexpr float kGroundHalfWidth = 110.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

constexpr int kSpriteColumns = 25;
constexpr int kSpriteRows = 20;
constexpr int kSpriteCount = kSpriteColumns * kSpriteRows;
constexpr int kHitCapacity = 32;
// A camera ray tilted across the grid of sprites.
const Vector3f kRayOrigin(0.25f, 0.25f, -10.0f);
const Vector3f kRayDirection(0.0004f, 0.0003f, 1.0f);

Vector3f BoxPosition(int i)
{
    return Vector3f(float(i / kStackHeight) * kStackSpacing - 99.0f, 0.5f + float(i % kStackHeight), 0.0f);
}

Vector3f SpritePosition(int i)
{
    return Vector3f(float(i % kSpriteColumns) * 1.5f, float(i / kSpriteColumns) * 1.5f, float(i % 7));
}

// The engine with the scene classes, the time manager and the 2D module's
// classes, the settings in their slot. One at a time.
class Physics2DBenchEngine
{
public:
    Physics2DBenchEngine()
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacksExcept({Rigidbody2D::kClassID, Collider2D::kClassID, 230});
        TimeManager::ClassRegistrationStub();
        RegisterPhysics2DModuleClasses();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        InitializeManagerTable();
        for (Object*& manager : GetManagerTable().m_Managers)
            manager = nullptr;
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        SetManagerInSlot(ManagerContext::kTimeManager,
                         Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        auto* settings = static_cast<Physics2DSettings*>(
            Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kPhysics2DSettings, settings);
        settings->AwakeAfterLoad(0);
    }

    ~Physics2DBenchEngine()
    {
        DeleteAllLiveObjects();
        for (Object*& manager : GetManagerTable().m_Managers)
            manager = nullptr;
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
    }

    Physics2DBenchEngine(const Physics2DBenchEngine&) = delete;
    Physics2DBenchEngine& operator=(const Physics2DBenchEngine&) = delete;

    GameObject* NewGameObject(const char* name, const Vector3f& position)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(position);
        return gameObject;
    }

    Component* Add(GameObject& gameObject, int classID)
    {
        std::string error;
        return AddComponent(gameObject, classID, nullptr, &error);
    }
};

// The engine's world: the ground edge and 1,000 game objects with a body and
// a unit box each, kept awake so that every step simulates and writes back
// all of them.
class EngineStacks
{
public:
    EngineStacks()
    {
        GameObject* ground = m_Engine.NewGameObject("Ground", Vector3f(0, 0, 0));
        const Vector2f line[] = {{-kGroundHalfWidth, 0.0f}, {kGroundHalfWidth, 0.0f}};
        static_cast<EdgeCollider2D*>(m_Engine.Add(*ground, EdgeCollider2D::kClassID))->SetPoints(line, 2);
        for (int i = 0; i < kBoxCount; ++i)
        {
            GameObject* gameObject = m_Engine.NewGameObject(("Box" + std::to_string(i)).c_str(), BoxPosition(i));
            static_cast<Rigidbody2D*>(m_Engine.Add(*gameObject, Rigidbody2D::kClassID))->SetSleepingMode(0);
            m_Engine.Add(*gameObject, BoxCollider2D::kClassID);
        }
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }

    void Step() { GetPhysics2DManager()->FixedUpdate(); }

private:
    Physics2DBenchEngine m_Engine;
};

// The same boxes in a bare Box2D world: unit boxes of density 1 (the
// engine's mass 1 and its inertia), its friction, no sleeping.
class PlainStacks
{
public:
    PlainStacks() : m_World(b2Vec2(0.0f, -9.81f))
    {
        b2BodyDef groundDef;
        b2Body* ground = m_World.CreateBody(&groundDef);
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-kGroundHalfWidth, 0.0f), b2Vec2(kGroundHalfWidth, 0.0f));
        edge.m_radius = 0.01f;
        b2FixtureDef groundFixture;
        groundFixture.shape = &edge;
        groundFixture.friction = 0.4f;
        ground->CreateFixture(&groundFixture);

        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef boxFixture;
        boxFixture.shape = &box;
        boxFixture.density = 1.0f;
        boxFixture.friction = 0.4f;
        for (int i = 0; i < kBoxCount; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.allowSleep = false;
            def.angularDamping = 0.05f;
            const Vector3f p = BoxPosition(i);
            def.position.Set(p.x, p.y);
            m_World.CreateBody(&def)->CreateFixture(&boxFixture);
        }
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }

    void Step() { m_World.Step(kStep, kVelocityIterations, kPositionIterations); }

private:
    b2World m_World;
};

void BM_Physics2DStep_1000StackedBoxes(benchmark::State& state)
{
    EngineStacks world;
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_Physics2DStep_1000StackedBoxes)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_AIM(BM_Physics2DStep_1000StackedBoxes, BM_PlainBox2DStep_1000StackedBoxes, 1.2);

// Baseline: the library's own step of the same boxes.
void BM_PlainBox2DStep_1000StackedBoxes(benchmark::State& state)
{
    PlainStacks world;
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_PlainBox2DStep_1000StackedBoxes)->Unit(benchmark::kMillisecond);

// Both worlds stepped in turn, each on this thread's processor time, so that
// a load that changes during the run weighs on both alike. The iteration's
// time is the engine's step; the counters give both and the engine's overhead.
void BM_Physics2DStepOverPlainBox2D_1000StackedBoxes(benchmark::State& state)
{
    EngineStacks engine;
    PlainStacks plain;
    StepInTurns(state, engine, plain, 1e3, "ms", "box2d");
}
BENCHMARK(BM_Physics2DStepOverPlainBox2D_1000StackedBoxes)->UseManualTime()->Unit(benchmark::kMillisecond);

// 500 sprites' box colliders on the ground body, at depths 0 to 6.
class EngineSprites
{
public:
    EngineSprites()
    {
        for (int i = 0; i < kSpriteCount; ++i)
        {
            GameObject* gameObject = m_Engine.NewGameObject(("Sprite" + std::to_string(i)).c_str(), SpritePosition(i));
            m_Engine.Add(*gameObject, BoxCollider2D::kClassID);
        }
    }

    int Cast(RaycastHit2D* hits) const
    {
        return GetPhysics2DManager()->GetRayIntersectionNonAlloc(
            kRayOrigin, kRayDirection, std::numeric_limits<float>::infinity(), -1, hits, kHitCapacity);
    }

private:
    Physics2DBenchEngine m_Engine;
};

// Counts every fixture along the segment without clipping it.
class CountingRayCallback final : public b2RayCastCallback
{
public:
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override
    {
        ++count;
        return 1.0f;
    }
    int count = 0;
};

// The same boxes in a bare Box2D world, and the segment the engine casts.
class PlainSprites
{
public:
    PlainSprites() : m_World(b2Vec2(0.0f, -9.81f))
    {
        b2BodyDef def;
        b2Body* ground = m_World.CreateBody(&def);
        for (int i = 0; i < kSpriteCount; ++i)
        {
            const Vector3f p = SpritePosition(i);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f, b2Vec2(p.x, p.y), 0.0f);
            ground->CreateFixture(&box, 0.0f);
        }
        const Vector3f d = Normalize(kRayDirection);
        const float reach = Physics2DManager::kInfiniteRayLength;
        m_Start.Set(kRayOrigin.x, kRayOrigin.y);
        m_End.Set(kRayOrigin.x + d.x * reach, kRayOrigin.y + d.y * reach);
    }

    int Cast()
    {
        CountingRayCallback callback;
        m_World.RayCast(&callback, m_Start, m_End);
        return callback.count;
    }

private:
    b2World m_World;
    b2Vec2 m_Start;
    b2Vec2 m_End;
};

void BM_Physics2DRayIntersection_500Sprites(benchmark::State& state)
{
    EngineSprites sprites;
    RaycastHit2D hits[kHitCapacity];
    int count = 0;
    for (auto _ : state)
    {
        count = sprites.Cast(hits);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = count;
    if (count == 0)
        state.SkipWithError("the ray met no sprite");
}
BENCHMARK(BM_Physics2DRayIntersection_500Sprites)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_Physics2DRayIntersection_500Sprites, BM_PlainBox2DRayCast_500Sprites);

// Baseline: the library's ray cast of the same segment, every fixture counted.
void BM_PlainBox2DRayCast_500Sprites(benchmark::State& state)
{
    PlainSprites sprites;
    int count = 0;
    for (auto _ : state)
    {
        count = sprites.Cast();
        benchmark::DoNotOptimize(count);
    }
    state.counters["fixtures"] = count;
}
BENCHMARK(BM_PlainBox2DRayCast_500Sprites)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
