/*
 * Drives a rigidbody through its setters, its transform, messages and stored data, and checks that
 * the component, its kit actor and the transform of its game object agree. A change made through
 * the transform reaches the actor at once, while a step carries the actor's pose back to the
 * transform. The exception is a kinematic body that was placed by its transform, which is left
 * where the script put it. Tests that check immediate effects read before stepping; the others
 * call Step first.
 */
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

using RigidbodyTests = PhysicsFixture;

TEST_F(RigidbodyTests, Deactivation_ParksTheActor_AndReactivationKeepsItsVelocity)
{
    GameObject* gameObject = NewGameObject("Moving", Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody* body = AddRigidbody(*gameObject);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3f(2.0f, 0.0f, 0.0f));
    Step();
    gameObject->SetActive(false);
    EXPECT_FALSE(body->IsInMainScene());
    // The actor is not destroyed but moved to the holding scene, which is how its velocity
    // survives until the object is active again. The main scene has to be empty meanwhile.
    EXPECT_EQ(&body->GetActor()->GetScene(), PhysicsManager::GetHoldingScene());
    EXPECT_EQ(PhysicsManager::GetScene()->GetActorCount(), 0);
    gameObject->SetActive(true);
    ASSERT_TRUE(body->IsInMainScene());
    ExpectVectorNear(body->GetVelocity(), Vector3f(2.0f, 0.0f, 0.0f), 1e-5f);
    // The step before moved the body by about 0.04 (2 per second over 0.02 s), so this compares
    // against a transform that has left the origin.
    ExpectVectorNear(body->GetPosition(), TransformOf(*gameObject).GetPosition(), 1e-5f);
}

TEST_F(RigidbodyTests, KinematicBodyMovedThroughItsTransform_FollowsAndIsNotWrittenBackUntilMovePosition)
{
    GameObject* gameObject = NewGameObject("Kinematic");
    Rigidbody* body = AddRigidbody(*gameObject);
    body->SetIsKinematic(true);
    // SetPosition notifies the body, which then marks itself as moved by its transform. That mark
    // keeps later steps from writing the actor's pose back.
    TransformOf(*gameObject).SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(body->IsKinematicMoved());
    Step();
    ExpectVectorNear(body->GetPosition(), Vector3f(1.0f, 2.0f, 3.0f), 1e-5f);
    // The script's own placement stands, whatever the actor does.
    TransformOf(*gameObject).SetPositionWithoutNotification(Vector3f(7.0f, 7.0f, 7.0f));
    // The actor was not told of this placement and is still at (1, 2, 3). A write-back during the
    // step would pull the transform there.
    Step();
    ExpectVectorNear(TransformOf(*gameObject).GetPosition(), Vector3f(7.0f, 7.0f, 7.0f), 1e-5f);

    // Moving through the body clears the mark, so the next step writes the transform again and it
    // ends at the body's target, not at (7, 7, 7).
    body->MovePosition(Vector3f(0.0f, 5.0f, 0.0f));
    EXPECT_FALSE(body->IsKinematicMoved());
    Step();
    ExpectVectorNear(TransformOf(*gameObject).GetPosition(), Vector3f(0.0f, 5.0f, 0.0f), 1e-5f);
}

TEST_F(RigidbodyTests, DynamicBodyPlacedByAScript_IsTeleported)
{
    GameObject* gameObject = NewGameObject("Dynamic", Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody* body = AddRigidbody(*gameObject);
    // Three steps of falling give the body a downward velocity, so the last check has something to
    // find.
    Step(3);
    TransformOf(*gameObject).SetPosition(Vector3f(4.0f, 20.0f, 0.0f));
    // Read without another step: the transform's change must reach the actor at once.
    ExpectVectorNear(body->GetPosition(), Vector3f(4.0f, 20.0f, 0.0f), 1e-5f);
    EXPECT_LT(body->GetVelocity().y, 0.0f) << "a teleport keeps the velocity";
}

TEST_F(RigidbodyTests, Constraints_KeepOnlyTheFreezeBits)
{
    struct Case
    {
        int given;
        int stored;
    };
    Rigidbody* body = AddRigidbody(*NewGameObject("Constrained"));
    // The stored value is the given one masked with 0x7E, bits 1 to 6. For example 0x81 | 0x10 is
    // 0x91, of which only 0x10 remains, and -1 with all bits set becomes 0x7E.
    for (const Case c : {Case{0x80, 0}, Case{0x7E, 0x7E}, Case{0x81 | 0x10, 0x10}, Case{-1, 0x7E}})
    {
        SCOPED_TRACE(c.given);
        body->SetConstraints(c.given);
        EXPECT_EQ(body->GetConstraints(), c.stored);
        // Bit 0 is left out of the comparison as it is no freeze bit. Bit 7 is kept in, so a 0x80
        // that slipped through to the actor would be seen.
        EXPECT_EQ(body->GetActor()->GetBodyFlags() & 0xFEu, uint32_t(c.stored));
    }
}

TEST_F(RigidbodyTests, FrozenPositionY_DoesNotFall)
{
    GameObject* gameObject = NewGameObject("Frozen", Vector3f(0.0f, 3.0f, 0.0f));
    Rigidbody* body = AddRigidbody(*gameObject);
    body->SetConstraints(kKitBodyFreezePositionY);
    // In ten steps, or 0.2 s, a free body would drop by about 0.2, far beyond the tolerance.
    Step(10);
    EXPECT_NEAR(TransformOf(*gameObject).GetPosition().y, 3.0f, 1e-5f);
}

TEST_F(RigidbodyTests, CheckConsistency_RaisesAMassOfZeroOrLess)
{
    Rigidbody* body = AddRigidbody(*NewGameObject("Light"));
    // NaN is in the list because each ordered comparison with it is false: a plain test for "zero
    // or less" would let it pass.
    for (float stored : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        body->SetMass(stored);
        body->CheckConsistency();
        body->UpdateMassDistribution();
        EXPECT_FLOAT_EQ(body->GetMass(), Rigidbody::kMinimumMass) << stored;
    }
}

TEST_F(RigidbodyTests, MassWithoutShapes_SetsPlainMassUnitInertiaAndNoCentreOffset)
{
    Rigidbody* body = AddRigidbody(*NewGameObject("Shapeless"));
    body->SetMass(3.0f);
    KitActor& actor = *body->GetActor();
    EXPECT_FLOAT_EQ(actor.GetMass(), 3.0f);
    // Without shapes there is no volume to work an inertia out from, so the tensor is 1 on each
    // axis and does not follow the mass of 3.
    ExpectVectorNear(actor.GetMassSpaceInertiaTensor(), Vector3f(1.0f, 1.0f, 1.0f), 0.0f);
    ExpectVectorNear(actor.GetCMassLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f), 0.0f);
}

TEST_F(RigidbodyTests, ForcesOnAKinematicBody_AreIgnoredSilently)
{
    // Capturing starts before the body exists, so the empty log at the end covers its creation and
    // the switch to kinematic as well as the ignored forces.
    LogCapture log;
    Rigidbody* body = AddRigidbody(*NewGameObject("Kinematic"));
    body->SetIsKinematic(true);
    body->AddForce(Vector3f(100.0f, 0.0f, 0.0f), kKitImpulse);
    body->AddTorque(Vector3f(100.0f, 0.0f, 0.0f), kKitImpulse);
    Step();
    ExpectVectorNear(body->GetVelocity(), Vector3f(0.0f, 0.0f, 0.0f), 1e-6f);
    ExpectVectorNear(body->GetAngularVelocity(), Vector3f(0.0f, 0.0f, 0.0f), 1e-6f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RigidbodyTests, RootMotion_GravityWeightChoosesBetweenPhysicsAndAnimation)
{
    struct Case
    {
        float gravityWeight;
        float expectedVerticalVelocity;
    };
    // A body falling at -3 is given an animation step of 0.1 up over 0.02 s (5 per second).
    for (const Case c : {Case{1.0f, -3.0f}, Case{0.0f, 5.0f}})
    {
        SCOPED_TRACE(c.gravityWeight);
        GameObject* gameObject = NewGameObject("Animated");
        Rigidbody* body = AddRigidbody(*gameObject);
        body->SetVelocity(Vector3f(0.0f, -3.0f, 0.0f));
        // The record holds the animation's movement for the step, no rotation, the weight, and a
        // handled flag that starts false and is set by the body.
        AnimatorMoveRecord record{Vector3f(0.2f, 0.1f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), c.gravityWeight,
                                  false};
        MessageData data;
        data.type = MessageIdentifier::kRootMotionParameter;
        // The message carries the address of the local record. The body reads from it and writes
        // the handled flag back, so the record must outlive both sends.
        data.data = reinterpret_cast<uintptr_t>(&record);
        gameObject->SendMessageAny(kOnAnimatorMoveBuiltin, data);
        EXPECT_TRUE(record.handled);
        // Movement becomes velocity by dividing by the time step: 0.2 sideways over 0.02 s is 10
        // per second. The sideways part follows the animation at both weights.
        const float k = GetTimeManager().GetInvDeltaTime();
        EXPECT_NEAR(body->GetVelocity().x, 0.2f * k, 1e-3f);
        // Only the vertical part depends on the weight: 1 keeps the falling speed of -3, while 0
        // takes the animation's 0.1 * 50 = 5.
        EXPECT_NEAR(body->GetVelocity().y, c.gravityWeight == 1.0f ? -3.0f : 0.1f * k, 1e-3f);
        // Weight 0 cancels gravity for the step with the opposite force.
        body->GetActor()->SetLinearVelocity(Vector3f(0.0f, 0.0f, 0.0f));
        Step();
        // Starting from rest, one step of gravity gives -9.81 * 0.02, about -0.196. At weight 0
        // the opposite force brings the sum to 0.
        EXPECT_NEAR(body->GetVelocity().y, c.gravityWeight == 1.0f ? -9.81f * 0.02f : 0.0f, 1e-4f);
        (void)c.expectedVerticalVelocity;
        // A handled record is left alone.
        const Vector3f before = body->GetVelocity();
        // The record still has its handled flag set. Were it applied again, the vertical velocity
        // would jump back to -9.81 * 0.02 plus nothing at weight 1 but to 5 at weight 0.
        gameObject->SendMessageAny(kOnAnimatorMoveBuiltin, data);
        ExpectVectorNear(body->GetVelocity(), before, 0.0f);
    }
}

TEST_F(RigidbodyTests, Reset_RestoresTheDefaults)
{
    Rigidbody* body = AddRigidbody(*NewGameObject("Reset"));
    // The fields set here and checked after the reset get values other than their defaults, so one
    // that was not reset shows up.
    body->SetMass(5.0f);
    body->SetDrag(2.0f);
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetConstraints(0x7E);
    body->SetInterpolation(2);
    body->Reset();
    EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetDrag(), 0.0f);
    EXPECT_FLOAT_EQ(body->GetAngularDrag(), 0.05f);
    EXPECT_FALSE(body->GetIsKinematic());
    EXPECT_TRUE(body->GetUseGravity());
    EXPECT_EQ(body->GetConstraints(), 0);
    // Kinematic, gravity and freeze settings all live in the actor's flags too. A reset of the
    // stored fields alone would leave bits behind here.
    EXPECT_EQ(body->GetActor()->GetBodyFlags(), 0u);
}

TEST_F(RigidbodyTests, StoredFields_RoundTrip)
{
    Rigidbody* body = AddRigidbody(*NewGameObject("Stored"));
    body->SetMass(2.5f);
    body->SetDrag(0.5f);
    body->SetUseGravity(false);
    // 0x12 lies within the freeze bits 0x7E, so the setter stores it unchanged.
    body->SetConstraints(0x12);
    body->SetInterpolation(1);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*body, bytes, 0);
    Rigidbody* copy = AddRigidbody(*NewGameObject("Copy"));
    ReadObjectFromArray(*copy, bytes, 0);
    // Called after the read, as it has to work from the loaded fields. The last check looks at the
    // actor, so the loaded values must have reached it and not just the component.
    copy->AwakeAfterLoad(0);
    EXPECT_FLOAT_EQ(copy->GetMass(), 2.5f);
    EXPECT_FLOAT_EQ(copy->GetDrag(), 0.5f);
    EXPECT_FALSE(copy->GetUseGravity());
    EXPECT_EQ(copy->GetConstraints(), 0x12);
    EXPECT_EQ(copy->GetInterpolation(), 1);
    // The component stores whether gravity is used but the kit stores whether it is disabled, so a
    // loaded false must appear as a set flag.
    EXPECT_TRUE(copy->GetActor()->ReadBodyFlag(kKitBodyDisableGravity));
}
