// The 2D joints: the Box2D joint each kind makes from its settings, what
// refuses to make one, and when a joint is made again.
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Physics2D/Physics2DFixture.h"
#include "tests/support/LogCapture.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace
{
// Half a turn's half, the radian form of the 90 degree limit given to the hinge below.
constexpr float kHalfPi = 1.5707963f;

// The tests work through the component's setters and then read the Box2D joint behind it. They
// fetch GetJoint() again after a setter, because a changed setting may replace the Box2D joint and
// leave an earlier pointer dangling.
class Joints2DTests : public Physics2DFixture
{
protected:
    // A joint of the kind on a new game object (its body comes with it), tied
    // to a second body or to the world.
    template <class T> T* NewJoint(const char* name, const Vector3f& position, Rigidbody2D* connected = nullptr)
    {
        GameObject* gameObject = NewGameObject(name, position);
        Add<CircleCollider2D>(*gameObject);
        auto* joint = Add<T>(*gameObject);
        // Called last, when the joint component is already awake. A hinge has by then been tied to
        // the world and has to be made again for the new body, while a wheel gets its first joint
        // here.
        if (connected != nullptr)
            joint->SetConnectedBody(connected);
        return joint;
    }

    Rigidbody2D* NewBody(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = NewGameObject(name, position);
        Add<CircleCollider2D>(*gameObject);
        return Add<Rigidbody2D>(*gameObject);
    }

    // Finds the body that came with the joint on the same game object. The callers use the result
    // unchecked, so this is only for joints whose Rigidbody2D is still there.
    static Rigidbody2D* BodyOf(Joint2D& joint)
    {
        return static_cast<Rigidbody2D*>(joint.GetGameObject()->QueryComponentDerived(Rigidbody2D::kClassID));
    }
};
} // namespace

// The same throw is made twice, once with the rigid joint and once with the rope, so only the mode
// can explain the different ends. A fixed step is 0.02 seconds, so ten of them at 8 units per
// second would lift a free bob by 1.6, from -2 to about -0.4 before gravity takes its part. That
// is well past the -1 the rope must reach.
TEST_F(Joints2DTests, Distance_HoldsItsLengthRigidly_OrWithMaxDistanceOnlyIsARopeThatLetsThemCloser)
{
    // The bob starts exactly 2 below its anchor at the world origin, so the length set next
    // already fits and the joint has nothing to correct.
    auto* joint = NewJoint<DistanceJoint2D>("bob", Vector3f(0, -2, 0));
    joint->SetDistance(2.0f);
    auto* held = static_cast<b2DistanceJoint*>(joint->GetJoint());
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(held->GetMinLength(), 2.0f);
    EXPECT_FLOAT_EQ(held->GetMaxLength(), 2.0f);
    // With equal minimum and maximum lengths and no stiffness, Box2D solves the joint as a rigid
    // rod and not as a spring.
    EXPECT_EQ(held->GetStiffness(), 0.0f);
    EXPECT_EQ(held->GetBodyB(), GetGroundBody2D());

    // Thrown up towards its world anchor, the rigid bob stays 2 away; the rope's slackens.
    BodyOf(*joint)->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 8.0f));
    Step(10);
    EXPECT_NEAR(TransformOf(*joint).GetPosition().y, -2.0f, 0.05f);
    joint->SetMaxDistanceOnly(true);
    auto* rope = static_cast<b2DistanceJoint*>(joint->GetJoint());
    EXPECT_LT(rope->GetMinLength(), 0.01f);
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 2.0f);
    // The first throw changed the bob's position and speed, so both are set again before the
    // second.
    TransformOf(*joint).SetPosition(Vector3f(0, -2, 0));
    BodyOf(*joint)->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 8.0f));
    Step(10);
    EXPECT_GT(TransformOf(*joint).GetPosition().y, -1.0f);
}

// The limits are given the wrong way round on purpose. Box2D requires lower <= upper, so {90, -90}
// has to arrive as -pi/2 and pi/2. The motor's speed is converted from degrees too, 180 becoming
// pi radians per second, but its torque of 50 passes through unchanged.
TEST_F(Joints2DTests, Hinge_TakesItsLimitsInRadiansInOrder_AndItsMotor)
{
    auto* hinge = NewJoint<HingeJoint2D>("door", Vector3f(0, 0, 0));
    hinge->SetLimits(JointAngleLimit2D{90.0f, -90.0f});
    hinge->SetUseLimits(true);
    hinge->SetMotor(JointMotor2D{180.0f, 50.0f});
    hinge->SetUseMotor(true);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_TRUE(revolute->IsLimitEnabled());
    EXPECT_NEAR(revolute->GetLowerLimit(), -kHalfPi, 1e-6f);
    EXPECT_NEAR(revolute->GetUpperLimit(), kHalfPi, 1e-6f);
    EXPECT_TRUE(revolute->IsMotorEnabled());
    EXPECT_NEAR(revolute->GetMotorSpeed(), 3.1415927f, 1e-5f);
    EXPECT_FLOAT_EQ(revolute->GetMaxMotorTorque(), 50.0f);
}

// Box2D measures a hinge's angle, and so its limits, from the reference angle: body B's angle less
// body A's when the joint was made. If every remake measured it again, changing an anchor on a
// turned hinge would shift where its limits lie. Disabling the component is what drops the
// remembered angle.
TEST_F(Joints2DTests, ReferenceAngle_SurvivesANewAnchorOnALiveHinge_ButIsMeasuredAgainAfterDisabling)
{
    Rigidbody2D* arm = NewBody("arm", Vector3f(0, 0, 0));
    auto* hinge = NewJoint<HingeJoint2D>("shoulder", Vector3f(0, 0, 0), arm);
    // Turns the arm in Box2D alone, after the hinge was made at angle 0. From here a kept
    // reference angle reads 0 and a newly measured one 0.5 - 0 = 0.5, which tells the two cases
    // apart.
    arm->GetBody()->SetTransform(b2Vec2(0.0f, 0.0f), 0.5f);
    hinge->ReCreate();
    EXPECT_EQ(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.0f);

    hinge->SetAnchor(Vector2f(0.5f, 0));
    EXPECT_EQ(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.0f);
    // The new anchor did arrive, so the unchanged reference angle above belongs to a joint with
    // the new settings.
    EXPECT_EQ(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetLocalAnchorA(), b2Vec2(0.5f, 0.0f));

    hinge->SetEnabled(false);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    hinge->SetEnabled(true);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.5f, 1e-6f);
}

// Each anchor is multiplied by the scale of its own body's transform. The joint's (1, 1) under
// scale (2, 3) becomes (2, 3), and the connected (1, 1) under (-1, 4) becomes (-1, 4), so a
// mirrored body mirrors its anchor as well.
TEST_F(Joints2DTests, Anchors_TakeTheirBodiesScale)
{
    Rigidbody2D* other = NewBody("other", Vector3f(3, 0, 0));
    TransformOf(*other).SetLocalScale(Vector3f(-1, 4, 1));
    GameObject* gameObject = NewGameObject("scaled", Vector3f(0, 0, 0));
    TransformOf(*gameObject).SetLocalScale(Vector3f(2, 3, 1));
    auto* slider = Add<SliderJoint2D>(*gameObject);
    slider->SetAnchor(Vector2f(1, 1));
    slider->SetConnectedAnchor(Vector2f(1, 1));
    slider->SetConnectedBody(other);
    auto* prismatic = static_cast<b2PrismaticJoint*>(slider->GetJoint());
    ASSERT_NE(prismatic, nullptr);
    EXPECT_EQ(prismatic->GetLocalAnchorA(), b2Vec2(2.0f, 3.0f));
    EXPECT_EQ(prismatic->GetLocalAnchorB(), b2Vec2(-1.0f, 4.0f));
    // Without a connected body the connected anchor is a world point, unscaled.
    slider->SetConnectedBody(nullptr);
    // Dropping the connected body leaves the stored connected anchor as it was set. Only the
    // scaling goes, so (1, 1) arrives as (1, 1).
    EXPECT_EQ(static_cast<b2PrismaticJoint*>(slider->GetJoint())->GetLocalAnchorB(), b2Vec2(1.0f, 1.0f));
}

// An angle of 90 degrees gives the axis (cos 90, sin 90) = (0, 1). Reversed limits are treated
// differently from the hinge's: they are not swapped, the upper one is raised to the lower. {5, 2}
// therefore becomes {5, 5}, which pins the slider at 5.
TEST_F(Joints2DTests, Slider_SlidesAlongItsAngle_WithinItsLimitsRepaired)
{
    auto* slider = NewJoint<SliderJoint2D>("drawer", Vector3f(0, 0, 0));
    slider->SetAngle(90.0f);
    slider->SetLimits(JointTranslationLimits2D{5.0f, 2.0f});
    // Read before the limits are switched on: the repair happens when they are set, so the getter
    // already shows it.
    EXPECT_FLOAT_EQ(slider->GetLimits().m_UpperTranslation, 5.0f);
    slider->SetUseLimits(true);
    auto* prismatic = static_cast<b2PrismaticJoint*>(slider->GetJoint());
    ASSERT_NE(prismatic, nullptr);
    EXPECT_NEAR(prismatic->GetLocalAxisA().x, 0.0f, 1e-6f);
    EXPECT_NEAR(prismatic->GetLocalAxisA().y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(prismatic->GetLowerLimit(), 5.0f);
    EXPECT_FLOAT_EQ(prismatic->GetUpperLimit(), 5.0f);
}

TEST_F(Joints2DTests, Spring_OscillatesAtItsFrequency_AndAtFrequencyZeroHoldsItsLength)
{
    auto* spring = NewJoint<SpringJoint2D>("spring", Vector3f(0, -1, 0));
    spring->SetSpring(1.0f, 0.5f, 2.0f);
    auto* distance = static_cast<b2DistanceJoint*>(spring->GetJoint());
    ASSERT_NE(distance, nullptr);
    // Against the ground the spring's mass is the body's (1): k = m (2 pi f)^2, c = 2 m zeta (2 pi f).
    const float omega = 2.0f * 3.1415927f * 2.0f;
    EXPECT_NEAR(distance->GetStiffness(), omega * omega, 1e-2f);
    EXPECT_NEAR(distance->GetDamping(), 2.0f * 0.5f * omega, 1e-3f);
    // Box2D applies the spring only while the minimum length is below the maximum. Equal lengths
    // make the joint rigid, which is how the zero frequency below holds its length.
    EXPECT_LT(distance->GetMinLength(), distance->GetMaxLength());
    spring->SetSpring(1.5f, 0.5f, 0.0f);
    distance = static_cast<b2DistanceJoint*>(spring->GetJoint());
    EXPECT_FLOAT_EQ(distance->GetMinLength(), 1.5f);
    EXPECT_FLOAT_EQ(distance->GetMaxLength(), 1.5f);
    // Repairs: the damping ratio within 0..1, a NaN frequency back to its default.
    spring->SetSpring(0.0f, 4.0f, std::numeric_limits<float>::quiet_NaN());
    // Each value is repaired by itself within the one call: the zero length is raised to a small
    // positive one, the ratio 4 is cut to 1, and the NaN does not spoil the other two.
    EXPECT_FLOAT_EQ(spring->GetDistance(), 0.005f);
    EXPECT_FLOAT_EQ(spring->GetDampingRatio(), 1.0f);
    EXPECT_FLOAT_EQ(spring->GetFrequency(), 1.0f);
}

// Unlike the other kinds, a wheel does not fall back to the world when it has no connected body.
// It waits without a joint and logs nothing, since a wheel not yet connected is no error.
TEST_F(Joints2DTests, Wheel_NeedsAConnectedBody_AndTakesItsSuspensionAxisAndMotor)
{
    LogCapture log;
    auto* wheel = NewJoint<WheelJoint2D>("axle", Vector3f(0, 0, 0));
    EXPECT_EQ(wheel->GetJoint(), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    Rigidbody2D* tyre = NewBody("tyre", Vector3f(0, -1, 0));
    wheel->SetConnectedBody(tyre);
    wheel->SetMotor(JointMotor2D{std::numeric_limits<float>::quiet_NaN(), 30.0f});
    wheel->SetUseMotor(true);
    auto* joint = static_cast<b2WheelJoint*>(wheel->GetJoint());
    ASSERT_NE(joint, nullptr);
    // The repair touches the speed alone; the torque of 30 given with it still reaches the joint.
    EXPECT_EQ(wheel->GetMotor().m_MotorSpeed, 0.0f) << "a NaN speed is no speed";
    EXPECT_EQ(joint->GetMotorSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 30.0f);
    // No angle was set, so this is the default suspension axis, straight up in the body's own
    // space.
    EXPECT_NEAR(joint->GetLocalAxisA().x, 0.0f, 1e-6f);
    EXPECT_NEAR(joint->GetLocalAxisA().y, 1.0f, 1e-6f);
    EXPECT_GT(joint->GetStiffness(), 0.0f);
}

// The hinge is first made against the world, so a null joint afterwards shows that the refusal
// also removed the earlier one.
TEST_F(Joints2DTests, JointToItsOwnBody_WarnsWithTheGameObjectsName_AndMakesNone)
{
    LogCapture log;
    auto* hinge = NewJoint<HingeJoint2D>("loop", Vector3f(0, 0, 0));
    hinge->SetConnectedBody(BodyOf(*hinge));
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    const std::vector<LogCapture::Entry> entries = log.Entries();
    // This has to stop the test on failure, because entries.back() on an empty list is undefined.
    // The entry carries the instance ID of the joint component, while the text names its game
    // object.
    ASSERT_EQ(log.CountOf("Cannot create 2D joint on 'loop' as it connects to itself.\n"), 1);
    EXPECT_EQ(entries.back().instanceID, hinge->GetInstanceID());
}

// A joint needs both of its bodies. The test takes away first the connected one and then the
// joint's own game object, and checks in each case that no Box2D joint is left.
TEST_F(Joints2DTests, Joint_GoesWithEitherBody_WaitsForAnInactiveOne_AndComesBackWithIt)
{
    Rigidbody2D* anchor = NewBody("anchor", Vector3f(2, 0, 0));
    auto* hinge = NewJoint<HingeJoint2D>("hinged", Vector3f(0, 0, 0), anchor);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    anchor->GetGameObject()->SetActive(false);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    hinge->ReCreate();
    EXPECT_EQ(hinge->GetJoint(), nullptr) << "the connected body's game object is inactive";
    anchor->GetGameObject()->SetActive(true);
    hinge->ReCreate();
    ASSERT_NE(hinge->GetJoint(), nullptr);
    // The anchor's body is read afresh, since its b2Body may have been replaced while the game
    // object was inactive.
    EXPECT_EQ(hinge->GetJoint()->GetBodyB(), anchor->GetBody());

    // A body put back at the origin makes its joints again, on its new pose.
    BodyOf(*hinge)->ResetBody();
    ASSERT_NE(hinge->GetJoint(), nullptr);
    hinge->GetGameObject()->SetActive(false);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    // The anchor's body lives on here, so its own joint list must be empty too. A joint left in it
    // would still tie it to a body that has gone.
    EXPECT_EQ(anchor->GetBody()->GetJointList(), nullptr);
}
