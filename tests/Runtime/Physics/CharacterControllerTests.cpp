// The character controller: its capsule in the kit, its moves through walls,
// steps and slopes, its hit messages, and root motion.
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Kit/KitControllers.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/Runtime/Physics/MessageRecorder.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>

namespace
{
// No test here sets a skin width, so this has to equal the one a new controller starts with. It
// appears in the expected resting places as the gap the capsule keeps from a surface.
constexpr float kSkin = 0.08f;
// Where the centre of the default capsule (height 2) rests on a floor at y = 0.
constexpr float kStandingY = 1.0f + kSkin;
constexpr float kPi = 3.14159265f;
} // namespace

// Gives each test a floor with its top at y = 0 and a capsule of radius 0.3 and height 2 to move
// about. The moves go straight through the controller and need no physics step, so a test can
// check the transform and the returned flags right after a call.
class CharacterControllerTests : public PhysicsFixture
{
protected:
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        // A floor whose top is y = 0.
        AddStaticBox(Vector3f(50, 0.5f, 50), Vector3f(0, -0.5f, 0));
    }

    // The walker member is replaced on each call, so in a test that adds several walkers it means
    // the newest one. The default position is already at rest on the floor, so the first sideways
    // move starts grounded.
    CharacterController* AddWalker(const Vector3f& position = Vector3f(0, kStandingY, 0))
    {
        walker = NewGameObject("walker", position);
        auto* controller = Add<CharacterController>(*walker);
        controller->SetRadius(0.3f);
        controller->SetHeight(2.0f);
        return controller;
    }

    // Walks in steps of 0.1 along the direction, falling a little each step
    // as gravity would; the flags of every step together.
    int Walk(CharacterController& controller, const Vector3f& direction, int steps)
    {
        int flags = 0;
        // The flags are or-ed together because a wall may be met in some steps and not in others;
        // 25 steps ask for 2.5 units along the direction.
        for (int i = 0; i < steps; ++i)
            flags |= controller.Move(0.1f * direction + Vector3f(0, -0.1f, 0));
        return flags;
    }

    // A static box turned about z so that its top face rises towards +x at
    // the angle, starting from the floor at x = 1, 6 wide around z.
    void AddRamp(float degrees, float z)
    {
        const float a = degrees * kPi / 180.0f;
        // The slope direction turned a quarter turn, so it points up out of the top face.
        const Vector3f normal(-std::sin(a), std::cos(a), 0.0f);
        const Vector3f along(std::cos(a), std::sin(a), 0.0f);
        // The box is 3 long each way from its centre, so going 3 up the slope from (1, 0) puts the
        // lower edge of the face exactly there. At 30 degrees the face centre is about (3.60,
        // 1.5).
        const Vector3f faceCentre = Vector3f(1, 0, z) + 3.0f * along;
        // The box centre lies half a thickness under the face, at about (3.85, 1.07) for 30
        // degrees. The quaternion takes half the angle, as a rotation about z needs.
        AddStaticBox(Vector3f(3, 0.5f, 3), faceCentre - 0.5f * normal,
                     Quaternionf(0.0f, 0.0f, std::sin(a / 2.0f), std::cos(a / 2.0f)));
    }

    GameObject* walker = nullptr;
};

TEST_F(CharacterControllerTests, KitCapsule_IsScaledByTheTransform_AndTheSlopeLimitIsACosineFloorOfZero)
{
    GameObject* gameObject = NewGameObject("scaled", Vector3f(0, 5, 0));
    TransformOf(*gameObject).SetLocalScale(Vector3f(2, 1, 3));
    auto* controller = Add<CharacterController>(*gameObject);
    controller->SetRadius(0.3f);
    controller->SetHeight(2.0f);
    ASSERT_NE(controller->GetKitController(), nullptr);
    // The larger of the two horizontal scales counts: 0.3 * max(2, 3) = 0.9.
    EXPECT_NEAR(controller->GetKitController()->GetRadius(), 0.9f, 1e-5f);
    // The kit's height is the straight part between the two round ends: 2 * 1 for the scaled
    // height, less twice the radius of 0.9, leaves 0.2.
    EXPECT_NEAR(controller->GetKitController()->GetHeight(), 0.2f, 1e-5f);
    ExpectVectorNear(controller->GetShapeIfExists()->GetDimensions(), Vector3f(0.9f, 0.2f, 0.0f), 1e-5f);
    EXPECT_EQ(controller->GetShapeIfExists()->GetUserData(), controller);

    // From 90 to 270 degrees the cosine is zero or negative, such as -0.71 at 135, and the kit has
    // to receive 0 instead. Create follows each change so that the kit controller is made with the
    // new limit.
    for (const float degrees : {90.0f, 135.0f, 180.0f, 270.0f})
    {
        SCOPED_TRACE(degrees);
        controller->SetSlopeLimit(degrees);
        controller->Create(nullptr);
        // cos(270 degrees) in single precision is a hair above 0.
        EXPECT_NEAR(controller->GetKitController()->GetSlopeLimit(), 0.0f, 1e-7f);
    }
    controller->SetSlopeLimit(60.0f);
    controller->Create(nullptr);
    EXPECT_NEAR(controller->GetKitController()->GetSlopeLimit(), 0.5f, 1e-6f);
}

// The names are compared as an ordered list, so adding, renaming or moving a stored field fails
// here, as does a change of the version number.
TEST_F(CharacterControllerTests, StoredFields_AreTheComponentsThenTheCapsule)
{
    auto* controller = AddWalker();
    TypeTree tree;
    GenerateTypeTree(*controller, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name);
    // The collider base's material, trigger and enabled flag are not stored.
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_Height", "m_Radius", "m_SlopeLimit", "m_StepOffset",
                                               "m_SkinWidth", "m_MinMoveDistance", "m_Center"}));
    EXPECT_EQ(tree.version, 2);
}

TEST_F(CharacterControllerTests, Moves_StopAtWallsAndGround_WithTheirFlags)
{
    auto* controller = AddWalker(Vector3f(0, 3, 0));
    // Falling onto the floor: below.
    EXPECT_EQ(controller->Move(Vector3f(0, -5, 0)), CharacterController::kCollidedBelow);
    // The centre comes to rest at 1.08: half the height of 2 above the floor, plus the skin.
    EXPECT_NEAR(TransformOf(*walker).GetPosition().y, kStandingY, 1e-3f);

    GameObject* wall = NewGameObject("wall", Vector3f(2, 2, 0));
    Add<BoxCollider>(*wall)->SetSize(Vector3f(1, 4, 4));
    const int flags = controller->Move(Vector3f(3, 0, 0));
    EXPECT_NE(flags & CharacterController::kCollidedSides, 0);
    // The wall is 1 thick around x = 2, so its near face is at 1.5 and the centre stops at 1.5 -
    // 0.3 - 0.08 = 1.12.
    EXPECT_NEAR(TransformOf(*walker).GetPosition().x, 1.5f - 0.3f - kSkin, 1e-3f);
    EXPECT_NEAR(TransformOf(*walker).GetPosition().y, kStandingY, 1e-3f);

    GameObject* ceiling = NewGameObject("ceiling", Vector3f(0, 4, 0));
    Add<BoxCollider>(*ceiling)->SetSize(Vector3f(10, 1, 10));
    // Equality, not a bit test: the walker still stands beside the wall, yet a straight rise must
    // not report its side.
    EXPECT_EQ(controller->Move(Vector3f(0, 5, 0)), CharacterController::kCollidedAbove);
    // The underside of the ceiling is at 3.5, so the centre stops a half height and a skin below
    // it, at 2.42.
    EXPECT_NEAR(TransformOf(*walker).GetPosition().y, 3.5f - 1.0f - kSkin, 1e-3f);
}

TEST_F(CharacterControllerTests, MoveOfNothing_RefreshesTheVelocityAndTheFlags)
{
    auto* controller = AddWalker();
    controller->Move(Vector3f(0, -1, 0));
    // Gives the controller a velocity and flags that are not zero, so that the empty move has
    // something to clear.
    controller->Move(Vector3f(0.5f, 0, 0));
    EXPECT_GT(controller->GetVelocity().x, 0.0f);
    EXPECT_NE(controller->GetLastCollisionFlags(), 0);
    EXPECT_EQ(controller->Move(Vector3f(0, 0, 0)), 0);
    ExpectVectorNear(controller->GetVelocity(), Vector3f(0, 0, 0), 0.0f);
    EXPECT_EQ(controller->GetLastCollisionFlags(), 0);
}

// The step offset is left at its starting value, which must lie between the two heights tried,
// 0.25 and 0.35.
TEST_F(CharacterControllerTests, StepOffset_ClimbsALowerStep_AndNotAHigherOne)
{
    struct Case
    {
        float stepHeight;
        bool climbed;
    };
    float z = 0.0f;
    for (const Case c : {Case{0.25f, true}, Case{0.35f, false}})
    {
        SCOPED_TRACE(c.stepHeight);
        // Each case gets its own lane 10 apart along z. The boxes reach 3 to either side, so a
        // walker cannot touch the step of the other case.
        z += 10.0f;
        AddStaticBox(Vector3f(1, c.stepHeight / 2.0f, 3), Vector3f(2, c.stepHeight / 2.0f, z));
        auto* controller = AddWalker(Vector3f(0, kStandingY, z));
        // The step's front face is at x = 1. The 2.5 units asked for are enough to carry a
        // climbing walker past x = 1.5, while a blocked one stops at 1 - 0.3 - 0.08 = 0.62.
        const int flags = Walk(*controller, Vector3f(1, 0, 0), 25);
        const Vector3f at = TransformOf(*walker).GetPosition();
        if (c.climbed)
        {
            EXPECT_NEAR(at.y, kStandingY + c.stepHeight, 0.01f);
            EXPECT_GT(at.x, 1.5f);
        }
        else
        {
            EXPECT_NEAR(at.y, kStandingY, 0.01f);
            EXPECT_NEAR(at.x, 1.0f - 0.3f - kSkin, 0.01f);
            EXPECT_NE(flags & CharacterController::kCollidedSides, 0);
        }
    }
}

TEST_F(CharacterControllerTests, SlopeLimit_RefusesASteeperRamp_AndClimbsAGentlerOne)
{
    struct Case
    {
        float rampDegrees;
        bool climbed;
    };
    float z = 0.0f;
    for (const Case c : {Case{60.0f, false}, Case{30.0f, true}})
    {
        SCOPED_TRACE(c.rampDegrees);
        z += 10.0f;
        AddRamp(c.rampDegrees, z);
        auto* controller = AddWalker(Vector3f(0, kStandingY, z));
        controller->SetSlopeLimit(45.0f);
        // The limit has to be in the kit controller before the walk, so it is made again after the
        // change.
        controller->Create(nullptr);
        // Three units of walking take the walker up to 2 units past the foot of the ramp at x = 1.
        // At 30 degrees that is a rise of about 1.15, which leaves room above the 0.8 asked for.
        Walk(*controller, Vector3f(1, 0, 0), 30);
        const float height = TransformOf(*walker).GetPosition().y;
        if (c.climbed)
            EXPECT_GT(height, kStandingY + 0.8f);
        else
            EXPECT_LT(height, kStandingY + 0.05f);
    }
}

TEST_F(CharacterControllerTests, Trigger_IsRefusedWithTheError_AndTheControllerStaysSolid)
{
    auto* controller = AddWalker();
    LogCapture log;
    controller->SetIsTrigger(true);
    // Both the component and the kit shape are checked, since either could keep the refused flag
    // without the other.
    EXPECT_FALSE(controller->GetIsTrigger());
    EXPECT_FALSE(controller->GetShapeIfExists()->IsTrigger());
    EXPECT_EQ(log.CountOf("A Character Controller cannot be a trigger."), 1);
}

TEST_F(CharacterControllerTests, Hits_ReachTheGameObject_AndAMoveFromAHandlerSendsItsOwnHitsFirst)
{
    auto* controller = AddWalker();
    auto* recorder = Add<MessageRecorder>(*walker);
    GameObject* wall = NewGameObject("wall", Vector3f(2, 2, 0));
    Add<BoxCollider>(*wall)->SetSize(Vector3f(1, 4, 4));
    GameObject* ceiling = NewGameObject("ceiling", Vector3f(0, 4, 0));
    Add<BoxCollider>(*ceiling)->SetSize(Vector3f(10, 1, 10));
    int nested = 0;
    recorder->onControllerHit = [&](MessageRecorder&, const ControllerHitRecord& hit) {
        // The move below brings hits of its own back into this handler. Only the first hit may
        // start a move, or the handler would keep calling itself.
        if (nested++ > 0)
            return;
        ExpectVectorNear(hit.normal, Vector3f(-1, 0, 0), 1e-3f);
        ExpectVectorNear(hit.moveDirection, Vector3f(1, 0, 0), 1e-5f);
        // The capsule's top is at 2.08 and the ceiling's underside at 3.5, so a rise of 3 is
        // certain to meet it.
        controller->Move(Vector3f(0, 3, 0));
    };
    controller->Move(Vector3f(3, 0, 0));
    // The wall's hit; in its handler the rise meets the ceiling, whose hit
    // comes before whatever the outer move still had to send.
    ASSERT_GE(recorder->Texts().size(), 2u);
    EXPECT_EQ(recorder->Texts()[0], "OnControllerColliderHit wall");
    EXPECT_EQ(recorder->Texts()[1], "OnControllerColliderHit ceiling");
}

TEST_F(CharacterControllerTests, HandlerThatDisablesTheController_LeavesTheTransformWhereItWas)
{
    auto* controller = AddWalker();
    auto* recorder = Add<MessageRecorder>(*walker);
    GameObject* wall = NewGameObject("wall", Vector3f(2, 2, 0));
    Add<BoxCollider>(*wall)->SetSize(Vector3f(1, 4, 4));
    // The handler runs inside Move, so the kit controller is taken away while the move is still
    // under way. Move must still return its flags, must not write the new place to the transform
    // and must send no second hit.
    recorder->onControllerHit = [&](MessageRecorder&, const ControllerHitRecord&) { controller->SetEnabled(false); };
    EXPECT_NE(controller->Move(Vector3f(3, 0, 0)) & CharacterController::kCollidedSides, 0);
    ExpectVectorNear(TransformOf(*walker).GetPosition(), Vector3f(0, kStandingY, 0), 0.0f);
    EXPECT_EQ(controller->GetKitController(), nullptr);
    EXPECT_EQ(recorder->Texts().size(), 1u);
}

TEST_F(CharacterControllerTests, RootMotion_FallsWithGravityByItsWeight_AndLandingOrATeleportStopsTheFall)
{
    // The expected speeds and falls are multiples of the time step, so a step must have been taken
    // to make it greater than zero.
    ASSERT_TRUE(time->StepFixed());
    const float dt = time->GetDeltaTime();
    ASSERT_GT(dt, 0.0f);
    auto* controller = AddWalker(Vector3f(0, 10, 0));
    // The record lives on the stack and travels as a plain address, so the message must be handled
    // before the call returns. The handled flag shows that the controller took it.
    const auto rootMotion = [&](float weight, float rise) {
        AnimatorMoveRecord record{Vector3f(0.0f, rise, 0.0f), Quaternionf::identity(), weight, false};
        MessageData data;
        data.type = MessageIdentifier::kRootMotionParameter;
        data.data = reinterpret_cast<uintptr_t>(&record);
        walker->SendMessageAny(kOnAnimatorMoveBuiltin, data);
        EXPECT_TRUE(record.handled);
    };
    rootMotion(1.0f, 0.5f);
    rootMotion(1.0f, 0.5f);
    // Each call first adds g * dt to the speed and then moves by it, so the two falls are 1 and 2
    // times g * dt * dt, 3 in all. With a dt of 0.02 the speed is -0.3924 and the fall 0.0118.
    EXPECT_NEAR(controller->GetVerticalSpeed(), -9.81f * 2.0f * dt, 1e-4f);
    // Weight 1: the fall of the two steps' accumulated speed, the animation's rise ignored.
    EXPECT_NEAR(TransformOf(*walker).GetPosition().y, 10.0f - 9.81f * dt * dt * 3.0f, 1e-4f);

    const float before = TransformOf(*walker).GetPosition().y;
    rootMotion(0.0f, 0.5f);
    EXPECT_NEAR(TransformOf(*walker).GetPosition().y, before + 0.5f, 1e-4f) << "weight 0 follows the animation";

    TransformOf(*walker).SetPosition(Vector3f(0, 20, 0));
    EXPECT_FLOAT_EQ(controller->GetVerticalSpeed(), 0.0f) << "a teleport";
    // The kit's capsule must have followed the teleport: moving down 1 from 20 ends at 19, whereas
    // a capsule left behind would end near 9.5.
    EXPECT_EQ(controller->Move(Vector3f(0, -1, 0)), 0);
    ASSERT_NE(controller->GetKitController(), nullptr);
    EXPECT_NEAR(float(controller->GetKitController()->GetFilteredPosition().y), 19.0f, 1e-4f);

    // Just 0.01 above rest, so three steps are enough to land: with a dt of 0.02 the fall would
    // already be 0.0118 after two.
    TransformOf(*walker).SetPosition(Vector3f(0, kStandingY + 0.01f, 0));
    for (int i = 0; i < 3; ++i)
        rootMotion(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(controller->GetVerticalSpeed(), 0.0f) << "landing";
    EXPECT_NE(controller->GetLastCollisionFlags() & CharacterController::kCollidedBelow, 0);
}

TEST_F(CharacterControllerTests, OtherShapes_SeeTheControllerAsACollider)
{
    auto* controller = AddWalker(Vector3f(0, 5, 0));
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vector3f(-5, 5, 0), Vector3f(1, 0, 0), 10.0f, -1, hit));
    EXPECT_EQ(hit.collider, controller);
    // The ray starts 5 away from the axis and meets the surface at the radius of 0.3, so 4.7: the
    // skin is not part of what a ray hits.
    EXPECT_NEAR(hit.distance, 4.7f, 1e-4f);
    Vector3f centre;
    Vector3f extents;
    controller->GetBounds(centre, extents);
    ExpectVectorNear(centre, Vector3f(0, 5, 0), 1e-5f);
    ExpectVectorNear(extents, Vector3f(0.3f, 1.0f, 0.3f), 1e-5f);
    controller->Move(Vector3f(1, 0, 0));
    ASSERT_TRUE(physics->Raycast(Vector3f(-5, 5, 0), Vector3f(1, 0, 0), 10.0f, -1, hit));
    EXPECT_NEAR(hit.distance, 5.7f, 1e-4f) << "its actor moved with it";
}
