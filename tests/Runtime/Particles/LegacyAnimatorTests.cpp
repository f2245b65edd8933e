// The older particles' animator (ageing, colour keys, forces, growth,
// autodestruct) and the world collision step a collider component of class 76
// gives the emitter's update.
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Player/IRaycast.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Particles/LegacyParticleFixture.h"
#include "tests/support/ByteBlocks.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Pairs of (object that heard the message, object it collided with). Global because the callback
// is a static function; TearDown empties it for the next test.
std::vector<std::pair<std::string, std::string>> gCollisionMessages;

// A world particle collider as a game could register one: its settings, and
// every "OnParticleCollision" it hears.
class TestWorldCollider final : public Component, public WorldParticleCollisionSource
{
    NEXIL_DECLARE_OBJECT_CLASS(TestWorldCollider, Component, 76, false)
public:
    TestWorldCollider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    // Hands out a reference to the member below, so a test can change the settings between two
    // frames and the next collision step sees them.
    const WorldParticleCollisionSettings& GetCollisionSettings() const override { return settings; }
    WorldParticleCollisionSettings settings;

    static void InitializeClass()
    {
        MessageHandler::RegisterMessageCallback(kClassID, kOnParticleCollision, &Heard,
                                                kOnParticleCollision.parameterClassId);
    }
    static void Heard(Object* receiver, int, MessageData& data)
    {
        // The message carries the other game object as a bare pointer, so this cast has to match
        // the parameter class given at registration.
        auto* other = reinterpret_cast<GameObject*>(data.data);
        gCollisionMessages.emplace_back(static_cast<Component*>(receiver)->GetGameObject()->GetName(),
                                        other->GetName());
    }
};

// The plane y = 0, hit from above.
class FloorRaycast final : public IRaycast
{
public:
    // Reports no hits; the collisions in these tests come from the single Raycast below.
    std::size_t BatchedRaycast(const RaycastSegment*, std::size_t, BatchedRaycastResult*, std::uint32_t,
                               bool) override
    {
        return 0;
    }
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastServiceHit& hit) override
    {
        // Counted before any rejection, so rays that miss count too and a test can tell "cast and
        // missed" from "never cast".
        ++rays;
        lastMask = layerMask;
        // A ray from on or below the plane, or one not heading down, cannot hit from above. The
        // second check also keeps the division below away from zero.
        if (origin.y <= 0.0f || direction.y >= 0.0f)
            return false;
        // Solves origin.y + direction.y · t = 0: from y = 0.1 straight down with length 1, t is
        // 0.1. It can be compared with maxDistance as a distance only if direction has length 1.
        const float t = origin.y / -direction.y;
        if (t > maxDistance)
            return false;
        hit.point = origin + direction * t;
        hit.normal = Vector3f(0, 1, 0);
        hit.colliderInstanceID = colliderID;
        hit.bodyInstanceID = colliderID;
        return true;
    }
    int rays = 0;
    std::uint32_t lastMask = 0;
    int colliderID = 0;
};

// A particle of size 1 at the start of its life: energy and startEnergy are equal, and the fields
// not set here are zero.
ScriptLegacyParticle Moving(const Vector3f& position, const Vector3f& velocity, float energy = 1.0f)
{
    ScriptLegacyParticle p{};
    for (int i = 0; i < 3; ++i)
    {
        // Walks x, y and z through the address of x, which relies on the three floats lying next
        // to each other.
        p.position[i] = (&position.x)[i];
        p.velocity[i] = (&velocity.x)[i];
    }
    p.size = 1.0f;
    p.energy = p.startEnergy = energy;
    return p;
}
} // namespace

class LegacyAnimatorTest : public LegacyParticleFixture
{
protected:
    // Adds class 76 with its InitializeClass, which is where the collision message gets its
    // callback; without it the collider tests would record nothing.
    void RegisterMoreClasses() override
    {
        Object::RegisterClassCallbacks(TestWorldCollider::kClassID, &TestWorldCollider::RegisterClass,
                                       &TestWorldCollider::InitializeClass, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The tests install a raycast that lives on their own stack, so the global pointer is
        // cleared before the base class takes the scene apart.
        SetIRaycast(nullptr);
        gCollisionMessages.clear();
        LegacyParticleFixture::TearDown();
    }

    // An emitter that emits nothing by itself, with an animator.
    std::pair<EllipsoidParticleEmitter*, ParticleAnimator*> NewAnimated(const char* name = "Animated")
    {
        // The animator must sit on the emitter's own game object. The name only helps to tell
        // several emitters in one test apart.
        EllipsoidParticleEmitter* emitter = NewEmitter();
        emitter->GetGameObject()->SetName(name);
        return {emitter, Add<ParticleAnimator>(*emitter->GetGameObject())};
    }
};

TEST_F(LegacyAnimatorTest, Damping_ScalesSpeedByItsPowerOfTheFrame_AndEveryTransferKeepsItInZeroToOne)
{
    auto [emitter, animator] = NewAnimated();
    animator->damping = 0.5f;
    ScriptLegacyParticle p = Moving(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 5.0f);
    emitter->WriteParticles(&p, 1);
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.1f);
    // Speed is scaled by damping to the power of the frame time: 0.5^0.1 = 0.933033. The position
    // moved by 0.0933 = 0.933 · 0.1, so damping comes before the move.
    EXPECT_NEAR(emitter->GetParticles()[0].velocity.x, 0.933033f, 1e-5f);
    EXPECT_NEAR(emitter->GetParticles()[0].position.x, 0.0933033f, 1e-6f);

    // Even generating the type tree, which stores no data, runs the transfer and writes the
    // clamped value back into the animator: 1.5 becomes 1 and -2 becomes 0, while 0.25 stays.
    for (const auto& [stored, kept] : {std::pair{1.5f, 1.0f}, std::pair{-2.0f, 0.0f}, std::pair{0.25f, 0.25f}})
    {
        animator->damping = stored;
        TypeTree tree;
        GenerateTypeTree(*animator, tree, 0);
        EXPECT_EQ(animator->damping, kept) << stored;
    }
}

TEST_F(LegacyAnimatorTest, StoredForm_KeysAfterTheColourSwitch_AndARunningAutodestructSurvivesARead)
{
    auto [emitter, animator] = NewAnimated();
    TypeTree tree;
    GenerateTypeTree(*animator, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name + ":" + child.type);
    // Only the last 14 fields are compared, in order, so fields stored before the colour switch
    // can differ without failing here.
    const std::vector<std::string> tail(names.end() - 14, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "Does Animate Color?:bool", "colorAnimation[0]:ColorRGBA", "colorAnimation[1]:ColorRGBA",
                        "colorAnimation[2]:ColorRGBA", "colorAnimation[3]:ColorRGBA", "colorAnimation[4]:ColorRGBA",
                        "worldRotationAxis:Vector3f", "localRotationAxis:Vector3f", "sizeGrow:float",
                        "rndForce:Vector3f", "force:Vector3f", "damping:float", "stopSimulation:bool",
                        "autodestruct:bool"}));

    // Armed, then running once particles existed; a level written and read
    // in that state keeps the running mode.
    animator->SetAutodestruct(true);
    ScriptLegacyParticle p = Moving(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 5.0f);
    emitter->WriteParticles(&p, 1);
    // Arming alone is not running: the mode changes in the first update that finds a particle.
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.125f);
    ASSERT_EQ(animator->GetAutodestructMode(), ParticleAnimator::kAutodestructRunning);
    // Autodestruct is stored as a plain bool, which cannot tell armed from running. Reading true
    // must therefore leave a running mode alone, or the emitter would wait for particles all over
    // again.
    const std::vector<UInt8> running = StoredBytesOf(*animator);
    ReadStoredBytes(*animator, running);
    EXPECT_EQ(animator->GetAutodestructMode(), ParticleAnimator::kAutodestructRunning);
    animator->SetAutodestruct(false);
    const std::vector<UInt8> off = StoredBytesOf(*animator);
    // Armed and made running once more, so that the stored "off" is read into a running animator.
    // The particle still has most of its 5 s left for this.
    animator->SetAutodestruct(true);
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.125f);
    ReadStoredBytes(*animator, off);
    EXPECT_EQ(animator->GetAutodestructMode(), ParticleAnimator::kAutodestructOff);
}

TEST_F(LegacyAnimatorTest, Growth_ScalesSizesPerSecond_AndTheLargestReachableSizePadsTheBounds)
{
    // Sizes grow by (1 + sizeGrow) per second: 1 doubles, -0.5 halves. With -2 that base is
    // negative and a fractional power of it would be NaN, so the size must end at 0. Shrinking
    // never raises the bound above the starting 0.5.
    struct Case
    {
        float sizeGrow, sizeAfterOneSecond, maxParticleSize;
    };
    // maxSize 0.5 and maxEnergy 3: growth by 1 reaches 2^3 times the size.
    const Case cases[] = {{1.0f, 2.0f, 4.0f}, {-0.5f, 0.5f, 0.5f}, {-2.0f, 0.0f, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sizeGrow);
        auto [emitter, animator] = NewAnimated();
        emitter->maxSize = 0.5f;
        animator->sizeGrow = c.sizeGrow;
        ScriptLegacyParticle p = Moving(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 5.0f);
        emitter->WriteParticles(&p, 1);
        // Two half seconds instead of one second show that growth compounds over frames: each
        // doubles by the root of 2, together by 2.
        LegacyFrame(0.5);
        LegacyFrame(0.5);
        ASSERT_EQ(emitter->GetParticleCount(), 1);
        EXPECT_NEAR(emitter->GetParticles()[0].size, c.sizeAfterOneSecond, 1e-5f);
        EXPECT_FALSE(std::isnan(emitter->GetParticles()[0].size));
        EXPECT_NEAR(emitter->GetInfo().maxParticleSize, c.maxParticleSize, 1e-5f);
    }
}

TEST_F(LegacyAnimatorTest, ColourKeys_RunFromTheFirstKeyAtBirthToTheLast_ThroughThePackedBlend)
{
    // Births read the frame's delta time, which the updates below take off again.
    Frame(0.125);
    auto [emitter, animator] = NewAnimated();
    animator->colorAnimation[0] = ColorRGBA32(255, 0, 0, 10);
    animator->colorAnimation[3] = ColorRGBA32(0, 0, 255, 180);
    // A fixed life of 4 s across five keys puts one key at each whole second.
    emitter->minEnergy = emitter->maxEnergy = 4.0f;
    emitter->Emit(1, 8.0f);
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.125f);
    // Born: the fourth key blended by 255 towards the fifth, almost exactly the first key.
    const ColorRGBA32 born = emitter->GetParticles()[0].color;
    EXPECT_EQ(born, ColorRGBA32(255, 0, 0, 10));
    // A quarter of its life left: the fourth key.
    emitter->GetParticles()[0].energy = 1.0f + 0.125f;
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.125f);
    EXPECT_EQ(emitter->GetParticles()[0].color, ColorRGBA32(0, 0, 255, 180));

    // The blend against its plain form, p + floor((q − p) · w / 256) per channel.
    const ColorRGBA32 pairs[][2] = {{ColorRGBA32(0, 255, 10, 200), ColorRGBA32(255, 0, 10, 0)},
                                    {ColorRGBA32(17, 3, 250, 1), ColorRGBA32(200, 90, 4, 255)}};
    for (const auto& pair : pairs)
        for (const std::uint32_t w : {0u, 1u, 128u, 254u, 255u})
        {
            const ColorRGBA32 blended =
                ColorRGBA32::FromWord(BlendLegacyColors(pair[0].GetWord(), pair[1].GetWord(), w));
            const std::uint8_t* a = &pair[0].r;
            const std::uint8_t* b = &pair[1].r;
            const std::uint8_t* got = &blended.r;
            // Rounding down matters for falling channels: from 255 towards 0 with w = 1, -255/256
            // becomes -1 and gives 254, where cutting off the fraction would give 255. With w =
            // 255 a rise from 0 to 255 stops at 254.
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(int(got[c]), a[c] + int(std::floor(float((b[c] - a[c]) * int(w)) / 256.0f))) << w << " " << c;
        }

    // Born without life: it keeps a thousandth of a second and the first key.
    auto [empty, emptyAnimator] = NewAnimated("No life");
    emptyAnimator->colorAnimation[0] = ColorRGBA32(255, 0, 0, 10);
    // With no life of its own the particle is born with the frame's 0.125 plus 0.001. The update
    // takes the 0.125 off again, and the rest keeps it alive through its first frame.
    empty->minEnergy = empty->maxEnergy = 0.0f;
    empty->Emit(1, 8.0f);
    emptyAnimator->UpdateAnimator(empty->GetParticles(), empty->GetInfo(), 0.125f);
    ASSERT_EQ(empty->GetParticleCount(), 1);
    EXPECT_NEAR(empty->GetParticles()[0].energy, 0.001f, 1e-6f);
    EXPECT_EQ(empty->GetParticles()[0].color, ColorRGBA32(255, 0, 0, 10));
}

// Traced: index 0 dies and the last particle (x = 3) takes its place, then index 1 dies and x = 2
// takes that one. The pass has to look at the same index again after a move, or the moved particle
// would miss its ageing.
TEST_F(LegacyAnimatorTest, TheDead_AreReplacedByTheLast_WhichIsAgedInTheSamePass)
{
    auto [emitter, animator] = NewAnimated();
    std::vector<ScriptLegacyParticle> four;
    for (int i = 0; i < 4; ++i)
        four.push_back(Moving(Vector3f(float(i), 0, 0), Vector3f(0, 0, 0), i < 2 ? 0.1f : 5.0f));
    emitter->WriteParticles(four.data(), 4);
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.125f);
    ASSERT_EQ(emitter->GetParticleCount(), 2);
    EXPECT_EQ(emitter->GetParticles()[0].position.x, 3.0f);
    EXPECT_EQ(emitter->GetParticles()[1].position.x, 2.0f);
    EXPECT_FLOAT_EQ(emitter->GetParticles()[0].energy, 4.875f) << "the moved one aged once";
    // The bounds cover the survivors only; the dead ones at 0 and 1 do not widen them.
    EXPECT_EQ(emitter->GetInfo().box.m_Min.x, 2.0f);
    EXPECT_EQ(emitter->GetInfo().box.m_Max.x, 3.0f);
}

TEST_F(LegacyAnimatorTest, ForcesAndTheTurn_MoveTheParticles_AndAFrozenAnimatorLetsTheStreamFillItsReserve)
{
    auto [emitter, animator] = NewAnimated();
    // Over 0.125 s the force adds -1 to the speed in y, and the rotation axis of 2 becomes 0.25.
    animator->force = Vector3f(0, -8, 0);
    animator->worldRotationAxis = Vector3f(0, 0, 2);
    ScriptLegacyParticle p = Moving(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 5.0f);
    emitter->WriteParticles(&p, 1);
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.125f);
    // v' = (1, -1, 0); turned by (0, 0, 0.25) × v' = (0.25, 0.25, 0).
    const Vector3f v = emitter->GetParticles()[0].velocity;
    EXPECT_NEAR(v.x, 1.25f, 1e-6f);
    EXPECT_NEAR(v.y, -0.75f, 1e-6f);

    auto [frozen, still] = NewAnimated("Frozen");
    still->stopSimulation = true;
    frozen->minEmission = frozen->maxEmission = 40.0f;
    frozen->minEnergy = frozen->maxEnergy = 1.0f;
    // 20 frames are 2.5 s, enough for 100 births at 40 per second. As nothing ages or dies, the
    // count stops at the 40 that rate times life allows for.
    for (int i = 0; i < 20; ++i)
        LegacyFrame(0.125);
    EXPECT_EQ(frozen->GetParticleCount(), 40);
    // The frame time and the thousandth added at birth are still there, since no update took
    // anything off.
    EXPECT_EQ(frozen->GetParticles()[0].energy, frozen->GetParticles()[0].startEnergy + 0.125f + 0.001f);
}

TEST_F(LegacyAnimatorTest, Autodestruct_OfAOneShot_DestroysTheObjectTheFrameAfterTheLastDeath_WithoutANewBurst)
{
    auto [emitter, animator] = NewAnimated("Puff");
    emitter->m_OneShot = true;
    emitter->minEmission = emitter->maxEmission = 5.0f;
    emitter->minEnergy = emitter->maxEnergy = 0.2f;
    animator->SetAutodestruct(true);
    // Taken while the object exists: after the destruction the pointers above are dangling, and
    // only a lookup by identifier can tell that it is gone.
    const int objectID = emitter->GetGameObject()->GetInstanceID();
    std::vector<int> counts;
    for (int frame = 0; frame < 4; ++frame)
    {
        LegacyFrame(0.125);
        // Destruction is queued, not immediate; the object disappears when the delayed calls are
        // run.
        delayed->Update(0xFFFF);
        auto* alive = static_cast<GameObject*>(Object::FindLoadedObject(objectID));
        counts.push_back(alive != nullptr ? static_cast<ParticleEmitter*>(alive->QueryComponentDerived(88))
                                                ->GetParticleCount()
                                          : -1);
    }
    // Born, ageing, dead (the object stays), destroyed.
    EXPECT_EQ(counts, (std::vector<int>{5, 5, 0, -1}));

    // Armed on an emitter switched off before any particle existed: it goes too.
    auto [never, neverAnimator] = NewAnimated("Never");
    // No particle ever existed here, so the mode is still armed and not running when emission is
    // switched off. The emitter is then listed again so that the next frame still reaches it.
    neverAnimator->SetAutodestruct(true);
    const int neverID = never->GetGameObject()->GetInstanceID();
    LegacyFrame(0.125);
    never->SetEmit(false);
    never->SetInGlobalList(true);
    LegacyFrame(0.125);
    delayed->Update(0xFFFF);
    EXPECT_EQ(Object::FindLoadedObject(neverID), nullptr);

    // Off: an empty emitter stays.
    auto [kept, keptAnimator] = NewAnimated("Kept");
    // Here autodestruct was never set, and being empty and switched off is not enough to destroy
    // the object.
    const int keptID = kept->GetGameObject()->GetInstanceID();
    kept->SetEmit(false);
    LegacyFrame(0.125);
    delayed->Update(0xFFFF);
    EXPECT_NE(Object::FindLoadedObject(keptID), nullptr);
}

TEST_F(LegacyAnimatorTest, WorldCollision_BouncesOffTheFloor_LosesEnergy_AndTellsBothObjects)
{
    FloorRaycast rays;
    SetIRaycast(&rays);
    GameObject* floor = NewObject("Floor");
    // The hit names the floor's transform, a component, yet the message reports the game object
    // "Floor".
    rays.colliderID = floor->GetTransform()->GetInstanceID();
    EllipsoidParticleEmitter* emitter = NewEmitter();
    emitter->GetGameObject()->SetName("Sparks");
    auto* collider = Add<TestWorldCollider>(*emitter->GetGameObject());
    collider->settings.bounceFactor = 0.5f;
    collider->settings.collidesWith = 0x10;
    collider->settings.sendCollisionMessage = true;

    // A falling one, one at rest just above the floor, one falling past it far away.
    std::vector<ScriptLegacyParticle> particles = {Moving(Vector3f(0, 0.1f, 0), Vector3f(0, -2, 0)),
                                                   Moving(Vector3f(3, 0.01f, 0), Vector3f(0, 0, 0)),
                                                   Moving(Vector3f(5, 9, 0), Vector3f(0, -2, 0))};
    emitter->WriteParticles(particles.data(), 3);
    LegacyFrame(0.125);
    ASSERT_EQ(emitter->GetParticleCount(), 3);
    const Particle& bounced = emitter->GetParticles()[0];
    EXPECT_EQ(bounced.velocity, Vector3f(0, 1, 0)) << "half the speed, mirrored";
    // The same height over the floor comes out in the next test, where the bounce is twice as
    // strong, so it does not depend on the speed after the hit.
    EXPECT_NEAR(bounced.position.y, 0.51f, 1e-6f);
    EXPECT_EQ(emitter->GetParticles()[1].position, Vector3f(3, 0.01f, 0)) << "at rest: never cast";
    // Two rays for three particles: the falling one hits, the far one at y = 9 is cast but its
    // 0.25 of travel ends long before the floor, and the resting one is skipped.
    EXPECT_EQ(rays.rays, 2);
    EXPECT_EQ(rays.lastMask, 0x10u);
    EXPECT_EQ(gCollisionMessages,
              (std::vector<std::pair<std::string, std::string>>{{"Sparks", "Floor"}}))
        << "the floor has no listener of its own here";

    // A bounce that takes more life than is left kills at once; so does one
    // slower than the kill speed.
    collider->settings.collisionEnergyLoss = 5.0f;
    // One second of life against a loss of 5. The vector is filled anew because the next part
    // writes this same falling particle again.
    particles = {Moving(Vector3f(0, 0.1f, 0), Vector3f(0, -2, 0))};
    emitter->WriteParticles(particles.data(), 1);
    LegacyFrame(0.125);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    // The loss is taken back first, so the second death can only come from the speed. The particle
    // arrives at 2, above the limit of 1.5, and leaves at 1, below it: the speed after the bounce
    // is what counts.
    collider->settings.collisionEnergyLoss = 0.0f;
    collider->settings.minKillVelocity = 1.5f;
    emitter->WriteParticles(particles.data(), 1);
    LegacyFrame(0.125);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
}

TEST_F(LegacyAnimatorTest, WorldCollision_OfLocalParticles_RunsInWorldSpaceAndComesBackToTheEmittersFrame)
{
    FloorRaycast rays;
    SetIRaycast(&rays);
    EllipsoidParticleEmitter* emitter = NewEmitter(Vector3f(0, 2, 0));
    // Positions are now relative to the emitter at y = 2, while the raycast knows only world
    // space. Cast without conversion, the particle would start below the floor and never hit.
    emitter->useWorldSpace = false;
    Add<TestWorldCollider>(*emitter->GetGameObject())->settings.bounceFactor = 1.0f;
    // 1.9 below the emitter: 0.1 above the floor.
    ScriptLegacyParticle p = Moving(Vector3f(0, -1.9f, 0), Vector3f(0, -2, 0));
    emitter->WriteParticles(&p, 1);
    LegacyFrame(0.125);
    ASSERT_EQ(emitter->GetParticleCount(), 1);
    EXPECT_EQ(emitter->GetParticles()[0].velocity, Vector3f(0, 2, 0));
    // World height 0.51 less the emitter's 2 gives -1.49 in the emitter's frame.
    EXPECT_NEAR(emitter->GetParticles()[0].position.y, 0.51f - 2.0f, 1e-5f);
}
