/*
 * Keeps a collider's Box2D fixtures in step with its game object, mostly by destroying them and
 * making them again. Awakes, Transform messages and setters lead to Recreate, which calls
 * DestroyFixtures and then the derived CreateShape; that one asks FindAttachedBody for a body and
 * a matrix and hands its shapes to CreateFixtures. m_Fixtures is the shared state: empty means the
 * collider is not in the world, and its first entry tells which body it sits on. The manager is
 * told before fixtures go, so that it can carry contacts over or drop them.
 */
#include "Runtime/Physics2D/Collider2D.h"

#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <cmath>

namespace
{
// The awake of a collider made again in place: its contacts go on.
constexpr int kAwakeModeKeepContacts = 16;
constexpr float kNoMaterialFriction = 0.4f;
constexpr int kMaxPolygonPoints = 8;
// This is 0.05 squared, since distances are compared squared to spare the square root.
constexpr float kWeldSquared = 0.0025f;
constexpr float kMinEdgeSquared = 1.4210855e-14f;
constexpr float kMinArea = 1.1920929e-7f;


void OnCollider2DTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Collider2D*>(receiver)->TransformChanged(int(data.data));
}

void OnCollider2DLayersChanged(Object* receiver, int, MessageData&)
{
    static_cast<Collider2D*>(receiver)->LayersChanged();
}

bool IsFiniteMatrix(const Matrix4x4f& m)
{
    for (float value : m.m_Data)
        if (!std::isfinite(value))
            return false;
    return true;
}
} // namespace

// Works in three steps: weld close points, wrap the rest in a hull, then measure edges and area.
// The count is tested first because the local arrays hold kMaxPolygonPoints entries.
bool IsValidPolygon(const Vector2f* points, int count)
{
    if (count < 3 || count > kMaxPolygonPoints)
        return false;
    Vector2f kept[kMaxPolygonPoints];
    int keptCount = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!IsFinite2(points[i].x, points[i].y))
            return false;
        // A point is compared with the points already kept, so the first of a close group stays
        // and the order matters: of x = 0, 0.04 and 0.08 on one line, 0.04 is dropped and 0.08 is
        // kept.
        bool unique = true;
        for (int j = 0; j < keptCount && unique; ++j)
            unique = SqrMagnitude2D(points[i] - kept[j]) >= kWeldSquared;
        if (unique)
            kept[keptCount++] = points[i];
    }
    if (keptCount < 3)
        return false;

    // Gift wrapping from the rightmost point (ties: the lower one).
    int first = 0;
    for (int i = 1; i < keptCount; ++i)
        if (kept[i].x > kept[first].x || (kept[i].x == kept[first].x && kept[i].y < kept[first].y))
            first = i;
    int hull[kMaxPolygonPoints];
    int hullCount = 0;
    int current = first;
    for (;;)
    {
        // A hull has no more corners than there are kept points. If rounding keeps the wrap from
        // coming back to its first point, this ends the loop before hull overflows.
        if (hullCount == kMaxPolygonPoints)
            return false;
        hull[hullCount++] = current;
        int next = 0;
        for (int j = 1; j < keptCount; ++j)
        {
            // The candidate starts at index 0, which may be the current point itself; moving on to
            // j avoids a zero-length edge r, against which each cross product would be 0.
            if (next == current)
            {
                next = j;
                continue;
            }
            const Vector2f r = kept[next] - kept[current];
            const Vector2f v = kept[j] - kept[current];
            const float c = Cross2D(r, v);
            // A negative cross product puts j to the right of the candidate edge, so j lies
            // further out; the hull therefore runs counter-clockwise. On a tie the farther point
            // wins, which leaves out points in the middle of a side: from (0, 0), the point (2, 0)
            // beats (1, 0).
            if (c < 0.0f || (c == 0.0f && SqrMagnitude2D(v) > SqrMagnitude2D(r)))
                next = j;
        }
        current = next;
        if (current == first)
            break;
    }
    if (hullCount < 3)
        return false;

    // Sums the cross products of neighbouring corners, positive for a counter-clockwise hull. The
    // unit square gives 0 + 1 + 1 + 0 = 2, so its area is 1.
    float twiceArea = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        if (SqrMagnitude2D(b - a) <= kMinEdgeSquared)
            return false;
        twiceArea += Cross2D(a, b);
    }
    const float area = 0.5f * twiceArea;
    return std::isfinite(area) && area > kMinArea;
}

Collider2D::Collider2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Collider2D::~Collider2D()
{
    // The fixtures carry this collider's address as user data, so they must be gone before the
    // object is. They go first, while the manager still knows the collider.
    DestroyFixtures(false);
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->ColliderRemoved(*this);
        manager->RemoveIgnoreCollisions(*this);
    }
}

void Collider2D::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnCollider2DTransformChanged,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnLayersChanged, &OnCollider2DLayersChanged,
                                            MessageIdentifier::kNoParameter);
}

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

void Collider2D::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // Other awake modes leave the fixtures as they are. Of these three, only
    // kAwakeModeKeepContacts asks for the contacts to go on.
    if (awakeMode == kDefaultAwakeFromLoad || awakeMode == kInstantiateOrCreateFromCodeAwakeFromLoad ||
        awakeMode == kAwakeModeKeepContacts)
        Recreate(awakeMode == kAwakeModeKeepContacts, nullptr);
}

void Collider2D::Deactivate(int operation)
{
    Super::Deactivate(operation);
    DestroyFixtures(false);
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->ColliderRemoved(*this);
        manager->RemoveIgnoreCollisions(*this);
    }
}

void Collider2D::AddToManager()
{
    // An awake may already have made the fixtures; without this test a second set would be added
    // on top.
    if (m_Fixtures.empty())
        CreateShape(nullptr);
}

void Collider2D::RemoveFromManager()
{
    DestroyFixtures(false);
}

bool Collider2D::GetLocalBounds(Vector3f& centre, Vector3f& extents) const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && GetCollider2DHooks().localBounds != nullptr &&
           GetCollider2DHooks().localBounds(*gameObject, centre, extents);
}

bool Collider2D::IsActiveAndEnabled() const
{
    GameObject* gameObject = GetGameObject();
    return GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

void Collider2D::Recreate(bool keepContacts, const Rigidbody2D* ignore)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
    {
        DestroyFixtures(false);
        return;
    }
    // A disabled collider gets no new fixtures, so its contacts are dropped even if the caller
    // asked to keep them.
    DestroyFixtures(keepContacts && GetEnabled());
    if (GetEnabled())
        CreateShape(ignore);
}

void Collider2D::DestroyFixtures(bool keepContacts)
{
    if (m_Fixtures.empty())
        return;
    // Without a world the fixtures went with it.
    if (GetPhysics2DWorld() == nullptr)
    {
        m_Fixtures.clear();
        return;
    }
    // This comes before DestroyFixture, which ends the contacts of the fixture: by then the
    // manager must know whether they are dropped or carried over.
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->ColliderFixturesDestroyed(*this, keepContacts ? kContact2DRecreated : kContact2DDropped);
    // The fixtures share one body, so it is read once, before the first of them is destroyed.
    b2Body* body = m_Fixtures.front()->GetBody();
    for (b2Fixture* fixture : m_Fixtures)
        body->DestroyFixture(fixture);
    m_Fixtures.clear();
    // DestroyFixture makes Box2D compute the mass again from the remaining fixtures, so the owner
    // puts its own back. A body without an owner in its user data is passed over.
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        owner->UpdateMassData();
}

// Needs a game object, which the caller has to check first. The walk starts at the collider's own
// Transform and goes up, so the nearest usable body wins; inactive owners and bodies not yet made
// in Box2D are skipped.
b2Body* Collider2D::FindAttachedBody(const Rigidbody2D* ignore, Matrix4x4f& toBody) const
{
    GameObject* gameObject = GetGameObject();
    Transform& transform = *gameObject->GetTransform();
    for (Transform* at = &transform; at != nullptr; at = at->GetParent())
    {
        GameObject* owner = at->GetGameObject();
        if (owner == nullptr)
            continue;
        auto* body = static_cast<Rigidbody2D*>(owner->QueryComponentDerived(Rigidbody2D::kClassID));
        if (body == nullptr || body == ignore || !owner->IsActive() || body->GetBody() == nullptr)
            continue;
        // With the body on the same game object, position and rotation are the body's own and
        // scale alone is left: at scale 2 the point (1, 0) becomes (2, 0).
        if (at == &transform)
            toBody.SetScale(transform.GetLossyScale());
        else
        {
            // For an ancestor's body the path is collider to world, then world to body without the
            // body's scale, so that scale stays in the geometry. A child at local (1, 0) under a
            // parent scaled by 2 lands at (2, 0).
            Matrix4x4f worldToBody;
            at->GetWorldToLocalMatrixNoScale(worldToBody);
            toBody = worldToBody;
            toBody *= transform.GetLocalToWorldMatrix();
        }
        // A non-finite Transform makes no fixture: the library would stop the process.
        return IsFiniteMatrix(toBody) ? body->GetBody() : nullptr;
    }
    // No body was found, so the shape goes on the ground body with its world coordinates.
    toBody = transform.GetLocalToWorldMatrix();
    return IsFiniteMatrix(toBody) ? GetGroundBody2D() : nullptr;
}

Vector2f Collider2D::ToBody(const Matrix4x4f& m, const Vector2f& p)
{
    return Vector2f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3));
}

void Collider2D::GetSurface(float& friction, float& restitution) const
{
    const PhysicsMaterial2D* material = m_Material;
    if (material == nullptr)
        if (const Physics2DSettings* settings = GetPhysics2DSettingsPtr())
            material = settings->m_DefaultMaterial;
    friction = material != nullptr ? material->friction : kNoMaterialFriction;
    restitution = material != nullptr ? material->bounciness : 0.0f;
}

void Collider2D::CreateFixtures(b2Body& body, const b2Shape* const* shapes, size_t count)
{
    // AddToManager calls CreateShape without looking at the enabled flag, so a disabled collider
    // is stopped here.
    if (!IsActiveAndEnabled())
        return;
    b2FixtureDef def;
    GetSurface(def.friction, def.restitution);
    def.restitutionThreshold = GetPhysics2DSolverTuning().velocityThreshold;
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.isSensor = m_IsTrigger;
    for (size_t i = 0; i < count; ++i)
    {
        // Box2D clones the shape in CreateFixture, so callers may pass shapes that live on their
        // stack, and one def serves them all.
        def.shape = shapes[i];
        if (b2Fixture* fixture = body.CreateFixture(&def))
            m_Fixtures.push_back(fixture);
    }
    // Each fixture made the library weigh the body by its fixtures: the body's own mass comes back.
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer))
        owner->UpdateMassData();
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    // The answer comes from the live fixtures, not from the hierarchy, so a collider without
    // fixtures has no attached body here even below a Rigidbody2D.
    if (m_Fixtures.empty())
        return nullptr;
    b2Body* body = m_Fixtures.front()->GetBody();
    if (body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive() || !IsFinite2(point.x, point.y))
        return false;
    for (const b2Fixture* fixture : m_Fixtures)
        if (fixture->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    return false;
}

void Collider2D::TransformChanged(int mask)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager != nullptr && !manager->GetTransformMessagesEnabled())
        return;
    if ((mask & kParentingChanged) != 0)
    {
        // Compares the body the fixtures sit on with the one the new hierarchy gives. If they
        // differ, one rebuild covers any move too, hence the return; if they agree, the pose flags
        // below decide.
        if (GetAttachedRigidbody() != Rigidbody2D::FindRigidbody2D(GetGameObject(), nullptr))
        {
            Recreate(true, nullptr);
            return;
        }
    }
    if ((mask & (kScaleChanged | kPositionChanged | kRotationChanged)) != 0)
        Recreate(true, nullptr);
}

void Collider2D::LayersChanged()
{
    // The contacts of the first fixture are filtered again with the new layer.
    if (!m_Fixtures.empty())
        m_Fixtures.front()->Refilter();
}

void Collider2D::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    // The sensor flag is set as a fixture is made, so a change needs new ones. The contacts are
    // dropped, not carried over from solid to sensor or back.
    Recreate(false, nullptr);
}

void Collider2D::SetMaterial(PPtr<PhysicsMaterial2D> material)
{
    m_Material = material;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Collider2D)
