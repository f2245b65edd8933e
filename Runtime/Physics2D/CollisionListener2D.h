#pragma once

#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <box2d/b2_world_callbacks.h>
#include <sparsehash/dense_hash_map>

#include <cstdint>
#include <vector>

class Collider2D;
class Rigidbody2D;

// One pair of colliders in touch, whatever the number of their fixtures; the
// parameter of the 2D collision messages (kCollision2DParameter).
struct ContactRecord2D
{
    enum State : int
    {
        kDropped = 0,
        kBegan = 1,
        kEnded = 2,
        kContinuing = 3,
        kRecreated = 4,
    };

    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    // The colliders of Box2D's fixture A and fixture B of the contact that filled the record.
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    // Points of the last solved manifold (0 to 2; always 0 for triggers).
    int pointCount = 0;
    // Box2D contacts between the two colliders' fixtures touching now.
    int touchingCount = 0;
    // From A towards B.
    Vector2f normal = Vector2f(0.0f, 0.0f);
    Vector2f points[2] = {Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f)};
    float separations[2] = {0.0f, 0.0f};
    // B's velocity minus A's at the first point.
    Vector2f relativeVelocity = Vector2f(0.0f, 0.0f);
    int state = kDropped;
    // Set while side A's receivers get the message.
    bool sideA = false;
    bool trigger = false;
    // Its enter was sent.
    bool reported = false;
};

// Records the touching pairs of colliders while the world steps, and after
// the step sends "OnCollisionEnter2D", "...Stay2D", "...Exit2D" and the
// trigger messages from a copy, so that scripts may change the world while
// they run. Main thread only; Box2D calls it from inside b2World::Step.
class CollisionListener2D : public b2ContactListener
{
public:
    CollisionListener2D();
    ~CollisionListener2D() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Turns the records into reports and sends them (immediate destruction forbidden).
    void ReportContacts();

    // A collider's fixtures went: its records take the state (4 when the
    // fixtures come again at once, 0 otherwise); pending reports naming it are dropped.
    void ColliderFixturesDestroyed(const Collider2D& collider, int state);
    // Every record and pending report of the collider goes.
    void ColliderRemoved(const Collider2D& collider);
    void RigidbodyRemoved(const Rigidbody2D& body);
    // Forgets everything (when the world goes).
    void Clear();

    // For tests: the record of a pair, or null.
    const ContactRecord2D* FindRecord(const Collider2D& collider1, const Collider2D& collider2) const;
    size_t GetRecordCount() const { return m_Contacts.size(); }

private:
    ContactRecord2D* Find(b2Contact& contact);
    void SendReport(ContactRecord2D& report);

    google::dense_hash_map<uint64_t, ContactRecord2D, Collider2DPairHash> m_Contacts;
    std::vector<ContactRecord2D> m_Reports;
};

// Which fixtures may touch: one must be on a dynamic body or be a sensor,
// both colliders enabled, their layers colliding and the pair not ignored.
class ContactFilter2D : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
