// The world queries of the 2D physics manager: segments, points and 3D rays
// against the colliders' fixtures.
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kMinSegmentSquared = 1.4210855e-14f;
constexpr float kParallelTolerance = 1e-6f;
constexpr int kLayerCount = 32;

float DepthOf(const Collider2D& collider)
{
    return collider.GetGameObject()->GetTransform()->GetPosition().z;
}

// The depth range of a query: infinities become the largest floats, and the
// two ends are put in order.
struct DepthRange
{
    float minimum;
    float maximum;

    DepthRange(float low, float high)
    {
        minimum = low == -std::numeric_limits<float>::infinity() ? -kLargestFloat : low;
        maximum = high == std::numeric_limits<float>::infinity() ? kLargestFloat : high;
        if (!(minimum < maximum))
            std::swap(minimum, maximum);
    }
    bool Contains(float depth) const { return depth >= minimum && depth <= maximum; }
};

// What both queries pass over: hidden triggers, fixtures without a collider
// or game object, layers outside the mask and depths outside the range.
Collider2D* FilteredCollider(b2Fixture& fixture, int layerMask, const DepthRange& depth)
{
    if (fixture.IsSensor())
    {
        const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
        if (settings != nullptr && !settings->m_RaycastsHitTriggers)
            return nullptr;
    }
    auto* collider = reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
    if (collider == nullptr || collider->GetGameObject() == nullptr)
        return nullptr;
    const uint32_t layer = collider->GetGameObject()->GetLayer();
    if (layer >= uint32_t(kLayerCount) || (uint32_t(layerMask) & (1u << layer)) == 0)
        return nullptr;
    return depth.Contains(DepthOf(*collider)) ? collider : nullptr;
}

class OverlapPointQuery2D final : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const b2Vec2& point, int layerMask, const DepthRange& depth, std::vector<Collider2D*>& results)
        : m_Point(point), m_LayerMask(layerMask), m_Depth(depth), m_Results(results)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = FilteredCollider(*fixture, m_LayerMask, m_Depth);
        if (collider != nullptr && std::find(m_Results.begin(), m_Results.end(), collider) == m_Results.end() &&
            fixture->TestPoint(m_Point))
            m_Results.push_back(collider);
        return true;
    }

private:
    b2Vec2 m_Point;
    int m_LayerMask;
    DepthRange m_Depth;
    std::vector<Collider2D*>& m_Results;
};

class Raycast2DQuery final : public b2RayCastCallback
{
public:
    Raycast2DQuery(int layerMask, const DepthRange& depth, std::vector<RaycastHit2D>& results)
        : m_LayerMask(layerMask), m_Depth(depth), m_Results(results)
    {
    }

    // Never clips the ray: every fixture along it reports once.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = FilteredCollider(*fixture, m_LayerMask, m_Depth);
        if (collider == nullptr)
            return -1.0f;
        RaycastHit2D hit;
        hit.point = hit.planePoint = Vector2f(point.x, point.y);
        hit.normal = Vector2f(normal.x, normal.y);
        hit.fraction = fraction;
        hit.collider = collider;
        const auto same = std::find_if(m_Results.begin(), m_Results.end(),
                                       [collider](const RaycastHit2D& other) { return other.collider == collider; });
        if (same == m_Results.end())
            m_Results.push_back(hit);
        else if (fraction < same->fraction)
            *same = hit;
        return 1.0f;
    }

private:
    int m_LayerMask;
    DepthRange m_Depth;
    std::vector<RaycastHit2D>& m_Results;
};
} // namespace

int Physics2DManager::OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                   std::vector<Collider2D*>& results) const
{
    results.clear();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !IsFinite2(point.x, point.y))
        return 0;
    const b2Vec2 at(point.x, point.y);
    OverlapPointQuery2D query(at, layerMask, DepthRange(minDepth, maxDepth), results);
    b2AABB box;
    box.lowerBound = at;
    box.upperBound = at;
    world->QueryAABB(&query, box);
    std::stable_sort(results.begin(), results.end(),
                     [](const Collider2D* a, const Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
    return int(results.size());
}

int Physics2DManager::Raycast(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                              std::vector<RaycastHit2D>& results) const
{
    results.clear();
    b2World* world = GetPhysics2DWorld();
    // The library stops the process on a non-finite ray.
    if (world == nullptr || !IsFinite2(start.x, start.y) || !IsFinite2(end.x, end.y))
        return 0;
    const Vector2f along = end - start;
    const float lengthSquared = along.x * along.x + along.y * along.y;
    const Vector2f backwards =
        lengthSquared > kMinSegmentSquared ? (start - end) * (1.0f / std::sqrt(lengthSquared)) : Vector2f(0.0f, 0.0f);

    std::vector<Collider2D*> inside;
    OverlapPoint(start, layerMask, minDepth, maxDepth, inside);
    for (Collider2D* collider : inside)
    {
        RaycastHit2D hit;
        hit.point = hit.planePoint = start;
        hit.normal = backwards;
        hit.fraction = 0.0f;
        hit.collider = collider;
        results.push_back(hit);
    }
    if (lengthSquared > kMinSegmentSquared)
    {
        Raycast2DQuery query(layerMask, DepthRange(minDepth, maxDepth), results);
        world->RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
        std::stable_sort(results.begin(), results.end(),
                         [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }
    return int(results.size());
}

int Physics2DManager::GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance,
                                         int layerMask, std::vector<RaycastHit2D>& results) const
{
    results.clear();
    const float length = Magnitude(direction);
    if (!std::isfinite(length) || std::isnan(distance) ||
        !(std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z)))
        return 0;
    const Vector3f d = length > 0.0f ? direction / length : Vector3f(0.0f, 0.0f, 0.0f);
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float reach = infinite ? kInfiniteRayLength : distance;
    const float endZ = origin.z + d.z * reach;
    if (std::fabs(origin.z - endZ) < kParallelTolerance)
        return 0;

    std::vector<RaycastHit2D> candidates;
    Raycast(Vector2f(origin.x, origin.y), Vector2f(origin.x + d.x * reach, origin.y + d.y * reach), layerMask, origin.z,
            endZ, candidates);
    // Nearest along the ray first: ascending depth for a ray going to +z.
    const float n = d.z > 0.0f ? 1.0f : -1.0f;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [n](const RaycastHit2D& a, const RaycastHit2D& b) {
                         return n > 0.0f ? DepthOf(*a.collider) < DepthOf(*b.collider)
                                         : DepthOf(*a.collider) > DepthOf(*b.collider);
                     });

    Ray ray;
    ray.m_Origin = origin;
    ray.m_Direction = d;
    for (const RaycastHit2D& candidate : candidates)
    {
        const float depth = DepthOf(*candidate.collider);
        float t = 0.0f;
        if (!IntersectRayPlane(ray, Plane(0.0f, 0.0f, n, -n * depth), t))
            continue;
        const Vector2f onPlane(origin.x + d.x * t, origin.y + d.y * t);
        if (!candidate.collider->OverlapPoint(onPlane))
            continue;
        RaycastHit2D hit = candidate;
        hit.planePoint = onPlane;
        hit.distance = hit.fraction = infinite ? t : t / distance;
        results.push_back(hit);
    }
    return int(results.size());
}

int Physics2DManager::GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance,
                                                 int layerMask, RaycastHit2D* buffer, int capacity) const
{
    if (capacity <= 0 || buffer == nullptr)
        return 0;
    std::vector<RaycastHit2D> hits;
    const int count = std::min(GetRayIntersection(origin, direction, distance, layerMask, hits), capacity);
    std::copy(hits.begin(), hits.begin() + count, buffer);
    return count;
}
