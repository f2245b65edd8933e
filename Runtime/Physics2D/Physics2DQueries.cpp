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
// Squared length up to which a segment counts as a point, that is a length of about 1.2e-7.
constexpr float kMinSegmentSquared = 1.4210855e-14f;
// Smallest change in z over a 3D ray's reach for which it can meet the colliders' planes.
constexpr float kParallelTolerance = 1e-6f;
constexpr int kLayerCount = 32;

// The collider must have a game object; Pass checks that before calling.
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
        // A ray running from z = 5 to z = -5 arrives as (5, -5) and becomes the range -5 to 5, so
        // callers need not order the ends.
        if (!(minimum < maximum))
            std::swap(minimum, maximum);
    }
    bool Contains(float depth) const { return depth >= minimum && depth <= maximum; }
};

// What both queries pass over: hidden triggers, fixtures without a collider
// or game object, layers outside the mask and depths outside the range.
struct FixtureFilter
{
    FixtureFilter(int mask, float minDepth, float maxDepth) : layerMask(mask), depth(minDepth, maxDepth)
    {
        // The trigger setting is read once per query; without a settings object triggers are hit.
        const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
        hitTriggers = settings == nullptr || settings->m_RaycastsHitTriggers;
    }

    // The fixture's collider when it passes, and its depth.
    Collider2D* Pass(b2Fixture& fixture, float& colliderDepth) const
    {
        if (fixture.IsSensor() && !hitTriggers)
            return nullptr;
        auto* collider = reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
        if (collider == nullptr || collider->GetGameObject() == nullptr)
            return nullptr;
        const uint32_t layer = collider->GetGameObject()->GetLayer();
        // Layer 3 passes when the mask has bit 8 set. A layer of 32 or more is turned away first,
        // as shifting by that much is undefined.
        if (layer >= uint32_t(kLayerCount) || (uint32_t(layerMask) & (1u << layer)) == 0)
            return nullptr;
        // Written even when the depth then falls outside the range, so callers use it only with a
        // non-null result.
        colliderDepth = DepthOf(*collider);
        return depth.Contains(colliderDepth) ? collider : nullptr;
    }

    int layerMask;
    DepthRange depth;
    bool hitTriggers = true;
};

// A collider found with the depth it was found at, for ordering by depth.
template <class T> struct AtDepth
{
    float depth;
    T item;
};

// Collects the colliders that hold a point. It keeps references to the filter and the results,
// which must outlive the query.
class OverlapPointQuery2D final : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const b2Vec2& point, const FixtureFilter& filter, std::vector<AtDepth<Collider2D*>>& results)
        : m_Point(point), m_Filter(filter), m_Results(results)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        float depth = 0.0f;
        Collider2D* collider = m_Filter.Pass(*fixture, depth);
        // The world reports fixtures by their bounding boxes, so the exact shape is tested here.
        // Returning true keeps the search going.
        if (collider == nullptr || !fixture->TestPoint(m_Point))
            return true;
        // A collider may have several fixtures over the point and is listed once.
        for (const AtDepth<Collider2D*>& found : m_Results)
            if (found.item == collider)
                return true;
        m_Results.push_back({depth, collider});
        return true;
    }

private:
    b2Vec2 m_Point;
    const FixtureFilter& m_Filter;
    std::vector<AtDepth<Collider2D*>>& m_Results;
};

// Collects one hit per collider along a segment, adding to results that may already hold the
// colliders around the start.
class Raycast2DQuery final : public b2RayCastCallback
{
public:
    Raycast2DQuery(const FixtureFilter& filter, std::vector<AtDepth<RaycastHit2D>>& results)
        : m_Filter(filter), m_Results(results)
    {
    }

    // Never clips the ray: every fixture along it reports once.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        float depth = 0.0f;
        Collider2D* collider = m_Filter.Pass(*fixture, depth);
        // -1 tells Box2D to ignore this fixture and go on; the 1 returned below goes on with the
        // ray at full length.
        if (collider == nullptr)
            return -1.0f;
        RaycastHit2D hit;
        hit.point = hit.planePoint = Vector2f(point.x, point.y);
        hit.normal = Vector2f(normal.x, normal.y);
        hit.fraction = fraction;
        hit.collider = collider;
        // Box2D reports fixtures in no set order, so a collider's smallest fraction is kept: 0.6
        // followed by 0.4 leaves 0.4. An entry from the start point has fraction 0 and is never
        // replaced.
        for (AtDepth<RaycastHit2D>& same : m_Results)
        {
            if (same.item.collider != collider)
                continue;
            if (fraction < same.item.fraction)
                same.item = hit;
            return 1.0f;
        }
        m_Results.push_back({depth, hit});
        return 1.0f;
    }

private:
    const FixtureFilter& m_Filter;
    std::vector<AtDepth<RaycastHit2D>>& m_Results;
};

// The colliders holding the point, by depth, smallest first.
void OverlapAt(b2World& world, const Vector2f& point, const FixtureFilter& filter,
               std::vector<AtDepth<Collider2D*>>& results)
{
    const b2Vec2 at(point.x, point.y);
    OverlapPointQuery2D query(at, filter, results);
    // A box without extent picks out the fixtures whose bounds hold the point.
    b2AABB box;
    box.lowerBound = at;
    box.upperBound = at;
    world.QueryAABB(&query, box);
    // The sort is stable, so colliders at equal depth stay in the order they were found.
    std::stable_sort(results.begin(), results.end(),
                     [](const AtDepth<Collider2D*>& a, const AtDepth<Collider2D*>& b) { return a.depth < b.depth; });
}

// Raycast with each hit's depth kept.
void RaycastAt(b2World& world, const Vector2f& start, const Vector2f& end, const FixtureFilter& filter,
               std::vector<AtDepth<RaycastHit2D>>& results)
{
    results.clear();
    const Vector2f along = end - start;
    const float lengthSquared = along.x * along.x + along.y * along.y;
    // Hits at the start have no surface crossing, so their normal points back along the segment:
    // from (0, 0) to (4, 0) it is (-4, 0) * 0.25 = (-1, 0). A segment that counts as a point gets
    // a zero normal.
    const Vector2f backwards =
        lengthSquared > kMinSegmentSquared ? (start - end) * (1.0f / std::sqrt(lengthSquared)) : Vector2f(0.0f, 0.0f);

    // This has to come before the ray cast, whose callback looks through these entries to avoid
    // listing a collider twice.
    std::vector<AtDepth<Collider2D*>> inside;
    OverlapAt(world, start, filter, inside);
    for (const AtDepth<Collider2D*>& found : inside)
    {
        RaycastHit2D hit;
        hit.point = hit.planePoint = start;
        hit.normal = backwards;
        hit.fraction = 0.0f;
        hit.collider = found.item;
        results.push_back({found.depth, hit});
    }
    // A segment that counts as a point has no direction to cast along and ends with the start hits
    // alone. Otherwise the stable sort leaves those in front, still in depth order.
    if (lengthSquared > kMinSegmentSquared)
    {
        Raycast2DQuery query(filter, results);
        world.RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
        std::stable_sort(results.begin(), results.end(),
                         [](const AtDepth<RaycastHit2D>& a, const AtDepth<RaycastHit2D>& b)
                         { return a.item.fraction < b.item.fraction; });
    }
}
} // namespace

int Physics2DManager::OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                   std::vector<Collider2D*>& results) const
{
    results.clear();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !IsFinite2(point.x, point.y))
        return 0;
    std::vector<AtDepth<Collider2D*>> found;
    // The temporary filter lives until the call returns, which is as long as the query refers to
    // it.
    OverlapAt(*world, point, FixtureFilter(layerMask, minDepth, maxDepth), found);
    for (const AtDepth<Collider2D*>& collider : found)
        results.push_back(collider.item);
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
    std::vector<AtDepth<RaycastHit2D>> hits;
    RaycastAt(*world, start, end, FixtureFilter(layerMask, minDepth, maxDepth), hits);
    for (const AtDepth<RaycastHit2D>& hit : hits)
        results.push_back(hit.item);
    return int(results.size());
}

int Physics2DManager::GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance,
                                         int layerMask, std::vector<RaycastHit2D>& results) const
{
    results.clear();
    b2World* world = GetPhysics2DWorld();
    const float length = Magnitude(direction);
    if (world == nullptr || !std::isfinite(length) || std::isnan(distance) ||
        !(std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z)))
        return 0;
    // A zero direction stays zero, so the ray has no change in z and the parallel test below ends
    // the query.
    const Vector3f d = length > 0.0f ? direction / length : Vector3f(0.0f, 0.0f, 0.0f);
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float reach = infinite ? kInfiniteRayLength : distance;
    const float endZ = origin.z + d.z * reach;
    // A ray that stays at one z never crosses the flat colliders' planes at a single point.
    if (std::fabs(origin.z - endZ) < kParallelTolerance)
        return 0;
    const Vector2f start(origin.x, origin.y);
    const Vector2f end(origin.x + d.x * reach, origin.y + d.y * reach);
    if (!IsFinite2(end.x, end.y))
        return 0;

    std::vector<AtDepth<RaycastHit2D>> candidates;
    // The ray is flattened onto x and y to find candidates between its two end depths. A ray
    // straight along z becomes a point, and its candidates are then the colliders around that
    // point.
    RaycastAt(*world, start, end, FixtureFilter(layerMask, origin.z, endZ), candidates);
    // Nearest along the ray first: ascending depth for a ray going to +z.
    const float n = d.z > 0.0f ? 1.0f : -1.0f;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [n](const AtDepth<RaycastHit2D>& a, const AtDepth<RaycastHit2D>& b)
                     { return n > 0.0f ? a.depth < b.depth : a.depth > b.depth; });

    Ray ray;
    ray.m_Origin = origin;
    ray.m_Direction = d;
    for (const AtDepth<RaycastHit2D>& candidate : candidates)
    {
        float t = 0.0f;
        // The plane faces along n at the candidate's depth: going to -z with depth 3 it is (0, 0,
        // -1, 3), which is zero at z = 3. From z = -10 along +z, a collider at z = 0 gives t = 10.
        if (!IntersectRayPlane(ray, Plane(0.0f, 0.0f, n, -n * candidate.depth), t))
            continue;
        const Vector2f onPlane(origin.x + d.x * t, origin.y + d.y * t);
        // Crossing the outline in the flattened view is not enough, as the ray may be at another
        // depth there; the point where it meets the collider's own plane must lie inside.
        if (!candidate.item.collider->OverlapPoint(onPlane))
            continue;
        RaycastHit2D hit = candidate.item;
        // The point and normal remain those of the flattened cast.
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
    // The full search runs first and is cut afterwards, so the nearest hits are the ones kept: 5
    // hits with a capacity of 3 copy the first 3. Entries past the returned count are left
    // untouched.
    const int count = std::min(GetRayIntersection(origin, direction, distance, layerMask, hits), capacity);
    std::copy(hits.begin(), hits.begin() + count, buffer);
    return count;
}
