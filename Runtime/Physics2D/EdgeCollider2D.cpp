/*
 * Turns a list of points into a row of two-sided Box2D edge fixtures. The points are kept in the
 * collider's local space; CreateShape moves them into the attached body's space, thins them out
 * and builds one edge per remaining pair.
 */
#include "Runtime/Physics2D/EdgeCollider2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <vector>

namespace
{
// Box2D's own tolerance between two vertices of a line.
constexpr float kMinPointDistanceSquared = 5.0249997e-5f;
const Vector2f kDefaultPoints[] = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
} // namespace

EdgeCollider2D::EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode)
    : Collider2D(label, mode), m_Points(std::begin(kDefaultPoints), std::end(kDefaultPoints))
{
}

EdgeCollider2D::~EdgeCollider2D() = default;

void EdgeCollider2D::Reset()
{
    Super::Reset();
    m_Points.assign(std::begin(kDefaultPoints), std::end(kDefaultPoints));
}

void EdgeCollider2D::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (!GetLocalBounds(centre, extents))
        return;
    if (extents.x >= kMinPointDistanceSquared)
    {
        const Vector2f points[] = {{centre.x - extents.x, centre.y}, {centre.x + extents.x, centre.y}};
        SetPoints(points, 2);
    }
    else
        SetPoints(kDefaultPoints, 2);
}

// The source must not point into m_Points itself, as assign would then read from the storage it
// overwrites.
bool EdgeCollider2D::SetPoints(const Vector2f* points, size_t count)
{
    if (count < 2)
        return false;
    m_Points.assign(points, points + count);
    Recreate(true, nullptr);
    return true;
}

void EdgeCollider2D::CreateShape(const Rigidbody2D* ignore)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive() || m_Points.size() < 2)
        return;
    Matrix4x4f toBody;
    b2Body* body = FindAttachedBody(ignore, toBody);
    if (body == nullptr)
        return;
    std::vector<b2Vec2> kept;
    kept.reserve(m_Points.size());
    for (const Vector2f& point : m_Points)
    {
        // Converted before the distance test, so the tolerance applies to the size the body really
        // sees.
        const Vector2f p = ToBody(toBody, point);
        // A non-finite point is left out with the others too close to their neighbour.
        if (!IsFinite2(p.x, p.y))
            continue;
        const b2Vec2 v(p.x, p.y);
        // Measured from the last kept point, not the last one read. The tolerance is about 0.0071:
        // with points at x 0, 0.005 and 0.01, the second is left out and the third is kept.
        if (!kept.empty() && b2DistanceSquared(v, kept.back()) <= kMinPointDistanceSquared)
            continue;
        kept.push_back(v);
    }
    if (kept.size() < 2)
        return;
    // Four kept points give three edges. The vector is sized up front because shapes stores
    // pointers to its elements, which growth would invalidate.
    std::vector<b2EdgeShape> edges(kept.size() - 1);
    std::vector<const b2Shape*> shapes(edges.size());
    for (size_t i = 0; i < edges.size(); ++i)
    {
        edges[i].SetTwoSided(kept[i], kept[i + 1]);
        edges[i].m_radius = kPolygonRadius;
        shapes[i] = &edges[i];
    }
    CreateFixtures(*body, shapes.data(), shapes.size());
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(EdgeCollider2D)
