/*
 * Collects Box2D's contact callbacks into one record per pair of colliders and turns the records
 * into script messages after the step. BeginContact, PreSolve and EndContact only change
 * m_Contacts; ReportContacts then copies what is due into m_Reports, advances or erases the
 * records and sends each copy through SendReport. The removal hooks edit both containers, so a
 * script that destroys something during a message also silences reports still waiting.
 * ContactFilter2D decides beforehand which fixtures may touch at all.
 */
#include "Runtime/Physics2D/CollisionListener2D.h"

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageIdentifier.h"

#include <box2d/box2d.h>

namespace
{
// dense_hash_map needs two reserved keys, one for empty slots and one for erased slots; no pair's
// key may equal either.
constexpr uint64_t kEmptyKey = 0;
constexpr uint64_t kDeletedKey = ~uint64_t(0);

// The fixture's user data holds its Collider2D pointer; callers skip the contact when it is null.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool IsLiveAndEnabled(const Collider2D& collider)
{
    GameObject* gameObject = collider.GetGameObject();
    return collider.GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

// The velocity of the fixture's body at the world point; the ground is at rest.
b2Vec2 VelocityAt(const b2Body& body, const b2Vec2& point)
{
    return body.GetLinearVelocityFromWorldPoint(point);
}

// Without settings the answer is true: sending stops once a report is dropped.
bool DeleteStopsCallbacks()
{
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    return settings == nullptr || settings->m_DeleteStopsCallbacks;
}

void Send(Component* receiver, const MessageIdentifier& message, MessageData& data)
{
    if (receiver != nullptr && receiver->GetGameObject() != nullptr)
        receiver->GetGameObject()->SendMessageAny(message, data);
}
} // namespace

CollisionListener2D::CollisionListener2D()
{
    // The empty key must be set before the first insertion and the deleted key before the first
    // erase, so both are set here.
    m_Contacts.set_empty_key(kEmptyKey);
    m_Contacts.set_deleted_key(kDeletedKey);
}

CollisionListener2D::~CollisionListener2D() = default;

void CollisionListener2D::Clear()
{
    m_Contacts.clear();
    m_Reports.clear();
}

// The pointer is good only until the next insertion, which may rehash the table and move the
// records.
ContactRecord2D* CollisionListener2D::Find(b2Contact& contact)
{
    const Collider2D* a = ColliderOf(contact.GetFixtureA());
    const Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (a == nullptr || b == nullptr)
        return nullptr;
    const auto found = m_Contacts.find(Collider2DPairKey(*a, *b));
    return found != m_Contacts.end() ? &found->second : nullptr;
}

const ContactRecord2D* CollisionListener2D::FindRecord(const Collider2D& collider1, const Collider2D& collider2) const
{
    const auto found = m_Contacts.find(Collider2DPairKey(collider1, collider2));
    return found != m_Contacts.end() ? &found->second : nullptr;
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    // A new pair gets a default record in state kDropped, so it takes the full initialisation
    // below.
    ContactRecord2D& record = m_Contacts[Collider2DPairKey(*a, *b)];
    // Further fixtures of a known pair only raise the count. If a collider touches another with
    // two edges, the count goes 1, 2, and the first EndContact brings it back to 1 without ending
    // the pair.
    if (record.state == ContactRecord2D::kBegan || record.state == ContactRecord2D::kContinuing)
    {
        ++record.touchingCount;
        return;
    }
    // Fixtures rebuilt while in touch carry on as kContinuing and keep the reported flag, so
    // scripts see no second enter.
    const bool wasRecreated = record.state == ContactRecord2D::kRecreated;
    record.rigidbodyA = a->GetAttachedRigidbody();
    record.rigidbodyB = b->GetAttachedRigidbody();
    record.colliderA = a;
    record.colliderB = b;
    record.touchingCount = 1;
    record.sideA = false;
    // One sensor is enough to make the pair a trigger. Box2D does not call PreSolve for sensors,
    // so the zeroed points and velocity stay as set here.
    record.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record.pointCount = 0;
    record.relativeVelocity = Vector2f(0.0f, 0.0f);
    if (wasRecreated)
        record.state = ContactRecord2D::kContinuing;
    else
    {
        record.reported = false;
        record.state = ContactRecord2D::kBegan;
    }
}

// Runs before Box2D solves the contact, so the velocities read here are those from before the
// impact is resolved. With several fixtures in touch, the last manifold presolved overwrites the
// earlier ones.
void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    ContactRecord2D* record = Find(*contact);
    if (record == nullptr ||
        (record->state != ContactRecord2D::kBegan && record->state != ContactRecord2D::kContinuing &&
         record->state != ContactRecord2D::kRecreated))
        return;
    const b2Manifold& manifold = *contact->GetManifold();
    record->pointCount = manifold.pointCount;
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    record->normal = Vector2f(world.normal.x, world.normal.y);
    // Both slots are copied whatever the count; readers must go by pointCount, since a slot beyond
    // it means nothing.
    for (int i = 0; i < b2_maxManifoldPoints; ++i)
    {
        record->points[i] = Vector2f(world.points[i].x, world.points[i].y);
        record->separations[i] = world.separations[i];
    }
    if (manifold.pointCount > 0)
    {
        // Velocities at the point include the bodies' spin. If B falls at (0, -3) onto a resting
        // A, the result is (0, -3).
        const b2Vec2 relative = VelocityAt(*contact->GetFixtureB()->GetBody(), world.points[0]) -
                                VelocityAt(*contact->GetFixtureA()->GetBody(), world.points[0]);
        record->relativeVelocity = Vector2f(relative.x, relative.y);
    }
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    const auto found = m_Contacts.find(Collider2DPairKey(*a, *b));
    if (found == m_Contacts.end())
        return;
    ContactRecord2D& record = found->second;
    // Only the last touching fixture contact ends the pair.
    if (--record.touchingCount > 0)
        return;
    // An exit is only prepared while both colliders are enabled on active game objects; otherwise
    // the record is dropped and no exit message goes out.
    if (IsLiveAndEnabled(*a) && IsLiveAndEnabled(*b))
    {
        // Destroying a fixture makes Box2D end its contacts, so a state set by
        // ColliderFixturesDestroyed must survive this call.
        if (record.state == ContactRecord2D::kDropped || record.state == ContactRecord2D::kRecreated)
            return;
        // Begun and ended within one step: never reported.
        if (!record.reported)
            m_Contacts.erase(found);
        else
            record.state = ContactRecord2D::kEnded;
    }
    else
        record.state = ContactRecord2D::kDropped;
}

void CollisionListener2D::ReportContacts()
{
    // Erasing from a dense_hash_map only marks the slot as deleted, so the iterator stays valid
    // and the loop can go on.
    for (auto it = m_Contacts.begin(); it != m_Contacts.end(); ++it)
    {
        ContactRecord2D& record = it->second;
        switch (record.state)
        {
        case ContactRecord2D::kDropped:
            m_Contacts.erase(it);
            break;
        // Still kRecreated after the step means the new fixtures did not touch again, so the pair
        // ends with an exit.
        case ContactRecord2D::kRecreated:
            record.state = ContactRecord2D::kEnded;
            m_Reports.push_back(record);
            m_Contacts.erase(it);
            break;
        case ContactRecord2D::kEnded:
            m_Reports.push_back(record);
            m_Contacts.erase(it);
            break;
        default:
        {
            record.reported = true;
            // A side without a rigid body makes this false, so such a pair gets its stay message
            // every step.
            const bool bothAsleep = record.rigidbodyA != nullptr && record.rigidbodyB != nullptr &&
                                    record.rigidbodyA->IsSleeping() && record.rigidbodyB->IsSleeping();
            // The copy must be taken before the state moves on. A pair that begins in step 1 is
            // reported as kBegan while its record becomes kContinuing, and step 2 then reports a
            // stay. An enter is sent even when both bodies sleep.
            if (record.state != ContactRecord2D::kContinuing || !bothAsleep)
                m_Reports.push_back(record);
            record.state = ContactRecord2D::kContinuing;
            break;
        }
        }
    }
    // Erasing leaves marks behind; shrink the table once it is mostly empty.
    m_Contacts.resize(0);

    // Scripts only neutralise reports (the removal hooks), never add them:
    // indices stay valid while the messages go out.
    for (size_t i = 0; i < m_Reports.size(); ++i)
        SendReport(m_Reports[i]);
    m_Reports.clear();
}

// Sends one report to up to four receivers, the rigid body and collider of each side, in a fixed
// order.
void CollisionListener2D::SendReport(ContactRecord2D& report)
{
    // Read once, because a script may cause the report's state to change while its messages are
    // going out.
    const int kind = report.state;
    if (kind != ContactRecord2D::kBegan && kind != ContactRecord2D::kEnded && kind != ContactRecord2D::kContinuing)
        return;
    const MessageIdentifier* message = nullptr;
    if (report.trigger)
        message = kind == ContactRecord2D::kBegan   ? &kOnTriggerEnter2D
                  : kind == ContactRecord2D::kEnded ? &kOnTriggerExit2D
                                                    : &kOnTriggerStay2D;
    else
        message = kind == ContactRecord2D::kBegan   ? &kOnCollisionEnter2D
                  : kind == ContactRecord2D::kEnded ? &kOnCollisionExit2D
                                                    : &kOnCollisionStay2D;

    // Rigid body A, collider A, rigid body B, collider B; a collider whose
    // body is on its own game object already got the message through it.
    struct Receiver
    {
        Component* component;
        bool sideA;
        Collider2D* other;
    };
    const auto onBodyObject = [](Collider2D* collider, Rigidbody2D* body)
    { return body != nullptr && collider != nullptr && body->GetGameObject() == collider->GetGameObject(); };
    // With body and collider on one game object, that object is messaged once; a collider on a
    // child object gets its own message besides the body's.
    const Receiver receivers[] = {
        {report.rigidbodyA, true, report.colliderB},
        {onBodyObject(report.colliderA, report.rigidbodyA) ? nullptr : report.colliderA, true, report.colliderB},
        {report.rigidbodyB, false, report.colliderA},
        {onBodyObject(report.colliderB, report.rigidbodyB) ? nullptr : report.colliderB, false, report.colliderA},
    };
    const bool stopOnDelete = DeleteStopsCallbacks();
    for (const Receiver& receiver : receivers)
    {
        if (receiver.component == nullptr)
            continue;
        MessageData data;
        if (report.trigger)
        {
            data.type = Collider2D::kClassID;
            data.data = reinterpret_cast<uintptr_t>(receiver.other);
        }
        else
        {
            // All receivers share this one report, so the side is rewritten before each send. The
            // pointer passed on is into m_Reports, which is cleared after the last report.
            report.sideA = receiver.sideA;
            data.type = MessageIdentifier::kCollision2DParameter;
            data.data = reinterpret_cast<uintptr_t>(&report);
        }
        Send(receiver.component, *message, data);
        // Checked after each send, since the script just run may have removed a collider or body
        // of this pair.
        if (stopOnDelete && (report.state == ContactRecord2D::kDropped || report.state == ContactRecord2D::kRecreated))
            return;
    }
}

// A record already dropped stays dropped, so a later kRecreated cannot revive it. Waiting reports
// are dropped whichever state is given.
void CollisionListener2D::ColliderFixturesDestroyed(const Collider2D& collider, int state)
{
    for (auto& [key, record] : m_Contacts)
        if ((record.colliderA == &collider || record.colliderB == &collider) &&
            record.state != ContactRecord2D::kDropped)
            record.state = state;
    for (ContactRecord2D& report : m_Reports)
        if (report.colliderA == &collider || report.colliderB == &collider)
            report.state = ContactRecord2D::kDropped;
}

// Records are erased rather than marked, since they hold raw pointers to the collider. Reports are
// only marked, because ReportContacts may be walking m_Reports by index.
void CollisionListener2D::ColliderRemoved(const Collider2D& collider)
{
    for (auto it = m_Contacts.begin(); it != m_Contacts.end(); ++it)
        if (it->second.colliderA == &collider || it->second.colliderB == &collider)
            m_Contacts.erase(it);
    for (ContactRecord2D& report : m_Reports)
        if (report.colliderA == &collider || report.colliderB == &collider)
            report.state = ContactRecord2D::kDropped;
}

// Works as ColliderRemoved does, but matches the raw body pointers.
void CollisionListener2D::RigidbodyRemoved(const Rigidbody2D& body)
{
    for (auto it = m_Contacts.begin(); it != m_Contacts.end(); ++it)
        if (it->second.rigidbodyA == &body || it->second.rigidbodyB == &body)
            m_Contacts.erase(it);
    for (ContactRecord2D& report : m_Reports)
        if (report.rigidbodyA == &body || report.rigidbodyB == &body)
            report.state = ContactRecord2D::kDropped;
}

// Every test can only refuse. Missing settings or a missing manager skip their own test, so the
// pair may then collide.
bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    if (fixtureA->GetBody()->GetType() != b2_dynamicBody && fixtureB->GetBody()->GetType() != b2_dynamicBody &&
        !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr || !a->GetEnabled() || !b->GetEnabled())
        return false;
    if (const Physics2DSettings* settings = GetPhysics2DSettingsPtr())
        if (settings->GetIgnoreLayerCollision(int(a->GetGameObject()->GetLayer()), int(b->GetGameObject()->GetLayer())))
            return false;
    const Physics2DManager* manager = GetPhysics2DManager();
    return manager == nullptr || !manager->GetIgnoreCollision(a, b);
}
