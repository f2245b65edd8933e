// Scripts' physics queries and the physics classes' natives, driven from C#
// in the engine's host against the real physics world.
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastHitScripting.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "tests/bindings/BindingsTestFixture.h"

#include <mono/metadata/class.h>

#include <cmath>

Component* AddComponentByClassID(GameObject& gameObject, int classID);

namespace
{
class PhysicsBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override { RegisterPhysicsClasses(); }

    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The test keeps this pointer so that it can change settings and step the world itself,
        // between or after script calls.
        physics = static_cast<PhysicsManager*>(NewLooseObject(PhysicsManager::kClassID));
        SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
        physics->AwakeAfterLoad(0);
    }

    void TearDown() override
    {
        SetManagerInSlot(ManagerContext::kPhysicsManager, nullptr);
        BindingsTestFixture::TearDown();
    }

    Rigidbody* NewBody(const char* name)
    {
        GameObject* gameObject = NewGameObject(name);
        gameObject->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
        return static_cast<Rigidbody*>(AddComponentByClassID(*gameObject, Rigidbody::kClassID));
    }

    std::string Scenario(const char* method, std::vector<void*> arguments = {})
    {
        return Call("PhysicsScenarios", method, std::move(arguments));
    }

    PhysicsManager* physics = nullptr;
};

// Takes the actual value first and the expected one second; each component may differ by 1e-4, and
// the label tells apart several checks in one test.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The hit texts here agree with a ray from z -5 along +z: a face at z 4 is 4 - (-5) = 9 away, and
// its normal points back at the origin.
constexpr const char* kBoxAt9 = "box at 9 (0, 0, 4) normal (0, 0, -1)";
// Ends right after the colon and space because the exception carries an empty message.
constexpr const char* kNRE = "System.NullReferenceException: ";

TEST_F(PhysicsBindings, TooShortADirection_HitsNothing_AndClearsTheRecordsCollider)
{
    EXPECT_EQ(Scenario("ShortDirections"), "True | box | False | True | miss | miss | 0");
}

TEST_F(PhysicsBindings, ALongerDirection_HitsAsItsUnitDirection_WithWorldDistances_AndARayTheSame)
{
    // One line holds two hit texts around " = ", which must be identical; it is repeated three
    // times, so the distance stays 9 in world units whatever the direction's length.
    const std::string line = std::string(kBoxAt9) + " = " + kBoxAt9 + "; ";
    EXPECT_EQ(Scenario("DirectionLengths"), line + line + line);
}

TEST_F(PhysicsBindings, Distance_BoundsTheHit_AndInfinityReachesTheWholeScene)
{
    // The far face at z 4999 is 4999 + 5 = 5004 away. Three queries reach it and the last two
    // miss.
    const std::string far = "far at 5004 (0, 0, 4999) normal (0, 0, -1)";
    EXPECT_EQ(Scenario("Distances"), far + " | " + far + " | " + far + " | miss | miss");
}

TEST_F(PhysicsBindings, LayerMasks_SelectTheLayersTheQueriesSee)
{
    EXPECT_EQ(Scenario("LayerMasks"), std::string("miss | ") + kBoxAt9 + " | " + kBoxAt9 + " | miss | True | False");
}

TEST_F(PhysicsBindings, AllHits_ComeWithManagedCollidersAndBodies_EachCallItsOwnArray)
{
    // "near" has no body, "far" has its own. In the last list the hit at 10 keeps its distance
    // while its collider and body read as null.
    EXPECT_EQ(Scenario("AllHits"), "2: near@6 body <null> far@10 body far | 1: near@6 body <null> | True | "
                                   "2: near@6 body <null> <null>@10 body <null> | <null>");
}

TEST_F(PhysicsBindings, CheckSphere_IsTrueForAnOverlap)
{
    EXPECT_EQ(Scenario("Spheres"), "True | False | True | False | False");
}

TEST_F(PhysicsBindings, ColliderMembers_ReachTheShape)
{
    EXPECT_EQ(Scenario("ColliderMembers"), "<null> body body | (1, 2, 3) (1, 2, 3) | False (0, 0, 5) (0, 0, 0) miss | "
                                           "True alone at 7 (0, 0, 2) normal (0, 0, -1) | "
                                           "(0, 0, 1) (1, 1, 1) alone at 10.5 (0, 0, 5.5) normal (0, 0, -1)");
}

TEST_F(PhysicsBindings, ATrigger_IsLeftOutOfRayCasts_WhenTheSettingsSaySo)
{
    // Changed on the live manager before the script runs. The first query then misses and the
    // second hits a face at z 4.5, 4.5 + 5 = 9.5 away.
    physics->SetRaycastsHitTriggers(false);
    EXPECT_EQ(Scenario("Triggers"), "miss | box at 9.5 (0, 0, 4.5) normal (0, 0, -1)");
}

TEST_F(PhysicsBindings, DestroyedComponents_RaiseTheEmptyNullReference)
{
    const std::string raised = std::string(kNRE) + " | ";
    // Five results followed by a separator and a sixth without one: six raised exceptions in all.
    EXPECT_EQ(Scenario("DestroyedComponents"), raised + raised + raised + raised + raised + kNRE);
}

TEST_F(PhysicsBindings, BodyMoves_ADynamicBodyAtOnce_AKinematicOneOverTheNextStep_ForcesOnlyOnTheDynamic)
{
    Rigidbody* dynamicBody = NewBody("dynamic");
    Rigidbody* kinematicBody = NewBody("kinematic");
    kinematicBody->SetIsKinematic(true);
    // The script reads both rotations before any step: the dynamic body already shows its quarter
    // turn about y, the kinematic one still shows none.
    EXPECT_EQ(Scenario("MoveBodies", {Wrapper(dynamicBody), Wrapper(kinematicBody)}), "(0, 90, 0) | (0, 0, 0)");
    ExpectNear(dynamicBody->GetVelocity(), Vector3f(0, 0, 3), "the dynamic body's velocity change");
    ExpectNear(kinematicBody->GetVelocity(), Vector3f(0, 0, 0), "no force on the kinematic body");
    ExpectNear(dynamicBody->GetPosition(), Vector3f(1, 2, 3), "the dynamic body placed at once");
    ExpectNear(kinematicBody->GetPosition(), Vector3f(0, 0, 0), "the kinematic body not yet moved");
    // This single step carries the kinematic body to its target. The checks above must come before
    // it, since they describe the state between the request and the step.
    physics->SimulateStep();
    ExpectNear(kinematicBody->GetPosition(), Vector3f(1, 2, 3), "the kinematic body moved by the step");
    ExpectNear(kinematicBody->GetGameObject()->GetTransform()->GetPosition(), Vector3f(1, 2, 3),
               "and its transform with it");
    const Quaternionf turned = kinematicBody->GetRotation();
    // A 90 degree turn about y is (0, sin 45, 0, cos 45), so y and w are both sqrt(0.5), about
    // 0.7071. Magnitudes are compared because q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(turned.y), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(std::fabs(turned.w), std::sqrt(0.5f), 1e-4f);
}

TEST_F(PhysicsBindings, CharacterController_KeepsItsCapsule_AndRefusesToBeATrigger)
{
    EXPECT_EQ(Scenario("Controller"), "0.5 2 (0, 0, 0) | 0.75 | None | (1, 0, 0)");
    // Exactly one message: the refusal is logged once, not raised as an exception.
    EXPECT_EQ(LoggedContaining("A Character Controller cannot be a trigger.").size(), 1u);
}

TEST_F(PhysicsBindings, RayIntersection2D_CountsNoMoreThanTheArrayHolds_InAWorldWithout2DColliders)
{
    EXPECT_EQ(Scenario("RayIntersections2D"), "0 | 0 | 0 | True | True | True");
}

TEST_F(PhysicsBindings, HitRecords_TakeTheRuntimesLayout_WithTheColliderReferenceLast)
{
    const ScriptingRaycastHitLayout* layout = GetScriptingRaycastHitLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->size, 48);
    // Array elements are as far apart as the record is large, so there is no padding between hits.
    EXPECT_EQ(layout->arrayElementSize, 48);
    // The fields pack without gaps: point 0 to 12, normal to 24, face index to 28, distance to 32,
    // barycentric to 40, then an 8-byte collider reference up to 48.
    EXPECT_EQ((std::vector<int>{layout->point, layout->normal, layout->faceIndex, layout->distance, layout->barycentric,
                                layout->collider}),
              (std::vector<int>{0, 12, 24, 28, 32, 40}));
    // The 2D record the 2D physics will fill.
    MonoClass* hit2D = Host().Manager().GetCommonClasses().raycastHit2D;
    ASSERT_NE(hit2D, nullptr);
    EXPECT_EQ(mono_class_value_size(hit2D, nullptr), 40);
    MonoClassField* collider = mono_class_get_field_from_name(hit2D, "m_Collider");
    ASSERT_NE(collider, nullptr);
    // Mono counts a field's offset from the start of a boxed object, even for a value type, so the
    // object header is taken off. The reference at 32 then ends at 40, the size checked above,
    // which excludes the header.
    EXPECT_EQ(int(mono_field_get_offset(collider)) - int(sizeof(MonoObject)), 32);
}
} // namespace
