// The wheel collider (its body, its scaled ray, its setters and a car on four
// of them) and the raycast collider (its segment and its weightlessness).
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/WheelCollider.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>

using WheelColliderTests = PhysicsFixture;
using RaycastColliderTests = PhysicsFixture;

TEST_F(WheelColliderTests, WithoutABody_EveryCreationLogsTheError_AndABodyAddedLaterGivesTheShape)
{
    GameObject* gameObject = NewGameObject("wheel");
    auto* wheel = Add<WheelCollider>(*gameObject);
    EXPECT_EQ(wheel->GetShapeIfExists(), nullptr);
    // Each round has its own capture, so a count of 1 both times means the message is repeated on
    // every attempt and not held back after the first.
    for (int creation = 0; creation < 2; ++creation)
    {
        LogCapture log;
        wheel->Create(nullptr);
        EXPECT_EQ(log.CountOf("WheelCollider requires an attached Rigidbody to function."), 1);
        EXPECT_EQ(wheel->GetShapeIfExists(), nullptr);
    }
    // Create is not called again: adding the body is enough to make the wheel build its shape.
    Rigidbody* body = AddRigidbody(*gameObject);
    ASSERT_NE(wheel->GetShapeIfExists(), nullptr);
    // A wheel shape has to sit on the body's own actor, since that is what its suspension and
    // tyres push.
    EXPECT_EQ(&wheel->GetShapeIfExists()->GetActor(), body->GetActor());
    EXPECT_EQ(wheel->GetShapeIfExists()->GetType(), kKitShapeWheel);
    EXPECT_EQ(wheel->GetShapeIfExists()->GetMaterialIndex(), 2);
    EXPECT_EQ(wheel->GetShapeIfExists()->GetWheel().wheelFlags, 6u);
}

TEST_F(WheelColliderTests, Mass_HasAFloor_AndTheKitTakesItsInverse)
{
    GameObject* gameObject = NewGameObject("wheel");
    AddRigidbody(*gameObject);
    auto* wheel = Add<WheelCollider>(*gameObject);
    // The kit works with the inverse of the mass, and an inverse of 0 would be infinite. The floor
    // of 0.00001 gives 1 / 0.00001 = 100000 instead.
    wheel->SetMass(0.0f);
    EXPECT_FLOAT_EQ(wheel->GetMass(), 0.00001f);
    EXPECT_FLOAT_EQ(wheel->GetShapeIfExists()->GetWheel().inverseWheelMass, 100000.0f);
}

TEST_F(WheelColliderTests, RadiusAndTravel_ScaleWithYAlone)
{
    struct Case
    {
        Vector3f scale;
        float factor;
    };
    // The first case changes y alone, the second x and z alone. A scale taken from the largest
    // axis would pass the first but give 3 in the second.
    for (const Case c : {Case{Vector3f(1, 2, 1), 2.0f}, Case{Vector3f(2, 1, 3), 1.0f}})
    {
        SCOPED_TRACE(c.factor);
        GameObject* gameObject = NewGameObject("wheel");
        AddRigidbody(*gameObject);
        auto* wheel = Add<WheelCollider>(*gameObject);
        wheel->SetRadius(0.4f);
        wheel->SetSuspensionDistance(0.2f);
        // The scale comes after the radius and travel, so the existing shape has to follow the
        // transform without another setter call. With y at 2, 0.4 becomes 0.8 and 0.2 becomes 0.4.
        TransformOf(*gameObject).SetLocalScale(c.scale);
        EXPECT_FLOAT_EQ(wheel->GetShapeIfExists()->GetWheel().radius, 0.4f * c.factor);
        EXPECT_FLOAT_EQ(wheel->GetShapeIfExists()->GetWheel().suspensionTravel, 0.2f * c.factor);
    }
}

TEST_F(WheelColliderTests, Trigger_ChangesTheShapesFlags_UntilTheNextCreationMakesItSolid)
{
    GameObject* gameObject = NewGameObject("wheel");
    AddRigidbody(*gameObject);
    auto* wheel = Add<WheelCollider>(*gameObject);
    wheel->SetIsTrigger(true);
    EXPECT_NE(wheel->GetShapeIfExists()->GetFlags() & kKitShapeTriggerFlags, 0u);
    // Creating the shape again resets the collider's own trigger flag as well as the shape's, so a
    // caller who wants a trigger has to set it after creation.
    wheel->Create(nullptr);
    EXPECT_FALSE(wheel->GetIsTrigger());
    EXPECT_EQ(wheel->GetShapeIfExists()->GetFlags() & kKitShapeTriggerFlags, 0u);
}

TEST_F(WheelColliderTests, EverySetter_PushesItsValueAndWakesTheBody_AnUnchangedValueToo)
{
    GameObject* gameObject = NewGameObject("wheel");
    Rigidbody* body = AddRigidbody(*gameObject);
    auto* wheel = Add<WheelCollider>(*gameObject);
    const JointSpring spring{300.0f, 30.0f, 0.5f};
    wheel->SetSuspensionSpring(spring);
    EXPECT_FLOAT_EQ(wheel->GetShapeIfExists()->GetWheel().suspension.spring, 300.0f);
    // Put to sleep by hand so that the next setter call has a state to change. The same spring is
    // set again: a setter that returned early on an equal value would leave the body asleep.
    body->GetActor()->PutToSleep();
    wheel->SetSuspensionSpring(spring);
    EXPECT_FALSE(body->IsSleeping());
    const WheelFrictionCurve grip{0.5f, 2.0f, 1.5f, 1.0f, 3.0f};
    wheel->SetSidewaysFriction(grip);
    EXPECT_FLOAT_EQ(wheel->GetShapeIfExists()->GetWheel().lateralTireForceFunction.stiffnessFactor, 3.0f);
    // The curve passes through 2 at a slip of 0.5, and the stiffness of 3 multiplies it: 2 * 3 =
    // 6.
    EXPECT_FLOAT_EQ(wheel->GetShapeIfExists()->GetWheel().lateralTireForceFunction.Evaluate(0.5f), 6.0f);
}

TEST_F(WheelColliderTests, CarOnFourWheels_RestsOnItsSuspension_GripsSideways_AndRollsOn)
{
    // Half a unit thick to each side and centred at y = -0.5, so its top is at y = 0 and the
    // heights below can be read as heights above the ground.
    AddStaticBox(Vector3f(100, 0.5f, 100), Vector3f(0, -0.5f, 0));
    GameObject* car = NewGameObject("car", Vector3f(0, 1.5f, 0));
    Rigidbody* body = AddRigidbody(*car);
    Add<BoxCollider>(*car)->SetSize(Vector3f(2, 0.5f, 3));
    body->SetMass(100.0f);
    constexpr float kRadius = 0.3f;
    constexpr float kTravel = 0.3f;
    constexpr float kSpring = 20000.0f;
    // One wheel a game object, each a child of the car's body.
    for (const Vector3f at : {Vector3f(1, -0.5f, 1), Vector3f(-1, -0.5f, 1), Vector3f(1, -0.5f, -1),
                              Vector3f(-1, -0.5f, -1)})
    {
        // The hub gets its world position first and is made a child afterwards. It sits 0.5 below
        // the centre of the car, which is the 0.5 added to the expected height.
        GameObject* hub = NewGameObject("hub", TransformOf(*car).GetPosition() + at);
        TransformOf(*hub).SetParent(&TransformOf(*car));
        auto* wheel = Add<WheelCollider>(*hub);
        wheel->SetRadius(kRadius);
        wheel->SetSuspensionDistance(kTravel);
        wheel->SetSuspensionSpring(JointSpring{kSpring, 3000.0f, 0.5f});
        wheel->SetMass(1.0f);
    }
    // 150 steps are 3 seconds, time for the car to drop and for the dampers to calm the springs.
    Step(150);
    // Each wheel carries a quarter of the weight below the rest length of half the travel.
    const float length = 0.5f * kTravel - 100.0f * 9.81f / (4.0f * kSpring);
    // Half the travel is 0.15, and the load compresses each spring by 981 / 80000, about 0.012,
    // which leaves 0.138. The car's centre then rests at 0.3 + 0.138 + 0.5, about 0.94.
    EXPECT_NEAR(TransformOf(*car).GetPosition().y, kRadius + length + 0.5f, 0.01f);

    // A slide gentle enough not to trip the car over its wheels.
    body->SetVelocity(Vector3f(0.5f, 0, 4));
    // One second of sliding. The sideways 0.5 has to be gone by then, while more than 3 of the
    // forward 4 must remain.
    Step(50);
    // Across the wheels (along their axles) the tyres stop the slide; along them the wheels roll.
    EXPECT_NEAR(body->GetVelocity().x, 0.0f, 0.1f);
    EXPECT_GT(body->GetVelocity().z, 3.0f);
}

TEST_F(RaycastColliderTests, Segment_WeighsNothing_AndIsThinnerWhenSolid)
{
    for (const bool trigger : {false, true})
    {
        SCOPED_TRACE(trigger);
        GameObject* gameObject = NewGameObject("probe");
        Rigidbody* body = AddRigidbody(*gameObject);
        body->SetMass(3.0f);
        // Taken before the collider exists and compared with a tolerance of 0, so the slightest
        // share of the segment in the body's mass properties would show.
        const Vector3f inertia = body->GetActor()->GetMassSpaceInertiaTensor();
        auto* segment = Add<RaycastCollider>(*gameObject);
        segment->SetIsTrigger(trigger);
        // The flag is set before this call because the radius is chosen while the shape is being
        // made.
        segment->Create(nullptr);
        EXPECT_FLOAT_EQ(body->GetMass(), 3.0f);
        ExpectVectorNear(body->GetActor()->GetMassSpaceInertiaTensor(), inertia, 0.0f);
        EXPECT_FLOAT_EQ(segment->GetShapeIfExists()->GetDimensions().x,
                        trigger ? RaycastCollider::kTriggerRadius : RaycastCollider::kSolidRadius);
        EXPECT_EQ(segment->GetShapeIfExists()->GetCapsuleFlags(), kKitCapsuleSweptShape);
        // The radius follows the flag only when the shape is made again.
        segment->SetIsTrigger(!trigger);
        EXPECT_FLOAT_EQ(segment->GetShapeIfExists()->GetDimensions().x,
                        trigger ? RaycastCollider::kTriggerRadius : RaycastCollider::kSolidRadius);
    }
}

TEST_F(RaycastColliderTests, Segment_HangsHalfItsLengthBelowTheCentre_AndScalesWithYAlone)
{
    GameObject* gameObject = NewGameObject("probe", Vector3f(1, 2, 3));
    // There is no body on this object: unlike the wheel, this collider makes its shape without
    // one.
    auto* segment = Add<RaycastCollider>(*gameObject);
    segment->SetLength(2.0f);
    Vector3f position;
    Quaternionf rotation;
    segment->GetShapeIfExists()->GetGlobalPose(position, rotation);
    // The segment reaches from the object's centre downwards, so its middle is half the length
    // below it: 2 - 2 / 2 = 1 in y, with x and z unchanged.
    ExpectVectorNear(position, Vector3f(1, 1, 3), 1e-5f);
    EXPECT_FLOAT_EQ(segment->GetShapeIfExists()->GetDimensions().y, 2.0f);
    // Scaling x and z by 5 must change neither the length nor the radius. A y scale of 3 then
    // gives 2 * 3 = 6.
    TransformOf(*gameObject).SetLocalScale(Vector3f(5, 1, 5));
    EXPECT_FLOAT_EQ(segment->GetShapeIfExists()->GetDimensions().y, 2.0f);
    EXPECT_FLOAT_EQ(segment->GetShapeIfExists()->GetDimensions().x, RaycastCollider::kSolidRadius);
    TransformOf(*gameObject).SetLocalScale(Vector3f(1, 3, 1));
    EXPECT_FLOAT_EQ(segment->GetShapeIfExists()->GetDimensions().y, 6.0f);
}
