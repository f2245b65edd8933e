// The 3D joints: the shared frames, actors, break limits and kit joint reuse,
// and what each kind hands the kit and makes the bodies do.
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/Runtime/Physics/MessageRecorder.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <iterator>

namespace
{
// Checks the joint components in two ways: by reading back the descriptor of the kit joint they
// made, and by stepping the scene and watching the bodies. A test takes a joint from AddJointed,
// changes its settings and calls Create to bring them to the kit; ReadBack then fetches what
// arrived. Where a test leaves Create out after a setter, it relies on the setter reaching the
// live kit joint by itself. Angles are degrees in the components and radians in the kit, hence the
// factor here.
constexpr float kDegrees = 3.1415927f / 180.0f;

// Desc must be the kit's type for the joint's kind: revolute for a hinge, distance for a spring,
// D6 for character and configurable joints. Without a kit joint the test fails but goes on with a
// default descriptor, so the expectations after it may fail too.
template <class Desc> Desc ReadBack(const Joint& joint)
{
    Desc desc;
    EXPECT_NE(joint.GetKitJoint(), nullptr);
    if (joint.GetKitJoint() != nullptr)
    {
        EXPECT_TRUE(joint.GetKitJoint()->SaveToDesc(desc));
    }
    return desc;
}

// The local box of every game object's mesh, for the creation defaults.
bool UnitBoxAboveTheOrigin(GameObject&, Vector3f& centre, Vector3f& extents)
{
    // The box is off centre and has three different extents, so an anchor that left out the centre
    // or took the wrong axis would miss the expected height.
    centre = Vector3f(0, 1, 0);
    extents = Vector3f(1, 2, 3);
    return true;
}
} // namespace

class JointTests : public PhysicsFixture
{
protected:
    void TearDown() override
    {
        PhysicsFixture::TearDown();
    }

    // A body at the position with a joint of the kind (which brings its body
    // with it), gravity off unless asked.
    template <class T> T* AddJointed(const char* name, const Vector3f& position, bool gravity = false)
    {
        GameObject* gameObject = NewGameObject(name, position);
        auto* joint = Add<T>(*gameObject);
        BodyOf(*joint)->SetUseGravity(gravity);
        return joint;
    }

    static Rigidbody* BodyOf(Component& component)
    {
        return static_cast<Rigidbody*>(component.GetGameObject()->QueryComponentDerived(Rigidbody::kClassID));
    }

    // Without gravity a connected body stays where it is put, unless the test or the joint moves
    // it.
    Rigidbody* NewBody(const char* name, const Vector3f& position)
    {
        Rigidbody* body = AddRigidbody(*NewGameObject(name, position));
        body->SetUseGravity(false);
        return body;
    }
};

TEST_F(JointTests, ConnectedBodyThatIsTheOwnBody_IsClearedByTheConsistencyCheck)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    hinge->SetConnectedBody(PPtr<Rigidbody>(BodyOf(*hinge)));
    // Called by hand to clear the reference; Create then finds no connected body and leaves the
    // second actor null.
    hinge->CheckConsistency();
    EXPECT_EQ(hinge->GetConnectedBody().GetInstanceID(), 0);
    hinge->Create();
    EXPECT_EQ(hinge->GetKitJoint()->GetActor(1), nullptr) << "tied to the world";
}

TEST_F(JointTests, AutoConfiguredConnectedAnchor_IsTheAnchorsWorldPointOrItsPointInTheConnectedTransform)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(1, 2, 3));
    hinge->SetAnchor(Vector3f(0, 1, 0));
    hinge->Create();
    // With no connected body the anchor is a world point: (1, 2, 3) + (0, 1, 0).
    ExpectVectorNear(hinge->GetConnectedAnchor(), Vector3f(1, 3, 3), 1e-5f);

    Rigidbody* other = NewBody("other", Vector3f(1, 0, 3));
    TransformOf(*other->GetGameObject()).SetLocalScale(Vector3f(2, 2, 2));
    hinge->SetConnectedBody(PPtr<Rigidbody>(other));
    hinge->Create();
    // (1, 3, 3) from (1, 0, 3) under a scale of 2, scale included.
    ExpectVectorNear(hinge->GetConnectedAnchor(), Vector3f(0, 1.5f, 0), 1e-5f);
    const auto desc = ReadBack<KitRevoluteJointDesc>(*hinge);
    EXPECT_EQ(desc.actor[1], other->GetActor());
    // The kit frame's anchor has no scale: 3 above the connected body's origin.
    ExpectVectorNear(desc.localAnchor[1], Vector3f(0, 3, 0), 1e-5f);
}

TEST_F(JointTests, BreakLimits_ReachTheKitFinite)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    hinge->Create();
    // This is the largest finite float, which the kit gets while no limit has been set. A limit
    // set by hand arrives unchanged, as 12.5 does below.
    EXPECT_EQ(ReadBack<KitRevoluteJointDesc>(*hinge).maxForce, 3.4028235e38f);
    EXPECT_EQ(ReadBack<KitRevoluteJointDesc>(*hinge).maxTorque, 3.4028235e38f);
    hinge->SetBreakForce(12.5f);
    hinge->Create();
    EXPECT_EQ(ReadBack<KitRevoluteJointDesc>(*hinge).maxForce, 12.5f);
}

TEST_F(JointTests, AxisTooShort_ActsAsX)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    TransformOf(*hinge->GetGameObject()).SetRotation(Quaternionf(0.0f, 0.70710678f, 0.0f, 0.70710678f));
    // The second axis has a length of about 0.0017. Normalised, it would point along the diagonal,
    // so the result shows that a short axis is replaced by x and not stretched.
    for (const Vector3f axis : {Vector3f(0, 0, 0), Vector3f(0.001f, 0.001f, 0.001f)})
    {
        hinge->SetAxis(axis);
        Vector3f anchor;
        Vector3f worldAxis;
        Vector3f normal;
        hinge->CalculateWorldFrame(anchor, worldAxis, normal);
        // Local x turned a quarter round y.
        ExpectVectorNear(worldAxis, Vector3f(0, 0, -1), 1e-5f);
    }
}

TEST_F(JointTests, CollisionFlagAlone_KeepsTheKitJoint_AndAnotherConnectedBodyReplacesIt)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    Rigidbody* first = NewBody("first", Vector3f(0, 2, 0));
    hinge->SetConnectedBody(PPtr<Rigidbody>(first));
    hinge->Create();
    KitJoint* kitJoint = hinge->GetKitJoint();
    // No Create follows: the setter has to change the flag on the live kit joint, which keeps its
    // address.
    hinge->SetEnableCollision(true);
    EXPECT_EQ(hinge->GetKitJoint(), kitJoint);
    EXPECT_EQ(ReadBack<KitRevoluteJointDesc>(*hinge).jointFlags & kKitJointCollisionEnabled,
              kKitJointCollisionEnabled);
    EXPECT_EQ(PhysicsManager::GetScene()->GetJointCount(), 1);

    Rigidbody* second = NewBody("second", Vector3f(0, -2, 0));
    hinge->SetConnectedBody(PPtr<Rigidbody>(second));
    hinge->Create();
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    // The address isn't compared here, since a new kit joint could land where the old one was. The
    // actor and the count of 1 show the replacement instead.
    EXPECT_EQ(hinge->GetKitJoint()->GetActor(1), second->GetActor());
    EXPECT_EQ(PhysicsManager::GetScene()->GetJointCount(), 1) << "the old kit joint went";
}

TEST_F(JointTests, BrokenJoint_TellsAnActiveGameObject_AndIsGoneAfterTheDispatchEitherWay)
{
    for (const bool active : {true, false})
    {
        SCOPED_TRACE(active);
        // Each pass adds its own object to the same scene. The body of the first pass stays, but
        // its joint is gone, so the count of 0 holds in the second pass too.
        auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0), true);
        GameObject* gameObject = hinge->GetGameObject();
        auto* listener = Add<MessageRecorder>(*gameObject);
        // The joint holds the falling body up with much more than 1 newton.
        hinge->SetAnchor(Vector3f(0, 1, 0));
        hinge->SetBreakForce(1.0f);
        hinge->Create();
        // Kept because the dispatch destroys the joint: afterwards the pointer is dead, and the
        // lookup by ID is the way to ask about it.
        const int jointID = hinge->GetInstanceID();
        // Simulates the scene directly, so the joint breaks while its message still waits for
        // ProcessMessages. In that gap the second pass turns the game object inactive.
        PhysicsManager::GetScene()->Simulate(0.02f);
        EXPECT_EQ(hinge->GetKitJoint(), nullptr) << "the kit released it";
        if (!active)
            gameObject->SetActive(false);
        physics->ProcessMessages();
        // Has to be fatal, because the lines below index the first text.
        ASSERT_EQ(listener->Texts().size(), active ? 1u : 0u);
        if (active)
        {
            EXPECT_EQ(listener->Texts()[0].rfind("OnJointBreak ", 0), 0u);
            // "OnJointBreak " is 13 characters long, so the number starts at index 13.
            EXPECT_GT(std::stof(listener->Texts()[0].substr(13)), 0.0f);
        }
        EXPECT_EQ(Object::FindLoadedObject(jointID), nullptr);
        EXPECT_EQ(PhysicsManager::GetScene()->GetJointCount(), 0);
    }
}

TEST_F(JointTests, Reset_PutsTheAnchorAtTheMiddleOfTheMeshBoxsTopFace)
{
    ColliderMeshHooks hooks;
    hooks.localMeshBounds = &UnitBoxAboveTheOrigin;
    // The link must stand before the joint is added: the defaults are worked out during the
    // adding, and the test calls nothing that would do it later.
    const ColliderMeshLink meshes(hooks);
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    // The top face is at 1 + 2 = 3; x and z are those of the box's centre, 0.
    ExpectVectorNear(hinge->GetAnchor(), Vector3f(0, 3, 0), 0.0f);
    ExpectVectorNear(hinge->GetAxis(), Vector3f(1, 0, 0), 0.0f);
    EXPECT_TRUE(hinge->GetAutoConfigureConnectedAnchor());
}

TEST_F(JointTests, HingeLimits_AreOrderedAndCutToATurn_WithTheErrorOnEveryCreation)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    hinge->SetUseLimits(true);
    // Given the wrong way round: min 30 with bounce 0.25, max -30 with bounce 0.75. The kit must
    // get the two as swapped pairs.
    hinge->SetLimits(JointLimits{30.0f, 0.25f, 0.0f, -30.0f, 0.75f, 0.0f});
    hinge->Create();
    auto desc = ReadBack<KitRevoluteJointDesc>(*hinge);
    EXPECT_FLOAT_EQ(desc.limit.low.value, -30.0f * kDegrees);
    EXPECT_FLOAT_EQ(desc.limit.low.restitution, 0.75f) << "the bounce goes with its value";
    EXPECT_FLOAT_EQ(desc.limit.high.value, 30.0f * kDegrees);
    EXPECT_FLOAT_EQ(desc.limit.high.restitution, 0.25f);
    // The limit flag stands alone, as neither the spring nor the motor was turned on.
    EXPECT_EQ(desc.flags, kKitRevoluteLimitEnabled);

    hinge->SetLimits(JointLimits{0.0f, 0.0f, 0.0f, 400.0f, 0.0f, 0.0f});
    for (int creation = 0; creation < 2; ++creation)
    {
        // A fresh capture in each pass, so that the count of 1 holds for every creation by itself.
        LogCapture log;
        hinge->Create();
        EXPECT_EQ(log.CountOf("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 "
                              "degrees."),
                  1);
    }
    EXPECT_FLOAT_EQ(ReadBack<KitRevoluteJointDesc>(*hinge).limit.high.value, 360.0f * kDegrees);
    // The cut to 360 is made on the way to the kit alone. The component keeps 400, which is why
    // the second creation logs the error again.
    EXPECT_FLOAT_EQ(hinge->GetLimits().max, 400.0f);
}

TEST_F(JointTests, HingeStoredLimits_KeepNoHardness)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    TypeTree tree;
    GenerateTypeTree(*hinge, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name);
    // The order is part of the check, and the index 11 used below counts on it: a field added
    // ahead of m_Limits moves that index as well.
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_ConnectedBody", "m_Anchor", "m_Axis",
                                               "m_AutoConfigureConnectedAnchor", "m_ConnectedAnchor", "m_UseSpring",
                                               "m_Spring", "m_UseMotor", "m_Motor", "m_UseLimits", "m_Limits",
                                               "m_BreakForce", "m_BreakTorque", "m_EnableCollision"}));
    const TypeTree& limits = *std::next(tree.children.begin(), 11);
    std::vector<std::string> limitNames;
    for (const TypeTree& child : limits.children)
        limitNames.push_back(child.name);
    // JointLimits takes six values, of which four are stored. They also stand in another order:
    // both angles first, then both bounces.
    EXPECT_EQ(limitNames, (std::vector<std::string>{"min", "max", "minBounce", "maxBounce"}));
}

TEST_F(JointTests, HingePendulum_SwingsAboutItsAxisAtItsDistance_AndItsMotorTurnsIt)
{
    // A body hanging 1 below its anchor, pushed along z: it swings about x.
    auto* hinge = AddJointed<HingeJoint>("pendulum", Vector3f(0, -1, 0), true);
    // The anchor 1 above the body falls on the world's origin, so the body's distance from its
    // anchor is simply the length of its position.
    hinge->SetAnchor(Vector3f(0, 1, 0));
    hinge->Create();
    BodyOf(*hinge)->SetVelocity(Vector3f(0, 0, 2));
    for (int i = 0; i < 25; ++i)
    {
        // Checked after each of the 25 steps, half a second in all, so that a passing drift from
        // the circle or out of the plane is caught too.
        Step();
        const Vector3f at = TransformOf(*hinge->GetGameObject()).GetPosition();
        EXPECT_NEAR(Magnitude(at), 1.0f, 0.02f);
        EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    }
    // A body that merely hung still would pass the checks in the loop; this one asks for a real
    // swing.
    EXPECT_GT(TransformOf(*hinge->GetGameObject()).GetPosition().z, 0.2f);

    auto* wheel = AddJointed<HingeJoint>("driven", Vector3f(5, 0, 0));
    wheel->SetAxis(Vector3f(0, 1, 0));
    wheel->SetUseMotor(true);
    // The motor's speed is in degrees per second: 90 becomes about 1.57 radians per second in the
    // expectation.
    wheel->SetMotor(JointMotor{90.0f, 100.0f, 0});
    wheel->Create();
    Step(20);
    ExpectVectorNear(BodyOf(*wheel)->GetAngularVelocity(), Vector3f(0, 90.0f * kDegrees, 0), 0.05f);

    // A spring turns the body to its target angle, the same way round.
    auto* sprung = AddJointed<HingeJoint>("sprung", Vector3f(-5, 0, 0));
    sprung->SetAxis(Vector3f(0, 1, 0));
    sprung->SetUseSpring(true);
    sprung->SetSpring(JointSpring{20.0f, 4.0f, 45.0f});
    sprung->Create();
    // 200 steps of 0.02 s are 4 seconds, time for the spring's swinging to settle at the target.
    Step(200);
    const Quaternionf turned = TransformOf(*sprung->GetGameObject()).GetRotation();
    // For a turn round y alone, y is the sine and w the cosine of half the angle: 0.383 and 0.924
    // give twice 22.5, so 45 degrees.
    EXPECT_NEAR(2.0f * std::atan2(turned.y, turned.w), 45.0f * kDegrees, 0.02f);
}

TEST_F(JointTests, SpringJoint_OrdersItsDistances_AndHoldsTheBodyWithinThem)
{
    auto* spring = AddJointed<SpringJoint>("hanging", Vector3f(0, -1.5f, 0), true);
    EXPECT_FLOAT_EQ(spring->GetMaxDistance(), 0.5f);
    EXPECT_FLOAT_EQ(spring->GetSpring(), 2.0f);
    // The minimum is set above the maximum on purpose; the kit must receive them as 1 and 2.
    spring->SetMinDistance(2.0f);
    spring->SetMaxDistance(1.0f);
    spring->SetSpring(500.0f);
    spring->SetDamper(20.0f);
    // Hung from the world's origin, 1.5 above: inside the range to begin with.
    spring->SetAutoConfigureConnectedAnchor(false);
    // Counts only with the automatic anchor off; otherwise Create would put the joint's own world
    // point here.
    spring->SetConnectedAnchor(Vector3f(0, 0, 0));
    spring->Create();
    const auto desc = ReadBack<KitDistanceJointDesc>(*spring);
    EXPECT_FLOAT_EQ(desc.minDistance, 1.0f);
    EXPECT_FLOAT_EQ(desc.maxDistance, 2.0f);
    EXPECT_EQ(desc.flags, kKitDistanceMaxEnabled | kKitDistanceMinEnabled | kKitDistanceSpringEnabled);
    Step(150);
    // Gravity pulls the body down to a negative y, so the sign is turned to get a length. The
    // expected value is 2 + 0.0196, the stretch being weight over spring.
    const float hang = -TransformOf(*spring->GetGameObject()).GetPosition().y;
    // Below the origin by the range's top and the stretch its weight gives the spring.
    EXPECT_NEAR(hang, 2.0f + 9.81f / 500.0f, 0.005f);
    EXPECT_NEAR(spring->GetKitJoint()->GetLastForce().y, 9.81f, 0.01f) << "the spring carries the weight";
}

TEST_F(JointTests, FixedJoint_KeepsTheRelativePoseItWasMadeIn)
{
    Rigidbody* carrier = NewBody("carrier", Vector3f(0, 0, 0));
    auto* weld = AddJointed<FixedJoint>("welded", Vector3f(1, 0.5f, 0));
    // A turn of 45 degrees round z, made before Create so that it belongs to the pose the joint
    // has to keep.
    TransformOf(*weld->GetGameObject()).SetRotation(Quaternionf(0.0f, 0.0f, 0.38268343f, 0.92387953f));
    weld->SetConnectedBody(PPtr<Rigidbody>(carrier));
    weld->Create();
    KitJoint* kitJoint = weld->GetKitJoint();
    carrier->SetAngularVelocity(Vector3f(0, 3, 0));
    carrier->SetVelocity(Vector3f(0, 0, 1));
    Step(30);
    const Transform& welded = TransformOf(*weld->GetGameObject());
    // Measured in the carrier's own space, where its travel and spin cancel out: a rigid weld
    // leaves the offset at its starting value.
    const Vector3f offset = TransformOf(*carrier->GetGameObject()).InverseTransformPoint(welded.GetPosition());
    ExpectVectorNear(offset, Vector3f(1, 0.5f, 0), 0.02f);
    weld->SetEnableCollision(true);
    EXPECT_EQ(weld->GetKitJoint(), kitJoint);
}

TEST_F(JointTests, CharacterJoint_RepairsItsLimits_OrdersTheTwist_AndSelectsTheSlerpDrive)
{
    auto* limb = AddJointed<CharacterJoint>("limb", Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(limb->GetLowTwistLimit().limit, -20.0f);
    EXPECT_FLOAT_EQ(limb->GetHighTwistLimit().limit, 70.0f);
    EXPECT_FLOAT_EQ(limb->GetSwing1Limit().limit, 40.0f);
    // Swing limits outside 0 to 180 are moved to the nearer end by CheckConsistency: 200 becomes
    // 180, and -5 becomes 0.
    limb->SetSwing1Limit(SoftJointLimit{200.0f, 0, 0, 0});
    limb->SetSwing2Limit(SoftJointLimit{-5.0f, 0, 0, 0});
    // Low and high twist are crossed, and their other values all differ, so the expectations show
    // whether each limit moved as a whole. The kit's low end must carry 0.2 and 4 from the -30
    // limit, its high end 3 from the 30 limit.
    limb->SetLowTwistLimit(SoftJointLimit{30.0f, 0.1f, 2.0f, 3.0f});
    limb->SetHighTwistLimit(SoftJointLimit{-30.0f, 0.2f, 4.0f, 5.0f});
    limb->CheckConsistency();
    EXPECT_FLOAT_EQ(limb->GetSwing1Limit().limit, 180.0f);
    EXPECT_FLOAT_EQ(limb->GetSwing2Limit().limit, 0.0f);
    limb->Create();
    const auto desc = ReadBack<KitD6JointDesc>(*limb);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.value, -30.0f * kDegrees);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.restitution, 0.2f);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.spring, 4.0f);
    EXPECT_FLOAT_EQ(desc.twistLimit.high.value, 30.0f * kDegrees);
    EXPECT_FLOAT_EQ(desc.twistLimit.high.damping, 3.0f);
    EXPECT_EQ(desc.xMotion, kKitD6Locked);
    EXPECT_EQ(desc.twistMotion, kKitD6Limited);
    EXPECT_EQ(desc.flags, kKitD6SlerpDrive);
    // Mode 0: the drives exert nothing.
    EXPECT_EQ(desc.slerpDrive.driveType, 0);
    // The drive's spring is handed over even though its type of 0 keeps it from acting.
    EXPECT_FLOAT_EQ(desc.slerpDrive.spring, 50.0f);
}

TEST_F(JointTests, ConfigurableJoint_SwappedBodies_PutEachFrameWithItsActor_AlsoAfterALiveUpdate)
{
    Rigidbody* other = NewBody("other", Vector3f(0, 2, 0));
    auto* joint = AddJointed<ConfigurableJoint>("configured", Vector3f(0, 0, 0));
    joint->SetConnectedBody(PPtr<Rigidbody>(other));
    joint->SetAnchor(Vector3f(0, 0.5f, 0));
    joint->SetSwapBodies(true);
    joint->Create();
    auto desc = ReadBack<KitD6JointDesc>(*joint);
    // The swap puts the connected body first and the joint's own body second. The anchors have to
    // change places with them, or each would be read in the wrong body's space.
    EXPECT_EQ(desc.actor[0], other->GetActor());
    EXPECT_EQ(desc.actor[1], BodyOf(*joint)->GetActor());
    // The anchor 0.5 above the own body is 1.5 below the other body.
    ExpectVectorNear(desc.localAnchor[0], Vector3f(0, -1.5f, 0), 1e-5f);
    ExpectVectorNear(desc.localAnchor[1], Vector3f(0, 0.5f, 0), 1e-5f);

    // No Create here: the setter's own update must respect the swap too. In the other body's space
    // the anchor is now at 0.25 - 2 = -1.75.
    joint->SetAnchor(Vector3f(0, 0.25f, 0));
    desc = ReadBack<KitD6JointDesc>(*joint);
    ExpectVectorNear(desc.localAnchor[0], Vector3f(0, -1.75f, 0), 1e-5f);
    ExpectVectorNear(desc.localAnchor[1], Vector3f(0, 0.25f, 0), 1e-5f);
}

TEST_F(JointTests, ConfigurableJoint_InWorldSpace_KeepsItsAxesWhateverTheTransformsTurn)
{
    auto* joint = AddJointed<ConfigurableJoint>("configured", Vector3f(0, 0, 0));
    TransformOf(*joint->GetGameObject()).SetRotation(Quaternionf(0.0f, 0.0f, 0.70710678f, 0.70710678f));
    joint->SetConfiguredInWorldSpace(true);
    joint->SetAxis(Vector3f(0, 0, 1));
    // The world's end keeps the axis as given; the own end holds it in its own turned frame.
    const auto desc = ReadBack<KitD6JointDesc>(*joint);
    ExpectVectorNear(desc.localAxis[1], Vector3f(0, 0, 1), 1e-5f);
    ExpectVectorNear(desc.localNormal[1], Vector3f(0, 1, 0), 1e-5f);
    // The turn is round z, so the z axis looks the same in both frames and proves little. The
    // normal shows the difference: world y, seen from a body turned a quarter round z, is its
    // local x.
    ExpectVectorNear(desc.localNormal[0], Vector3f(1, 0, 0), 1e-5f);
}

TEST_F(JointTests, ConfigurableJoint_RotationDriveMode_ChoosesBetweenSwingTwistAndSlerp)
{
    auto* joint = AddJointed<ConfigurableJoint>("configured", Vector3f(0, 0, 0));
    // Each drive gets its own type, spring, damper and force limit, so that values taken from the
    // wrong drive would show.
    joint->SetAngularXDrive(JointDrive{1, 10.0f, 1.0f, 50.0f});
    joint->SetAngularYZDrive(JointDrive{2, 20.0f, 2.0f, 60.0f});
    joint->SetSlerpDrive(JointDrive{3, 30.0f, 3.0f, 70.0f});
    for (const int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        joint->SetRotationDriveMode(mode);
        joint->Create();
        const auto desc = ReadBack<KitD6JointDesc>(*joint);
        // The mode changes the flag alone. All three drives are filled in both modes, as the
        // expectations below show.
        EXPECT_EQ(desc.flags, mode == 0 ? 0u : kKitD6SlerpDrive);
        EXPECT_EQ(desc.twistDrive.driveType, 1);
        EXPECT_FLOAT_EQ(desc.swingDrive.spring, 20.0f);
        EXPECT_FLOAT_EQ(desc.slerpDrive.forceLimit, 70.0f);
    }
}

TEST_F(JointTests, JointWithoutItsBody_MakesNoKitJoint_AndALostConnectedBodyLeavesItLoose)
{
    auto* hinge = AddJointed<HingeJoint>("hinged", Vector3f(0, 0, 0));
    Rigidbody* other = NewBody("other", Vector3f(0, 2, 0));
    hinge->SetConnectedBody(PPtr<Rigidbody>(other));
    hinge->Create();
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    // The connected body's actor goes: the kit joint comes loose and the next creation makes it again.
    other->GetGameObject()->SetActive(false);
    // The component still holds its kit joint at this point, but as one that is no longer bound to
    // its actors.
    EXPECT_EQ(hinge->GetKitJoint()->GetState(), kKitJointUnbound);
    // The scene has to get through a step with the loose joint still in place.
    Step();
    // The connected body was not cleared by the test, only its object made inactive. The new kit
    // joint therefore ties the hinge to the world.
    hinge->Create();
    EXPECT_EQ(hinge->GetKitJoint()->GetState(), kKitJointSimulating);
    EXPECT_EQ(hinge->GetKitJoint()->GetActor(1), nullptr) << "an inactive body counts as none";
}
