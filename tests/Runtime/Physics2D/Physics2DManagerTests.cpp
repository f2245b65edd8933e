// The 2D world's step, write-back, interpolation and ignored pairs, and the
// module's set-up as the player loop and the class registry see it.
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "tests/Runtime/Physics2D/Physics2DFixture.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace
{
class Physics2DManagerTests : public Physics2DFixture
{
protected:
    // A body drifting along +x at 1 unit per second, no gravity.
    Rigidbody2D* NewDrifter(const char* name, int interpolation)
    {
        // The depth of 3 lets a test see that smoothing leaves z alone. Without gravity, x is the
        // only coordinate that changes.
        Rigidbody2D* body = NewBox(name, Vector3f(0, 0, 3));
        body->SetGravityScale(0.0f);
        body->SetInterpolation(interpolation);
        body->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
        return body;
    }

    // Tells whether a class currently receives transform changes. The smoothing test compares it
    // around a pass, because a bit left off would keep later moves by scripts from reaching bodies
    // and colliders.
    bool TransformMessageBit(int classID) const
    {
        return GetMessageHandler().HasMessageCallback(classID, kOnTransformChanged.messageID);
    }
};
} // namespace

// The manager is reached through the module's own accessor and stepped once by hand; gravity alone
// has to bring the box below 10.
TEST_F(Physics2DManagerTests, Module_MakesTheManager_WhoseFixedStepStepsTheWorld)
{
    ASSERT_NE(GetPhysics2DManager(), nullptr);
    Rigidbody2D* body = NewBox("falling", Vector3f(0, 10, 0));
    GetPhysics2DManager()->FixedUpdate();
    EXPECT_LT(TransformOf(*body).GetPosition().y, 10.0f);
    // The ground body sits at the origin and is static.
    ASSERT_NE(GetGroundBody2D(), nullptr);
    EXPECT_EQ(GetGroundBody2D()->GetType(), b2_staticBody);
    EXPECT_EQ(GetGroundBody2D()->GetPosition(), b2Vec2(0.0f, 0.0f));
}

// Buckets run from 0 to 63. The loop makes levels 0 to 70, so the deepest body, at depth 70, is
// put in bucket 63, while "second" under "first" is at depth 1.
TEST_F(Physics2DManagerTests, DepthBuckets_TakeTheTransformsDepth_SeventyLevelsDownShareTheLast)
{
    GameObject* parent = nullptr;
    GameObject* deepest = nullptr;
    for (int depth = 0; depth <= 70; ++depth)
        parent = deepest = NewGameObject(("level" + std::to_string(depth)).c_str(), Vector3f(0, 0, 0), parent);
    auto* deep = Add<Rigidbody2D>(*deepest);
    GameObject* second = NewGameObject("second", Vector3f(0, 0, 0), NewGameObject("first"));
    auto* shallow = Add<Rigidbody2D>(*second);
    EXPECT_EQ(Manager().GetDepthBucketOf(*deep), 63);
    EXPECT_EQ(Manager().GetDepthBucketOf(*shallow), 1);
    // A new parent moves the body to the bucket of its new depth.
    TransformOf(*second).SetParent(nullptr, kSetParentDefault);
    EXPECT_EQ(Manager().GetDepthBucketOf(*shallow), 0);
    deep->DestroyBody();
    // A component without a Box2D body is in no bucket, which is reported as -1.
    EXPECT_EQ(Manager().GetDepthBucketOf(*deep), -1);
}

// Moving a parent carries its children along, so a child written before its parent would be
// dragged off its own body. Here the parent falls while the child drifts sideways, and any wrong
// order shows as a y other than 0.
TEST_F(Physics2DManagerTests, WriteBack_PlacesParentsBeforeChildren_SoEveryChildEndsAtItsOwnBody)
{
    // The child's body is made first, so creation order would write it first.
    GameObject* parent = NewGameObject("parent", Vector3f(0, 0, 0));
    GameObject* child = NewGameObject("child", Vector3f(2, 0, 0), parent);
    auto* childBody = Add<Rigidbody2D>(*child);
    childBody->SetGravityScale(0.0f);
    childBody->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    // Added after the child's body on purpose; it keeps its gravity and falls.
    Add<Rigidbody2D>(*parent);
    Step(5);
    const Vector3f childAt = TransformOf(*child).GetPosition();
    EXPECT_NEAR(childAt.x, childBody->GetBody()->GetPosition().x, 1e-5f);
    EXPECT_NEAR(childAt.y, childBody->GetBody()->GetPosition().y, 1e-5f);
    EXPECT_NEAR(childAt.y, 0.0f, 1e-5f) << "the falling parent did not drag its weightless child";
    EXPECT_LT(TransformOf(*parent).GetPosition().y, 0.0f);
}

// A 2D body knows only x, y and one angle, so the write-back has to take the rest from the
// transform. The tilt of 0.3 radians about x and the depth of 7 must survive while z follows the
// body's angle, close to 0.2 after ten steps of 0.02 seconds at 1 radian per second.
TEST_F(Physics2DManagerTests, WriteBack_KeepsTheTransformsDepthAndTilt_AndTurnsAboutZByTheBodysAngle)
{
    Rigidbody2D* body = NewBox("tilted", Vector3f(1, 2, 7));
    TransformOf(*body).SetRotation(EulerToQuaternion(Vector3f(0.3f, 0.0f, 0.0f)));
    body->SetGravityScale(0.0f);
    body->GetBody()->SetAngularVelocity(1.0f);
    Step(10);
    const Vector3f euler = QuaternionToEuler(TransformOf(*body).GetRotation());
    EXPECT_NEAR(euler.x, 0.3f, 1e-4f);
    EXPECT_NEAR(euler.z, body->GetBody()->GetAngle(), 1e-4f);
    EXPECT_NEAR(TransformOf(*body).GetPosition().z, 7.0f, 1e-6f);
}

// The body is put to sleep and then moved in Box2D alone, so body and transform disagree. A
// write-back would show at once by taking the transform to (4, 4).
TEST_F(Physics2DManagerTests, SleepingBody_IsNotWrittenBack)
{
    Rigidbody2D* body = NewBox("sleeper", Vector3f(0, 0, 0));
    body->GetBody()->SetAwake(false);
    body->GetBody()->SetTransform(b2Vec2(4.0f, 4.0f), 0.0f);
    Step();
    EXPECT_EQ(TransformOf(*body).GetPosition(), Vector3f(0, 0, 0));
}

// Only the angle is NaN and the position (3, 3) is still good, yet the whole pose is reset and the
// velocity with it. The transform follows to the origin in x and y but keeps its depth of 2, which
// the body never held.
TEST_F(Physics2DManagerTests, BodyWhosePoseBecameNaN_IsPutBackAtTheOriginStill)
{
    Rigidbody2D* body = NewBox("lost", Vector3f(3, 3, 2));
    body->GetBody()->SetTransform(b2Vec2(3.0f, 3.0f), std::numeric_limits<float>::quiet_NaN());
    Step();
    EXPECT_EQ(body->GetBody()->GetAngle(), 0.0f);
    EXPECT_EQ(body->GetBody()->GetPosition(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetBody()->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    const Vector3f at = TransformOf(*body).GetPosition();
    EXPECT_EQ(at, Vector3f(0, 0, 2));
}

TEST_F(Physics2DManagerTests, Interpolation_BlendsTheLastTwoPosesByTheFramesShareOfTheStep)
{
    Rigidbody2D* body = NewDrifter("smooth", 1);
    // Two steps are needed, since the blend runs from the pose after the first to the pose after
    // the second.
    Step();
    const float previous = body->GetBody()->GetPosition().x;
    Step();
    const float current = body->GetBody()->GetPosition().x;
    ASSERT_TRUE(body->IsPreviousPoseValid());
    EXPECT_EQ(Manager().GetInterpolationListSize(), 1);

    struct Case
    {
        float elapsed;
        float share;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.005f, 0.25f}, {0.01f, 0.5f}, {0.05f, 1.0f}, {-0.01f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        // Passing the elapsed time directly keeps the result independent of the clock.
        Manager().InterpolateBy(c.elapsed);
        EXPECT_NEAR(TransformOf(*body).GetPosition().x, previous + (current - previous) * c.share, 1e-5f);
        EXPECT_NEAR(TransformOf(*body).GetPosition().z, 3.0f, 1e-6f);
    }
    // The smoothing's own writes do not move the body.
    EXPECT_FLOAT_EQ(body->GetBody()->GetPosition().x, current);
}

// This mode starts from the current pose and not from the previous one. After 0.01 seconds, a
// speed of 1 adds 0.01 to x and a spin of 2 radians per second adds 0.02 to the angle.
TEST_F(Physics2DManagerTests, Extrapolation_CarriesThePoseOnAtTheBodysVelocity)
{
    Rigidbody2D* body = NewDrifter("ahead", 2);
    body->GetBody()->SetAngularVelocity(2.0f);
    Step(2);
    const float x = body->GetBody()->GetPosition().x;
    const float angle = body->GetBody()->GetAngle();
    Manager().InterpolateBy(0.01f);
    EXPECT_NEAR(TransformOf(*body).GetPosition().x, x + 0.01f, 1e-5f);
    EXPECT_NEAR(QuaternionToEuler(TransformOf(*body).GetRotation()).z, angle + 0.02f, 1e-4f);
}

// With nothing to smooth, the pass must leave the message bits exactly as it found them, whatever
// they were. After a pass with a body on the list, both must be on.
TEST_F(Physics2DManagerTests, Interpolation_LeavesSleepingBodiesAlone_AndWithoutBodiesTouchesNoMessageBit)
{
    const bool rigidbodyBit = TransformMessageBit(Rigidbody2D::kClassID);
    const bool colliderBit = TransformMessageBit(BoxCollider2D::kClassID);
    Manager().Interpolate();
    EXPECT_EQ(TransformMessageBit(Rigidbody2D::kClassID), rigidbodyBit);
    EXPECT_EQ(TransformMessageBit(BoxCollider2D::kClassID), colliderBit);

    Rigidbody2D* body = NewDrifter("asleep", 1);
    Step(2);
    const Vector3f written = TransformOf(*body).GetPosition();
    body->GetBody()->SetAwake(false);
    // An elapsed time of 0 would place an awake body at its previous pose, one step back, so a
    // sleeping body that was not skipped would visibly move.
    Manager().InterpolateBy(0.0f);
    EXPECT_EQ(TransformOf(*body).GetPosition(), written);
    EXPECT_TRUE(TransformMessageBit(Rigidbody2D::kClassID));
    EXPECT_TRUE(TransformMessageBit(BoxCollider2D::kClassID));
}

// The rider has no body of its own, so its fixture sits on the carrier's. When the carrier falls,
// the rider's transform changes in the world but not relative to the body, and the fixture must
// remain the very same object. Remaking it at each step would also throw away its contacts.
TEST_F(Physics2DManagerTests, WriteBack_DoesNotRemakeTheFixturesOfTheColliderBelowTheBody)
{
    Rigidbody2D* body = NewBox("carrier", Vector3f(0, 5, 0));
    GameObject* rider = NewGameObject("rider", Vector3f(0, 6, 0), body->GetGameObject());
    auto* circle = Add<CircleCollider2D>(*rider);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    const b2Fixture* fixture = circle->GetFixtures()[0];
    EXPECT_EQ(fixture->GetBody(), body->GetBody());
    Step(5);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    EXPECT_EQ(circle->GetFixtures()[0], fixture);
    // A script's move of the collider relative to its body remakes them.
    TransformOf(*rider).SetLocalPosition(Vector3f(2, 0, 0));
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    // The fixture is fetched again because the old one is gone after the move. Its centre is in
    // the body's space, so the local offset of 2 appears as x = 2.
    EXPECT_NEAR(static_cast<const b2CircleShape*>(circle->GetFixtures()[0]->GetShape())->m_p.x, 2.0f, 1e-5f);
}

// Pairs count the same in either order, so setting (b, a) answers for (a, b). A collider paired
// with itself is not stored, which is why three calls leave two pairs, and a null collider is
// simply not ignored.
TEST_F(Physics2DManagerTests, IgnoredPairs_AreUnorderedAndGoWithTheirCollider)
{
    Collider2D* a = NewGround("a", Vector3f(0, 0, 0));
    Collider2D* b = NewGround("b", Vector3f(0, 1, 0));
    Collider2D* c = NewGround("c", Vector3f(0, 2, 0));
    EXPECT_FALSE(Manager().GetIgnoreCollision(a, a));
    EXPECT_FALSE(Manager().GetIgnoreCollision(a, nullptr));
    EXPECT_FALSE(Manager().GetIgnoreCollision(a, b));
    Manager().SetIgnoreCollision(*b, *a, true);
    Manager().SetIgnoreCollision(*a, *c, true);
    Manager().SetIgnoreCollision(*a, *a, true);
    EXPECT_TRUE(Manager().GetIgnoreCollision(a, b));
    EXPECT_TRUE(Manager().GetIgnoreCollision(b, a));
    EXPECT_FALSE(Manager().GetIgnoreCollision(b, c));
    EXPECT_EQ(Manager().GetIgnoredPairCount(), 2u);
    // Both pairs contain a, so switching off its game object removes them together and leaves none
    // behind for a collider that is no longer active.
    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Manager().GetIgnoreCollision(a, b));
    EXPECT_FALSE(Manager().GetIgnoreCollision(c, a));
    EXPECT_EQ(Manager().GetIgnoredPairCount(), 0u);
}
