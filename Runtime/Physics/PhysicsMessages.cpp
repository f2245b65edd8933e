// The kit's reports queued during a step, and the engine and script
// messages made of them once the step is complete.
#include "Runtime/Physics/PhysicsMessages.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Object.h"

#include <cstring>
#include <memory>

namespace
{
// Holds what was reported since the last dispatch. GetPhysicsMessageQueues hands it out by
// reference, and RemoveReportReceivers resets it as a whole.
PhysicsMessageQueues s_Queues;

// A null or non-dynamic actor counts as still, so a relative velocity can be taken for every pair
// without a special case.
Vector3f ActorVelocity(const KitActor* actor)
{
    return actor != nullptr && actor->IsDynamic() ? actor->GetLinearVelocity() : Vector3f(0.0f, 0.0f, 0.0f);
}

// Looks at shape 0 alone. On an actor with several shapes the collider really touched may be
// another one, which the contact points name themselves.
Collider* FirstCollider(const KitActor* actor)
{
    if (actor == nullptr || actor->GetShapeCount() == 0)
        return nullptr;
    return static_cast<Collider*>(actor->GetShape(0)->GetUserData());
}

// Turns each notified pair into one CollisionRecord. It copies the points out and sends nothing,
// so handlers run later, from ProcessPhysicsMessages.
class ContactReceiver final : public KitContactReport
{
public:
    void OnContactNotify(const KitContactPair& pair, uint32_t events) override
    {
        s_Queues.collisions.emplace_back();
        // The record is filled in place in the queue, so its contact list is never copied. The
        // reference holds because nothing else is appended before the method ends.
        CollisionRecord& record = s_Queues.collisions.back();
        record.events = events;
        for (int side = 0; side < 2; ++side)
        {
            record.bodies[side] = static_cast<Rigidbody*>(pair.actors[side]->GetUserData());
            record.colliders[side] = FirstCollider(pair.actors[side]);
        }
        record.normalForce = pair.normalForce;
        record.frictionForce = pair.frictionForce;
        // With side 0 moving at (3, 0, 0) and side 1 at (-1, 0, 0) this gives (4, 0, 0); were side
        // 1 static it would give (3, 0, 0).
        record.relativeVelocity = ActorVelocity(pair.actors[0]) - ActorVelocity(pair.actors[1]);
        record.contacts.reserve(size_t(pair.pointCount));
        for (int i = 0; i < pair.pointCount; ++i)
        {
            const KitContactPoint& point = pair.points[i];
            CollisionContact contact;
            // Taken from the point's own shape, so on an actor of several shapes it can differ
            // from record.colliders.
            contact.collider0 = point.shape0 != nullptr ? static_cast<Collider*>(point.shape0->GetUserData()) : nullptr;
            contact.collider1 = point.shape1 != nullptr ? static_cast<Collider*>(point.shape1->GetUserData()) : nullptr;
            contact.point = point.point;
            contact.normal = point.normal;
            record.contacts.push_back(contact);
        }
    }
};

class TriggerReceiver final : public KitTriggerReport
{
public:
    void OnTrigger(KitShape& triggerShape, KitShape& otherShape, uint32_t status) override
    {
        s_Queues.triggers.push_back(TriggerRecord{status, static_cast<Collider*>(triggerShape.GetUserData()),
                                                  static_cast<Collider*>(otherShape.GetUserData())});
    }
};

// Queues a broken joint for SendJointBreak, which sends the message and destroys the component
// after the step.
class JointBreakReceiver final : public KitNotifyReport
{
public:
    bool OnJointBreak(float breakImpulse, void* jointUserData) override
    {
        // The kit releases the joint when this answers: the component forgets it first.
        auto* joint = static_cast<Joint*>(jointUserData);
        if (joint != nullptr)
            joint->ForgetKitJoint();
        // The instance ID is queued, not the pointer, so that the dispatch can look the joint up
        // again and notice if it has gone in the meantime.
        s_Queues.jointBreaks.push_back(JointBreakRecord{breakImpulse, joint != nullptr ? joint->GetInstanceID() : 0});
        return true;
    }
};

// The receivers of the main scene; one set for the process.
struct Receivers
{
    ContactReceiver contacts;
    TriggerReceiver triggers;
    JointBreakReceiver jointBreaks;
};
// Made by the first InstallReportReceivers and kept when a scene is removed. Scenes are given raw
// pointers into it, so it must outlive their use of them.
std::unique_ptr<Receivers> s_Receivers;

// The body of the collider's shape, else the collider itself.
Component* BodyOrCollider(Collider& collider)
{
    if (Rigidbody* body = collider.GetRigidbody())
        return body;
    return &collider;
}

// A null receiver, or one without a game object, is skipped silently; SendCollisionMessage relies
// on this for a side with neither body nor collider.
void SendTo(Component* receiver, const MessageIdentifier& message, MessageData& data)
{
    if (receiver != nullptr && receiver->GetGameObject() != nullptr)
        receiver->GetGameObject()->SendMessageAny(message, data);
}

// The collider travels as an integer-sized pointer, with its class ID as the parameter type.
// Callers build a new one for each send, because SendTo takes the data by mutable reference.
MessageData ColliderParameter(Collider* collider)
{
    MessageData data;
    data.type = Collider::kClassID;
    data.data = reinterpret_cast<uintptr_t>(collider);
    return data;
}

// One record can reach up to four receivers, each told of the opposite collider. Take trigger T on
// a child of body P, and collider O on a child of body B: T and P hear of O, B hears of T, and O
// itself hears of T only if it is a trigger too.
void SendTriggerMessages(const TriggerRecord& record)
{
    Collider* trigger = record.trigger;
    Collider* other = record.other;
    // A shape without a collider has nobody to name in the message, so the whole record is
    // dropped.
    if (trigger == nullptr || other == nullptr)
        return;
    const MessageIdentifier& message = record.status == kKitTriggerLeave   ? kOnTriggerExit
                                       : record.status == kKitTriggerEnter ? kOnTriggerEnter
                                                                           : kOnTriggerStay;
    Component* otherBody = BodyOrCollider(*other);
    Component* triggerBody = BodyOrCollider(*trigger);
    MessageData toTrigger = ColliderParameter(other);
    SendTo(trigger, message, toTrigger);
    MessageData toOtherBody = ColliderParameter(trigger);
    SendTo(otherBody, message, toOtherBody);
    // Comparing game objects avoids a second message to the same object when the body and the
    // collider share one, or when there is no body and otherBody is the collider itself.
    if (otherBody->GetGameObject() != other->GetGameObject() && other->GetIsTrigger())
    {
        MessageData toOther = ColliderParameter(trigger);
        SendTo(other, message, toOther);
    }
    // The trigger was already told directly; its body is told as well only if it sits on another
    // game object.
    if (triggerBody->GetGameObject() != trigger->GetGameObject())
    {
        MessageData toTriggerBody = ColliderParameter(other);
        SendTo(triggerBody, message, toTriggerBody);
    }
}

// Both sides get a pointer to the same record, and receiverSide tells a handler which side it is
// on. The record is therefore mutable, and the pointer holds only while the dispatch keeps its
// list.
void SendCollisionMessage(CollisionRecord& record, const MessageIdentifier& message)
{
    for (int side = 0; side < 2; ++side)
    {
        record.receiverSide = uint8_t(side);
        // The body is preferred, so a collider on a child object reports to the object that
        // carries the Rigidbody.
        Component* receiver = record.bodies[side] != nullptr ? static_cast<Component*>(record.bodies[side])
                                                             : static_cast<Component*>(record.colliders[side]);
        MessageData data;
        data.type = MessageIdentifier::kCollisionParameter;
        data.data = reinterpret_cast<uintptr_t>(&record);
        SendTo(receiver, message, data);
    }
}

// Tells the joint's game object of the break, then destroys the joint. An inactive object gets no
// message, but its joint is destroyed all the same.
void SendJointBreak(const JointBreakRecord& record)
{
    auto* joint = dynamic_cast<Component*>(InstanceIDToObjectThreadSafe(record.joint));
    if (joint == nullptr)
        return;
    GameObject* gameObject = joint->GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
    {
        MessageData data;
        data.type = MessageIdentifier::kFloatParameter;
        uint32_t bits = 0;
        // The float's bits are carried, not its value converted to an integer: 1.0f travels as
        // 0x3F800000, and a reader must copy the bits back.
        std::memcpy(&bits, &record.breakImpulse, sizeof(bits));
        data.data = bits;
        gameObject->SendMessageAny(kOnJointBreak, data);
    }
    // The message may have destroyed the joint already.
    joint = dynamic_cast<Component*>(InstanceIDToObjectThreadSafe(record.joint));
    if (joint != nullptr && joint->GetGameObject() != nullptr)
    {
        // ProcessPhysicsMessages forbids immediate destruction during the dispatch. The ban is
        // lifted for this one call and put back before the next record's handlers run.
        SetImmediateDestroyForbidden(false);
        DestroyObjectWithChecks(joint);
        SetImmediateDestroyForbidden(true);
    }
}
} // namespace

PhysicsMessageQueues& GetPhysicsMessageQueues()
{
    return s_Queues;
}

// Creates the receivers on first use; later calls, for this or another scene, hand out the same
// ones.
void InstallReportReceivers(KitScene& scene)
{
    if (s_Receivers == nullptr)
        s_Receivers = std::make_unique<Receivers>();
    scene.SetContactReport(&s_Receivers->contacts);
    scene.SetTriggerReport(&s_Receivers->triggers);
    scene.SetNotifyReport(&s_Receivers->jointBreaks);
}

// Messages not yet sent are dropped, since their raw collider and body pointers must not be
// followed once the scene's objects are gone. The receivers stay allocated for the next install.
void RemoveReportReceivers(KitScene& scene)
{
    // Records of a scene that goes name what goes with it.
    s_Queues = PhysicsMessageQueues();
    scene.SetContactReport(nullptr);
    scene.SetTriggerReport(nullptr);
    scene.SetNotifyReport(nullptr);
}

void ProcessPhysicsMessages()
{
    if (s_Queues.triggers.empty() && s_Queues.collisions.empty() && s_Queues.jointBreaks.empty())
        return;
    // Remembered so that a caller that had already forbidden destruction finds it still forbidden
    // afterwards.
    const bool wasForbidden = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(true);

    // A message may step nothing, but the queues are taken first so that what
    // a handler causes waits for the next dispatch.
    std::vector<TriggerRecord> triggers;
    // Swapping leaves the shared queue empty and the loop on a local list, so an append made by a
    // handler cannot invalidate the iteration. Each queue is taken just before its own pass.
    triggers.swap(s_Queues.triggers);
    for (const TriggerRecord& record : triggers)
        SendTriggerMessages(record);

    std::vector<CollisionRecord> collisions;
    collisions.swap(s_Queues.collisions);
    for (CollisionRecord& record : collisions)
    {
        // The bits are tested one by one, so a record can send several messages: events of 10 (2 +
        // 8) sends Enter and then Stay, to both sides each time.
        if ((record.events & kKitNotifyOnStartTouch) != 0)
            SendCollisionMessage(record, kOnCollisionEnter);
        if ((record.events & kKitNotifyOnEndTouch) != 0)
            SendCollisionMessage(record, kOnCollisionExit);
        if ((record.events & kKitNotifyOnTouch) != 0)
            SendCollisionMessage(record, kOnCollisionStay);
    }

    std::vector<JointBreakRecord> jointBreaks;
    jointBreaks.swap(s_Queues.jointBreaks);
    // Joint breaks come last because they destroy components, when the raw pointers in the trigger
    // and collision lists are no longer followed.
    for (const JointBreakRecord& record : jointBreaks)
        SendJointBreak(record);

    SetImmediateDestroyForbidden(wasForbidden);
}
