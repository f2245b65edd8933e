/*
 * Turns a size and a centre into one four-point Box2D polygon on the body that the base class
 * finds. The setters clean and store a value, then call Recreate, which drops the old fixture and
 * comes back through CreateShape if the collider is enabled and its game object active. The
 * corners are worked out in the body's frame, so offset, rotation and scale are already in the
 * points.
 */
#include "Runtime/Physics2D/BoxCollider2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace
{
// One non-finite component replaces the whole size by (1, 1); otherwise each component is raised
// to kMinSize by itself, so (-3, 2) becomes (0.0001, 2).
Vector2f CheckedSize(const Vector2f& size)
{
    if (!IsFinite2(size.x, size.y))
        return Vector2f(1.0f, 1.0f);
    return Vector2f(std::max(size.x, Collider2D::kMinSize), std::max(size.y, Collider2D::kMinSize));
}
} // namespace

BoxCollider2D::BoxCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

BoxCollider2D::~BoxCollider2D() = default;

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Size = CheckedSize(m_Size);
    if (!IsFinite2(m_Center.x, m_Center.y))
        m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (GetLocalBounds(centre, extents))
    {
        // The bounds come as half extents, hence the doubling: extents (0.5, 1) give the size (1,
        // 2).
        m_Size = Vector2f(2.0f * extents.x, 2.0f * extents.y);
        m_Center = Vector2f(centre.x, centre.y);
    }
    else
    {
        m_Size = Vector2f(1.0f, 1.0f);
        m_Center = Vector2f(0.0f, 0.0f);
    }
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    m_Size = CheckedSize(size);
    Recreate(true, nullptr);
}

void BoxCollider2D::SetCenter(const Vector2f& center)
{
    m_Center = IsFinite2(center.x, center.y) ? center : Vector2f(0.0f, 0.0f);
    Recreate(true, nullptr);
}

void BoxCollider2D::CreateShape(const Rigidbody2D* ignore)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    Matrix4x4f toBody;
    b2Body* body = FindAttachedBody(ignore, toBody);
    if (body == nullptr)
        return;
    const float hx = 0.5f * m_Size.x;
    const float hy = 0.5f * m_Size.y;
    const Vector2f corners[4] = {
        ToBody(toBody, Vector2f(m_Center.x - hx, m_Center.y - hy)),
        ToBody(toBody, Vector2f(m_Center.x + hx, m_Center.y - hy)),
        ToBody(toBody, Vector2f(m_Center.x + hx, m_Center.y + hy)),
        ToBody(toBody, Vector2f(m_Center.x - hx, m_Center.y + hy)),
    };
    // Box2D asserts on a degenerate polygon, so the corners are tested before Set. At unit scale a
    // box 0.04 wide and 1 high is refused: its corners weld in pairs and two points are left.
    if (!IsValidPolygon(corners, 4))
        return;
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i].Set(corners[i].x, corners[i].y);
    b2PolygonShape box;
    box.Set(points, 4);
    box.m_radius = kPolygonRadius;
    const b2Shape* shapes[] = {&box};
    CreateFixtures(*body, shapes, 1);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(BoxCollider2D)
