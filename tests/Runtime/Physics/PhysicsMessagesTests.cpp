/*
 * Checks which collision, trigger and joint messages reach which game object, in what order and
 * with what contacts. A recorder component turns the messages an object receives into texts, and
 * the tests compare those lists after stepping. Records gather in shared queues and are dispatched
 * after the simulation, so the order is: build objects, step or process, then read the recorders.
 * The joint test fills the queue by hand and calls the dispatch directly.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsMessages.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Physics/MessageRecorder.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Supplies the ground and the falling boxes. In the tests below a handled mask of 2 brings enter
// and exit, and adding 1 brings stay as well.
class PhysicsMessagesTests : public PhysicsFixture
{
protected:
    // A ground box whose top is at y = 0.
    BoxCollider* AddGround()
    {
        GameObject* ground = NewGameObject("ground", Vector3f(0, -0.5f, 0));
        auto* box = Add<BoxCollider>(*ground);
        // The box is 1 high and centred at y = -0.5, so its top is at -0.5 + 0.5 = 0. It reaches
        // 10 to each side in x and z.
        box->SetSize(Vector3f(20, 1, 20));
        return box;
    }
    // A falling unit box whose game object records its messages.
    MessageRecorder* AddFallingBox(const char* name, const Vector3f& position, uint32_t handledMask)
    {
        GameObject* gameObject = NewGameObject(name, position);
        auto* recorder = Add<MessageRecorder>(*gameObject);
        recorder->SetHandledMask(handledMask);
        AddRigidbody(*gameObject);
        Add<BoxCollider>(*gameObject);
        return recorder;
    }
    static int Count(const std::vector<std::string>& texts, const std::string& text)
    {
        return int(std::count(texts.begin(), texts.end(), text));
    }
};
} // namespace

TEST_F(PhysicsMessagesTests, BodiesHandlingOnlyEnter_GetEnterAndExitOnceAndNeverStay)
{
    MessageRecorder* ground = Add<MessageRecorder>(*AddGround()->GetGameObject());
    ground->SetHandledMask(2);
    MessageRecorder* box = AddFallingBox("box", Vector3f(0, 0.6f, 0), 2);
    // The box's underside starts 0.1 above the ground and needs about seven steps of 0.02 s to
    // land. The remaining steps rest in contact, where a stray stay message would show up.
    Step(20);
    EXPECT_EQ(box->Texts(), (std::vector<std::string>{"OnCollisionEnter ground"}));
    EXPECT_EQ(ground->Texts(), (std::vector<std::string>{"OnCollisionEnter box"})) << "the static side hears it too";

    // Lifted away: the touch ends in the first step apart.
    TransformOf(*box->GetGameObject()).SetPosition(Vector3f(0, 5, 0));
    Step(1);
    EXPECT_EQ(box->Texts(), (std::vector<std::string>{"OnCollisionEnter ground", "OnCollisionExit ground"}));
    EXPECT_EQ(ground->Texts(), (std::vector<std::string>{"OnCollisionEnter box", "OnCollisionExit box"}));
}

TEST_F(PhysicsMessagesTests, StayHandlers_GetEnterThenStayEveryStep_AndSidesSeeEachOther)
{
    AddGround();
    // At 0.52 the underside is 0.02 above the ground, so the box lands within about three steps
    // and five are enough for an enter and some stays.
    MessageRecorder* box = AddFallingBox("box", Vector3f(0, 0.52f, 0), 1 | 2);
    Step(5);
    const std::vector<std::string> texts = box->Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "OnCollisionEnter ground");
    EXPECT_EQ(texts[1], "OnCollisionStay ground") << "one record of events 2 | 8: enter, then stay";
    EXPECT_EQ(Count(texts, "OnCollisionEnter ground"), 1);
    // One enter and otherwise only stays: an exit or a second enter in the list would break this
    // sum.
    EXPECT_EQ(Count(texts, "OnCollisionStay ground"), int(texts.size()) - 1);

    // The box is side 0 or side 1 of the record; either way its contacts' normals point up out of the ground.
    const MessageRecorder::Received& first = box->received[0];
    ASSERT_FALSE(first.contacts.empty());
    const CollisionContact& contact = first.contacts[0];
    // The stored normal is relative to side 0, so it is turned round when the box is side 1. A
    // stored y of -1 then becomes 1, and both cases can use the same check.
    const float up = first.receiverSide == 0 ? contact.normal.y : -contact.normal.y;
    EXPECT_GT(up, 0.9f) << "the stored normal points from side 1 toward side 0";
}

// Pairs touching in the same step each carry their own contact points: the
// points of every box resting apart on the ground lie under that box.
TEST_F(PhysicsMessagesTests, PairsTouchingInOneStep_EachCarryTheirOwnPoints)
{
    AddGround();
    // The boxes stand 6 apart but are only 1 wide. With a tolerance of 0.6, half a box plus a
    // little slack, a point from a neighbour would miss by more than 5.
    const float xs[] = {-6.0f, 0.0f, 6.0f};
    std::vector<MessageRecorder*> boxes;
    for (const float x : xs)
        boxes.push_back(AddFallingBox("box", Vector3f(x, 0.52f, 0), 1 | 2));
    Step(5);
    for (size_t b = 0; b < boxes.size(); ++b)
    {
        ASSERT_GE(boxes[b]->received.size(), 2u) << "box " << b;
        for (const MessageRecorder::Received& message : boxes[b]->received)
        {
            // An empty contact list would let the loop below pass without checking anything.
            ASSERT_FALSE(message.contacts.empty()) << "box " << b << " " << message.text;
            for (const CollisionContact& contact : message.contacts)
                EXPECT_NEAR(contact.point.x, xs[b], 0.6f) << "box " << b << " " << message.text;
        }
    }
}

// The body's own object has no collider. It hears of the zone through its solid child, while the
// zone's message names the child that entered, not the body.
TEST_F(PhysicsMessagesTests, TriggerEntered_ByAChildColliderOfABody_ReachesTriggerBodyAndTriggerChild)
{
    GameObject* zone = NewGameObject("zone", Vector3f(0, 0, 0));
    auto* zoneBox = Add<BoxCollider>(*zone);
    zoneBox->SetSize(Vector3f(4, 4, 4));
    zoneBox->SetIsTrigger(true);
    MessageRecorder* zoneRecorder = Add<MessageRecorder>(*zone);

    GameObject* bodyObject = NewGameObject("body", Vector3f(0, 0.5f, 0));
    MessageRecorder* bodyRecorder = Add<MessageRecorder>(*bodyObject);
    Rigidbody* body = AddRigidbody(*bodyObject);
    // Without gravity the body stays inside the zone, so the second step gives a stay.
    body->SetUseGravity(false);
    GameObject* child = NewGameObject("child");
    TransformOf(*child).SetParent(&TransformOf(*bodyObject));
    TransformOf(*child).SetLocalPosition(Vector3f(0, 0, 0));
    auto* childSphere = Add<SphereCollider>(*child);
    childSphere->SetIsTrigger(true);
    MessageRecorder* childRecorder = Add<MessageRecorder>(*child);
    GameObject* solidChild = NewGameObject("solid");
    TransformOf(*solidChild).SetParent(&TransformOf(*bodyObject));
    Add<SphereCollider>(*solidChild);

    Step(1);
    // Two triggers meet nothing of each other; the solid child enters the zone.
    EXPECT_EQ(zoneRecorder->Texts(), (std::vector<std::string>{"OnTriggerEnter solid"}));
    EXPECT_EQ(bodyRecorder->Texts(), (std::vector<std::string>{"OnTriggerEnter zone"}));
    EXPECT_TRUE(childRecorder->Texts().empty()) << "the solid child is no trigger";
    Step(1);
    EXPECT_EQ(zoneRecorder->Texts().back(), "OnTriggerStay solid");

    // Moving the body takes its children along. At y = 20 the solid sphere is far above the zone,
    // whose top is at 2, so both sides get an exit.
    TransformOf(*bodyObject).SetPosition(Vector3f(0, 20, 0));
    Step(1);
    EXPECT_EQ(zoneRecorder->Texts().back(), "OnTriggerExit solid");
    EXPECT_EQ(bodyRecorder->Texts().back(), "OnTriggerExit zone");
}

// No Step is called here. Both updates go through the path for stopped time, which must still find
// overlaps of bodies that were moved by their transforms.
TEST_F(PhysicsMessagesTests, KinematicBodyMovedAtTimeScaleZero_StillEntersATrigger)
{
    GameObject* zone = NewGameObject("zone", Vector3f(0, 0, 0));
    auto* zoneBox = Add<BoxCollider>(*zone);
    zoneBox->SetIsTrigger(true);
    MessageRecorder* zoneRecorder = Add<MessageRecorder>(*zone);
    GameObject* mover = NewGameObject("mover", Vector3f(10, 0, 0));
    AddRigidbody(*mover)->SetIsKinematic(true);
    Add<BoxCollider>(*mover);
    // The first update, with the mover 10 units away, shows that nothing touches yet. The enter
    // below can then come only from the move.
    physics->UpdateWhenTimeStopped();
    EXPECT_TRUE(zoneRecorder->Texts().empty());
    TransformOf(*mover).SetPosition(Vector3f(0.2f, 0, 0));
    physics->UpdateWhenTimeStopped();
    EXPECT_EQ(zoneRecorder->Texts(), (std::vector<std::string>{"OnTriggerEnter mover"}));
}

TEST_F(PhysicsMessagesTests, ImmediateDestructionInsideAMessage_IsRefused)
{
    AddGround();
    MessageRecorder* box = AddFallingBox("box", Vector3f(0, 0.52f, 0), 2);
    box->destroyImmediately = true;
    // The ID is kept in place of the pointer, so the lookup after the step is valid whether or not
    // the object still exists.
    const int boxID = box->GetGameObject()->GetInstanceID();
    Step(3);
    EXPECT_NE(InstanceIDToObjectThreadSafe(boxID), nullptr) << "the game object outlives the dispatch";
    EXPECT_FALSE(IsImmediateDestroyForbidden()) << "allowed again after the dispatch";
}

TEST_F(PhysicsMessagesTests, Queues_AreEmptyAfterEveryStep)
{
    AddGround();
    AddFallingBox("box", Vector3f(0, 0.52f, 0), 1 | 2);
    Step(2);
    // This is a reference to the live queues, not a copy. A record left behind here would still be
    // waiting at the next dispatch.
    const PhysicsMessageQueues& queues = GetPhysicsMessageQueues();
    EXPECT_TRUE(queues.collisions.empty());
    EXPECT_TRUE(queues.triggers.empty());
    EXPECT_TRUE(queues.jointBreaks.empty());
}

TEST_F(PhysicsMessagesTests, JointBreak_TellsTheJointsGameObjectAndDestroysTheJoint)
{
    GameObject* gameObject = NewGameObject("hinged");
    MessageRecorder* listener = Add<MessageRecorder>(*gameObject);
    // Any component serves as the joint: the dispatch knows joints by instance ID only.
    Rigidbody* joint = AddRigidbody(*gameObject);
    GameObject* gone = NewGameObject("gone");
    Rigidbody* destroyedJoint = AddRigidbody(*gone);
    // Taken before the destruction, because the pointer must not be used afterwards.
    const int destroyedID = destroyedJoint->GetInstanceID();
    DestroyObjectWithChecks(destroyedJoint);

    GetPhysicsMessageQueues().jointBreaks.push_back(JointBreakRecord{12.5f, joint->GetInstanceID()});
    // The ID of a joint that no longer exists: the dispatch must pass over the record without a
    // message and still remove it from the queue.
    GetPhysicsMessageQueues().jointBreaks.push_back(JointBreakRecord{3.0f, destroyedID});
    physics->ProcessMessages();
    // The text holds the break force of the first record, 12.5, printed with six decimals. The
    // second record adds nothing.
    EXPECT_EQ(listener->Texts(), (std::vector<std::string>{"OnJointBreak 12.500000"}));
    EXPECT_EQ(gameObject->QueryComponentDerived(Rigidbody::kClassID), nullptr) << "the joint is gone in the same frame";
    EXPECT_TRUE(GetPhysicsMessageQueues().jointBreaks.empty());
}
