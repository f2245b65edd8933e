/*
 * Builds Box2D polygon fixtures from closed paths and supplies those paths. CreateShape finds the
 * body, has the paths cut into convex pieces in that body's space and makes one shape per piece.
 * The concrete collider fills m_Poly from a sprite outline, from local bounds, from a default
 * pentagon or from a caller's list. Of these, only SetPaths asks for the fixtures to be made
 * again.
 */
#include "Runtime/Physics2D/PolygonCollider2D.h"

#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/PolygonDecomposition2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kPentagonCorners = 5;
constexpr float kSpriteOutlineDetail = 0.25f;
constexpr int kSpriteOutlineAlphaTolerance = 200;
} // namespace

PolygonColliderBase2D::PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

PolygonColliderBase2D::~PolygonColliderBase2D() = default;

void PolygonColliderBase2D::CreateShape(const Rigidbody2D* ignore)
{
    GameObject* gameObject = GetGameObject();
    const Polygon2D& polygon = GetPaths();
    if (gameObject == nullptr || !gameObject->IsActive() || polygon.GetPathCount() == 0 ||
        polygon.GetPath(0).size() < 3)
        return;
    Matrix4x4f toBody;
    // Also fills toBody, which the decomposition needs to place the path points in the space of
    // the body found.
    b2Body* body = FindAttachedBody(ignore, toBody);
    if (body == nullptr)
        return;
    const std::vector<ConvexPiece2D> pieces = DecomposePolygonPaths(polygon, toBody);
    if (pieces.empty())
        return;
    // Sized up front because shapes keeps pointers into this vector; growing it in the loop would
    // leave them dangling.
    std::vector<b2PolygonShape> polygons(pieces.size());
    std::vector<const b2Shape*> shapes(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        // The fixed array suffices because the decomposition merges pieces only up to
        // kMaxConvexPieceCorners.
        b2Vec2 corners[kMaxConvexPieceCorners];
        for (size_t c = 0; c < pieces[i].size(); ++c)
            corners[c].Set(pieces[i][c].x, pieces[i][c].y);
        polygons[i].Set(corners, int32(pieces[i].size()));
        polygons[i].m_radius = kPolygonRadius;
        shapes[i] = &polygons[i];
    }
    CreateFixtures(*body, shapes.data(), shapes.size());
}

PolygonCollider2D::PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode) {}

PolygonCollider2D::~PolygonCollider2D() = default;

void PolygonCollider2D::Reset()
{
    Super::Reset();
    SetPentagon(Vector2f(0.0f, 0.0f), 1.0f, 1.0f);
}

void PolygonCollider2D::SetPentagon(const Vector2f& centre, float rx, float ry)
{
    Polygon2D::Path path;
    for (int i = 0; i < kPentagonCorners; ++i)
    {
        const float a = kTwoPi2D * float(i) / float(kPentagonCorners);
        // Sine for x and cosine for y put the first corner at the top, (centre.x, centre.y + ry),
        // and go clockwise; with unit radii the second is about (0.95, 0.31).
        path.push_back(Vector2f(centre.x + rx * std::sin(a), centre.y + ry * std::cos(a)));
    }
    m_Poly.SetPathCount(1);
    m_Poly.SetPath(0, path.data(), path.size());
}

void PolygonCollider2D::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    GameObject* gameObject = GetGameObject();
    const Collider2DHooks& hooks = GetCollider2DHooks();
    SpriteData sprite;
    if (gameObject != nullptr && hooks.rendererSprite != nullptr && hooks.rendererSprite(*gameObject, sprite))
    {
        m_Poly.GenerateFromSprite(sprite, Vector2f(0.0f, 0.0f), kSpriteOutlineDetail, kSpriteOutlineAlphaTolerance,
                                  true);
        // An outline without paths falls through to the bounds.
        if (m_Poly.GetPathCount() > 0)
            return;
    }
    if (GetLocalBounds(centre, extents))
    {
        // The larger half extent serves both axes, so the pentagon stays regular: extents of 2 by
        // 0.5 give radius 2.
        float radius = std::max(extents.x, extents.y);
        // Negated so that NaN, like zero, ends up as radius 1 instead of a collapsed pentagon.
        if (!(radius > 0.0f))
            radius = 1.0f;
        SetPentagon(Vector2f(centre.x, centre.y), radius, radius);
    }
    else
        SetPentagon(Vector2f(0.0f, 0.0f), 1.0f, 1.0f);
}

void PolygonCollider2D::SetPaths(const std::vector<std::vector<Vector2f>>& paths)
{
    // The count comes first so that each SetPath has a slot to write. An empty list leaves no
    // paths, and CreateShape then makes no fixtures.
    m_Poly.SetPathCount(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        m_Poly.SetPath(int(i), paths[i].data(), paths[i].size());
    Recreate(true, nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(PolygonCollider2D)
