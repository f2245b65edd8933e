// Particle collision with planes and, through a scripted ray-cast service,
// with the world (its ray budget, its windows and its cache), and the wind of
// the external forces module.
#include "Runtime/Player/IRaycast.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/foundation/noise/WindForce.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace
{
constexpr float kGround = 1.0f;

// A world of one surface, the plane y = 1, hit by every segment that crosses
// it (its normal towards the segment's start). Records every batch it is asked.
class GroundRaycast final : public IRaycast
{
public:
    struct Batch
    {
        std::vector<Vector3f> from;
        std::vector<Vector3f> to;
        bool staticOnly;
    };

    std::size_t BatchedRaycast(const RaycastSegment* segments, std::size_t count, BatchedRaycastResult* results,
                               std::uint32_t, bool staticOnly) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Batch& batch = batches.emplace_back();
        batch.staticOnly = staticOnly;
        std::size_t hits = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            Vector3f from, to;
            std::memcpy(&from, &segments[i].data[1], sizeof(Vector3f));
            std::memcpy(&to, &segments[i].data[4], sizeof(Vector3f));
            batch.from.push_back(from);
            batch.to.push_back(to);
            if ((from.y - kGround) * (to.y - kGround) > 0.0f || from.y == to.y)
                continue;
            const float t = (from.y - kGround) / (from.y - to.y);
            BatchedRaycastResult& result = results[hits++];
            result.segmentIndex = std::int32_t(i);
            result.hit.point = from + (to - from) * t;
            result.hit.normal = Vector3f(0, from.y >= kGround ? 1.0f : -1.0f, 0);
            result.hit.colliderInstanceID = 77;
            result.hit.bodyInstanceID = 78;
        }
        return hits;
    }
    bool Raycast(const Vector3f&, const Vector3f&, float, std::uint32_t, RaycastServiceHit&) override { return false; }

    std::vector<Batch> batches;

private:
    std::mutex m_Mutex;
};

struct TestWind final : public WindSource
{
    Vector3f GetPosition() const override { return position; }
    Vector3f GetForward() const override { return forward; }
    Vector3f position = Vector3f(0, 0, 0);
    Vector3f forward = Vector3f(0, 0, 1);
};

ScriptParticle At(const Vector3f& position, const Vector3f& velocity, float lifetime = 2.0f,
                  float startLifetime = 2.0f)
{
    ScriptParticle record{};
    record.position = position;
    record.velocity = velocity;
    record.size = 0.1f;
    record.color = ColorRGBA32(255, 255, 255, 255);
    record.lifetime = lifetime;
    record.startLifetime = startLifetime;
    return record;
}
} // namespace

class ParticleCollisionTest : public ParticleSystemFixture
{
protected:
    void RegisterExtraClasses() override { QualitySettings::ClassRegistrationStub(); }
    void SetUp() override
    {
        ParticleSystemFixture::SetUp();
        Frame(0.02);
        Frame(0.02);
        m_PreviousRaycast = GetIRaycast();
        SetIRaycast(&ground);
    }
    void TearDown() override
    {
        SetIRaycast(m_PreviousRaycast);
        SetManagerInSlot(ManagerContext::kQualitySettings, nullptr);
        for (ParticleSystem* system : std::vector<ParticleSystem*>(ParticleSystem::GetPlayingSystems()))
        {
            system->Stop();
            system->Clear(false);
        }
        ParticleSystemFixture::TearDown();
    }

    // A quiet system holding the records, in world space unless told otherwise.
    ParticleSystem* SystemWith(std::vector<ScriptParticle> records, bool local = false)
    {
        ParticleSystem* system = NewQuietSystem();
        system->GetSettings().moveWithTransform = local;
        system->GetInitialModule().maxNumParticles = 100000;
        system->SetParticles(records.data(), int(records.size()));
        return system;
    }

    // A plane through the origin facing up (or turned), on an object of its own.
    Transform* NewPlane(const Vector3f& position, const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Plane", components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(rotation);
        return gameObject->GetTransform();
    }

    // One collision pass of the module after a step of dt, as the update runs it.
    static void Collide(ParticleSystem& system, float dt = 0.02f)
    {
        system.PreUpdate(dt, ParticleSystem::kVariableSteps);
        system.GetCollisionModule().Update(system, system.GetParticles(), 0, dt);
        system.PostUpdate();
    }

    // A playing world-colliding system of n long-lived particles falling onto
    // the ground from just above it, spread along x: each crosses it in its
    // next 0.02 s step.
    ParticleSystem* FallingSystem(int n, int quality)
    {
        std::vector<ScriptParticle> records;
        for (int i = 0; i < n; ++i)
            records.push_back(At(Vector3f(float(i) * 0.01f, kGround + 0.01f + float(i) * 0.00001f, 0),
                                 Vector3f(0, -1, 0), 100.0f, 100.0f));
        ParticleSystem* system = SystemWith(records);
        CollisionModule& collision = system->GetCollisionModule();
        collision.enabled = true;
        collision.type = CollisionModule::kWorld;
        collision.quality = quality;
        system->PlayWithoutEmission();
        return system;
    }

    GroundRaycast ground;
    IRaycast* m_PreviousRaycast = nullptr;
};

TEST_F(ParticleCollisionTest, APlane_PutsTheParticleBackAboveIt_ReflectedDampedOrSliding)
{
    struct Case
    {
        const char* name;
        float bounce, dampen;
        Vector3f velocity;
        float y;
        Vector3f after;
    } cases[] = {
        // At -0.05 falling at 2, radius 0.1: the contact lies at 0.1, the
        // remaining 0.15 is mirrored: 0.25, moving up at 2.
        {"mirrored", 1.0f, 0.0f, {0, -2, 0}, 0.25f, {0, 2, 0}},
        // No bounce: on the plane moved out by the radius, sliding on.
        {"sliding", 0.0f, 0.0f, {1, -2, 0}, 0.1f, {1, 0, 0}},
        // Half the movement damped: half the way back, half the speed.
        {"damped", 1.0f, 0.5f, {0, -2, 0}, 0.175f, {0, 1, 0}},
    };
    Transform* floor = NewPlane(Vector3f(0, 0, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = SystemWith({At(Vector3f(0, -0.05f, 0), c.velocity)});
        CollisionModule& collision = system->GetCollisionModule();
        collision.enabled = true;
        collision.particleRadius = 0.1f;
        collision.bounce = c.bounce;
        collision.dampen = c.dampen;
        collision.planes[0] = PPtr<Transform>(floor);
        Collide(*system);
        ASSERT_EQ(system->GetParticleCount(), 1);
        EXPECT_NEAR(system->GetParticles().position[0].y, c.y, 1e-5f);
        EXPECT_NEAR(system->GetParticles().velocity[0].x, c.after.x, 1e-5f);
        EXPECT_NEAR(system->GetParticles().velocity[0].y, c.after.y, 1e-5f);
        // Plane collisions make no events, with messages on or off.
        EXPECT_TRUE(system->GetParticles().collisionEvents.Current().empty());
        DestroyObjectWithChecks(system->GetGameObject());
    }
}

TEST_F(ParticleCollisionTest, Planes_ActAtTheirWorldPlace_ForLocalParticles_AndTheEarliestInReachWins)
{
    // The system 5 up: its particle at local y -5.05 is at world -0.05.
    ParticleSystem* local = SystemWith({At(Vector3f(0, -5.05f, 0), Vector3f(0, -2, 0))}, true);
    local->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 5, 0));
    CollisionModule& collision = local->GetCollisionModule();
    collision.enabled = true;
    collision.particleRadius = 0.1f;
    // A wall facing -x far away, out of reach; the ground; a floor above it,
    // in reach too (the particle lies behind it) but listed after the ground.
    collision.planes[0] = PPtr<Transform>(NewPlane(Vector3f(10, 0, 0), Quaternionf(0, 0, std::sin(0.7853982f),
                                                                                      std::cos(0.7853982f))));
    collision.planes[2] = PPtr<Transform>(NewPlane(Vector3f(0, 0, 0)));
    collision.planes[4] = PPtr<Transform>(NewPlane(Vector3f(0, 3, 0)));
    Collide(*local);
    EXPECT_NEAR(local->GetParticles().position[0].y, -4.75f, 1e-4f);
    EXPECT_TRUE(local->GetState().collisionPlanes.empty()) << "released with the update";
}

TEST_F(ParticleCollisionTest, EnergyLossAndTooSlow_KillAtTheCollision_AndTheReplacementCollidesToo)
{
    Transform* floor = NewPlane(Vector3f(0, 0, 0));
    auto colliding = [&](std::vector<ScriptParticle> records) {
        ParticleSystem* system = SystemWith(std::move(records));
        CollisionModule& collision = system->GetCollisionModule();
        collision.enabled = true;
        collision.particleRadius = 0.1f;
        collision.planes[0] = PPtr<Transform>(floor);
        return system;
    };
    // Half the start lifetime a collision: the second one kills.
    ParticleSystem* aging = colliding({At(Vector3f(0, -0.05f, 0), Vector3f(0, -2, 0), 1.9f, 2.0f)});
    aging->GetCollisionModule().energyLossOnCollision = 0.5f;
    Collide(*aging);
    ASSERT_EQ(aging->GetParticleCount(), 1);
    EXPECT_NEAR(aging->GetParticles().lifetime[0], 0.9f, 1e-5f);
    aging->GetParticles().position[0] = Vector3f(0, -0.05f, 0);
    aging->GetParticles().velocity[0] = Vector3f(0, -2, 0);
    Collide(*aging);
    EXPECT_EQ(aging->GetParticleCount(), 0);

    // Slower than the kill speed after the collision: gone at once; no kill speed, no death.
    for (const float killSpeed : {1.0f, 0.0f})
    {
        SCOPED_TRACE(killSpeed);
        ParticleSystem* slow = colliding({At(Vector3f(0, -0.05f, 0), Vector3f(0, -2, 0))});
        slow->GetCollisionModule().dampen = 0.75f;
        slow->GetCollisionModule().minKillSpeed = killSpeed;
        Collide(*slow);
        EXPECT_EQ(slow->GetParticleCount(), killSpeed > 0.0f ? 0 : 1);
    }

    // The first dies; the last takes its place and is collided in the same pass.
    ParticleSystem* pair = colliding({At(Vector3f(0, -0.05f, 0), Vector3f(0, -2, 0), 0.2f, 2.0f),
                                      At(Vector3f(1, -0.05f, 0), Vector3f(0, -2, 0), 2.0f, 2.0f)});
    pair->GetCollisionModule().energyLossOnCollision = 0.5f;
    Collide(*pair);
    ASSERT_EQ(pair->GetParticleCount(), 1);
    EXPECT_EQ(pair->GetParticles().position[0].x, 1.0f);
    EXPECT_NEAR(pair->GetParticles().position[0].y, 0.25f, 1e-5f);
}

TEST_F(ParticleCollisionTest, WorldQualityZero_CastsForEveryParticleEveryUpdate_AtMovingCollidersToo)
{
    SetRaycastBudget(4);
    ParticleSystem* system = FallingSystem(100, 0);
    ParticleSystem* other = FallingSystem(10, 1);
    ParticleFrame(0.02);
    ASSERT_FALSE(ground.batches.empty());
    std::size_t exact = 0, shared = 0;
    for (const GroundRaycast::Batch& batch : ground.batches)
        (batch.staticOnly ? shared : exact) += batch.from.size();
    EXPECT_EQ(exact, 100u);
    // The other system keeps the whole frame budget.
    EXPECT_EQ(shared, 4u);
    EXPECT_EQ(system->GetCollisionModule().GetLastRayCount(), 100);
    // The particles that crossed the ground in the step came back above it.
    for (std::size_t i = 0; i < std::size_t(system->GetParticleCount()); ++i)
        EXPECT_GE(system->GetParticles().position[i].y, kGround) << i;
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f);
    (void)other;
}

TEST_F(ParticleCollisionTest, WorldQualityOne_SharesTheBudget_InWindowsThatMoveOn_AndFillsTheCache)
{
    SetRaycastBudget(256);
    ParticleSystem* a = FallingSystem(1000, 1);
    ParticleSystem* b = FallingSystem(1000, 1);
    std::vector<std::set<int>> windows;
    for (int frame = 0; frame < 3; ++frame)
    {
        ground.batches.clear();
        ParticleFrame(0.02);
        std::size_t raysOfA = 0;
        std::set<int> touched;
        for (const GroundRaycast::Batch& batch : ground.batches)
        {
            EXPECT_TRUE(batch.staticOnly);
            for (const Vector3f& from : batch.from)
                touched.insert(int(std::lround(from.x * 100.0f)));
        }
        raysOfA = std::size_t(a->GetCollisionModule().GetLastRayCount());
        EXPECT_EQ(raysOfA, 128u) << frame;
        EXPECT_EQ(b->GetCollisionModule().GetLastRayCount(), 128) << frame;
        windows.push_back(touched);
    }
    // Each frame's rays start where the last frame's stopped.
    EXPECT_EQ(*windows[0].begin(), 0);
    EXPECT_EQ(*windows[1].begin(), 128);
    EXPECT_EQ(*windows[2].begin(), 256);
    // Cached rays reach four cells (0.5 wide) ahead: 2 units from the start.
    const GroundRaycast::Batch& batch = ground.batches.front();
    EXPECT_NEAR(Magnitude(batch.to[0] - batch.from[0]), 2.0f, 1e-5f);
    EXPECT_GT(a->GetCollisionModule().GetCacheSize(), 0u);
}

TEST_F(ParticleCollisionTest, CacheKeys_CellsFourTimesTaller_AndOneEntryPerMainDirection)
{
    const float cell = 0.5f;
    const Vector3f down(0, -1, 0), up(0, 1, 0);
    EXPECT_NE(CollisionModule::CacheKey(Vector3f(0.1f, 0.1f, 0.1f), down, cell),
              CollisionModule::CacheKey(Vector3f(0.1f, 0.1f, 0.1f), up, cell));
    // y 0.1 and 1.9 share a cell two units tall; x 0.1 and 0.6 do not.
    EXPECT_EQ(CollisionModule::CacheKey(Vector3f(0.1f, 0.1f, 0.1f), down, cell),
              CollisionModule::CacheKey(Vector3f(0.2f, 1.9f, 0.3f), down, cell));
    EXPECT_NE(CollisionModule::CacheKey(Vector3f(0.1f, 0.1f, 0.1f), down, cell),
              CollisionModule::CacheKey(Vector3f(0.6f, 0.1f, 0.1f), down, cell));
    // Far-off points saturate instead of overflowing.
    EXPECT_EQ(CollisionModule::CacheKey(Vector3f(1e30f, 0, 0), down, cell),
              CollisionModule::CacheKey(Vector3f(3e30f, 0, 0), down, cell));

    // Two particles starting in one cell, one falling and one rising through
    // the surface: two entries. A cell size the cache cannot use keeps it empty.
    SetRaycastBudget(64);
    ParticleSystem* system = SystemWith({At(Vector3f(0.1f, 1.05f, 0), Vector3f(0, -10, 0), 100.0f, 100.0f),
                                         At(Vector3f(0.1f, 0.3f, 0), Vector3f(0, 10, 0), 100.0f, 100.0f)});
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kWorld;
    collision.quality = 1;
    system->PlayWithoutEmission();
    ParticleFrame(0.02);
    EXPECT_EQ(collision.GetCacheSize(), 2u);

    ParticleSystem* unusable = FallingSystem(20, 1);
    unusable->GetCollisionModule().voxelSize = -1.0f;
    ParticleFrame(0.02);
    EXPECT_EQ(unusable->GetCollisionModule().GetCacheSize(), 0u);
    EXPECT_EQ(unusable->GetCollisionModule().voxelSize, -1.0f);
}

TEST_F(ParticleCollisionTest, TheCacheKeepsWorldSurfaces_SoAMovedEmittersParticlesStillMeetThemInPlace)
{
    // A local system 5 up, one ray a frame: the first frame's ray (particle
    // 0) finds the ground at world y 1 and caches it.
    SetRaycastBudget(1);
    ParticleSystem* system = SystemWith({At(Vector3f(0.1f, kGround + 0.01f - 5.0f, 0), Vector3f(0, -1, 0), 100, 100),
                                         At(Vector3f(3.1f, 3.0f, 0), Vector3f(0, 0, 0), 100, 100)},
                                        true);
    Transform* transform = system->GetGameObject()->GetTransform();
    transform->SetPosition(Vector3f(0, 5, 0));
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kWorld;
    collision.quality = 1;
    system->PlayWithoutEmission();
    ParticleFrame(0.02);
    ASSERT_EQ(collision.GetCacheSize(), 1u);
    // The emitter rises by half a unit; particle 0, without a ray this frame,
    // falls through the same world cell and meets the cached ground where it is.
    transform->SetPosition(Vector3f(0, 5.5f, 0));
    system->GetParticles().position[0] = Vector3f(0.1f, kGround + 0.01f - 5.5f, 0);
    system->GetParticles().velocity[0] = Vector3f(0, -1, 0);
    ground.batches.clear();
    ParticleFrame(0.02);
    ASSERT_EQ(ground.batches.size(), 1u);
    EXPECT_EQ(ground.batches[0].from.size(), 1u) << "the ray went to particle 1";
    EXPECT_NEAR(system->GetParticles().position[0].y + 5.5f, kGround + 0.01f, 1e-3f);
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f);
}

TEST_F(ParticleCollisionTest, WorldCollisions_WithMessagesOn_RecordWorldSpaceEvents)
{
    ParticleSystem* system =
        SystemWith({At(Vector3f(0, kGround + 0.01f, 0), Vector3f(0, -1, 0), 100.0f, 100.0f)}, true);
    system->GetGameObject()->GetTransform()->SetPosition(Vector3f(3, 0, 0));
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kWorld;
    collision.collisionMessages = true;
    system->PlayWithoutEmission();
    ParticleFrame(0.02);
    const dynamic_array<CollisionEventRecord>& events = system->GetParticles().collisionEvents.Previous();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].point.x, 3.0f, 1e-5f);
    EXPECT_NEAR(events[0].point.y, kGround, 1e-4f);
    EXPECT_EQ(events[0].normal, Vector3f(0, 1, 0));
    EXPECT_EQ(events[0].colliderInstanceID, 77);
    EXPECT_EQ(events[0].bodyInstanceID, 78);
}

// ---- Wind ----

class ParticleWindTest : public ParticleCollisionTest
{
protected:
    void TearDown() override
    {
        for (WindSourceList::Node& node : nodes)
            WindSourceList::erase(node);
        ParticleCollisionTest::TearDown();
    }
    void Blow(TestWind& wind, std::size_t slot)
    {
        nodes[slot].source = &wind;
        GetActiveWindSources().push_back(nodes[slot]);
    }
    WindSourceList::Node nodes[2];
};

TEST_F(ParticleWindTest, ASphericalSource_PullsTowardsItsCentre_LessTowardsItsEdge)
{
    TestWind wind;
    wind.m_Mode = WindSource::kSpherical;
    wind.m_Radius = 4.0f;
    wind.m_MainStrength = 2.0f;
    wind.position = Vector3f(0, 0, 0);
    Blow(wind, 0);
    struct Case
    {
        const char* name;
        float multiplier;
        Vector3f at;
        float push; // along +x per second
    } cases[] = {
        {"at the centre", 1.0f, {0, 0, 0}, 0.0f},
        {"half way out: three quarters", 1.0f, {-2, 0, 0}, 2.0f * 0.75f},
        {"at the radius", 1.0f, {-4, 0, 0}, 0.0f},
        {"a negative multiplier pushes away", -1.0f, {-2, 0, 0}, -2.0f * 0.75f},
        {"multiplier 0", 0.0f, {-2, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = SystemWith({At(c.at, Vector3f(0, 0, 0))});
        ExternalForcesModule& forces = system->GetExternalForcesModule();
        forces.enabled = true;
        forces.multiplier = c.multiplier;
        system->PreUpdate(0.5f, ParticleSystem::kVariableSteps);
        ASSERT_EQ(system->GetState().windRecords.size(), 1u);
        forces.Update(system->GetSettings(), system->GetState(), system->GetParticles(), 0, 1, 0.5f);
        EXPECT_NEAR(system->GetParticles().velocity[0].x, c.push * 0.5f, 1e-5f);
        system->PostUpdate();
        EXPECT_TRUE(system->GetState().windRecords.empty());
        DestroyObjectWithChecks(system->GetGameObject());
    }
}

TEST_F(ParticleWindTest, Strengths_PulseWithTheTime_DirectionsFollowTheSourceAndTheEmitter)
{
    // Pulse magnitude 1 at time 0: three cosines of 1, averaged by 0.333.
    TestWind pulsing;
    pulsing.m_MainStrength = 1.0f;
    pulsing.m_PulseMagnitude = 1.0f;
    pulsing.m_PulseFrequency = 2.0f;
    pulsing.forward = Vector3f(0, 0, 3);
    Blow(pulsing, 0);
    // A spherical source that cannot reach the particles costs nothing.
    TestWind far;
    far.m_Mode = WindSource::kSpherical;
    far.m_Radius = 1.0f;
    far.m_MainStrength = 50.0f;
    far.position = Vector3f(100, 0, 0);
    Blow(far, 1);
    time->ResetTime();
    ASSERT_EQ(GetWindTime(), 0.0);

    // A local system turned a quarter about y: the world's +z is its -x.
    ParticleSystem* system = SystemWith({At(Vector3f(0, 0, 0), Vector3f(0, 0, 0))}, true);
    system->GetGameObject()->GetTransform()->SetRotation(Quaternionf(0, std::sin(0.7853982f), 0, std::cos(0.7853982f)));
    ExternalForcesModule& forces = system->GetExternalForcesModule();
    forces.enabled = true;
    system->PreUpdate(0.1f, ParticleSystem::kVariableSteps);
    const float strength = 1.0f + 3.0f * 0.333f;
    EXPECT_EQ(system->GetState().windRecords[0].strength, strength);
    forces.Update(system->GetSettings(), system->GetState(), system->GetParticles(), 0, 1, 0.1f);
    // The source's axis is not normalized: three times as far is three times the push.
    const Vector3f v = system->GetParticles().velocity[0];
    EXPECT_NEAR(v.x, -3.0f * strength * 0.1f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    system->PostUpdate();

    // The pulse follows the time manager's time.
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(GetWindTime(), time->GetCurTime());
    EXPECT_GT(GetWindTime(), 0.0);
}

TEST_F(ParticleWindTest, WindReachesParticlesThroughTheFrameUpdate)
{
    TestWind wind;
    wind.m_MainStrength = 4.0f;
    wind.forward = Vector3f(1, 0, 0);
    Blow(wind, 0);
    ParticleSystem* system = SystemWith({At(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 100.0f, 100.0f)});
    system->GetExternalForcesModule().enabled = true;
    system->PlayWithoutEmission();
    ParticleFrame(0.02);
    EXPECT_GT(system->GetParticles().velocity[0].x, 0.0f);
    EXPECT_GT(system->GetParticles().position[0].x, 0.0f);
}
