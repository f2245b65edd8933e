// The older particle emitters: the global list and the frame's update, the
// reserve, stream and one-shot emission, the scripts' copies, the ellipsoid
// and mesh placements, the mesh filter's hand-over and the stored form.
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Particles/LegacyParticleFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <limits>

namespace
{
// The record is value-initialised first, so the velocity, the rotation and the other fields not
// set here are zero. Only the x position tells records apart, which lets a test follow single ones
// through a write by that number. An energy of zero or below makes a record count as dead.
ScriptLegacyParticle ScriptRecord(float x, float energy, float startEnergy = 1.0f)
{
    ScriptLegacyParticle p{};
    p.position[0] = x;
    p.energy = energy;
    p.startEnergy = startEnergy;
    p.size = 1.0f;
    p.color[0] = p.color[1] = p.color[2] = p.color[3] = 1.0f;
    return p;
}
} // namespace

class LegacyEmitterTest : public LegacyParticleFixture
{
};

TEST_F(LegacyEmitterTest, TheFramesUpdate_SkipsFramesShorterThanATenThousandth_AndEveryEmitterOutOfTheList)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    // Far above the cap: 16,250 a second.
    emitter->minEmission = emitter->maxEmission = 1e6f;
    EXPECT_TRUE(emitter->IsInGlobalList());
    // 0.00009 s lies below the threshold of 0.0001 s, so the update returns without emitting,
    // although the rate alone would give 16,250 × 0.00009 = 1.46, one whole particle.
    LegacyFrame(0.00009);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    // 0.00011 s at the capped rate is 16,250 × 0.00011 = 1.79, so one whole particle. Without the
    // cap it would be 110, and with the skipped frame's time added it would be 3, so the count of
    // 1 rules out both.
    LegacyFrame(0.00011);
    EXPECT_EQ(emitter->GetParticleCount(), 1);

    // Disabled: in the list, but neither emits nor ages.
    emitter->m_Enabled = false;
    // An enabled emitter would add about 2,031 particles in a frame of this length, so an
    // unchanged count shows that the switch is looked at before any emission.
    LegacyFrame(0.125);
    EXPECT_EQ(emitter->GetParticleCount(), 1);
    emitter->m_Enabled = true;

    // Deactivated objects leave the list; activation brings them back.
    emitter->GetGameObject()->Deactivate(kNormalDeactivate);
    // Leaving the list is part of deactivation itself: no frame runs between the call and this
    // check.
    EXPECT_FALSE(emitter->IsInGlobalList());
    EXPECT_EQ(ParticleEmitter::GetGlobalListCount(), 0);
    emitter->GetGameObject()->Activate();
    EXPECT_TRUE(emitter->IsInGlobalList());

    // An emitter that destroys the next one in the list during its update.
    EllipsoidParticleEmitter* second = NewEmitter();
    EXPECT_EQ(ParticleEmitter::GetGlobalListCount(), 2);
    // Destroying the object takes its emitter off the list at once, so the count falls from 2 to 1
    // without an update in between.
    DestroyObjectWithChecks(second->GetGameObject());
    EXPECT_EQ(ParticleEmitter::GetGlobalListCount(), 1);
}

TEST_F(LegacyEmitterTest, TheReserve_IsTheMostTheSettingsCanNeed_AndNeverMoreThanTheCap)
{
    struct Case
    {
        float maxEmission, maxEnergy;
        bool oneShot;
        std::size_t reserved;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The reserve is rate times longest life, rounded up and then cut to the cap: 50 × 3 = 150,
    // 2.5 × 3 = 7.5 gives 8, and 10000 × 10 is cut to 16,250. A one-shot emitter needs only its
    // largest burst, so 20 stays 20 whatever the life. Negative and NaN settings reserve nothing,
    // and 1e30 × 1e30, which overflows a float to infinity, still ends at the cap.
    const Case cases[] = {{50, 3, false, 150},        {10000, 10, false, 16250}, {2.5f, 3, false, 8},
                          {20, 3, true, 20},          {-5, 3, false, 0},         {nan, 3, false, 0},
                          {50, -1, false, 0},         {1e30f, 1e30f, false, 16250}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxEmission << " x " << c.maxEnergy << (c.oneShot ? " one-shot" : ""));
        // A new emitter for each case, because the check is on the exact capacity and a vector
        // keeps the larger capacity of an earlier case.
        EllipsoidParticleEmitter* emitter = NewEmitter();
        emitter->maxEmission = c.maxEmission;
        emitter->minEmission = 0.0f;
        emitter->maxEnergy = c.maxEnergy;
        emitter->m_OneShot = c.oneShot;
        // A step of zero seconds makes the reservation while a stream adds nothing. The one-shot
        // case may still fire its burst, which is why the count is only compared with an upper
        // bound.
        emitter->TimedEmit(0.0f);
        EXPECT_EQ(emitter->GetParticles().capacity(), c.reserved);
        EXPECT_LE(emitter->GetParticleCount(), int(c.reserved));
    }
}

TEST_F(LegacyEmitterTest, StreamEmission_CarriesTheFractionFromFrameToFrame)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    // Half a particle a second with frames of one second: the running sum goes 0.5, 1.0, 1.5, 2.0,
    // 2.5, 3.0, and its whole part is the expected count. Halves are exact in binary, so no
    // rounding can move a particle to a neighbouring frame.
    emitter->minEmission = emitter->maxEmission = 0.5f;
    // Ten seconds of life outlast the six frames, so the counts can't be lowered by a death.
    emitter->minEnergy = emitter->maxEnergy = 10.0f;
    std::vector<int> counts;
    for (int frame = 0; frame < 6; ++frame)
    {
        LegacyFrame(1.0);
        counts.push_back(emitter->GetParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST_F(LegacyEmitterTest, Emit_StopsAtTheCap_AndCountsOfZeroOrBelowDoNothing)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    emitter->Emit(16245, 1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 16245);
    // Only 5 places are left below the cap, so 5 of the 10 are made. The request is cut down, not
    // refused as a whole.
    emitter->Emit(10, 1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 16250);
    emitter->Emit(10, 1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 16250);

    EllipsoidParticleEmitter* fresh = NewEmitter(Vector3f(4, 0, 0));
    fresh->Emit(-1, 1.0f);
    fresh->Emit(0, 1.0f);
    EXPECT_EQ(fresh->GetParticleCount(), 0);
    EXPECT_TRUE(fresh->GetFirstEmit()) << "a count that emits nothing leaves the first-emit reset for later";
    // The largest int checks that the count is limited before it is used for storage or
    // arithmetic. As the first call that really emits, it also uses up the first-emit reset that
    // the two calls above left pending.
    fresh->Emit(std::numeric_limits<int>::max(), 1.0f);
    EXPECT_EQ(fresh->GetParticleCount(), 16250);
    EXPECT_FALSE(fresh->GetFirstEmit());
}

TEST_F(LegacyEmitterTest, OneShot_FiresABurstOfTheDrawnSize_AgainOnlyOnceEveryParticleDied)
{
    GameObject* gameObject = NewObject("Burst");
    auto* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    emitter->m_OneShot = true;
    emitter->minEmission = 10.0f;
    emitter->maxEmission = 20.0f;
    emitter->minEnergy = emitter->maxEnergy = 0.5f;
    // The animator is what ages the particles and removes the dead ones. Without it the burst
    // would stay and the emitter would have no reason to fire again.
    Add<ParticleAnimator>(*gameObject);
    LegacyFrame(0.125);
    const int burst = emitter->GetParticleCount();
    // The size is drawn between the two emission settings, so the test checks the range and then
    // compares later frames with the number actually drawn.
    EXPECT_GE(burst, 10);
    EXPECT_LE(burst, 20);
    // Alive for 0.5 s: no new burst meanwhile.
    LegacyFrame(0.125);
    LegacyFrame(0.125);
    EXPECT_EQ(emitter->GetParticleCount(), burst);
    // They die in the fourth frame after their birth; the frame after fires again.
    LegacyFrame(0.375);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    LegacyFrame(0.125);
    EXPECT_GE(emitter->GetParticleCount(), 10);
}

TEST_F(LegacyEmitterTest, EmitterMotion_AddsItsShareInWorldSpace_AndNothingInLocalSpace)
{
    for (const bool world : {true, false})
    {
        SCOPED_TRACE(world ? "world" : "local");
        EllipsoidParticleEmitter* emitter = NewEmitter();
        // A point ellipsoid puts the particle at the emitter itself, so its velocity can only come
        // from the settings and the emitter's motion.
        emitter->m_Ellipsoid = Vector3f(0, 0, 0);
        emitter->useWorldSpace = world;
        emitter->emitterVelocityScale = 0.5f;
        // 8 a second over 0.125 s is exactly one particle a frame, which makes index 0 the
        // particle to look at.
        emitter->minEmission = emitter->maxEmission = 8.0f;
        // This frame lets the emitter record where it stands. The next one measures its motion
        // from there, so the move has to come between the two.
        LegacyFrame(0.125);
        emitter->GetGameObject()->GetTransform()->SetPosition(Vector3f(1, 0, 0));
        // Drops the particle born while the emitter stood still. Otherwise it would be at index 0
        // in place of the one born during the move.
        emitter->ClearParticles();
        LegacyFrame(0.125);
        ASSERT_EQ(emitter->GetParticleCount(), 1);
        // Moved 1 in 0.125 s: 8 per second, half of it given.
        EXPECT_NEAR(emitter->GetParticles()[0].velocity.x, world ? 4.0f : 0.0f, 1e-4f);
    }
}

TEST_F(LegacyEmitterTest, ScriptCopies_AreCutAtTheCap_DropTheDead_AndConvertAnglesAndColours)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    // 20000 records are more than the cap of 16,250. The write keeps as many as fit and logs the
    // excess once for the call, not once for each record.
    std::vector<ScriptLegacyParticle> many(20000, ScriptRecord(1, 1));
    {
        LogCapture log;
        emitter->WriteParticles(many.data(), int(many.size()));
        EXPECT_EQ(log.CountOf("You are assigning more than 16250 particles"), 1);
    }
    EXPECT_EQ(emitter->GetParticleCount(), 16250);

    // The dead go, the others keep their order; a start below the energy is raised to it.
    std::vector<ScriptLegacyParticle> mixed = {ScriptRecord(0, 1), ScriptRecord(1, 0), ScriptRecord(2, 2, 0.5f),
                                               ScriptRecord(3, -1), ScriptRecord(4, 0.5f)};
    mixed[0].rotation = 90.0f;
    mixed[0].angularVelocity = -180.0f;
    // Colour channels become bytes: 0.5 × 255 = 127.5 is rounded to 128, and 7.0 is clamped to 255
    // instead of wrapping round.
    mixed[0].color[1] = 0.5f;
    mixed[0].color[2] = 7.0f;
    emitter->WriteParticles(mixed.data(), int(mixed.size()));
    ASSERT_EQ(emitter->GetParticleCount(), 3);
    const LegacyParticleArray& held = emitter->GetParticles();
    EXPECT_EQ(held[0].position.x, 0.0f);
    EXPECT_EQ(held[1].position.x, 2.0f);
    EXPECT_EQ(held[2].position.x, 4.0f);
    EXPECT_EQ(held[1].startEnergy, 2.0f);
    // Scripts give degrees and the emitter holds radians, so 90 is stored as half of pi.
    EXPECT_NEAR(held[0].rotation, 1.5707964f, 1e-6f);
    EXPECT_EQ(held[0].color, ColorRGBA32(255, 128, 255, 255));
    // The box holds every written position, also the dead ones'.
    EXPECT_EQ(emitter->GetInfo().box.m_Max.x, 4.0f);

    std::vector<ScriptLegacyParticle> back(3);
    // Reading converts back to degrees and to float colours. The colour doesn't return as the 0.5
    // that was written but as 128 / 255, about 0.502, because it was held as a byte in between.
    emitter->ReadParticles(back.data(), 0, 3);
    EXPECT_NEAR(back[0].rotation, 90.0f, 1e-4f);
    EXPECT_NEAR(back[0].angularVelocity, -180.0f, 1e-4f);
    EXPECT_NEAR(back[0].color[1], 128.0f / 255.0f, 1e-6f);
    LogCapture log;
    std::vector<ScriptLegacyParticle> untouched(2, ScriptRecord(9, 9));
    // Three particles are held, so a read of two from index 2 would need index 3. Such a read is
    // refused whole: even the one valid particle isn't copied, and the caller's buffer keeps its
    // 9s.
    emitter->ReadParticles(untouched.data(), 2, 2);
    emitter->ReadParticles(untouched.data(), -1, 1);
    EXPECT_EQ(log.CountOf("Reading out of bounds particles"), 2);
    EXPECT_EQ(untouched[0].position[0], 9.0f);
}

TEST_F(LegacyEmitterTest, SetEmit_ResetsThePositionOnlyWhenSwitchedOn_AndAnEmptyEmitKeepsTheFirstEmitReset)
{
    EllipsoidParticleEmitter* emitter = NewEmitter(Vector3f(1, 2, 3));
    EXPECT_EQ(emitter->GetEmitterPosition(), Vector3f(1, 2, 3)) << "the awake reset";
    Transform* transform = emitter->GetGameObject()->GetTransform();
    // Moving the transform doesn't change the position the emitter remembers. That happens in an
    // update or in a reset, and the checks below tell which calls to SetEmit cause one.
    transform->SetPosition(Vector3f(5, 0, 0));
    emitter->SetEmit(true);
    EXPECT_EQ(emitter->GetEmitterPosition(), Vector3f(1, 2, 3)) << "already on: nothing happens";
    emitter->SetEmit(false);
    emitter->SetEmit(true);
    EXPECT_EQ(emitter->GetEmitterPosition(), Vector3f(5, 0, 0));
    // The previous position is reset together with the current one. If it stayed at (1, 2, 3), the
    // jump made while emission was off would count as motion and be passed on to the next
    // particles.
    EXPECT_EQ(emitter->GetPreviousEmitterPosition(), Vector3f(5, 0, 0));
}

TEST_F(LegacyEmitterTest, TheGenerators_AreSeededAgainAfterEveryLevelLoad)
{
    // The generators are static, one for each class and shared by its instances, so draws made by
    // one emitter change what the next one gets. Each class has its own seed.
    struct Generator
    {
        Rand* rand;
        std::uint32_t seed;
    };
    const Generator generators[] = {{&ParticleEmitter::GetEmitterRand(), 5},
                                    {&EllipsoidParticleEmitter::GetEllipsoidRand(), 3},
                                    {&MeshParticleEmitter::GetMeshRand(), 4},
                                    {&ParticleAnimator::GetAnimatorRand(), 2}};
    // Seven draws move each generator off its start. Without them the comparison below would pass
    // even if the level load seeded nothing.
    for (const Generator& g : generators)
        for (int i = 0; i < 7; ++i)
            g.rand->Get();
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Invoke();
    for (const Generator& g : generators)
    {
        Rand fresh(g.seed);
        EXPECT_EQ(g.rand->Get(), fresh.Get()) << g.seed;
    }
}

TEST_F(LegacyEmitterTest, Ellipsoid_FillsTheVolumeOrItsSurface_AndAPointEllipsoidEmitsAtTheEmitter)
{
    EllipsoidParticleEmitter* shell = NewEmitter(Vector3f(10, 0, 0));
    shell->m_Ellipsoid = Vector3f(1, 2, 3);
    // With a minimum range of 1 only the surface is left, so each particle must satisfy x² + y²/4
    // + z²/9 = 1 for the radii 1, 2 and 3. The solid emitter below leaves this setting at its
    // default and fills the inside too.
    shell->m_MinEmitterRange = 1.0f;
    shell->Emit(200, 1.0f);
    EllipsoidParticleEmitter* solid = NewEmitter(Vector3f(10, 0, 0));
    solid->m_Ellipsoid = Vector3f(1, 2, 3);
    solid->Emit(2000, 1.0f);
    int inner = 0;
    for (const Particle& p : shell->GetParticles())
    {
        const Vector3f q = p.position - Vector3f(10, 0, 0);
        EXPECT_NEAR(q.x * q.x + q.y * q.y / 4.0f + q.z * q.z / 9.0f, 1.0f, 1e-4f);
    }
    for (const Particle& p : solid->GetParticles())
    {
        const Vector3f q = p.position - Vector3f(10, 0, 0);
        const float r2 = q.x * q.x + q.y * q.y / 4.0f + q.z * q.z / 9.0f;
        EXPECT_LE(r2, 1.0f + 1e-4f);
        inner += r2 < 0.25f ? 1 : 0;
    }
    // By volume, an eighth lies within half the radii.
    EXPECT_NEAR(float(inner) / 2000.0f, 0.125f, 0.03f);

    EllipsoidParticleEmitter* point = NewEmitter(Vector3f(10, 0, 0));
    point->m_Ellipsoid = Vector3f(0, 0, 0);
    // A tangent speed is set on purpose: a particle at the centre has no direction to derive a
    // tangent from, so the velocity must come out as zero and not as NaN.
    point->tangentVelocity = Vector3f(3, 3, 3);
    point->Emit(20, 1.0f);
    for (const Particle& p : point->GetParticles())
    {
        EXPECT_EQ(p.position, Vector3f(10, 0, 0));
        EXPECT_EQ(p.velocity, Vector3f(0, 0, 0));
        EXPECT_EQ(p.color, ColorRGBA32(255, 255, 255, 255));
        EXPECT_FLOAT_EQ(p.size, 0.1f);
        // Strictly greater: a new particle's energy begins a little above its start value. Code
        // that divides energy by start energy must therefore accept a result slightly above 1 at
        // birth.
        EXPECT_GT(p.energy, p.startEnergy);
    }
}

TEST_F(LegacyEmitterTest, TangentVelocity_FollowsTheStoredDirections_NotTrueTangents)
{
    // The offset is normalised first: (1, 1, 0) becomes (r, r, 0) with r = 0.7071, so the speeds
    // don't grow with the distance from the centre.
    const float r = 1.0f / std::sqrt(2.0f);
    struct Case
    {
        Vector3f offset, tangent, expected;
    };
    // The x speed goes along (z, 0, −x), the y speed along (x, 0, −y) and the z speed along the
    // offset, all taken from the unit offset. In the first case the result (r, 0, −r) has a dot
    // product of 0.5 with (r, r, 0), so it isn't a tangent. In the third, an offset of length 2
    // with speed 5 gives 5, not 10.
    const Case cases[] = {
        {{1, 1, 0}, {0, 1, 0}, {r, 0, -r}},     // (x, 0, −y): not perpendicular to the offset
        {{1, 0, 0}, {1, 0, 0}, {0, 0, -1}},     // around the vertical
        {{0, 0, 2}, {0, 0, 5}, {0, 0, 5}},      // along the offset
        {{0, 1e-6f, 0}, {1, 1, 1}, {0, 0, 0}},  // too short: nothing
    };
    for (const Case& c : cases)
    {
        // An offset of length 1e-6 is treated as having no direction, which avoids a division by a
        // value close to zero.
        const Vector3f v = EllipsoidTangentVelocity(c.offset, c.tangent);
        EXPECT_NEAR(v.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-6f);
    }
}

TEST_F(LegacyEmitterTest, MeshEmitter_WalksTheVerticesInTurn_OrTheirScaledPlacesInLocalSpace)
{
    Mesh* mesh = NewMesh({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {0, 1, 2, 1, 2, 3});
    for (const bool local : {false, true})
    {
        SCOPED_TRACE(local ? "local, scaled by 2" : "world");
        GameObject* gameObject = NewObject("Mesh emitter");
        if (local)
            gameObject->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
        auto* emitter = Add<MeshParticleEmitter>(*gameObject);
        emitter->useWorldSpace = !local;
        emitter->m_Systematic = true;
        emitter->SetMesh(PPtr<Mesh>(mesh));
        std::vector<float> xs;
        // The place in the vertex list is kept between calls: three bursts of 3 over four vertices
        // give 1 2 3, then 4 1 2, then 3 4 1. Starting again with each burst would give 1 2 3
        // three times.
        for (int burst = 0; burst < 3; ++burst)
            emitter->Emit(3, 1.0f);
        for (const Particle& p : emitter->GetParticles())
            xs.push_back(p.position.x / (local ? 2.0f : 1.0f));
        EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
    }
}

TEST_F(LegacyEmitterTest, MeshEmitter_OnTriangles_StaysInsideThem_AndSkipsTrianglesOfMissingVertices)
{
    // Triangle 1 names vertex 9, which the mesh lacks (a stored index no
    // check has seen).
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {0, 1, 2, 0, 3, 1});
    // The index is overwritten in the 16-bit buffer itself after the mesh was built. The second
    // triangle thus becomes 0, 3, 9 while the valid vertices are 0 to 3, and the emitter has to
    // check the index before it reads a position.
    reinterpret_cast<std::uint16_t*>(mesh->GetIndexBufferForChange().data())[5] = 9;
    auto* emitter = Add<MeshParticleEmitter>(*NewObject("On triangles"));
    emitter->m_InterpolateTriangles = true;
    emitter->SetMesh(PPtr<Mesh>(mesh));
    emitter->Emit(100, 1.0f);
    ASSERT_EQ(emitter->GetParticleCount(), 100);
    for (const Particle& p : emitter->GetParticles())
    {
        // These four bounds describe the first triangle. Vertex 3 lies at (5, 5, 5), so a particle
        // placed on the second triangle would show up by its z. All 100 are still emitted, which
        // means a skipped triangle costs no particle.
        EXPECT_EQ(p.position.z, 0.0f);
        EXPECT_GE(p.position.x, -1e-6f);
        EXPECT_GE(p.position.y, -1e-6f);
        EXPECT_LE(p.position.x + p.position.y, 1.0f + 1e-5f);
    }

    // A strip whose triangles are all degenerate emits no placed particle, and ends.
    Mesh* flat = NewMesh({{0, 0, 0}, {1, 0, 0}}, {0, 0, 1, 1, 1}, 1);
    auto* stripEmitter = Add<MeshParticleEmitter>(*NewObject("Degenerate strip"));
    stripEmitter->m_InterpolateTriangles = true;
    stripEmitter->SetMesh(PPtr<Mesh>(flat));
    stripEmitter->Emit(5, 1.0f);
    // The places for the particles are taken before the triangles are looked at, so the count is 5
    // although none could be placed.
    EXPECT_EQ(stripEmitter->GetParticleCount(), 5);
    EXPECT_EQ(stripEmitter->GetParticles()[0].startEnergy, 0.0f) << "left all zero";
}

TEST_F(LegacyEmitterTest, MeshEmitter_OnLines_LeavesZeroParticlesThatDieAtTheNextStep_AndWithoutAMeshEmitsAtTheEmitter)
{
    Mesh* lines = NewMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}, 3);
    GameObject* gameObject = NewObject("Lines", Vector3f(7, 0, 0));
    auto* emitter = Add<MeshParticleEmitter>(*gameObject);
    auto* animator = Add<ParticleAnimator>(*gameObject);
    emitter->m_InterpolateTriangles = true;
    emitter->SetMesh(PPtr<Mesh>(lines));
    emitter->Emit(4, 1.0f);
    ASSERT_EQ(emitter->GetParticleCount(), 4);
    EXPECT_EQ(emitter->GetParticles()[0].size, 0.0f);
    // The emitter stands at x = 7, so a position of zero shows that the particle was left
    // unplaced, not put at the emitter.
    EXPECT_EQ(emitter->GetParticles()[0].position, Vector3f(0, 0, 0));
    // Their energy is zero, so a step of any positive length ends them. Until then they take up
    // room in the array and are counted.
    animator->UpdateAnimator(emitter->GetParticles(), emitter->GetInfo(), 0.125f);
    EXPECT_EQ(emitter->GetParticleCount(), 0);

    // The mesh destroyed: at the emitter's place.
    Mesh* gone = NewMesh({{3, 0, 0}}, {0, 0, 0});
    emitter->SetMesh(PPtr<Mesh>(gone));
    emitter->m_InterpolateTriangles = false;
    // The emitter still holds its reference to the mesh, which now leads to no object. Emission
    // has to look the mesh up again instead of relying on a kept pointer, and falls back to the
    // emitter's own position.
    DestroyObjectWithChecks(gone);
    emitter->Emit(2, 1.0f);
    ASSERT_EQ(emitter->GetParticleCount(), 2);
    EXPECT_EQ(emitter->GetParticles()[1].position, Vector3f(7, 0, 0));
}

TEST_F(LegacyEmitterTest, TheMeshFilter_HandsItsMeshToTheMeshEmitter_AlsoOneAddedLater)
{
    Mesh* mesh = NewMesh({{0, 0, 0}}, {0, 0, 0});
    GameObject* gameObject = NewObject("Filtered");
    auto* filter = Add<MeshFilter>(*gameObject);
    // The filter gets its mesh while no emitter exists, so this call has nobody to hand it to. The
    // emitter receives it when it is added below.
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    auto* emitter = Add<MeshParticleEmitter>(*gameObject);
    EXPECT_EQ(emitter->GetMesh(), PPtr<Mesh>(mesh)) << "from the added-component message";
    Mesh* other = NewMesh({{1, 0, 0}}, {0, 0, 0});
    filter->SetSharedMesh(PPtr<Mesh>(other));
    EXPECT_EQ(emitter->GetMesh(), PPtr<Mesh>(other));
    // An emitter holding another mesh is given the filter's again.
    emitter->SetMesh(PPtr<Mesh>(mesh));
    filter->AssignMeshToRenderer();
    EXPECT_EQ(emitter->GetMesh(), PPtr<Mesh>(other));
}

TEST_F(LegacyEmitterTest, StoredForm_TheSharedFieldsThenEachEmittersOwn_AndALevelLoadsBackThroughTheLoader)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    TypeTree tree;
    GenerateTypeTree(*emitter, tree, 0);
    EXPECT_EQ(tree.type, "EllipsoidParticleEmitter");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name);
    // Only the last 20 names are compared, because the fields of the component base come before
    // them: 18 shared by the emitters, then the ellipsoid's two. The order is part of the stored
    // form, and a name may differ from the member's, as with the one for useWorldSpace.
    const std::vector<std::string> tail(names.end() - 20, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"m_Enabled", "m_Emit", "minSize", "maxSize", "minEnergy", "maxEnergy",
                                               "minEmission", "maxEmission", "worldVelocity", "localVelocity",
                                               "rndVelocity", "emitterVelocityScale", "tangentVelocity",
                                               "angularVelocity", "rndAngularVelocity", "rndRotation",
                                               "Simulate in Worldspace?", "m_OneShot", "m_Ellipsoid",
                                               "m_MinEmitterRange"}));
    auto* meshEmitter = Add<MeshParticleEmitter>(*NewObject("Mesh"));
    TypeTree meshTree;
    GenerateTypeTree(*meshEmitter, meshTree, 0);
    EXPECT_EQ(meshTree.children.back().name, "m_Mesh");
    EXPECT_EQ(meshTree.children.back().type, "PPtr<Mesh>");

    // Written and read back through the loader, with its animator.
    GameObject* gameObject = emitter->GetGameObject();
    // The values are set away from those a new component might have, so that a field the loader
    // leaves out can't pass unnoticed.
    emitter->m_Ellipsoid = Vector3f(2, 3, 4);
    emitter->maxEmission = 7.0f;
    emitter->useWorldSpace = false;
    auto* animator = Add<ParticleAnimator>(*gameObject);
    animator->damping = 0.25f;
    animator->SetAutodestruct(true);
    const std::string path =
        WriteLevel({gameObject, gameObject->GetTransform(), emitter, animator});
    LoadLevel(path);
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(EllipsoidParticleEmitter::kClassID, &found, false);
    // Exactly one emitter may exist after the load, so this is the loaded one. The pointers taken
    // before the load no longer serve.
    ASSERT_EQ(found.size(), 1u);
    auto* loaded = static_cast<EllipsoidParticleEmitter*>(found[0]);
    EXPECT_EQ(loaded->m_Ellipsoid, Vector3f(2, 3, 4));
    EXPECT_EQ(loaded->maxEmission, 7.0f);
    EXPECT_FALSE(loaded->useWorldSpace);
    // Nothing here activates the loaded object by hand: loading it is enough to join the list.
    EXPECT_TRUE(loaded->IsInGlobalList());
    auto* loadedAnimator = static_cast<ParticleAnimator*>(
        loaded->GetGameObject()->QueryComponentDerived(ParticleAnimator::kClassID));
    ASSERT_NE(loadedAnimator, nullptr);
    EXPECT_EQ(loadedAnimator->damping, 0.25f);
    EXPECT_EQ(loadedAnimator->GetAutodestructMode(), ParticleAnimator::kAutodestructArmed);
}
