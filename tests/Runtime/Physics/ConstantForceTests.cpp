// The constant force: its four pushes every fixed step, and when it pushes nothing.
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

// Checks how the settings of a ConstantForce become motion of the Rigidbody on the same game
// object. AddPushedBody builds the pair and fills the shared body pointer, so it has to run before
// a test touches body. FixedStep then advances the time, and the tests read velocities, spin, the
// sleep state or the captured log.
class ConstantForceTests : public PhysicsFixture
{
protected:
    // One fixed step as the player makes it: the fixed behaviours, then the physics.
    void FixedStep(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // The pushes must come before the physics step that uses them; the other way round,
            // the first step would leave the body at rest.
            GetFixedBehaviourManager().Update();
            Step();
        }
    }

    // A weightless-by-gravity body of mass 2, turned a quarter round y, with a constant force.
    ConstantForce* AddPushedBody(GameObject*& gameObject)
    {
        gameObject = NewGameObject("pushed");
        // 0.7071 is both the sine and the cosine of 45 degrees, half of the 90 degree turn.
        TransformOf(*gameObject).SetRotation(Quaternionf(0.0f, 0.70710678f, 0.0f, 0.70710678f));
        auto* push = Add<ConstantForce>(*gameObject);
        body = static_cast<Rigidbody*>(gameObject->QueryComponentDerived(Rigidbody::kClassID));
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        return push;
    }

    Rigidbody* body = nullptr;
};

TEST_F(ConstantForceTests, Forces_PushInWorldAndLocalSpace_EveryFixedStep)
{
    GameObject* gameObject = nullptr;
    ConstantForce* push = AddPushedBody(gameObject);
    ASSERT_NE(body, nullptr) << "the force brings its body";
    EXPECT_TRUE(push->IsInFixedUpdateList());
    push->SetForce(Vector3f(10, 0, 0));
    // Local +x is world -z under the quarter turn.
    push->SetRelativeForce(Vector3f(4, 0, 0));
    // Along x the result is 10 / 2 * 0.04 = 0.2, along z it is -4 / 2 * 0.04 = -0.08.
    FixedStep(2);
    // a = F / m over two steps of 0.02 s.
    ExpectVectorNear(body->GetVelocity(), Vector3f(10.0f / 2.0f * 0.04f, 0, -4.0f / 2.0f * 0.04f), 1e-4f);

    // With the forces back at zero, the torques alone act in the next step.
    push->SetForce(Vector3f(0, 0, 0));
    push->SetRelativeForce(Vector3f(0, 0, 0));
    push->SetTorque(Vector3f(0, 1, 0));
    push->SetRelativeTorque(Vector3f(0, 0, 1));
    FixedStep();
    const Vector3f spin = body->GetAngularVelocity();
    EXPECT_GT(spin.y, 0.0f);
    // Local +z turned a quarter round y is world +x.
    EXPECT_GT(spin.x, 0.0f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-5f);
}

TEST_F(ConstantForceTests, Disabling_StopsThePushAtOnce_AndEnablingResumesItAtTheNextStep)
{
    GameObject* gameObject = nullptr;
    ConstantForce* push = AddPushedBody(gameObject);
    push->SetForce(Vector3f(2, 0, 0));
    FixedStep();
    const float afterOne = body->GetVelocity().x;
    EXPECT_GT(afterOne, 0.0f);
    push->SetEnabled(false);
    EXPECT_FALSE(push->IsInFixedUpdateList());
    FixedStep(3);
    // Nothing else acts on the body, so it keeps its speed exactly while the force is off.
    EXPECT_FLOAT_EQ(body->GetVelocity().x, afterOne);
    push->SetEnabled(true);
    FixedStep();
    // Each step adds 2 / 2 * 0.02 = 0.02, so two pushed steps give 0.04; the three disabled ones
    // are not made up for.
    EXPECT_NEAR(body->GetVelocity().x, 2.0f * afterOne, 1e-5f);
}

TEST_F(ConstantForceTests, NoForce_StillCallsTheBody_WhichStaysAwakeAndUnmoved)
{
    GameObject* gameObject = nullptr;
    AddPushedBody(gameObject);
    // Put to sleep by hand, so that the step below has something to wake.
    body->GetActor()->PutToSleep();
    ASSERT_TRUE(body->IsSleeping());
    LogCapture log;
    FixedStep();
    EXPECT_FALSE(body->IsSleeping()) << "every push wakes the body, a zero one too";
    ExpectVectorNear(body->GetVelocity(), Vector3f(0, 0, 0), 0.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConstantForceTests, KinematicBody_IsNotPushed_AndNothingIsLogged)
{
    GameObject* gameObject = nullptr;
    ConstantForce* push = AddPushedBody(gameObject);
    body->SetIsKinematic(true);
    push->SetForce(Vector3f(100, 0, 0));
    push->SetTorque(Vector3f(100, 0, 0));
    LogCapture log;
    FixedStep(3);
    ExpectVectorNear(TransformOf(*gameObject).GetPosition(), Vector3f(0, 0, 0), 0.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConstantForceTests, WithoutABody_EveryFixedStepLogsTheError)
{
    GameObject* gameObject = nullptr;
    AddPushedBody(gameObject);
    // Destroys the body alone; the force stays and keeps being updated. Three steps give three
    // errors: one for each step, not one for each of the four pushes.
    DestroyObjectWithChecks(body, true);
    LogCapture log;
    FixedStep(3);
    EXPECT_EQ(log.CountOf("ConstantForce requires a Rigidbody component, but non is present."), 3);
}
