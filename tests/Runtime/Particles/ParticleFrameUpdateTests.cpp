// The frame's update of every playing particle system on the job scheduler,
// the collision ray budget and sub-emission.
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
ScriptParticle Record(const Vector3f& position, const Vector3f& velocity, float lifetime, float startLifetime)
{
    ScriptParticle record{};
    record.position = position;
    record.velocity = velocity;
    record.size = 1.0f;
    record.color = ColorRGBA32(255, 255, 255, 255);
    record.randomSeed = 7;
    record.lifetime = lifetime;
    record.startLifetime = startLifetime;
    return record;
}

// The global job scheduler for one test, with its workers.
struct ScopedJobScheduler
{
    ScopedJobScheduler() { CreateJobScheduler(); }
    ~ScopedJobScheduler() { DestroyJobScheduler(); }
};
} // namespace

class ParticleFrameUpdateTest : public ParticleSystemFixture
{
protected:
    void RegisterExtraClasses() override { QualitySettings::ClassRegistrationStub(); }
    void SetUp() override
    {
        ParticleSystemFixture::SetUp();
        // Past the time manager's two settling frames.
        Frame(0.02);
        Frame(0.02);
    }
    void TearDown() override
    {
        SetManagerInSlot(ManagerContext::kQualitySettings, nullptr);
        ParticleSystemFixture::TearDown();
    }

    // A playing system of n long-lived particles that emits none of its own.
    ParticleSystem* NewFilledSystem(int n)
    {
        ParticleSystem* system = NewQuietSystem();
        system->GetInitialModule().startLifetime.SetScalar(100.0f);
        system->GetInitialModule().maxNumParticles = 100000;
        system->Emit(n);
        return system;
    }

    ParticleSystem* NewCollidingSystem(int n, int quality)
    {
        ParticleSystem* system = NewFilledSystem(n);
        CollisionModule& collision = system->GetCollisionModule();
        collision.enabled = true;
        collision.type = 1;
        collision.quality = quality;
        return system;
    }

    // A sub-emitter that emits only a burst at time 0 of its timeline.
    ParticleSystem* NewBurstSystem(int burst)
    {
        ParticleSystem* system = NewQuietSystem();
        EmissionModule& emission = system->GetEmissionModule();
        emission.burstCount = 1;
        emission.burstTimes[0] = 0.0f;
        emission.burstCounts[0] = std::uint16_t(burst);
        system->GetInitialModule().startLifetime.SetScalar(5.0f);
        system->GetInitialModule().maxNumParticles = 1000000;
        return system;
    }

    // The parent's particles as given, playing without emission of its own.
    void SetParticles(ParticleSystem* system, std::vector<ScriptParticle> records)
    {
        system->SetParticles(records.data(), int(records.size()));
        system->PlayWithoutEmission();
    }
};

TEST_F(ParticleFrameUpdateTest, RaycastBudget_SharedEquallyThenInListOrder_QualityZeroTakesItsCount)
{
    SetRaycastBudget(64);
    ParticleSystem* large = NewCollidingSystem(100, 1);
    ParticleSystem* small = NewCollidingSystem(10, 1);
    ParticleSystem* everyParticle = NewCollidingSystem(7, 0);
    ParticleSystem* noWorld = NewFilledSystem(5);
    ParticleSystem::DistributeRaycastBudget();
    // Shares of 32 give 32 and 10; the 22 left go to the first.
    EXPECT_EQ(large->GetRaycastBudget(), 54);
    EXPECT_EQ(small->GetRaycastBudget(), 10);
    EXPECT_EQ(everyParticle->GetRaycastBudget(), 7);
    EXPECT_EQ(noWorld->GetRaycastBudget(), 0);

    // Planes only (type 0): no rays.
    large->GetCollisionModule().type = 0;
    ParticleSystem::DistributeRaycastBudget();
    EXPECT_EQ(large->GetRaycastBudget(), 0);
    EXPECT_EQ(small->GetRaycastBudget(), 10);
    for (ParticleSystem* system : {large, small, everyParticle, noWorld})
        system->Clear(true);
}

TEST_F(ParticleFrameUpdateTest, RaycastBudget_QualityTwoCastsOnEveryFifthFrame)
{
    SetRaycastBudget(4);
    ParticleSystem* system = NewCollidingSystem(3, 2);
    std::vector<int> casting;
    for (int frame = 1; frame <= 15; ++frame)
    {
        ParticleSystem::DistributeRaycastBudget();
        if (system->GetRaycastBudget() > 0)
            casting.push_back(frame);
    }
    EXPECT_EQ(casting, (std::vector<int>{5, 10, 15}));
    system->Clear(true);
}

TEST_F(ParticleFrameUpdateTest, TinyFrame_UpdatesNothing_AndAnInactiveSystemLeavesWithoutAnUpdate)
{
    ParticleSystem* system = NewSystem();
    system->GetShapeModule().enabled = false;
    ParticleFrame(0.05);
    const float before = system->GetState().time;
    ASSERT_GT(before, 0.0f);
    ParticleFrame(0.00005);
    EXPECT_EQ(system->GetState().time, before);
    EXPECT_FALSE(ParticleSystem::JobsPending());

    // Its game object off between frames: out of the list, not updated.
    ParticleSystem* other = NewSystem();
    other->GetShapeModule().enabled = false;
    const int count = system->GetParticleCount();
    system->GetGameObject()->Deactivate(kNormalDeactivate);
    ParticleFrame(0.05);
    EXPECT_EQ(system->GetPlayingIndex(), -1);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_EQ(system->GetState().time, before);
    EXPECT_LE(system->GetParticleCount(), count);
    EXPECT_GE(other->GetPlayingIndex(), 0);
    other->Stop();
    other->Clear(true);
}

TEST_F(ParticleFrameUpdateTest, Jobs_RayCastersFinishInBegin_TheOthersAtTheFirstMainThreadCall)
{
    ScopedJobScheduler scheduler;
    ASSERT_GT(GetJobScheduler()->GetWorkerCount(), 0);
    ParticleSystem* caster = NewCollidingSystem(20, 0);
    ParticleSystem* plain = NewFilledSystem(20);
    // Empty when the budget is shared out, so without a budget: it may cast
    // rays for the particles it emits all the same, so it finishes in Begin too.
    ParticleSystem* emptyCaster = NewCollidingSystem(0, 0);
    emptyCaster->Play();
    emptyCaster->GetEmissionModule().rate.SetScalar(100.0f);
    const float casterLifetime = caster->GetParticles().lifetime[0];
    Frame(0.05);
    ParticleSystem::BeginUpdateAll();
    EXPECT_TRUE(ParticleSystem::JobsPending());
    // The casters' jobs are done: the ray budget's group is waited for in Begin.
    EXPECT_FLOAT_EQ(caster->GetParticles().lifetime[0], casterLifetime - 0.05f);
    EXPECT_EQ(emptyCaster->GetRaycastBudget(), 0);
    EXPECT_GT(emptyCaster->GetParticles().GetParticleCount(), 0u);
    // A script's call in the late update waits for the rest first.
    plain->Stop();
    EXPECT_FALSE(ParticleSystem::JobsPending());
    EXPECT_FLOAT_EQ(plain->GetParticles().lifetime[0], 100.0f - 0.05f);
    ParticleSystem::EndUpdateAll();
    for (ParticleSystem* system : {caster, plain, emptyCaster})
    {
        system->Stop();
        system->Clear(true);
    }
}

TEST_F(ParticleFrameUpdateTest, Jobs_AFrameWithLessThanAJobsWorth_UpdatesInBegin_AndHoldsNoGroup)
{
    ScopedJobScheduler scheduler;
    JobScheduler& jobs = *GetJobScheduler();
    ASSERT_GT(jobs.GetWorkerCount(), 0);
    auto groupsHeld = [&jobs] {
        int held = 0;
        for (int g = 0; g < jobs.GetGroupCount(); ++g)
            held += jobs.GetGroupActiveCount(g) > 0 ? 1 : 0;
        return held;
    };
    // A few hundred particles: handing them to a worker costs more than it saves.
    ParticleSystem* small = NewFilledSystem(300);
    Frame(0.05);
    ParticleSystem::BeginUpdateAll();
    EXPECT_EQ(groupsHeld(), 0);
    EXPECT_FLOAT_EQ(small->GetParticles().lifetime[0], 100.0f - 0.05f);
    EXPECT_TRUE(ParticleSystem::JobsPending());
    ParticleSystem::EndUpdateAll();

    // Enough particles for the workers: their group is held until the sync.
    ParticleSystem* big = NewFilledSystem(20000);
    Frame(0.05);
    ParticleSystem::BeginUpdateAll();
    EXPECT_EQ(groupsHeld(), 1);
    ParticleSystem::EndUpdateAll();
    EXPECT_EQ(groupsHeld(), 0);
    EXPECT_FLOAT_EQ(big->GetParticles().lifetime[0], 100.0f - 0.05f);
    EXPECT_FLOAT_EQ(small->GetParticles().lifetime[0], 100.0f - 0.1f);
    for (ParticleSystem* system : {small, big})
    {
        system->Stop();
        system->Clear(true);
    }
}

TEST_F(ParticleFrameUpdateTest, Jobs_ManySystemsOfUnequalWork_EachUpdatesOnceAFrame)
{
    ScopedJobScheduler scheduler;
    ASSERT_GT(GetJobScheduler()->GetWorkerCount(), 0);
    // Far more work than one job's, in systems of very different sizes, so
    // that the frame is cut into many runs whose ends fall between systems of
    // every size.
    const int counts[] = {1, 700, 5000, 20, 1500, 3, 9000, 64, 1024, 2};
    std::vector<ParticleSystem*> systems;
    for (int copy = 0; copy < 4; ++copy)
        for (int count : counts)
            systems.push_back(NewFilledSystem(count));
    for (int frame = 1; frame <= 2; ++frame)
    {
        Frame(0.05);
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
        const float expected = 100.0f - 0.05f * float(frame);
        for (ParticleSystem* system : systems)
        {
            const int n = system->GetParticleCount();
            ASSERT_GT(n, 0);
            EXPECT_FLOAT_EQ(system->GetParticles().lifetime[0], expected) << n << " particles, frame " << frame;
            EXPECT_FLOAT_EQ(system->GetParticles().lifetime[std::size_t(n - 1)], expected)
                << n << " particles, frame " << frame;
        }
    }
    for (ParticleSystem* system : systems)
    {
        system->Stop();
        system->Clear(true);
    }
}

TEST_F(ParticleFrameUpdateTest, SystemMadeWhileJobsRun_IsNeitherUpdatedNorCompletedThatFrame)
{
    ScopedJobScheduler scheduler;
    ParticleSystem* running = NewFilledSystem(10);
    Frame(0.05);
    ParticleSystem::BeginUpdateAll();
    // As an instantiation in the late scripts: its awake waits for the jobs.
    ParticleSystem* late = NewSystem("Late");
    EXPECT_FALSE(ParticleSystem::JobsPending());
    ASSERT_GE(late->GetPlayingIndex(), 0);
    ParticleSystem::EndUpdateAll();
    EXPECT_EQ(late->GetState().time, 0.0f);
    EXPECT_FLOAT_EQ(running->GetParticles().lifetime[0], 100.0f - 0.05f);
    ParticleFrame(0.05);
    EXPECT_GT(late->GetState().time, 0.0f);
    for (ParticleSystem* system : {running, late})
    {
        system->Stop();
        system->Clear(true);
    }
}

TEST_F(ParticleFrameUpdateTest, Jobs_EmitterPlacementIsTheTransformsAtBegin_OnceAFrame_ThoughALateScriptMovesIt)
{
    ScopedJobScheduler scheduler;
    ASSERT_GT(GetJobScheduler()->GetWorkerCount(), 0);
    // Enough particles for the workers; one system a root, the other below a
    // turned, unevenly scaled father, whose lossy scale needs the whole chain.
    ParticleSystem* root = NewFilledSystem(20000);
    ParticleSystem* below = NewFilledSystem(20000);
    // Collision planes are prepared from the emitter's placement: it is
    // worked out before the job for this one.
    ParticleSystem* planes = NewFilledSystem(20000);
    planes->GetCollisionModule().enabled = true;
    planes->GetCollisionModule().type = 0;
    Transform* planesTransform = planes->GetGameObject()->GetTransform();
    // World-space particles: the emitter's velocity is its own.
    for (ParticleSystem* system : {root, below, planes})
        system->GetSettings().moveWithTransform = false;
    Transform* rootTransform = root->GetGameObject()->GetTransform();
    Transform* belowTransform = below->GetGameObject()->GetTransform();
    const char* components[] = {"Transform", nullptr};
    Transform* father = CreateGameObject("Father", components)->GetTransform();
    father->SetLocalScale(Vector3f(2, 3, 0.5f));
    father->SetRotation(EulerToQuaternion(Vector3f(0.3f, 0.7f, 0)));
    belowTransform->SetParent(father, kSetParentDefault);
    belowTransform->SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.4f)));
    rootTransform->SetLocalScale(Vector3f(1.5f, 0.25f, 4));
    rootTransform->SetRotation(EulerToQuaternion(Vector3f(0.2f, 1.1f, -0.6f)));
    ParticleFrame(0.05);

    const float dt = 0.05f;
    const Vector3f step(0.5f, -1, 2);
    rootTransform->SetPosition(rootTransform->GetPosition() + step);
    father->SetPosition(father->GetPosition() + step);
    planesTransform->SetPosition(planesTransform->GetPosition() + step);
    const Vector3f rootPosition = rootTransform->GetPosition();
    const Vector3f belowPosition = belowTransform->GetPosition();
    const Vector3f rootScale = rootTransform->GetLossyScale();
    const Vector3f belowScale = belowTransform->GetLossyScale();
    Frame(dt);
    ParticleSystem::BeginUpdateAll();
    // As a late script, while the jobs may still run.
    rootTransform->SetPosition(Vector3f(100, 100, 100));
    father->SetLocalScale(Vector3f(7, 7, 7));
    ParticleSystem::EndUpdateAll();

    const struct
    {
        ParticleSystem* system;
        Vector3f position;
        Vector3f scale;
    } cases[] = {{root, rootPosition, rootScale},
                 {below, belowPosition, belowScale},
                 {planes, planesTransform->GetPosition(), planesTransform->GetLossyScale()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.system == root ? "root" : c.system == below ? "below a father" : "with collision planes");
        const ParticleSystemUpdateState& state = c.system->GetState();
        const Matrix4x4f& toWorld = state.emitterLocalToWorld;
        EXPECT_NEAR(Magnitude(Vector3f(toWorld[12], toWorld[13], toWorld[14]) - c.position), 0.0f, 1e-5f);
        // Bit for bit the transform's own figures.
        EXPECT_EQ(state.emitterScale.x, c.scale.x);
        EXPECT_EQ(state.emitterScale.y, c.scale.y);
        EXPECT_EQ(state.emitterScale.z, c.scale.z);
        // Worked out once in the frame: a second time would find no movement.
        EXPECT_NEAR(Magnitude(state.emitterVelocity - step / dt), 0.0f, 1e-3f);
        EXPECT_NEAR(Magnitude(state.emitterWorldToLocal.MultiplyPoint3(c.position)), 0.0f, 1e-4f);
    }
    for (ParticleSystem* system : {root, below, planes})
    {
        system->Stop();
        system->Clear(true);
    }
}

TEST_F(ParticleFrameUpdateTest, DeathSubEmitter_BurstStartsAtTheDyingParticleInWorldSpace)
{
    // A local-space parent, turned a quarter about y and moved: its local x
    // is world -z, its local z world x.
    ParticleSystem* parent = NewQuietSystem();
    Transform* transform = parent->GetGameObject()->GetTransform();
    transform->SetPosition(Vector3f(5, 0, 0));
    transform->SetRotation(EulerToQuaternion(Vector3f(0, 3.14159265f / 2.0f, 0)));
    for (const bool childInWorld : {true, false})
    {
        SCOPED_TRACE(childInWorld ? "world-space child" : "local-space child");
        ParticleSystem* child = NewBurstSystem(10);
        child->GetSettings().moveWithTransform = !childInWorld;
        child->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 2, 0));
        SubModule& sub = parent->GetSubModule();
        sub.enabled = true;
        sub.subEmitters[4] = PPtr<ParticleSystem>(child);
        SetParticles(parent, {Record(Vector3f(1, 0, 0), Vector3f(0, 0, 2), 0.01f, 1.0f)});

        ParticleFrame(0.05);
        EXPECT_EQ(parent->GetParticleCount(), 0);
        ASSERT_EQ(child->GetParticleCount(), 10);
        EXPECT_TRUE(child->GetState().playing);
        EXPECT_TRUE(child->GetState().emissionStopped);
        const ParticleArrays& p = child->GetParticles();
        // Died in the first of two steps: one fixed step of catch-up since.
        const Vector3f dying(5, 0, -1);
        const Vector3f along(1, 0, 0);
        const Vector3f expected = dying + along * 0.02f - (childInWorld ? Vector3f(0, 0, 0) : Vector3f(0, 2, 0));
        for (std::size_t i = 0; i < 10; ++i)
        {
            EXPECT_NEAR(Magnitude(p.position[i] - expected), 0.0f, 1e-4f) << i;
            EXPECT_NEAR(Magnitude(p.velocity[i] - along), 0.0f, 1e-4f) << i;
        }
        child->Clear(true);
        sub.subEmitters[4] = PPtr<ParticleSystem>();
    }
    parent->Stop();
    parent->Clear(true);
}

TEST_F(ParticleFrameUpdateTest, DeathSubEmitter_AFullPendingBufferDropsTheRestSilently)
{
    ParticleSystem* parent = NewQuietSystem();
    parent->GetInitialModule().maxNumParticles = 5000;
    ParticleSystem* child = NewBurstSystem(10);
    parent->GetSubModule().enabled = true;
    parent->GetSubModule().subEmitters[5] = PPtr<ParticleSystem>(child);
    SetParticles(parent, std::vector<ScriptParticle>(2000, Record(Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.01f, 1.0f)));
    LogCapture log;
    ParticleFrame(0.05);
    EXPECT_EQ(parent->GetParticleCount(), 0);
    // 2,000 deaths, at most 1,024 queued records of 10 particles each.
    EXPECT_EQ(child->GetParticleCount(), SubEmitterFrame::kMaxPending * 10);
    EXPECT_TRUE(log.Entries().empty());

    // On the main thread (a simulation) nothing is queued, so nothing is lost.
    child->Clear(true);
    SetParticles(parent, std::vector<ScriptParticle>(2000, Record(Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.01f, 1.0f)));
    parent->Simulate(0.05f, false);
    EXPECT_EQ(child->GetStagingParticles().GetParticleCount() + child->GetParticles().GetParticleCount(), 20000u);
    child->Stop();
    child->Clear(true);
    parent->Clear(true);
}

TEST_F(ParticleFrameUpdateTest, PendingSubEmission_CatchesUpTheStepsSinceItWasFound)
{
    // Frames of four binary-exact steps, and a fixed step of the same length.
    const float step = 0.0234375f;
    time->SetFixedDeltaTime(step);
    ParticleSystem* parent = NewQuietSystem();
    ParticleSystem* child = NewBurstSystem(1);
    child->GetSettings().moveWithTransform = false;
    parent->GetSubModule().enabled = true;
    parent->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(child);
    // Dies in the first step: three more steps pass before the replay.
    SetParticles(parent, {Record(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 0.01f, 1.0f)});
    ParticleFrame(4.0 * step);
    ASSERT_EQ(child->GetParticleCount(), 1);
    EXPECT_EQ(child->GetParticles().lifetime[0], 5.0f - 3.0f * step);
    EXPECT_FLOAT_EQ(child->GetParticles().position[0].z, 3.0f * step);

    // Played without emission of its own until the last particle died.
    EXPECT_TRUE(child->GetState().playing);
    for (int frame = 0; frame < 60 && child->GetPlayingIndex() >= 0; ++frame)
        ParticleFrame(0.1);
    EXPECT_EQ(child->GetParticleCount(), 0);
    EXPECT_FALSE(child->GetState().playing);
    EXPECT_EQ(child->GetPlayingIndex(), -1);
    parent->Stop();
    parent->Clear(true);
}

TEST_F(ParticleFrameUpdateTest, PendingSubEmission_OfARemovedSubEmitterIsSkipped)
{
    // No scheduler: the jobs run inside Begin, their records wait for End.
    ASSERT_EQ(GetJobScheduler(), nullptr);
    ParticleSystem* parent = NewQuietSystem();
    ParticleSystem* child = NewBurstSystem(3);
    parent->GetSubModule().enabled = true;
    parent->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(child);
    SetParticles(parent, {Record(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 0.01f, 1.0f)});
    Frame(0.05);
    ParticleSystem::BeginUpdateAll();
    EXPECT_EQ(parent->GetParticleCount(), 0);
    EXPECT_EQ(parent->GetSubEmitterFrame().pending.size(), 1u);
    parent->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>();
    ParticleSystem::EndUpdateAll();
    EXPECT_EQ(child->GetParticleCount(), 0);
    parent->Stop();
    parent->Clear(true);
}

TEST_F(ParticleFrameUpdateTest, BirthSubEmitter_EmitsOverItsOwnTimelineAlongTheParticlesLife)
{
    // Frames of 1/32 s (single binary-exact steps) over a parent particle of 3 s.
    const double frame = 1.0 / 32.0;
    for (const bool looping : {false, true})
    {
        SCOPED_TRACE(looping ? "looping child" : "child of one second");
        ParticleSystem* parent = NewQuietSystem();
        ParticleSystem* child = NewQuietSystem();
        child->GetSettings().looping = looping;
        child->GetSettings().lengthInSec = 1.0f;
        child->GetSettings().startDelay = 0.5f;
        child->GetEmissionModule().rate.SetScalar(32.0f);
        child->GetInitialModule().startLifetime.SetScalar(10.0f);
        // Only the second birth slot: it takes record index 0.
        parent->GetSubModule().enabled = true;
        parent->GetSubModule().subEmitters[1] = PPtr<ParticleSystem>(child);
        SetParticles(parent, {Record(Vector3f(0, 0, 0), Vector3f(0, 1, 0), 3.0f, 3.0f)});
        std::vector<int> counts;
        for (int k = 1; k <= 80; ++k)
        {
            ParticleFrame(frame);
            counts.push_back(child->GetParticleCount());
        }
        EXPECT_EQ(parent->GetParticles().GetAccumulatorCount(), 1);
        // Nothing before the parent's age reaches 0.5 s (frame 16).
        EXPECT_EQ(counts[15], 0);
        EXPECT_GT(counts[20], 0);
        if (!looping)
        {
            // 32 a second over one second, then nothing more.
            EXPECT_NEAR(counts[48], 32, 1);
            EXPECT_EQ(counts[79], counts[50]);
        }
        else
        {
            EXPECT_NEAR(counts[79], 32 * (80 - 16) / 32, 2);
        }
        for (ParticleSystem* system : {parent, child})
        {
            system->Stop();
            system->Clear(true);
        }
    }
}

TEST_F(ParticleFrameUpdateTest, FiftySystemsWithSubEmitters_UpdateOnTheWorkers)
{
    ScopedJobScheduler scheduler;
    // Each emitter has its own death and birth sub-emitters, and the last
    // two name each other, so that jobs, queues and replays all run at once.
    std::vector<ParticleSystem*> emitters;
    std::vector<ParticleSystem*> children;
    for (int i = 0; i < 50; ++i)
    {
        ParticleSystem* emitter = NewSystem("Emitter");
        emitter->GetShapeModule().type = kShapeSphereVolume;
        emitter->GetEmissionModule().rate.SetScalar(200.0f);
        emitter->GetInitialModule().startLifetime.SetScalar(0.2f);
        emitter->GetRotationModule().enabled = true;
        emitter->GetVelocityModule().enabled = true;
        ParticleSystem* death = NewBurstSystem(2);
        death->GetInitialModule().startLifetime.SetScalar(0.1f);
        ParticleSystem* birth = NewQuietSystem();
        birth->GetEmissionModule().rate.SetScalar(20.0f);
        birth->GetInitialModule().startLifetime.SetScalar(0.1f);
        emitter->GetSubModule().enabled = true;
        emitter->GetSubModule().subEmitters[0] = PPtr<ParticleSystem>(birth);
        emitter->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(death);
        emitters.push_back(emitter);
        children.push_back(death);
        children.push_back(birth);
    }
    children[0]->GetSubModule().enabled = children[1]->GetSubModule().enabled = true;
    children[0]->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(children[1]);
    children[1]->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(children[0]);
    for (int frame = 0; frame < 20; ++frame)
        ParticleFrame(1.0 / 30.0);
    int emitted = 0;
    int subEmitted = 0;
    for (ParticleSystem* emitter : emitters)
        emitted += emitter->GetParticleCount();
    for (ParticleSystem* child : children)
        subEmitted += child->GetParticleCount();
    // 200 a second living 0.2 s: about 40 each.
    EXPECT_GT(emitted, 50 * 30);
    EXPECT_GT(subEmitted, 50 * 2);
    for (ParticleSystem* system : emitters)
        system->Stop();
    for (int frame = 0; frame < 30; ++frame)
        ParticleFrame(1.0 / 30.0);
    for (ParticleSystem* system : emitters)
        EXPECT_EQ(system->GetParticleCount(), 0);
    for (ParticleSystem* system : emitters)
        system->Clear(true);
    for (ParticleSystem* system : children)
    {
        system->Stop();
        system->Clear(true);
    }
}
