/*
 * Runs the particle system through its own methods and compares the outcome with numbers that can
 * be worked out by hand, from seeds and serialised bytes to emission, bounds, culling and level
 * loading. Most cases begin with a quiet system, switch on the one feature under test and call
 * Update with an explicit time, so the clock plays no part. The cases about frames and culling
 * move the fixture's clock instead, and run BeginUpdateAll before EndUpdateAll where playing
 * systems must advance. Seed counter, playing list and physics pointer are shared by the whole
 * process, so the order of calls within a case matters.
 */
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A physics module with a world gravity and nothing else.
class GravityOnlyPhysics : public IPhysics
{
public:
    explicit GravityOnlyPhysics(const Vector3f& g) : gravity(g) {}
    // Shapes are answered with null, so the release methods below have nothing to free and stay
    // empty.
    PhysicsShapeHandle CookShape(Mesh&, int, const Matrix4x4f&, int) override { return nullptr; }
    PhysicsShapeHandle CookShapeForLoad(Mesh&, int) override { return nullptr; }
    PhysicsShapeHandle RecookShape(int, PhysicsShapeHandle) override { return nullptr; }
    void ReleaseShapeKind0(PhysicsShapeHandle) override {}
    void ReleaseShapeKind1(PhysicsShapeHandle) override {}
    void ReleaseReplacedShape(PhysicsShapeHandle) override {}
    // The one answer with content: the systems under test read their world gravity from here, and
    // a case picks the vector through the constructor.
    Vector3f GetGravity() const override { return gravity; }
    Vector3f gravity;
};

// Installs a physics module for the length of a scope. Leaving the scope sets the global pointer
// to null and does not bring back an earlier module, so scopes must not be nested. Declare it
// after the module it points to: locals are destroyed in reverse order, so the pointer is cleared
// before the module dies.
struct ScopedPhysics
{
    explicit ScopedPhysics(IPhysics* physics) { SetIPhysics(physics); }
    ~ScopedPhysics() { SetIPhysics(nullptr); }
};

// Makes a curve pick a value between two constants for a particle. The bounds go into the first
// key of the min and max curves, so both curves must already hold a key; nothing here checks that.
void SetRandomBetweenConstants(MinMaxCurve& curve, float lo, float hi)
{
    curve.SetState(MinMaxCurve::kRandomBetweenConstants);
    curve.GetMinCurve().GetKeys()[0].value = lo;
    curve.GetMaxCurve().GetKeys()[0].value = hi;
    // With a scalar of 1 the keys are the final values: bounds of 1 and 3 give results from 1 to
    // 3.
    curve.SetScalar(1.0f);
}

// The seeds identify the particles. They are copied and sorted so that two populations compare
// equal whatever order the arrays hold them in, since that order may change as particles die.
std::vector<std::uint32_t> SortedSeeds(const ParticleSystem& system)
{
    const ParticleArrays& p = system.GetParticles();
    std::vector<std::uint32_t> seeds(p.randomSeed.begin(), p.randomSeed.end());
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

// Finds a direct child by name and does not descend further. The result points into the given tree
// and lives as long as it does; a missing name gives null, which callers must test before they use
// it where a clear failure is wanted instead of a crash.
const TypeTree* Child(const TypeTree& tree, const std::string& name)
{
    for (const TypeTree& child : tree.children)
        if (child.name == name)
            return &child;
    return nullptr;
}
} // namespace

class ParticleSystemTest : public ParticleSystemFixture
{
};

// Covers both ways of seeding: from the shared counter, and from a seed in the settings that makes
// a restart repeat itself.
TEST_F(ParticleSystemTest, AutomaticSeeds_AndAFixedSeedRepeatsAfterARestart)
{
    {
        // One awake: the initial module reseeds first, the shape module second.
        auto* loaded = static_cast<ParticleSystem*>(
            Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        loaded->AwakeAfterLoad(kDidLoadFromDisk);
        // These exact values hold because SetUp resets the seed counter and this is the first
        // awake after it. Creating another system before this block would move both numbers on.
        // Their difference of one shows that a module's reseed takes one value.
        EXPECT_EQ(loaded->GetInitialModule().random.x, 4920u);
        EXPECT_EQ(loaded->GetShapeModule().random.x, 4921u);
    }
    ParticleSystem* system = NewSystem();

    system->GetShapeModule().enabled = false;
    // The shortest lifetime, 1 s, is longer than the 0.5 s simulated below, so no particle dies
    // and the seed list covers the whole emission, about 20 · 0.5 = 10 particles.
    SetRandomBetweenConstants(system->GetInitialModule().startLifetime, 1.0f, 3.0f);
    system->GetEmissionModule().rate.SetScalar(20.0f);
    // Simulate with true restarts the system before it runs, so two calls in a row cover the same
    // half second and differ just in their seeds.
    auto restart = [&] {
        system->Simulate(0.5f, true);
        return SortedSeeds(*system);
    };
    const std::vector<std::uint32_t> automatic1 = restart();
    const std::vector<std::uint32_t> automatic2 = restart();
    // Two empty lists would be equal, so without this check a system that emits nothing would fail
    // below for a misleading reason, and in the fixed case further down it would even pass.
    ASSERT_FALSE(automatic1.empty());
    EXPECT_NE(automatic1, automatic2);

    // From here on a restart takes its seeds from this value and no longer from the counter, so
    // both runs must give identical particles.
    system->GetSettings().randomSeed = 77;
    const std::vector<std::uint32_t> fixed1 = restart();
    const std::vector<std::uint32_t> fixed2 = restart();
    ASSERT_FALSE(fixed1.empty());
    EXPECT_EQ(fixed1, fixed2);
}

// Pins the serialised layout: names, types and order of the top-level fields, then samples from
// inside the modules.
TEST_F(ParticleSystemTest, TypeTree_ListsTheSettingsAndSixteenModules)
{
    ParticleSystem* system = NewSystem();
    TypeTree tree;
    GenerateTypeTree(*system, tree, 0);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const TypeTree& child : tree.children)
        fields.emplace_back(child.name, child.type);
    // The lists are compared in order, so a field that has moved fails just like one that was
    // renamed or retyped. A deliberate change of the layout has to be repeated here.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_GameObject", "PPtr<GameObject>"},
        {"lengthInSec", "float"},
        {"startDelay", "float"},
        {"speed", "float"},
        {"randomSeed", "unsigned int"},
        {"looping", "bool"},
        {"prewarm", "bool"},
        {"playOnAwake", "bool"},
        {"moveWithTransform", "bool"},
        {"InitialModule", "InitialModule"},
        {"ShapeModule", "ShapeModule"},
        {"EmissionModule", "EmissionModule"},
        {"SizeModule", "SizeModule"},
        {"RotationModule", "RotationModule"},
        {"ColorModule", "ColorModule"},
        {"UVModule", "UVModule"},
        {"VelocityModule", "VelocityModule"},
        {"ForceModule", "ForceModule"},
        {"ExternalForcesModule", "ExternalForcesModule"},
        {"ClampVelocityModule", "ClampVelocityModule"},
        {"SizeBySpeedModule", "SizeBySpeedModule"},
        {"RotationBySpeedModule", "RotationBySpeedModule"},
        {"ColorBySpeedModule", "ColorBySpeedModule"},
        {"CollisionModule", "CollisionModule"},
        {"SubModule", "SubModule"},
    };
    EXPECT_EQ(fields, expected);
    // The game object reference and the eight settings take indices 0 to 8, so the modules start
    // at 9. The index is advanced inside the condition, which therefore has to run for the skipped
    // children too.
    std::size_t index = 0;
    for (const TypeTree& module : tree.children)
        if (index++ >= 9)
        {
            // Calling front on an empty list is undefined, so this has to stop the test before the
            // two checks after it.
            ASSERT_FALSE(module.children.empty());
            EXPECT_EQ(module.children.front().name, "enabled");
            EXPECT_EQ(module.children.front().type, "bool");
        }

    const TypeTree* initial = Child(tree, "InitialModule");
    ASSERT_NE(initial, nullptr);
    const TypeTree* color = Child(*initial, "startColor");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->type, "MinMaxGradient");
    ASSERT_NE(Child(*color, "maxGradient"), nullptr);
    EXPECT_EQ(Child(*color, "maxGradient")->type, "GradientNEW");
    EXPECT_EQ(Child(*color, "minColor")->type, "ColorRGBA");
    const TypeTree* lifetime = Child(*initial, "startLifetime");
    ASSERT_NE(lifetime, nullptr);
    std::vector<std::string> curveFields;
    for (const TypeTree& child : lifetime->children)
        curveFields.push_back(child.name + ":" + child.type);
    // The max curve comes before the min curve, and the state is stored in 16 bits.
    EXPECT_EQ(curveFields, (std::vector<std::string>{"scalar:float", "maxCurve:AnimationCurve",
                                                     "minCurve:AnimationCurve", "minMaxState:SInt16"}));

    const TypeTree* emission = Child(tree, "EmissionModule");
    std::vector<std::string> emissionFields;
    for (const TypeTree& child : emission->children)
        emissionFields.push_back(child.name);
    // Bursts are stored as four numbered counts followed by four numbered times, not as an array.
    // The four slots are there whatever the burst count says, which is why reading limits that
    // count to 4.
    EXPECT_EQ(emissionFields, (std::vector<std::string>{"enabled", "m_Type", "rate", "cnt0", "cnt1", "cnt2", "cnt3",
                                                        "time0", "time1", "time2", "time3", "m_BurstCount"}));
    const TypeTree* clamp = Child(tree, "ClampVelocityModule");
    std::vector<std::string> clampFields;
    for (const TypeTree& child : clamp->children)
        clampFields.push_back(child.name);
    EXPECT_EQ(clampFields, (std::vector<std::string>{"enabled", "x", "y", "z", "magnitude", "separateAxis",
                                                     "inWorldSpace", "dampen"}));
    const TypeTree* sub = Child(tree, "SubModule");
    EXPECT_EQ(Child(*sub, "subEmitterDeath1")->type, "PPtr<ParticleSystem>");
    EXPECT_EQ(Child(*Child(tree, "CollisionModule"), "plane5")->type, "PPtr<Transform>");
    EXPECT_EQ(Child(*Child(tree, "ShapeModule"), "m_Mesh")->type, "PPtr<Mesh>");
}

// Writes a system, reads it into another and writes that one again; equal bytes show that reading
// loses nothing that was written. The second half stores out-of-range values and checks what
// reading makes of them.
TEST_F(ParticleSystemTest, BinaryRoundTrip_KeepsEveryField_AndReadClampsForeignValues)
{
    ParticleSystem* source = NewSystem();
    source->GetSettings().lengthInSec = 3.5f;
    source->GetSettings().randomSeed = 99;
    source->GetSettings().looping = false;
    source->GetInitialModule().gravityModifier = 0.25f;
    source->GetInitialModule().startColor.maxColor = ColorRGBA32(1, 2, 3, 4);
    // Two bursts are declared and the value goes into the second slot, so the check covers more
    // than the first element.
    source->GetEmissionModule().burstCount = 2;
    source->GetEmissionModule().burstCounts[1] = 77;
    source->GetUVModule().tilesX = 4;
    source->GetCollisionModule().collidesWith = BitField(0x55u);
    source->GetColorBySpeedModule().range = Vector2f(0.5f, 3.0f);

    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*source, bytes, 0);
    ParticleSystem* copy = NewSystem("Copy");
    ReadObjectFromArray(*copy, bytes, 0);
    dynamic_array<UInt8> again;
    WriteObjectToArray(*copy, again, 0);
    // An assertion, because the comparison below reads as many bytes from the second array as the
    // first one holds.
    ASSERT_EQ(bytes.size(), again.size());
    // The copy's own game object is written too; everything after it matches.
    EXPECT_EQ(std::memcmp(bytes.data() + 8, again.data() + 8, bytes.size() - 8), 0);
    // The byte comparison alone cannot notice a field that both writing and reading leave out,
    // since the two arrays would still match. Looking at fields of the copy directly closes that
    // gap for the ones named here.
    EXPECT_EQ(copy->GetSettings().lengthInSec, 3.5f);
    EXPECT_EQ(copy->GetEmissionModule().burstCounts[1], 77);
    EXPECT_EQ(copy->GetInitialModule().startColor.maxColor, ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(copy->GetCollisionModule().collidesWith.m_Bits, 0x55u);
    // Reading replaces settings under an existing state, so it leaves the closed form blocked
    // until playback starts afresh; the level file case shows it unblocked again. The curves'
    // polynomials, in contrast, must be ready as soon as the read ends.
    EXPECT_TRUE(copy->GetState().closedFormBlocked);
    EXPECT_TRUE(copy->GetInitialModule().startLifetime.ArePolynomialsValid());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A row holds a label for failure messages, a function that spoils one system and a function
    // that checks another. The functions are plain pointers, so the lambdas must not capture
    // anything. The checks use exact equality because a clamp yields the limit itself.
    const struct
    {
        const char* name;
        void (*corrupt)(ParticleSystem&);
        bool (*check)(ParticleSystem&);
    } cases[] = {
        {"duration 0 -> 0.1", [](ParticleSystem& s) { s.GetSettings().lengthInSec = 0.0f; },
         [](ParticleSystem& s) { return s.GetSettings().lengthInSec == 0.1f; }},
        {"short lifetime -> 0.05", [](ParticleSystem& s) { s.GetInitialModule().startLifetime.SetScalar(0.01f); },
         [](ParticleSystem& s) { return s.GetInitialModule().startLifetime.GetScalar() == 0.05f; }},
        {"huge lifetime -> 100000", [](ParticleSystem& s) { s.GetInitialModule().startLifetime.SetScalar(1e9f); },
         [](ParticleSystem& s) { return s.GetInitialModule().startLifetime.GetScalar() == 100000.0f; }},
        {"negative capacity -> 0", [](ParticleSystem& s) { s.GetInitialModule().maxNumParticles = -5; },
         [](ParticleSystem& s) { return s.GetInitialModule().maxNumParticles == 0; }},
        {"NaN rate -> 0",
         [](ParticleSystem& s) { s.GetEmissionModule().rate.SetScalar(std::numeric_limits<float>::quiet_NaN()); },
         [](ParticleSystem& s) { return s.GetEmissionModule().rate.GetScalar() == 0.0f; }},
        {"burst count 7 -> 4", [](ParticleSystem& s) { s.GetEmissionModule().burstCount = 7; },
         [](ParticleSystem& s) { return s.GetEmissionModule().burstCount == 4; }},
        {"negative delay and speed -> 0",
         [](ParticleSystem& s) {
             // Both values are spoiled in one row, and the check wants both at 0, so neither clamp
             // can hide behind the other.
             s.GetSettings().startDelay = -1.0f;
             s.GetSettings().speed = -2.0f;
         },
         [](ParticleSystem& s) { return s.GetSettings().startDelay == 0.0f && s.GetSettings().speed == 0.0f; }},
        {"shape out of range", [](ParticleSystem& s) { s.GetShapeModule().type = 12; },
         [](ParticleSystem& s) { return s.GetShapeModule().type == 9; }},
        {"cone angle 120 -> 90, radius 0 -> 0.01",
         [](ParticleSystem& s) {
             // The angle is limited from above and the radius from below; a radius of 0 is raised
             // to a small positive size.
             s.GetShapeModule().angle = 120.0f;
             s.GetShapeModule().radius = 0.0f;
         },
         [](ParticleSystem& s) { return s.GetShapeModule().angle == 90.0f && s.GetShapeModule().radius == 0.01f; }},
        {"clamp dampen 3 -> 1", [](ParticleSystem& s) { s.GetClampVelocityModule().dampen = 3.0f; },
         [](ParticleSystem& s) { return s.GetClampVelocityModule().dampen == 1.0f; }},
        {"spin range (3, 3) -> (3, 3.001)",
         [](ParticleSystem& s) { s.GetRotationBySpeedModule().range = Vector2f(3.0f, 3.0f); },
         [](ParticleSystem& s) { return s.GetRotationBySpeedModule().range.y == 3.001f; }},
        {"size range (5, 3) -> (2.999, 3)",
         [](ParticleSystem& s) { s.GetSizeBySpeedModule().range = Vector2f(5.0f, 3.0f); },
         [](ParticleSystem& s) { return s.GetSizeBySpeedModule().range.x == 2.999f; }},
        {"bounce 3 -> 2", [](ParticleSystem& s) { s.GetCollisionModule().bounce = 3.0f; },
         [](ParticleSystem& s) { return s.GetCollisionModule().bounce == 2.0f; }},
        {"sheet tiles 0 -> 1", [](ParticleSystem& s) { s.GetUVModule().tilesX = 0; },
         [](ParticleSystem& s) { return s.GetUVModule().tilesX == 1; }},
        {"sheet cycles 2.7 -> 2, row 9 of 3 -> 2",
         [](ParticleSystem& s) {
             // Cycles lose their fraction, so 2.7 becomes 2 and is not rounded to 3. The row limit
             // depends on the number of rows: with 3 of them the valid indices are 0 to 2, so 9
             // becomes 2.
             s.GetUVModule().cycles = 2.7f;
             s.GetUVModule().tilesY = 3;
             s.GetUVModule().rowIndex = 9;
         },
         [](ParticleSystem& s) { return s.GetUVModule().cycles == 2.0f && s.GetUVModule().rowIndex == 2; }},
    };
    (void)nan;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystem* bad = NewSystem("Bad");
        c.corrupt(*bad);
        dynamic_array<UInt8> stored;
        WriteObjectToArray(*bad, stored, 0);
        // The check looks at a second system that has seen nothing but the stored bytes, so a
        // passing row shows what reading did and not what happened to the spoiled object.
        ParticleSystem* loaded = NewSystem("Loaded");
        ReadObjectFromArray(*loaded, stored, 0);
        EXPECT_TRUE(c.check(*loaded));
    }
}

// A new system qualifies for the closed form; simulating in world space or enabling collision
// rules it out.
TEST_F(ParticleSystemTest, WorldSpaceSystemsNeverQualifyForTheClosedForm)
{
    ParticleSystem* system = NewSystem();
    EXPECT_TRUE(system->CanUseClosedForm());
    system->GetSettings().moveWithTransform = false;
    EXPECT_FALSE(system->CanUseClosedForm());
    // The flag goes back first, so that the refusal after this can come from the collision module
    // alone.
    system->GetSettings().moveWithTransform = true;
    system->GetCollisionModule().enabled = true;
    EXPECT_FALSE(system->CanUseClosedForm());
}

TEST_F(ParticleSystemTest, EmissionOverSteps_RatesBurstsAndCapacity)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetEmissionModule().rate.SetScalar(10.0f);
    // A lifetime far beyond the simulated time keeps particles from dying, so the growth of the
    // count between frames equals the emission.
    system->GetInitialModule().startLifetime.SetScalar(100.0f);
    system->Play();
    std::vector<int> added;
    int before = 0;
    for (int frame = 0; frame < 6; ++frame)
    {
        system->Update(0.05f, ParticleSystem::kVariableSteps, false, 0);
        added.push_back(system->GetParticleCount() - before);
        before = system->GetParticleCount();
    }
    // At 10 a second a frame of 0.05 s earns half a particle. The fraction is carried over, so a
    // particle appears in every second frame: 0.5 gives none, 1.0 gives one, 1.5 gives none more.
    EXPECT_EQ(added, (std::vector<int>{0, 1, 0, 1, 0, 1}));

    // Bursts at 0 fire at the start and at every wrap; one at exactly the
    // loop's length fires only in the wrapping step.
    ParticleSystem* bursts = NewQuietSystem();
    bursts->GetSettings().lengthInSec = 1.0f;
    bursts->GetInitialModule().startLifetime.SetScalar(100.0f);
    EmissionModule& emission = bursts->GetEmissionModule();
    emission.burstCount = 2;
    emission.burstTimes[0] = 0.0f;
    emission.burstCounts[0] = 3;
    // This burst sits exactly on the loop's length of 1 s. Its count of 100 is so different from
    // the other burst's 3 that a sum tells which of them fired.
    emission.burstTimes[1] = 1.0f;
    emission.burstCounts[1] = 100;
    bursts->Play();
    std::vector<int> burstAdds;
    before = 0;
    for (int frame = 0; frame < 9; ++frame)
    {
        bursts->Update(0.25f, ParticleSystem::kFixedSteps, false, 0);
        burstAdds.push_back(bursts->GetParticleCount() - before);
        before = bursts->GetParticleCount();
    }
    // Frames of 12 or 13 steps of 0.02 s; the loop wraps in frames 4 and 8.
    EXPECT_EQ(burstAdds[0], 3);
    EXPECT_EQ(burstAdds[1] + burstAdds[2], 0);
    // The fourth frame ends at 4 · 0.25 = 1 s, right at the wrap, so float rounding decides
    // whether the wrapping step falls into it or into the next one. Adding both frames avoids
    // depending on that. The 103 are 100 at the end of the old loop and 3 at the start of the new
    // one; the same holds at 2 s.
    EXPECT_EQ(burstAdds[3] + burstAdds[4], 103);
    EXPECT_EQ(burstAdds[5] + burstAdds[6], 0);
    EXPECT_EQ(burstAdds[7] + burstAdds[8], 103);

    // Full at 10: nothing is emitted until particles die.
    ParticleSystem* full = NewQuietSystem();
    full->GetInitialModule().maxNumParticles = 10;
    full->GetInitialModule().startLifetime.SetScalar(0.5f);
    full->GetEmissionModule().rate.SetScalar(1000.0f);
    full->Play();
    // This step asks for 1000 · 0.02 = 20 particles, twice what fits, so the capacity decides the
    // count.
    full->Update(0.02f, ParticleSystem::kVariableSteps, false, 0);
    EXPECT_EQ(full->GetParticleCount(), 10);
    const std::vector<std::uint32_t> firstTen = SortedSeeds(*full);
    full->Update(0.2f, ParticleSystem::kVariableSteps, false, 0);
    // At 0.22 s in total no particle has reached its 0.5 s lifetime. Equal seeds show that the
    // first ten were neither replaced nor disturbed by the emission that found no room.
    EXPECT_EQ(SortedSeeds(*full), firstTen);
    // Now 0.62 s have passed, so the first ten have died and others took their places. The count
    // is 10 again, which is why the seeds have to show the change.
    full->Update(0.4f, ParticleSystem::kVariableSteps, false, 0);
    EXPECT_EQ(full->GetParticleCount(), 10);
    EXPECT_NE(SortedSeeds(*full), firstTen);
}

// Follows time through an update: how a frame is cut into steps, how a start delay uses it up,
// where a non-looping system halts and what speed 0 does.
TEST_F(ParticleSystemTest, StepsDelayAndTheEndOfANonLoopingSystem)
{
    // Fixed steps of 0.02 s in a 0.05 s frame: two steps, 0.01 s carried.
    ParticleSystem* fixed = NewQuietSystem();
    fixed->Play();
    fixed->Update(0.05f, ParticleSystem::kFixedSteps, false, 0);
    EXPECT_NEAR(fixed->GetState().time, 0.04f, 1e-6f);
    EXPECT_NEAR(fixed->GetState().accumulatedTime, 0.01f, 1e-6f);
    // Variable steps divide a long frame evenly, here 0.05 s into two steps of 0.025 s, and leave
    // a frame of 0.02 s whole. Nothing is carried over, unlike with fixed steps.
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(ParticleSystem::kVariableSteps, 0.05f), 0.025f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(ParticleSystem::kVariableSteps, 0.02f), 0.02f);

    // A start delay of 0.5 s with 0.2 s frames: the first particles in frame 3.
    ParticleSystem* delayed = NewQuietSystem();
    delayed->GetSettings().startDelay = 0.5f;
    delayed->GetEmissionModule().rate.SetScalar(100.0f);
    delayed->Play();
    std::vector<int> counts;
    for (int frame = 0; frame < 3; ++frame)
    {
        delayed->Update(0.2f, ParticleSystem::kVariableSteps, false, 0);
        counts.push_back(delayed->GetParticleCount());
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    // Three frames reach 0.6 s, which is 0.1 s past the delay. At 100 a second that allows 10
    // particles; more would mean that time spent in the delay was counted as emission.
    EXPECT_LE(counts[2], 10);

    // Not looping, one second: stopped in the step that reaches 1, time held there.
    ParticleSystem* once = NewQuietSystem();
    once->GetSettings().looping = false;
    once->GetSettings().lengthInSec = 1.0f;
    once->GetEmissionModule().rate.SetScalar(50.0f);
    once->Play();
    // Frames of 1/64 s are single, binary-exact steps.
    for (int frame = 0; frame < 63; ++frame)
        once->Update(0.015625f, ParticleSystem::kVariableSteps, false, 0);
    // After 63 frames the time is 63/64 = 0.984375 s, still short of the end, so the next frame is
    // the one that reaches it.
    EXPECT_FALSE(once->GetState().emissionStopped);
    const int beforeEnd = once->GetParticleCount();
    once->Update(0.015625f, ParticleSystem::kVariableSteps, false, 0);
    EXPECT_TRUE(once->GetState().stopped);
    EXPECT_TRUE(once->GetState().emissionStopped);
    EXPECT_EQ(once->GetState().time, 1.0f);
    // With emission over, the count can stay or fall in the last step but must not grow.
    EXPECT_LE(once->GetParticleCount(), beforeEnd);
    once->Update(0.5f, ParticleSystem::kVariableSteps, false, 0);
    EXPECT_EQ(once->GetState().time, 1.0f);

    // Speed 0: the update does nothing, bounds included.
    ParticleSystem* frozen = NewQuietSystem();
    frozen->GetSettings().speed = 0.0f;
    frozen->Play();
    frozen->Emit(1);
    // A marker that no calculation for this single particle would give. If the update recomputed
    // the bounds, the value would be gone.
    frozen->GetState().boundsMax = Vector3f(9, 9, 9);
    frozen->Update(0.1f, ParticleSystem::kVariableSteps, false, 0);
    EXPECT_EQ(frozen->GetState().time, 0.0f);
    EXPECT_EQ(frozen->GetState().boundsMax, Vector3f(9, 9, 9));
}

// Separates the two ways back into playback: after a pause the system goes on where it was, after
// a stop it begins again with its delay. Then covers Emit on a system that is not playing.
TEST_F(ParticleSystemTest, Playback_PauseResumes_StopRestarts_AliveAndEmit)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetSettings().startDelay = 0.25f;
    system->Play();
    EXPECT_EQ(system->GetState().delayRemaining, 0.25f);
    // The first 0.25 s pay off the delay and the rest moves the system's own time, so the pause
    // below happens at a time above 0.
    system->Update(0.5f, ParticleSystem::kVariableSteps, false, 0);
    const float pausedAt = system->GetState().time;
    EXPECT_GT(pausedAt, 0.0f);

    system->Pause();
    // Pausing takes the system off the playing list, yet it still counts as alive.
    EXPECT_EQ(system->GetPlayingIndex(), -1);
    EXPECT_TRUE(system->IsAlive());
    system->Play();
    EXPECT_EQ(system->GetState().time, pausedAt);
    // Resuming must not charge the start delay a second time.
    EXPECT_EQ(system->GetState().delayRemaining, 0.0f);
    EXPECT_GE(system->GetPlayingIndex(), 0);

    system->Stop();
    system->Clear(true);
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    EXPECT_EQ(system->GetState().time, 0.0f);
    // After the stop, Play loads the full delay again and time returns to 0.
    EXPECT_EQ(system->GetState().delayRemaining, 0.25f);

    // Emit on an idle system plays it without its own emission.
    ParticleSystem* idle = NewQuietSystem();
    // The rate has to be above zero here: 0.25 s at 100 a second would add 25 particles, so a
    // count that stays at 5 shows that the system's own emission is off.
    idle->GetEmissionModule().rate.SetScalar(100.0f);
    idle->GetInitialModule().startLifetime.SetScalar(0.5f);
    idle->Emit(5);
    EXPECT_EQ(idle->GetParticleCount(), 5);
    EXPECT_TRUE(idle->GetState().playing);
    EXPECT_TRUE(idle->GetState().emissionStopped);
    EXPECT_GE(idle->GetPlayingIndex(), 0);
    idle->Update(0.25f, ParticleSystem::kVariableSteps, false, 0);
    EXPECT_EQ(idle->GetParticleCount(), 5);
    // The particles are now 0.75 s old and past their 0.5 s lifetime.
    idle->Update(0.5f, ParticleSystem::kVariableSteps, false, 0);
    EXPECT_EQ(idle->GetParticleCount(), 0);
    // The finished system is taken off the playing list at the end of the frame, so this call has
    // to come before the two checks below.
    ParticleSystem::EndUpdateAll();
    EXPECT_FALSE(idle->GetState().playing);
    EXPECT_EQ(idle->GetPlayingIndex(), -1);
    // A request for no particles must not start playback.
    idle->Emit(0);
    EXPECT_FALSE(idle->GetState().playing);
    ParticleSystem::EndUpdateAll();
}

// Covers what scripts can do: hand over particle records and change start values, and which of
// these block the closed form.
TEST_F(ParticleSystemTest, ScriptInterface_SetParticlesAndTheClosedFormBlock)
{
    ParticleSystem* system = NewQuietSystem();
    std::vector<ScriptParticle> records(3);
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        // Zeroes the whole record, so position, velocity and whatever else is not set below start
        // from 0.
        std::memset(&records[i], 0, sizeof(ScriptParticle));
        records[i].startLifetime = 2.0f;
        records[i].size = float(i + 1);
        records[i].randomSeed = std::uint32_t(i);
    }
    records[0].lifetime = 5.0f; // more than its start lifetime
    records[1].lifetime = -1.0f; // dropped
    records[2].lifetime = 1.0f;
    system->SetParticles(records.data(), 3);
    // The clamp is written back into the caller's array: a lifetime of 5 with a start lifetime of
    // 2 becomes 2.
    EXPECT_EQ(records[0].lifetime, 2.0f);
    ASSERT_EQ(system->GetParticleCount(), 2);
    std::vector<ScriptParticle> out(4);
    EXPECT_EQ(system->GetParticles(out.data(), 4), 2);
    std::vector<float> lifetimes = {out[0].lifetime, out[1].lifetime};
    // Sorted because dropping a record may change the order of those that remain.
    std::sort(lifetimes.begin(), lifetimes.end());
    EXPECT_EQ(lifetimes, (std::vector<float>{1.0f, 2.0f}));
    // The largest size comes from the third record; the dropped second one had size 2.
    EXPECT_EQ(system->GetState().maxParticleSize, 3.0f);
    // Positions supplied from outside can no longer be derived from the emission, so the closed
    // form must not rebuild them.
    EXPECT_TRUE(system->GetState().closedFormBlocked);
    // Not playing: the bounds already cover the particles, with the size margin.
    EXPECT_GE(system->GetState().boundsMax.x, 3.0f);

    ParticleSystem* other = NewQuietSystem();
    other->Play();
    ASSERT_FALSE(other->GetState().closedFormBlocked);
    // Start size leaves the closed form usable and start speed blocks it, because a particle's
    // position depends on its speed but not on its size.
    other->SetStartSize(2.0f);
    EXPECT_FALSE(other->GetState().closedFormBlocked);
    EXPECT_EQ(other->GetStartSize(), 2.0f);
    other->SetStartSpeed(4.0f);
    EXPECT_TRUE(other->GetState().closedFormBlocked);
    EXPECT_TRUE(other->UseClosedForm() == false);
    // Stopping first makes Play a fresh start, and a fresh start lifts the block.
    other->Stop();
    other->Play();
    EXPECT_FALSE(other->GetState().closedFormBlocked);
}

// First shows that two start values of a particle share one random number, then that gravity acts
// through the modifier alone.
TEST_F(ParticleSystemTest, RandomStreams_AndGravity)
{
    ParticleSystem* system = NewQuietSystem();
    // With a shared random value t, size is 1 + t and lifetime is 1 + 2t. For t = 0.25 that gives
    // 1.25 and 1.5, and 2 · 1.25 − 1 = 1.5. Separate random values would break the relation for
    // nearly all of the 200 particles.
    SetRandomBetweenConstants(system->GetInitialModule().startSize, 1.0f, 2.0f);
    SetRandomBetweenConstants(system->GetInitialModule().startLifetime, 1.0f, 3.0f);
    system->Play();
    system->Emit(200);
    const ParticleArrays& p = system->GetParticles();
    bool sawTop = false;
    for (std::size_t i = 0; i < p.GetParticleCount(); ++i)
    {
        // One random value serves both curves: lifetime = 2 · size − 1.
        EXPECT_NEAR(p.startLifetime[i], 2.0f * p.size[i] - 1.0f, 1e-5f);
        sawTop = sawTop || (p.size[i] == 2.0f) == (p.startLifetime[i] == 3.0f);
    }
    EXPECT_TRUE(sawTop);

    GravityOnlyPhysics physics(Vector3f(0, -10, 0));
    ScopedPhysics scope(&physics);
    ParticleSystem* still = NewQuietSystem();
    // The speed 0.3 has no exact binary form, so velocities that are needlessly recomputed are
    // likely to differ in their last bits, and the byte comparison would show it.
    still->GetInitialModule().startSpeed.SetScalar(0.3f);
    still->Play();
    still->Emit(3);
    // Copied, because the update works on the system's own arrays and would change a reference
    // along with them.
    const std::vector<Vector3f> before(still->GetParticles().velocity.begin(), still->GetParticles().velocity.end());
    still->PreUpdate(0.1f, ParticleSystem::kVariableSteps);
    still->Update(0.1f, ParticleSystem::kVariableSteps, false, 0);
    const std::vector<Vector3f> after(still->GetParticles().velocity.begin(), still->GetParticles().velocity.end());
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(std::memcmp(before.data(), after.data(), before.size() * sizeof(Vector3f)), 0);

    still->GetInitialModule().gravityModifier = 1.0f;
    still->Update(0.1f, ParticleSystem::kVariableSteps, false, 0);
    // Gravity −10 · modifier 1 · 0.1 s gives −1. Without a shape the particle starts along z, so
    // its y velocity was 0 before.
    EXPECT_NEAR(still->GetParticles().velocity[0].y, -1.0f, 1e-5f);
}

// Computes the same system in two ways, directly from its emission and step by step, and compares
// the results particle by particle.
TEST_F(ParticleSystemTest, ClosedFormRebuildMatchesSteppedRun)
{
    GravityOnlyPhysics physics(Vector3f(0, -2, 0));
    ScopedPhysics scope(&physics);
    auto make = [&](bool closedForm) {
        ParticleSystem* system = NewQuietSystem();
        // With the same fixed seed both systems emit the same particles, which is what lets them
        // be paired by seed further down.
        system->GetSettings().randomSeed = 5;
        system->GetSettings().lengthInSec = 2.0f;
        system->GetInitialModule().gravityModifier = 1.0f;
        // Off the emission grid, so that no particle ends exactly at the end.
        system->GetInitialModule().startLifetime.SetScalar(1.37f);
        system->GetInitialModule().startSpeed.SetScalar(3.0f);
        system->GetEmissionModule().rate.SetScalar(20.0f);
        system->GetEmissionModule().burstCount = 1;
        system->GetEmissionModule().burstCounts[0] = 4;
        // Has to be set before Simulate, which chooses between the two ways.
        system->GetState().closedFormAllowed = closedForm;
        system->Simulate(3.0f, true);
        return system;
    };
    ParticleSystem* closed = make(true);
    ParticleSystem* stepped = make(false);
    // Proves that the two runs really took different ways. If both had been stepped, the
    // comparison below would pass without testing anything.
    EXPECT_FALSE(closed->GetState().emissionBatches.empty());
    EXPECT_TRUE(stepped->GetState().emissionBatches.empty());
    const ParticleArrays& a = closed->GetParticles();
    const ParticleArrays& b = stepped->GetParticles();
    ASSERT_EQ(a.GetParticleCount(), b.GetParticleCount());
    // At 20 a second, the last 1.37 s leave about 27 particles from the rate alone, so this guards
    // against comparing almost empty systems.
    ASSERT_GT(a.GetParticleCount(), 20u);
    for (std::size_t i = 0; i < a.GetParticleCount(); ++i)
    {
        // The two ways may store particles in different orders, so the partner is searched by
        // seed; running off the end means that a particle is missing.
        std::size_t j = 0;
        while (j < b.GetParticleCount() && b.randomSeed[j] != a.randomSeed[i])
            ++j;
        ASSERT_LT(j, b.GetParticleCount());
        // Speeds, ages and the unaccelerated axis agree; the stepped fall
        // runs ahead of the exact one by the step's share, g · dt · age / 2,
        // give or take the part-step of its birth (below g · dt²).
        const float age = a.startLifetime[i] - a.lifetime[i];
        EXPECT_NEAR(a.position[i].z, b.position[j].z, 1e-4f);
        EXPECT_NEAR(a.velocity[i].y, b.velocity[j].y, 1e-4f);
        EXPECT_NEAR(a.lifetime[i], b.lifetime[j], 1e-4f);
        // The stepped particle has fallen further, so the expected lead is subtracted from the
        // exact height. At an age of 1 s that is 2 · 0.02 · 1 / 2 = 0.02, with a tolerance of 2 ·
        // 0.02 · 0.02 = 0.0008.
        EXPECT_NEAR(a.position[i].y - 2.0f * 0.02f * age / 2.0f, b.position[j].y, 2.0f * 0.02f * 0.02f);
    }
}

// Takes the bounds through their forms: empty, estimated from the settings, and exact with
// stretched tails.
TEST_F(ParticleSystemTest, Bounds_EmptyExactEstimatedAndStretched)
{
    ParticleSystem* system = NewQuietSystem();
    system->UpdateBounds();
    EXPECT_EQ(system->GetState().boundsMin, Vector3f(0, 0, 0));
    EXPECT_EQ(system->GetState().boundsMax, Vector3f(0, 0, 0));

    // Estimated: the emission axis to lifetime × speed, plus the size margin.
    system->GetInitialModule().startLifetime.SetScalar(2.0f);
    system->GetInitialModule().startSpeed.SetScalar(3.0f);
    system->Play();
    // The estimate needs a living particle, since an empty system has its bounds at zero.
    system->Emit(1);
    ASSERT_TRUE(system->UseClosedForm());
    system->UpdateBounds();
    // The 6 is lifetime 2 · speed 3, the whole way the particle will travel, although it has only
    // just been emitted. Across the axis nothing moves, so x has the margin alone.
    EXPECT_NEAR(system->GetState().boundsMax.z, 6.0f + 0.71f, 1e-5f);
    EXPECT_NEAR(system->GetState().boundsMin.x, -0.71f, 1e-5f);

    // Exact, with stretched tails: the renderer the system added for itself
    // draws stretched particles.
    ParticleSystemRenderer* renderer = system->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->SetRenderMode(kParticleRenderStretch);
    renderer->SetVelocityScale(0.5f);
    // With a length scale of 0 the tail depends on velocity alone: speed 3 · scale 0.5 = 1.5
    // behind the particle.
    renderer->SetLengthScale(0.0f);
    EXPECT_FALSE(system->UseClosedForm());
    // The update reads the renderer's stretch in the preparation, not itself.
    system->UpdateBounds();
    EXPECT_NEAR(system->GetState().boundsMax.z, 6.0f + 0.71f, 1e-5f);
    // A preparation of zero seconds takes over the renderer's stretch without moving the particle.
    system->PreUpdate(0.0f, ParticleSystem::kVariableSteps);
    system->UpdateBounds();
    const Vector3f position = system->GetParticles().position[0];
    EXPECT_NEAR(system->GetState().boundsMin.z, position.z - 1.5f - 0.71f, 1e-5f);
}

// A culled system drops its particles, and when it is seen again it works out where it would be by
// now and rebuilds them.
TEST_F(ParticleSystemTest, CullingAndTheFastForwardWhenVisibleAgain)
{
    // The first two frames after the reset have nominal lengths whatever the clock says. Using
    // them up here makes the later ones count their real 0.25 s.
    Frame(0.02);
    Frame(0.02);
    ParticleSystem* system = NewQuietSystem();
    system->GetSettings().lengthInSec = 5.0f;
    system->GetEmissionModule().rate.SetScalar(10.0f);
    system->Play();
    system->Update(0.25f, ParticleSystem::kVariableSteps, false, 0);
    // The case relies on the closed form, which can rebuild the particles that culling throws
    // away.
    ASSERT_TRUE(system->UseClosedForm());
    // Set by hand so that the fast-forward starts from a known position: 2 s into the loop after
    // three loops.
    system->GetState().time = 2.0f;
    system->GetState().loopCount = 3;
    system->OnBecameInvisible();
    EXPECT_TRUE(system->GetState().culled);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_EQ(system->GetPlayingIndex(), -1);
    // A culled system that plays again is culled again instead of joining the list.
    system->Play();
    EXPECT_EQ(system->GetPlayingIndex(), -1);
    // Set again after Play, so that the sum below does not depend on what that call did to the
    // playback state.
    system->GetState().time = 2.0f;
    system->GetState().loopCount = 3;
    system->GetState().stopped = false;

    for (int i = 0; i < 10; ++i)
        Frame(0.25);
    system->OnBecameVisible();
    EXPECT_FALSE(system->GetState().culled);
    // 2.5 s culled + 2 s + 3 loops of 5 s = 19.5 s, which is 4.5 s into a loop.
    EXPECT_NEAR(system->GetState().time, 4.5f, 0.03f);
    EXPECT_GT(system->GetParticleCount(), 0);
    EXPECT_GE(system->GetPlayingIndex(), 0);
    system->Stop();
    system->Clear(true);
    ParticleSystem::EndUpdateAll();
}

// A prewarm beyond the precision of float must give up with one clear error tied to the system,
// while a system that has simply ended must stay silent.
TEST_F(ParticleSystemTest, TooLargeAPrewarmLogsThePrecisionErrorWithTheSystem)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetSettings().prewarm = true;
    system->GetSettings().lengthInSec = 100000.0f;
    system->GetInitialModule().startLifetime.SetScalar(100000.0f);
    LogCapture log;
    system->Simulate(1e9f, true);
    const std::vector<LogCapture::Entry> entries = log.Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [](const LogCapture::Entry& e) {
        return e.message == "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                            "likely a too large value.";
    });
    ASSERT_NE(found, entries.end());
    // The entry carries the instance ID, so the message can be traced to the system that caused
    // it.
    EXPECT_EQ(found->instanceID, system->GetInstanceID());
    EXPECT_EQ(system->GetParticleCount(), 0);

    // Not looping and past its last particle: empty and paused, no message.
    ParticleSystem* over = NewQuietSystem();
    over->GetSettings().looping = false;
    over->GetSettings().lengthInSec = 1.0f;
    // Drops the first system's error, so that the count below belongs to the second system.
    log.Clear();
    over->Simulate(10.0f, true);
    EXPECT_EQ(over->GetParticleCount(), 0);
    EXPECT_EQ(log.CountContaining("Precision"), 0);
    ParticleSystem::EndUpdateAll();
}

// Runs whole frames through the time manager and the playing list, without calling Update on the
// system itself.
TEST_F(ParticleSystemTest, FrameUpdate_UpdatesPlayingSystemsAndDropsFinishedOnes)
{
    Frame(0.02);
    Frame(0.02);
    ParticleSystem* system = NewSystem();
    system->GetShapeModule().enabled = false;
    // Nobody called Play: adding the component awakes the system, and by default that starts it
    // and enters it in the playing list.
    ASSERT_TRUE(system->GetState().playing);
    ASSERT_GE(system->GetPlayingIndex(), 0);
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.05);
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }
    EXPECT_NEAR(system->GetState().time, 0.5f, 1e-4f);
    // Stop ends the emission but not the particles already alive, so the system stays in the list
    // until they are gone. The loop gives them 30 · 0.05 = 1.5 s.
    system->Stop();
    for (int i = 0; i < 30; ++i)
    {
        Frame(0.05);
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_FALSE(system->GetState().playing);
    EXPECT_EQ(system->GetPlayingIndex(), -1);
}

// Sends a system through a real file: write, delete, load, integrate, then play.
TEST_F(ParticleSystemTest, LevelFile_LoadsThroughTheLoader_AwakesAndPlays)
{
    ParticleSystem* authored = NewSystem("Sparks");
    authored->GetSettings().randomSeed = 11;
    authored->GetSettings().lengthInSec = 2.0f;
    authored->GetEmissionModule().rate.SetScalar(40.0f);
    authored->GetEmissionModule().burstCount = 1;
    authored->GetEmissionModule().burstCounts[0] = 5;
    GameObject* gameObject = authored->GetGameObject();
    authored->GetRenderer()->SetRenderMode(kParticleRenderStretch);
    // The order gives the local IDs 1 to 4. Writing also deletes the scene's objects, so the
    // authored pointers are dead after this statement and must not be used again.
    const std::string path =
        WriteLevel({gameObject, gameObject->GetTransform(), authored, authored->GetRenderer()});
    // With the list empty at this point, a playing system found later must come from the file.
    ASSERT_TRUE(ParticleSystem::GetPlayingSystems().empty());

    // Starts before the load, so that errors logged while loading and awaking are caught as well
    // as those from the frames.
    LogCapture log;
    LoadLevel(path);
    std::vector<Object*> systems;
    Object::FindAllDerivedObjectPointers(ParticleSystem::kClassID, &systems, false);
    ASSERT_EQ(systems.size(), 1u);
    auto* loaded = static_cast<ParticleSystem*>(systems[0]);
    EXPECT_FALSE(loaded->IsPersistent());
    EXPECT_EQ(loaded->GetSettings().randomSeed, 11u);
    EXPECT_EQ(loaded->GetEmissionModule().burstCounts[0], 5);
    // Awake in a running game: it plays, its closed form unblocked again.
    EXPECT_TRUE(loaded->GetState().playing);
    // Reading blocks the closed form; the fresh start on awake lifts the block.
    EXPECT_FALSE(loaded->GetState().closedFormBlocked);
    ASSERT_GE(loaded->GetPlayingIndex(), 0);
    // Uses up the two nominal frames. The systems are not updated in them, so the simulated time
    // starts with the loop below.
    Frame(0.02);
    Frame(0.02);
    for (int i = 0; i < 4; ++i)
    {
        Frame(0.05);
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }
    // Four frames of 0.05 s at 40 a second make 8 particles; one fewer is accepted for float
    // rounding in the carried fraction, and the burst adds 5.
    EXPECT_GE(loaded->GetParticleCount(), 5 + 7);
    // Its renderer came with it and holds the particles' bounds.
    ParticleSystemRenderer* renderer = loaded->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetRenderMode(), kParticleRenderStretch);
    const AABB bounds = renderer->GetLocalAABB();
    for (std::size_t i = 0; i < std::size_t(loaded->GetParticleCount()); ++i)
    {
        // A particle lies inside when its distance from the centre is no more than the extent; z
        // is the axis along which the particles fly.
        const Vector3f d = loaded->GetParticles().position[i] - bounds.m_Center;
        EXPECT_LE(std::fabs(d.z), bounds.m_Extent.z + 1e-5f);
    }
    for (const LogCapture::Entry& entry : log.Entries())
        EXPECT_EQ(entry.mode & kLogModeError, 0) << entry.message;
    DeleteSceneObjects();
}

// Play on a prewarmed system runs the past in advance, so the particles of a long-running loop are
// there before the first update, while time still reads 0.
TEST_F(ParticleSystemTest, Prewarm_StartsWithTheSteadyPopulationAtTimeZero)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetSettings().prewarm = true;
    system->GetSettings().lengthInSec = 2.0f;
    system->GetInitialModule().startLifetime.SetScalar(1.0f);
    system->GetEmissionModule().rate.SetScalar(10.0f);
    system->Play();
    // One lifetime of emission at 10 a second.
    EXPECT_GE(system->GetParticleCount(), 9);
    EXPECT_LE(system->GetParticleCount(), 11);
    EXPECT_EQ(system->GetState().time, 0.0f);
    EXPECT_TRUE(system->GetState().playing);
    EXPECT_GE(system->GetPlayingIndex(), 0);
    // Every particle is younger than its lifetime, spread over it.
    float youngest = 1.0f, oldest = 0.0f;
    // The start lifetime is 1, so 1 minus the remaining lifetime is the age. The initial values
    // are the opposite extremes, so that the first particle replaces them.
    for (std::size_t i = 0; i < system->GetParticles().GetParticleCount(); ++i)
    {
        youngest = std::min(youngest, 1.0f - system->GetParticles().lifetime[i]);
        oldest = std::max(oldest, 1.0f - system->GetParticles().lifetime[i]);
    }
    // At 10 a second the ages lie 0.1 s apart, so the youngest is at most about 0.1 s old and the
    // oldest about 0.9 s. A population emitted all at once would fail one of the two checks.
    EXPECT_LT(youngest, 0.15f);
    EXPECT_GT(oldest, 0.8f);
    system->Stop();
    system->Clear(true);
}

// Pushes on the built-in limits: particle count, steps per update, a time that is not a number,
// and sub-emitters that form a ring.
TEST_F(ParticleSystemTest, Limits_CapacityStepsAndSubEmitterCycles)
{
    // A stored capacity beyond the cap holds at most the cap.
    ParticleSystem* crowded = NewQuietSystem();
    crowded->GetInitialModule().maxNumParticles = std::numeric_limits<std::int32_t>::max();
    crowded->Emit(ParticleSystem::kMaxParticleCap + 10);
    EXPECT_EQ(crowded->GetParticleCount(), ParticleSystem::kMaxParticleCap);
    crowded->Stop();
    crowded->Clear(true);

    // An update far longer than the step limit runs the limit and says so once.
    ParticleSystem* slow = NewQuietSystem();
    slow->Play();
    LogCapture log;
    slow->Update(1000.0f, ParticleSystem::kFixedSteps, false, 0);
    slow->Update(1000.0f, ParticleSystem::kFixedSteps, false, 0);
    // The log covers both updates: each hits the limit, since 1000 s would need 50000 steps of
    // 0.02 s, but a single message appears.
    EXPECT_EQ(log.CountContaining("step limit"), 1);
    // The simulated time is two full limits of 0.02 s steps, and dividing by the 5 s loop gives
    // the loops. The tolerance of 1 allows for the unfinished one, as the counter holds whole
    // loops.
    EXPECT_NEAR(slow->GetState().loopCount, 2 * ParticleSystem::kMaxStepsPerUpdate * 0.02f / 5.0f, 1.0f);
    // A NaN frame does nothing at all.
    const float before = slow->GetState().time;
    slow->Update(std::numeric_limits<float>::quiet_NaN(), ParticleSystem::kVariableSteps, false, 0);
    EXPECT_EQ(slow->GetState().time, before);

    // Two systems that are each other's sub-emitters: the longest chain counts
    // each system once.
    ParticleSystem* a = NewQuietSystem();
    ParticleSystem* b = NewQuietSystem();
    a->GetInitialModule().startLifetime.SetScalar(2.0f);
    b->GetInitialModule().startLifetime.SetScalar(3.0f);
    a->GetSubModule().enabled = b->GetSubModule().enabled = true;
    // The links form a ring between the two systems, and one of them also points to itself, so a
    // walk that does not remember where it has been would not end.
    a->GetSubModule().subEmitters[0] = PPtr<ParticleSystem>(b);
    b->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(a);
    b->GetSubModule().subEmitters[5] = PPtr<ParticleSystem>(b);
    // The argument stands for the first system's own part: 1 + 3 from the other system = 4. Coming
    // back to the first or following the self-link adds nothing. From the other end it is 1 + 2 =
    // 3.
    EXPECT_EQ(a->MaxSubEmitterLifetime(1.0f), 4.0f);
    EXPECT_EQ(b->MaxSubEmitterLifetime(1.0f), 3.0f);
    float duration = 0.0f;
    // The fast-forward has to cope with the same ring, and still reports that it can go ahead.
    EXPECT_TRUE(a->PrepareFastForward(duration, 10.0f));
    ParticleSystem::EndUpdateAll();
}
