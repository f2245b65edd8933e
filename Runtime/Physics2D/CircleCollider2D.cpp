/*
 * Makes one Box2D circle from a radius and a centre, on the body the base class finds. The setters
 * limit and store a value, then call Recreate, which leads back to CreateShape for an active,
 * enabled collider. The Transform's scale enters in CreateShape and leaves m_Radius as it was.
 */
#include "Runtime/Physics2D/CircleCollider2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDefaultRadius = 0.5f;
} // namespace

CircleCollider2D::CircleCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

CircleCollider2D::~CircleCollider2D() = default;

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = kDefaultRadius;
    m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ClampOr(m_Radius, kMinSize, kMaxSize, kDefaultRadius);
    if (!IsFinite2(m_Center.x, m_Center.y))
        m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (GetLocalBounds(centre, extents))
    {
        // The larger half extent becomes the radius: extents (0.5, 2) give 2, so the circle spans
        // the longer side and juts out past the shorter.
        m_Radius = ClampOr(std::max(extents.x, extents.y), kMinSize, kMaxSize, kDefaultRadius);
        m_Center = Vector2f(centre.x, centre.y);
    }
    else
    {
        m_Radius = kDefaultRadius;
        m_Center = Vector2f(0.0f, 0.0f);
    }
}

void CircleCollider2D::SetRadius(float radius)
{
    m_Radius = ClampOr(radius, kMinSize, kMaxSize, kDefaultRadius);
    Recreate(true, nullptr);
}

void CircleCollider2D::SetCenter(const Vector2f& center)
{
    m_Center = IsFinite2(center.x, center.y) ? center : Vector2f(0.0f, 0.0f);
    Recreate(true, nullptr);
}

void CircleCollider2D::CreateShape(const Rigidbody2D* ignore)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    Matrix4x4f toBody;
    b2Body* body = FindAttachedBody(ignore, toBody);
    if (body == nullptr)
        return;
    const Vector3f scale = gameObject->GetTransform()->GetLossyScale();
    b2CircleShape circle;
    const Vector2f centre = ToBody(toBody, m_Center);
    circle.m_p.Set(centre.x, centre.y);
    // A circle cannot be stretched, so the centre goes through the matrix but the radius takes one
    // factor. Radius 0.5 at scale (-3, 2) gives 0.5 * 3 = 1.5; fabs keeps a mirrored scale from
    // making it negative. The limits apply again because the product can leave the range.
    circle.m_radius =
        ClampOr(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinSize, kMaxSize, kDefaultRadius);
    const b2Shape* shapes[] = {&circle};
    CreateFixtures(*body, shapes, 1);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(CircleCollider2D)
