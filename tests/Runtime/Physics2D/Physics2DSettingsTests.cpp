// The 2D settings and materials: what loading repairs, what reaches the
// world, the layer matrix, and the stored forms of every 2D class.
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Physics2D/Physics2DFixture.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace
{
// Tests the 2D settings object, its materials and the stored layout of the 2D classes against the
// fixture's live world. Loading is checked by a round trip: one object is changed, its stored
// bytes are read into a second object, and that one then repairs itself, so the expectations
// concern the repaired copy. The tests on gravity, default material and thresholds write straight
// to the fixture's shared settings instead, and need a further call or newly made fixtures before
// the world shows the change. The layout test turns type trees into name and type strings and
// compares them in order.
class Physics2DSettingsTests : public Physics2DFixture
{
protected:
    // The settings stored with the change and read back into a new object as a load does.
    Physics2DSettings* Loaded(const std::function<void(Physics2DSettings&)>& change)
    {
        auto* stored = static_cast<Physics2DSettings*>(
            Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // The change must come before the bytes are taken, since the second object learns of it
        // through those bytes alone.
        change(*stored);
        const std::vector<UInt8> bytes = StoredBytesOf(*stored);
        auto* loaded = static_cast<Physics2DSettings*>(
            Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        ReadStoredBytes(*loaded, bytes);
        // The repair has to follow the read. Run before it, it would see the defaults of a fresh
        // object and leave the stored values as they came.
        loaded->CheckConsistency();
        return loaded;
    }

    PhysicsMaterial2D* NewMaterial(float friction, float bounciness)
    {
        auto* material = static_cast<PhysicsMaterial2D*>(
            Object::Produce(PhysicsMaterial2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // Reset comes first so that it cannot overwrite the two values set below. Nothing is
        // repaired here, so a NaN or an out-of-range number reaches the caller as given.
        material->Reset();
        material->friction = friction;
        material->bounciness = bounciness;
        return material;
    }
};

// Lists the direct children of one type tree node as "name:type" in stored order, without
// descending into them. The node is the root, or the one found by path. A path that leads nowhere
// gives a single entry such as "<no m_Suspension>", so the caller's comparison fails with a
// readable text.
std::vector<std::string> FieldsOf(Object& object, const char* path = nullptr)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    const TypeTree* node = path != nullptr ? tree.FindChildByPath(path) : &tree;
    std::vector<std::string> fields;
    // The node can be null only after a path lookup, because the root's address never is. So path
    // is not null when the string is built from it.
    if (node == nullptr)
        return {"<no " + std::string(path) + ">"};
    for (const TypeTree& child : node->children)
        fields.push_back(child.name + ":" + child.type);
    return fields;
}
} // namespace

TEST_F(Physics2DSettingsTests, LoadedSettings_AreRepaired_OutOfRangeAndNaNValuesTakeTheirBoundsOrDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Physics2DSettings* loaded = Loaded(
        [nan](Physics2DSettings& s)
        {
            s.m_VelocityIterations = 0;
            s.m_PositionIterations = -5;
            s.m_TimeToSleep = 0.0f;
            // A NaN compares false with any bound, so it has no nearest limit to be moved to. The
            // result expected below, 0.2, is a default, whereas 1e9 for the rotation speed is cut
            // to the upper bound of 1000000.
            s.m_BaumgarteScale = nan;
            s.m_MaxRotationSpeed = 1e9f;
            // A valid value among the bad ones: the repair must leave it at -20.
            s.m_Gravity = Vector2f(0.0f, -20.0f);
            s.m_LayerCollisionMatrix.resize(3);
        });
    EXPECT_EQ(loaded->m_VelocityIterations, 1);
    EXPECT_EQ(loaded->m_PositionIterations, 1);
    EXPECT_FLOAT_EQ(loaded->m_TimeToSleep, 0.0001f);
    EXPECT_FLOAT_EQ(loaded->m_BaumgarteScale, 0.2f);
    EXPECT_FLOAT_EQ(loaded->m_MaxRotationSpeed, 1000000.0f);
    EXPECT_FLOAT_EQ(loaded->m_Gravity.y, -20.0f);
    // A short stored matrix is filled up: the missing layers collide with all.
    ASSERT_EQ(loaded->m_LayerCollisionMatrix.size(), 32u);
    // Entry 31 is the last of the 29 that the three stored ones leave out, and its 32 set bits
    // stand for a collision with each layer.
    EXPECT_EQ(loaded->m_LayerCollisionMatrix[31], 0xFFFFFFFFu);
}

TEST_F(Physics2DSettingsTests, AwakeSettings_GiveTheWorldTheirGravity_AndANonZeroGravityWakesWhatItPulls)
{
    Rigidbody2D* pulled = NewBox("pulled", Vector3f(0, 0, 0));
    Rigidbody2D* floating = NewBox("floating", Vector3f(5, 0, 0));
    floating->SetGravityScale(0.0f);
    Rigidbody2D* kinematic = NewBox("kinematic", Vector3f(10, 0, 0));
    kinematic->SetIsKinematic(true);
    const auto sleepAll = [&]
    {
        for (Rigidbody2D* body : {pulled, floating, kinematic})
            body->GetBody()->SetAwake(false);
    };

    // The bodies are put to sleep right before the settings awake, so that a body found awake
    // afterwards was woken by that call.
    sleepAll();
    settings->m_Gravity = Vector2f(0.0f, 0.0f);
    settings->AwakeAfterLoad(0);
    EXPECT_EQ(World().GetGravity(), b2Vec2(0.0f, 0.0f));
    EXPECT_TRUE(pulled->IsSleeping() && floating->IsSleeping() && kinematic->IsSleeping());

    // No second sleepAll is needed, as the checks above have just found the three bodies asleep.
    // The new gravity then wakes the dynamic body, while a gravity scale of 0 and the kinematic
    // state each leave a body without pull and so asleep.
    settings->m_Gravity = Vector2f(0.0f, -20.0f);
    settings->AwakeAfterLoad(0);
    EXPECT_EQ(World().GetGravity(), b2Vec2(0.0f, -20.0f));
    EXPECT_FALSE(pulled->IsSleeping());
    EXPECT_TRUE(floating->IsSleeping());
    EXPECT_TRUE(kinematic->IsSleeping());
}

TEST_F(Physics2DSettingsTests, IgnoreLayerCollision_ReadsOneMatrixEntry_AndRefusesLayersOutsideTheMatrix)
{
    // A cleared bit means that the pair is ignored. Entry 3 loses bit 5 here, while its bit 4 and
    // the whole of entry 5 stay as they were, which the next checks rely on.
    settings->m_LayerCollisionMatrix[3] &= ~(1u << 5);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(3, 5));
    // Only entry layer1 is read: the matrix need not be symmetric.
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(5, 3));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(3, 4));

    LogCapture log;
    // 32 is the first index past the matrix and -1 the last one before it. Both calls answer
    // false, meaning not ignored, and each logs the message once, hence the count of 2.
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(3, 32));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(-1, 0));
    EXPECT_EQ(log.CountOf("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"), 2);
}

TEST_F(Physics2DSettingsTests, Material_IsRepairedOnLoad_AndGivesFixturesItsSurface_ElseTheSettingsDefault)
{
    PhysicsMaterial2D* wild = NewMaterial(-1.0f, 2.0f);
    wild->CheckConsistency();
    EXPECT_FLOAT_EQ(wild->friction, 0.0f);
    EXPECT_FLOAT_EQ(wild->bounciness, 1.0f);
    // A NaN friction or bounciness becomes 0.4 or 0, the same surface that a fixture gets further
    // down when there is no material at all.
    PhysicsMaterial2D* unknown = NewMaterial(std::nanf(""), std::nanf(""));
    unknown->CheckConsistency();
    EXPECT_FLOAT_EQ(unknown->friction, 0.4f);
    EXPECT_FLOAT_EQ(unknown->bounciness, 0.0f);

    // One row of the fallback order: the collider's own material, then the settings' default, then
    // built-in values. Either pointer may be null, and the two floats are what the fixture must
    // end up with.
    struct Case
    {
        const char* what;
        PhysicsMaterial2D* own;
        PhysicsMaterial2D* projectDefault;
        float friction;
        float restitution;
    };
    PhysicsMaterial2D* rubber = NewMaterial(0.9f, 0.8f);
    PhysicsMaterial2D* ice = NewMaterial(0.05f, 0.1f);
    // The first row sets both materials, so rubber has to win over ice. With ice as the default in
    // both the first and second rows, the difference comes from the collider's own material.
    const Case cases[] = {
        {"its own", rubber, ice, 0.9f, 0.8f},
        {"the settings' default", nullptr, ice, 0.05f, 0.1f},
        {"none", nullptr, nullptr, 0.4f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        settings->m_DefaultMaterial = c.projectDefault;
        // Each round adds another box at the same place. No step is run in this test, so the
        // overlap has no effect.
        Rigidbody2D* body = NewBox(c.what, Vector3f(0, 0, 0));
        auto* box = static_cast<Collider2D*>(body->GetGameObject()->QueryComponentDerived(Collider2D::kClassID));
        box->SetMaterial(c.own);
        // The fixtures are rebuilt once the material and the default are both in place, so the
        // surface read below comes from this row.
        box->Recreate(false, nullptr);
        ASSERT_EQ(box->GetFixtures().size(), 1u);
        EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), c.friction);
        EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetRestitution(), c.restitution);
    }
}

TEST_F(Physics2DSettingsTests, VelocityThreshold_ReachesEveryFixture_TheOthersTheLibraryKeepsAreNamed)
{
    // One body exists before the threshold changes and one is made after it, so the test covers
    // both the update of existing fixtures and the value given to new ones.
    Rigidbody2D* before = NewBox("before", Vector3f(0, 0, 0));
    settings->m_VelocityThreshold = 3.5f;
    settings->ApplySolverSettings();
    Rigidbody2D* after = NewBox("after", Vector3f(3, 0, 0));
    for (Rigidbody2D* body : {before, after})
        EXPECT_FLOAT_EQ(body->GetBody()->GetFixtureList()->GetRestitutionThreshold(), 3.5f);

    // The defaults ask for more translation and rotation per step than the library's build allows.
    EXPECT_EQ(ValuesTheLibraryKeeps(Physics2DSolverTuning()),
              (std::vector<std::string>{"maximum translation", "maximum rotation"}));
    // Once the two limits equal the library's own constants, the list is empty: a value is named
    // when it differs from what the library was built with.
    Physics2DSolverTuning library;
    library.maxTranslation = b2_maxTranslation;
    library.maxRotation = b2_maxRotation;
    EXPECT_TRUE(ValuesTheLibraryKeeps(library).empty());
    settings->m_AngularSleepTolerance = 10.0f;
    settings->ApplySolverSettings();
    // The setting is in degrees and the tuning in radians: 10 * 0.017453292 is about 0.1745.
    EXPECT_NEAR(GetPhysics2DSolverTuning().angularSleepTolerance, 10.0f * 0.017453292f, 1e-6f);
}

TEST_F(Physics2DSettingsTests, StoredForms_NameTheFieldsInTheirOrder)
{
    GameObject* gameObject = NewGameObject("stored");
    auto* body = Add<Rigidbody2D>(*gameObject);
    struct Case
    {
        Object* object;
        // A null path compares the object's top-level fields, any other path those of a nested
        // node.
        const char* path;
        std::vector<std::string> fields;
    };
    const std::vector<std::string> collider = {"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8",
                                               "m_Material:PPtr<PhysicsMaterial2D>", "m_IsTrigger:bool"};
    const std::vector<std::string> joint = {
        "m_GameObject:PPtr<GameObject>",          "m_Enabled:UInt8",   "m_CollideConnected:bool",
        "m_ConnectedRigidBody:PPtr<Rigidbody2D>", "m_Anchor:Vector2f", "m_ConnectedAnchor:Vector2f"};
    // The base list is taken by value, so appending a class's own fields leaves the shared
    // collider and joint lists unchanged for the following rows.
    const auto with = [](std::vector<std::string> base, std::initializer_list<std::string> more)
    {
        base.insert(base.end(), more);
        return base;
    };
    // Each row makes its own object while the table is built. The polygon collider and the wheel
    // joint are therefore added twice to the one game object, once for their top-level fields and
    // once for a nested node.
    const Case cases[] = {
        {settings,
         nullptr,
         {"m_Gravity:Vector2f", "m_DefaultMaterial:PPtr<PhysicsMaterial2D>", "m_VelocityIterations:int",
          "m_PositionIterations:int", "m_VelocityThreshold:float", "m_MaxLinearCorrection:float",
          "m_MaxAngularCorrection:float", "m_MaxTranslationSpeed:float", "m_MaxRotationSpeed:float",
          "m_BaumgarteScale:float", "m_BaumgarteTimeOfImpactScale:float", "m_TimeToSleep:float",
          "m_LinearSleepTolerance:float", "m_AngularSleepTolerance:float", "m_RaycastsHitTriggers:bool",
          "m_DeleteStopsCallbacks:bool", "m_LayerCollisionMatrix:vector"}},
        {Object::Produce(PhysicsMaterial2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault),
         nullptr,
         {"m_Name:string", "friction:float", "bounciness:float"}},
        {body,
         nullptr,
         {"m_GameObject:PPtr<GameObject>", "m_Mass:float", "m_LinearDrag:float", "m_AngularDrag:float",
          "m_GravityScale:float", "m_FixedAngle:bool", "m_IsKinematic:bool", "m_Interpolate:UInt8",
          "m_SleepingMode:UInt8", "m_CollisionDetection:UInt8"}},
        {Add<CircleCollider2D>(*gameObject), nullptr, with(collider, {"m_Radius:float", "m_Center:Vector2f"})},
        {Add<BoxCollider2D>(*gameObject), nullptr, with(collider, {"m_Size:Vector2f", "m_Center:Vector2f"})},
        {Add<EdgeCollider2D>(*gameObject), nullptr, with(collider, {"m_Points:vector"})},
        {Add<PolygonCollider2D>(*gameObject), nullptr, with(collider, {"m_Poly:Polygon2D"})},
        {Add<PolygonCollider2D>(*gameObject), "m_Poly.m_Paths.Array.data.Array", {"size:int", "data:Vector2f"}},
        {Add<DistanceJoint2D>(*gameObject), nullptr, with(joint, {"m_Distance:float", "m_MaxDistanceOnly:bool"})},
        {Add<HingeJoint2D>(*gameObject), nullptr,
         with(joint,
              {"m_UseMotor:bool", "m_Motor:JointMotor2D", "m_UseLimits:bool", "m_AngleLimits:JointAngleLimit2D"})},
        {Add<SliderJoint2D>(*gameObject), nullptr,
         with(joint, {"m_Angle:float", "m_UseMotor:bool", "m_Motor:JointMotor2D", "m_UseLimits:bool",
                      "m_TranslationLimits:JointTranslationLimits2D"})},
        {Add<SpringJoint2D>(*gameObject), nullptr,
         with(joint, {"m_Distance:float", "m_DampingRatio:float", "m_Frequency:float"})},
        {Add<WheelJoint2D>(*gameObject), nullptr,
         with(joint, {"m_Suspension:JointSuspension2D", "m_UseMotor:bool", "m_Motor:JointMotor2D"})},
        {Add<WheelJoint2D>(*gameObject),
         "m_Suspension",
         {"m_DampingRatio:float", "m_Frequency:float", "m_Angle:float"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.object->GetClassName() + (c.path != nullptr ? std::string(" ") + c.path : std::string()));
        EXPECT_EQ(FieldsOf(*c.object, c.path), c.fields);
    }
}
