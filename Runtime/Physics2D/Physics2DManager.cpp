/*
 * Steps the 2D world once per fixed step, carries the resulting body poses into the Transforms,
 * and smooths those poses for the frames in between. FixedUpdate records the old poses, steps,
 * writes back and last reports the contacts; Interpolate works from what FixedUpdate left behind.
 * Both share the interpolation list, which the write-back refills from the depth buckets when
 * m_ListsDirty says that a body came or went. Collider messages are switched off around the pose
 * writes, so a move made by the physics is not announced to the colliders as a move of the
 * Transform.
 */
#include "Runtime/Physics2D/Physics2DManager.h"

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace
{
// The hash set reserves this key and the next for its empty and erased slots, so neither may ever
// be inserted.
constexpr uint64_t kEmptyPairKey = 0;
// Both halves equal: never a pair of two colliders.
constexpr uint64_t kDeletedPairKey = ~uint64_t(0);
// The iteration counts of a step when there is no settings object.
constexpr int kDefaultVelocityIterations = 8;
constexpr int kDefaultPositionIterations = 3;

float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
}

void SetClassTransformMessage(int classID, bool enabled)
{
    MessageHandler* handler = GetMessageHandlerPointer();
    // A class ID at or past the handler's class count has no support bit to set and is passed
    // over.
    if (handler != nullptr && classID < handler->GetClassCount())
        handler->GetSupportBit(classID, kOnTransformChanged.messageID).Assign(enabled ? 1 : 0);
}

// The pose the write-back gives the Transform: x and y from the body, z kept,
// and the Transform's own turn about x and y with the body's angle about z.
void WritePose(Rigidbody2D& body, Transform& transform, const Vector3f& position, const Quaternionf& rotation)
{
    // The flag is up just while the Transform is set and the written position recorded, so code
    // reached from SetPositionAndRotation can tell this write from a move made elsewhere.
    body.SetWriting(true);
    transform.SetPositionAndRotation(position, rotation);
    body.SetLastWrittenPosition(position);
    body.SetWriting(false);
}

// The Transform's rotation with its turn about z replaced by the body's. A
// Transform turned about z alone (the usual 2D case) takes the body's
// rotation as it stands, from the sine and cosine Box2D keeps, without going
// through Euler angles.
Quaternionf WithAngleAboutZ(const Quaternionf& rotation, const b2Rot& turn, float angle)
{
    if (rotation.x == 0.0f && rotation.y == 0.0f)
    {
        // Half-angle forms, w kept non-negative: w = cos(a/2), z = sin(a/2).
        const float w = std::sqrt(std::max(0.0f, 0.5f * (1.0f + turn.c)));
        // A quarter turn has c = 0 and s = 1, giving w = 0.7071 and z = 1 / 1.4142 = 0.7071. Near
        // a half turn w goes to 0 and the division would blow up, so the size of z comes from the
        // cosine and its sign from the sine: c = -1 gives a size of 1.
        const float z = w > 0.001f ? turn.s / (2.0f * w) : std::copysign(std::sqrt(0.5f * (1.0f - turn.c)), turn.s);
        return Quaternionf(0.0f, 0.0f, z, w);
    }
    Vector3f euler = QuaternionToEuler(rotation);
    euler.z = angle;
    return EulerToQuaternion(euler);
}
} // namespace

Physics2DManager::Physics2DManager()
{
    // dense_hash_set needs its empty key before the first insert and its deleted key before the
    // first erase.
    m_IgnoredPairs.set_empty_key(kEmptyPairKey);
    m_IgnoredPairs.set_deleted_key(kDeletedPairKey);
    // The IDs are gathered once, here; SetTransformMessagesEnabled reaches just the classes found
    // now.
    Object::FindAllDerivedClasses(Collider2D::kClassID, m_ColliderClassIDs, true);
}

Physics2DManager::~Physics2DManager()
{
    for (IntrusiveList<Rigidbody2D>& bucket : m_DepthBuckets)
        bucket.clear();
    m_InterpolationList.clear();
}

float Physics2DManager::InterpolationFactor(float elapsed, float fixedStep)
{
    // 0.01 s into a 0.02 s step gives 0.5. A step of zero or less gives 1, the newest pose. NaN is
    // caught before the clamp, which would let it through.
    const float alpha = fixedStep > 0.0f ? elapsed / fixedStep : 1.0f;
    if (std::isnan(alpha))
        return 0.0f;
    return std::clamp(alpha, 0.0f, 1.0f);
}

void Physics2DManager::AddRigidbody(Rigidbody2D& body)
{
    GameObject* gameObject = body.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const int depth = transform != nullptr ? transform->GetDepth() : 0;
    // Depth 5 goes to bucket 5 and depth 70 to bucket 63; without a Transform the body goes to
    // bucket 0.
    m_DepthBuckets[std::clamp(depth, 0, kDepthBucketCount - 1)].push_back(body.GetDepthLink());
    // Makes the next FixedUpdate rebuild the interpolation list, which is where a new body first
    // enters it.
    m_ListsDirty = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body)
{
    body.GetDepthLink().RemoveFromList();
    body.GetInterpolationLink().RemoveFromList();
    m_ListsDirty = true;
}

int Physics2DManager::GetDepthBucketOf(const Rigidbody2D& body) const
{
    for (int bucket = 0; bucket < kDepthBucketCount; ++bucket)
        for (auto* node = m_DepthBuckets[bucket].first(); node != nullptr; node = m_DepthBuckets[bucket].next(node))
            if (node->GetOwner() == &body)
                return bucket;
    return -1;
}

std::vector<Rigidbody2D*> Physics2DManager::GetBucketBodies(int bucket) const
{
    std::vector<Rigidbody2D*> bodies;
    if (bucket < 0 || bucket >= kDepthBucketCount)
        return bodies;
    for (auto* node = m_DepthBuckets[bucket].first(); node != nullptr; node = m_DepthBuckets[bucket].next(node))
        bodies.push_back(node->GetOwner());
    return bodies;
}

void Physics2DManager::SetTransformMessagesEnabled(bool enabled)
{
    for (int classID : m_ColliderClassIDs)
        SetClassTransformMessage(classID, enabled);
    m_TransformMessagesEnabled = enabled;
}

bool Physics2DManager::GetIgnoreCollision(const Collider2D* collider1, const Collider2D* collider2) const
{
    if (collider1 == nullptr || collider2 == nullptr || collider1 == collider2)
        return false;
    return m_IgnoredPairs.find(Collider2DPairKey(*collider1, *collider2)) != m_IgnoredPairs.end();
}

void Physics2DManager::SetIgnoreCollision(const Collider2D& collider1, const Collider2D& collider2, bool ignore)
{
    if (&collider1 == &collider2)
        return;
    // The key is the same for both orders of the colliders, so one entry serves both.
    const uint64_t key = Collider2DPairKey(collider1, collider2);
    if (ignore)
        m_IgnoredPairs.insert(key);
    else
        m_IgnoredPairs.erase(key);
}

void Physics2DManager::RemoveIgnoreCollisions(const Collider2D& collider)
{
    const uint32_t id = uint32_t(collider.GetInstanceID());
    // Keys are collected first so that the set does not change while it is being walked.
    std::vector<uint64_t> gone;
    for (uint64_t key : m_IgnoredPairs)
        if (uint32_t(key >> 32) == id || uint32_t(key) == id)
            gone.push_back(key);
    for (uint64_t key : gone)
        m_IgnoredPairs.erase(key);
    // Rebuilt smaller once deletions leave it mostly empty.
    if (!gone.empty())
        m_IgnoredPairs.resize(0);
}

void Physics2DManager::ColliderFixturesDestroyed(Collider2D& collider, int state)
{
    GetCollisionListener2D().ColliderFixturesDestroyed(collider, state);
}

void Physics2DManager::ColliderRemoved(Collider2D& collider)
{
    GetCollisionListener2D().ColliderRemoved(collider);
}

void Physics2DManager::RigidbodyRemoved(Rigidbody2D& body)
{
    GetCollisionListener2D().RigidbodyRemoved(body);
}

void Physics2DManager::FixedUpdate()
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    // Must run before the step, which overwrites the pose being recorded. A body with
    // interpolation off has its previous pose marked invalid, so InterpolateBy cannot blend from a
    // stale one.
    for (auto* node = m_InterpolationList.first(); node != nullptr; node = m_InterpolationList.next(node))
    {
        Rigidbody2D& body = *node->GetOwner();
        if (!body.IsBodyActive())
            continue;
        if (body.GetInterpolation() != 0)
            body.RecordPreviousPose();
        else
            body.SetPreviousPoseValid(false);
    }

    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    world->Step(FixedDeltaTime(), settings != nullptr ? settings->m_VelocityIterations : kDefaultVelocityIterations,
                settings != nullptr ? settings->m_PositionIterations : kDefaultPositionIterations);

    SetTransformMessagesEnabled(false);
    // The write-back only appends to this list, so a rebuild has to start from an empty one. The
    // dirty flag stays up until the write-back has read it.
    if (m_ListsDirty)
        m_InterpolationList.clear();
    WriteBackBodies();
    m_ListsDirty = false;
    // On again before the contacts are reported, so that a Transform moved from a contact message
    // does notify its colliders.
    SetTransformMessagesEnabled(true);

    // The former value is put back rather than false, so a ban already in force outside this call
    // survives it.
    const bool wasForbidden = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(true);
    GetCollisionListener2D().ReportContacts();
    SetImmediateDestroyForbidden(wasForbidden);
}

void Physics2DManager::WriteBackBodies()
{
    // Parents before children: a child's world pose is read after its parent moved.
    for (IntrusiveList<Rigidbody2D>& bucket : m_DepthBuckets)
    {
        for (auto* node = bucket.first(); node != nullptr;)
        {
            // The next node is taken before the body is touched, so the walk does not depend on
            // this node's link afterwards.
            auto* next = bucket.next(node);
            Rigidbody2D& body = *node->GetOwner();
            node = next;
            if (!body.IsBodyActive())
                continue;
            body.FinishRotationMove();
            // Done ahead of the sleep test: a sleeping body left out now would still be missing
            // after it wakes, as the list is not rebuilt until a body is added or removed.
            if (m_ListsDirty && body.GetInterpolation() != 0)
                m_InterpolationList.push_back(body.GetInterpolationLink());
            b2Body& b2 = *body.GetBody();
            if (!b2.IsAwake())
                continue;
            b2Vec2 position = b2.GetPosition();
            float angle = b2.GetAngle();
            // A NaN or infinite pose must not reach the Transform, so the body is reset and its
            // pose read again.
            if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle))
            {
                body.ResetBody();
                position = b2.GetPosition();
                angle = b2.GetAngle();
            }
            Transform& transform = *body.GetGameObject()->GetTransform();
            Vector3f pose = transform.GetPosition();
            pose.x = position.x;
            pose.y = position.y;
            WritePose(body, transform, pose, WithAngleAboutZ(transform.GetRotation(), b2.GetTransform().q, angle));
        }
    }
}

void Physics2DManager::Interpolate()
{
    const TimeManager* time = GetTimeManagerPtr();
    InterpolateBy(time != nullptr ? float(time->GetCurTime() - time->GetFixedTime()) : 0.0f);
}

void Physics2DManager::InterpolateBy(float elapsed)
{
    if (m_InterpolationList.empty())
        return;
    // The smoothed poses are for the frame only, so Rigidbody2D is silenced as well as the
    // colliders; otherwise the bodies would be told of Transform moves that the simulation did not
    // make.
    SetTransformMessagesEnabled(false);
    SetClassTransformMessage(Rigidbody2D::kClassID, false);

    const float t = InterpolationFactor(elapsed, FixedDeltaTime());
    for (auto* node = m_InterpolationList.first(); node != nullptr; node = m_InterpolationList.next(node))
    {
        Rigidbody2D& body = *node->GetOwner();
        if (!body.IsBodyActive() || !body.IsPreviousPoseValid() || body.GetInterpolation() == 0 || body.IsSleeping())
            continue;
        Vector3f position = body.GetBodyPosition();
        Quaternionf rotation = body.GetBodyRotation();
        if (body.GetInterpolation() == 1)
        {
            // Blends from the previous step's pose to the newest: from x = 2 to x = 4 with t =
            // 0.25 gives 2.5. The shown pose therefore trails the simulation by up to one step.
            const Vector3f& previous = body.GetPreviousPosition();
            position = Vector3f(previous.x * (1.0f - t) + position.x * t, previous.y * (1.0f - t) + position.y * t,
                                previous.z * (1.0f - t) + position.z * t);
            rotation = QuaternionSlerp(body.GetPreviousRotation(), rotation, t);
        }
        else
        {
            // Runs ahead of the newest pose by the unclamped elapsed time, not by t: x = 4 at a
            // velocity of 5 is shown at 4.05 after 0.01 s.
            const Vector2f velocity = body.GetVelocity();
            position.x += velocity.x * elapsed;
            position.y += velocity.y * elapsed;
            const float angle = body.GetBody()->GetAngle() + body.GetBody()->GetAngularVelocity() * elapsed;
            rotation = EulerToQuaternion(Vector3f(0.0f, 0.0f, angle));
        }
        WritePose(body, *body.GetGameObject()->GetTransform(), position, rotation);
    }

    SetClassTransformMessage(Rigidbody2D::kClassID, true);
    SetTransformMessagesEnabled(true);
}
