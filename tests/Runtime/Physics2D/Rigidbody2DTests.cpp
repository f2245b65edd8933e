// The 2D body: its repaired settings, the mass it decides, its states, the
// Transform in both directions, rotation moves, root motion and what its
// colliders do when it goes.
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/objects/AnimatorMoveRecord.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Physics2D/Physics2DFixture.h"
#include "tests/support/ByteBlocks.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Checks the 2D body component against the library body beneath it, comparing what the component
// reports with what the library holds. Many bodies come from the fixture with a box already
// attached; the tests on loading, sleeping at the start and hierarchies build the parts by hand,
// to control when a body awakes and which colliders it finds. Setters and moves of the Transform
// show at once, whereas gravity and rotation moves need Step to run the world, so the place of a
// Step among the expectations matters. The library body exists only while the game object is
// active, and expectations on it must respect that.
class Rigidbody2DTests : public Physics2DFixture
{
protected:
    BoxCollider2D* BoxOf(Rigidbody2D& body)
    {
        return static_cast<BoxCollider2D*>(body.GetGameObject()->QueryComponentDerived(BoxCollider2D::kClassID));
    }
};
} // namespace

TEST_F(Rigidbody2DTests, LoadedSettings_AreRepaired)
{
    GameObject* gameObject = NewGameObject("stored");
    auto* stored = Add<Rigidbody2D>(*gameObject);
    // Four floats of distinct bits, then fixed angle, kinematic, interpolate,
    // sleeping mode and collision detection as bytes.
    stored->SetMass(3.25f);
    stored->SetLinearDrag(0.125f);
    stored->SetAngularDrag(0.375f);
    stored->SetGravityScale(0.625f);
    std::vector<UInt8> bytes = StoredBytesOf(*stored);
    // The four values are exact in binary and lie side by side in the stored form, in this order.
    // Searching for their sixteen bytes finds the place of the mass without assuming how much is
    // stored ahead of it.
    const float floats[] = {3.25f, 0.125f, 0.375f, 0.625f};
    UInt8 pattern[sizeof(floats)];
    std::memcpy(pattern, floats, sizeof(floats));
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(found, bytes.end());
    const size_t mass = size_t(found - bytes.begin());
    // The two bytes skipped are the fixed angle and kinematic flags. If the mass were at offset
    // 12, the floats would end at 28 and the interpolation byte would be at 30.
    const size_t interpolate = mass + sizeof(floats) + 2;

    // The first row is out of range throughout: mass 0 rises to 0.0001, while the modes 3, 7 and 2
    // fall back to 0, 1 and 0. That is a fixed value and not the nearest bound, since
    // interpolation 2 is legal yet 3 becomes 0. The second row cuts the mass from 2e7 to 1000000
    // and keeps its legal modes.
    const struct
    {
        float mass;
        UInt8 interpolate;
        UInt8 sleeping;
        UInt8 detection;
        float expectedMass;
        int expectedInterpolate;
        int expectedSleeping;
        int expectedDetection;
    } cases[] = {
        {0.0f, 3, 7, 2, 0.0001f, 0, 1, 0},
        {2e7f, 2, 2, 1, 1000000.0f, 2, 2, 1},
    };
    for (const auto& c : cases)
    {
        // The byte buffer is reused from round to round, so each round overwrites the mass and the
        // three modes in full.
        std::memcpy(&bytes[mass], &c.mass, sizeof(float));
        bytes[interpolate] = c.interpolate;
        bytes[interpolate + 1] = c.sleeping;
        bytes[interpolate + 2] = c.detection;
        auto* loaded = static_cast<Rigidbody2D*>(
            Object::Produce(Rigidbody2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        ReadStoredBytes(*loaded, bytes);
        loaded->CheckConsistency();
        EXPECT_FLOAT_EQ(loaded->GetMass(), c.expectedMass);
        // The gravity scale is never patched. Finding it intact shows that the writes around it
        // hit the intended bytes.
        EXPECT_FLOAT_EQ(loaded->GetGravityScale(), 0.625f);
        EXPECT_EQ(loaded->GetInterpolation(), c.expectedInterpolate);
        EXPECT_EQ(loaded->GetSleepingMode(), c.expectedSleeping);
        EXPECT_EQ(loaded->GetCollisionDetection(), c.expectedDetection);
    }
}

TEST_F(Rigidbody2DTests, Mass_IsTheBodysOwn_TheFixturesOnlyPlaceTheCentreAndShapeTheInertia)
{
    Rigidbody2D* small = NewBox("small", Vector3f(0, 0, 0), Vector2f(1, 1));
    Rigidbody2D* large = NewBox("large", Vector3f(5, 0, 0), Vector2f(4, 2));
    for (Rigidbody2D* body : {small, large})
        body->SetMass(5.0f);
    EXPECT_FLOAT_EQ(small->GetBody()->GetMass(), 5.0f);
    EXPECT_FLOAT_EQ(large->GetBody()->GetMass(), 5.0f);
    // A box's inertia about its centre is m (w^2 + h^2) / 12.
    EXPECT_NEAR(small->GetBody()->GetInertia(), 5.0f * 2.0f / 12.0f, 2e-3f);
    // For the 4 by 2 box, 16 + 4 gives 20 and so an inertia of about 8.33, ten times that of the
    // unit box at the same mass of 5.
    EXPECT_NEAR(large->GetBody()->GetInertia(), 5.0f * 20.0f / 12.0f, 2e-2f);

    // A trigger box off to the side adds nothing: the centre stays.
    GameObject* side = NewGameObject("side", Vector3f(3, 0, 0), small->GetGameObject());
    // The side object has no body of its own, so its collider belongs to the small box's body.
    // Were the trigger counted, the centre would move towards x 3.
    Add<BoxCollider2D>(*side)->SetIsTrigger(true);
    EXPECT_EQ(small->GetBody()->GetLocalCenter(), b2Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(small->GetBody()->GetMass(), 5.0f);
    // A solid one moves it halfway, the mass still 5.
    Add<BoxCollider2D>(*NewGameObject("solid", Vector3f(2, 0, 0), small->GetGameObject()));
    // Two boxes of equal area, centred at x 0 and x 2, have their common centre at x 1.
    EXPECT_NEAR(small->GetBody()->GetLocalCenter().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(small->GetBody()->GetMass(), 5.0f);

    // A body of edges alone has no area: its inertia is 1.
    GameObject* rail = NewGameObject("rail", Vector3f(0, 5, 0));
    auto* railBody = Add<Rigidbody2D>(*rail);
    Add<EdgeCollider2D>(*rail);
    EXPECT_FLOAT_EQ(railBody->GetBody()->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(railBody->GetBody()->GetInertia(), 1.0f);
}

TEST_F(Rigidbody2DTests, FixedAngle_GivesNoInverseInertia_AndTheBodyNeverTurns)
{
    Rigidbody2D* body = NewBox("upright", Vector3f(0, 0, 0));
    body->SetFixedAngle(true);
    EXPECT_EQ(body->GetBody()->GetInertia(), 0.0f);
    // Torque and angular impulse both act through the inverse inertia. With that at zero they add
    // no spin, which is why the angle can be compared exactly with 0 after ten steps.
    body->GetBody()->ApplyTorque(100.0f, true);
    body->GetBody()->ApplyAngularImpulse(10.0f, true);
    Step(10);
    EXPECT_EQ(body->GetBody()->GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 1.0f);
}

TEST_F(Rigidbody2DTests, Kinematic_StopsAMovingBody_AndBackToDynamicWakesIt)
{
    Rigidbody2D* body = NewBox("mover", Vector3f(0, 0, 0));
    body->GetBody()->SetLinearVelocity(b2Vec2(3.0f, 1.0f));
    body->GetBody()->SetAngularVelocity(2.0f);
    body->SetIsKinematic(true);
    EXPECT_EQ(body->GetBody()->GetType(), b2_kinematicBody);
    EXPECT_EQ(body->GetVelocity(), Vector2f(0, 0));
    EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
    // The library gives a kinematic body no mass. The component keeps its own value, and the last
    // check finds it back at 1 once the body is dynamic again.
    EXPECT_EQ(body->GetBody()->GetMass(), 0.0f);
    // The body is put to sleep first, so that being awake afterwards is the result of the switch
    // back to dynamic.
    body->GetBody()->SetAwake(false);
    body->SetIsKinematic(false);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 1.0f);
}

TEST_F(Rigidbody2DTests, SleepingModes_StartAsleepOrNeverSleep)
{
    GameObject* gameObject = NewGameObject("dozing");
    // Built by hand because the sleeping mode must be set before the library body exists.
    // AwakeAfterLoad makes that body, and mode 2 has it start asleep.
    auto* body = static_cast<Rigidbody2D*>(
        Object::Produce(Rigidbody2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    body->Reset();
    body->SetSleepingMode(2);
    gameObject->AddComponentInternal(*body);
    body->AwakeAfterLoad(kDidLoadFromDisk);
    ASSERT_NE(body->GetBody(), nullptr);
    EXPECT_TRUE(body->IsSleeping());
    // Mode 0 acts on the existing body at once: it wakes it and also forbids it to sleep later.
    body->SetSleepingMode(0);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_FALSE(body->GetBody()->IsSleepingAllowed());
}

TEST_F(Rigidbody2DTests, ScriptMove_TeleportsAndWakesASleepingBody_TheWriteBackDoesNot)
{
    Rigidbody2D* body = NewBox("moved", Vector3f(0, 0, 0));
    body->GetBody()->SetAwake(false);
    // The body takes x and y from the Transform; the depth of 1 has no counterpart in the 2D
    // world.
    TransformOf(*body).SetPosition(Vector3f(4, 5, 1));
    EXPECT_EQ(body->GetBody()->GetPosition(), b2Vec2(4.0f, 5.0f));
    EXPECT_FALSE(body->IsSleeping());
    TransformOf(*body).SetRotation(EulerToQuaternion(Vector3f(0, 0, 0.5f)));
    EXPECT_NEAR(body->GetBody()->GetAngle(), 0.5f, 1e-5f);

    // A kinematic child follows its parent's write-back; a dynamic awake one keeps its own pose.
    Rigidbody2D* parent = NewBox("parent", Vector3f(10, 0, 0));
    GameObject* carried = NewGameObject("carried", Vector3f(12, 0, 0), parent->GetGameObject());
    auto* carriedBody = Add<Rigidbody2D>(*carried);
    carriedBody->SetIsKinematic(true);
    Step(3);
    EXPECT_NEAR(carriedBody->GetBody()->GetPosition().y, TransformOf(*parent).GetPosition().y, 1e-5f);
    // The check above would also hold if neither body had moved. A kinematic body gets no pull
    // from gravity, so a y below zero shows that the child was carried down by its parent.
    EXPECT_LT(carriedBody->GetBody()->GetPosition().y, 0.0f);
}

TEST_F(Rigidbody2DTests, MoveRotation_TurnsWithinOneStep_AndTwoCallsKeepTheFirstSavedSpin)
{
    Rigidbody2D* body = NewBox("turner", Vector3f(0, 0, 0));
    body->SetGravityScale(0.0f);
    body->GetBody()->SetAngularVelocity(0.5f);
    // A rotation move swaps the spin for the velocity that reaches the angle within one step and
    // sets the damping to 0 so that none of it is lost. The step then puts the saved spin and
    // damping back. The second call, made while the first is pending, changes the target to 0.8
    // but must not save the first move's velocity as the spin.
    body->MoveRotation(1.0f);
    body->MoveRotation(0.8f);
    EXPECT_TRUE(body->IsRotationMovePending());
    // While the move is pending, the component reports the saved spin and not the velocity of the
    // move. It does so in degrees, so the 0.5 radians per second set on the library body read as
    // about 28.65.
    EXPECT_NEAR(body->GetAngularVelocity(), 0.5f * 57.29578f, 1e-3f) << "the spin from before the first move";
    EXPECT_EQ(body->GetBody()->GetAngularDamping(), 0.0f);
    Step();
    EXPECT_NEAR(body->GetBody()->GetAngle(), 0.8f, 1e-4f);
    EXPECT_FALSE(body->IsRotationMovePending());
    EXPECT_NEAR(body->GetBody()->GetAngularVelocity(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetAngularDamping(), 0.05f);
    // The shortest way round.
    body->GetBody()->SetAngularVelocity(0.0f);
    body->MoveRotation(0.8f + 5.0f);
    // Turning 5 radians forward is longer than turning 5 - 6.283 = -1.283 back. Over a step of
    // 0.02 that makes about -64.2 radians per second.
    EXPECT_NEAR(body->GetBody()->GetAngularVelocity(), (5.0f - 6.2831855f) / 0.02f, 1e-2f);
}

TEST_F(Rigidbody2DTests, AddForce_PushesOnlyAnAwakeDynamicBody_AnImpulseChangesTheVelocityByItOverTheMass)
{
    Rigidbody2D* body = NewBox("pushed", Vector3f(0, 0, 0));
    body->SetMass(2.0f);
    // Mode 1 is an impulse and needs no step: 4 over a mass of 2 changes the velocity by 2 at
    // once. It acts through the centre of mass, so no spin results.
    body->AddForce(Vector2f(4, 0), 1);
    EXPECT_EQ(body->GetVelocity(), Vector2f(2, 0));
    EXPECT_EQ(body->GetBody()->GetAngularVelocity(), 0.0f);
    body->GetBody()->SetAwake(false);
    // The same impulse on a sleeping body is dropped and does not wake it.
    body->AddForce(Vector2f(4, 0), 1);
    EXPECT_TRUE(body->IsSleeping());
    body->SetIsKinematic(true);
    body->AddForce(Vector2f(4, 0), 0);
    EXPECT_EQ(body->GetVelocity(), Vector2f(0, 0));
}

TEST_F(Rigidbody2DTests, RootMotion_MovesAKinematicBodyByTheDelta_AndSteersADynamicOne)
{
    Rigidbody2D* kinematic = NewBox("kinematic", Vector3f(1, 1, 0));
    kinematic->SetIsKinematic(true);
    // The depth part of the motion, 9, is ignored by the 2D body. The rest is added to its pose: 1
    // + 0.5 = 1.5, 1 - 0.25 = 0.75 and a turn of 0.3 radians.
    AnimatorMoveRecord record{Vector3f(0.5f, -0.25f, 9.0f), EulerToQuaternion(Vector3f(0, 0, 0.3f)), 1.0f, false};
    kinematic->AnimatorMove(record);
    EXPECT_TRUE(record.handled);
    EXPECT_NEAR(kinematic->GetBody()->GetPosition().x, 1.5f, 1e-6f);
    EXPECT_NEAR(kinematic->GetBody()->GetPosition().y, 0.75f, 1e-6f);
    EXPECT_NEAR(kinematic->GetBody()->GetAngle(), 0.3f, 1e-5f);
    // A handled record moves nothing more.
    kinematic->AnimatorMove(record);
    EXPECT_NEAR(kinematic->GetBody()->GetPosition().x, 1.5f, 1e-6f);

    // Dynamic, half of gravity's pull on its fall kept: the motion's x, half its
    // y (the clock after its reset stands at steps of 0.02).
    ASSERT_NEAR(time->GetInvDeltaTime(), 50.0f, 1e-3f);
    Rigidbody2D* dynamic = NewBox("dynamic", Vector3f(0, 0, 0));
    dynamic->GetBody()->SetLinearVelocity(b2Vec2(0.0f, -2.0f));
    AnimatorMoveRecord walk{Vector3f(0.04f, 0.02f, 0.0f), Quaternionf::identity(), 0.5f, false};
    dynamic->AnimatorMove(walk);
    EXPECT_TRUE(walk.handled);
    EXPECT_NEAR(dynamic->GetVelocity().x, 2.0f, 1e-4f);
    // The x velocity is the motion's alone, 0.04 * 50 = 2. The y velocity blends the present fall
    // with the motion's 0.02 * 50 = 1 by the record's weight of 0.5, giving -1 + 0.5 = -0.5.
    EXPECT_NEAR(dynamic->GetVelocity().y, 0.5f * -2.0f + 0.5f * 1.0f, 1e-4f);
    // The rotation is passed on as a rotation move even when it is the identity, so one is pending
    // until the next step.
    EXPECT_TRUE(dynamic->IsRotationMovePending());
}

TEST_F(Rigidbody2DTests, RemovingABody_MovesTheCollidersFixturesUpTheHierarchy_OrToTheGround)
{
    GameObject* top = NewGameObject("top", Vector3f(0, 0, 0));
    auto* topBody = Add<Rigidbody2D>(*top);
    GameObject* middle = NewGameObject("middle", Vector3f(0, 1, 0), top);
    auto* middleBody = Add<Rigidbody2D>(*middle);
    GameObject* leaf = NewGameObject("leaf", Vector3f(0, 2, 0), middle);
    auto* circle = Add<CircleCollider2D>(*leaf);
    // The leaf has no body, so its collider belongs to the nearest one above it, the middle body
    // and not the top one.
    ASSERT_EQ(circle->GetAttachedRigidbody(), middleBody);

    DestroyObjectWithChecks(middleBody);
    EXPECT_EQ(circle->GetAttachedRigidbody(), topBody);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    // The fixture itself must sit on the other library body; the component's pointer alone would
    // not prove that it was moved.
    EXPECT_EQ(circle->GetFixtures()[0]->GetBody(), topBody->GetBody());
    // In the top body's frame the circle sits 2 above.
    EXPECT_NEAR(static_cast<const b2CircleShape*>(circle->GetFixtures()[0]->GetShape())->m_p.y, 2.0f, 1e-5f);

    DestroyObjectWithChecks(topBody);
    EXPECT_EQ(circle->GetAttachedRigidbody(), nullptr);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    EXPECT_EQ(circle->GetFixtures()[0]->GetBody(), GetGroundBody2D());
    // The top object stands at the origin, so the circle's place stays 2 when it passes from that
    // body's frame to the ground's.
    EXPECT_NEAR(static_cast<const b2CircleShape*>(circle->GetFixtures()[0]->GetShape())->m_p.y, 2.0f, 1e-5f);
}

TEST_F(Rigidbody2DTests, AddedBody_TakesTheCollidersAlreadyOnItsGameObjectAndBelow)
{
    GameObject* crate = NewGameObject("crate", Vector3f(0, 3, 0));
    auto* box = Add<BoxCollider2D>(*crate);
    auto* lid = Add<CircleCollider2D>(*NewGameObject("lid", Vector3f(0, 4, 0), crate));
    // Without a body above them, colliders keep their fixtures on the shared ground body, from
    // which the new body has to take them.
    ASSERT_EQ(box->GetFixtures()[0]->GetBody(), GetGroundBody2D());
    auto* body = Add<Rigidbody2D>(*crate);
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    EXPECT_EQ(lid->GetAttachedRigidbody(), body);
    // Deactivated, the body's game object takes the fixtures along.
    crate->SetActive(false);
    // The library body goes with the deactivation, and the lid loses its fixtures too although it
    // sits on a child object. Activating the crate again makes a new library body, and both
    // colliders attach to the same component as before.
    EXPECT_EQ(body->GetBody(), nullptr);
    EXPECT_TRUE(box->GetFixtures().empty());
    EXPECT_TRUE(lid->GetFixtures().empty());
    crate->SetActive(true);
    ASSERT_NE(body->GetBody(), nullptr);
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    EXPECT_EQ(lid->GetAttachedRigidbody(), body);
}
