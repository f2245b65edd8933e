/*
 * Answers ray casts against the main physics scene, in batches or one at a time. A batch makes one
 * broadphase query over the bounds of all its segments, then tests each segment against the shapes
 * found, with cheap box tests before the exact cast. Hits are packed at the front of the results,
 * each with the index of its segment, so segments that miss leave no gap.
 */
#include "Runtime/Physics/PhysXRaycast.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/foundation/math/AABB.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kBoundsMargin = 1e-5f;
constexpr float kMinimumSegmentLength = 1e-6f;

bool BoxesOverlap(const AABB& a, const AABB& b)
{
    // Boxes that only touch count as overlapping: centres 3 apart with extents 1 and 2 pass, since
    // 3 <= 3.
    return std::fabs(a.m_Center.x - b.m_Center.x) <= a.m_Extent.x + b.m_Extent.x &&
           std::fabs(a.m_Center.y - b.m_Center.y) <= a.m_Extent.y + b.m_Extent.y &&
           std::fabs(a.m_Center.z - b.m_Center.z) <= a.m_Extent.z + b.m_Extent.z;
}

RaycastServiceHit ServiceHit(const Vector3f& point, const Vector3f& normal, Collider& collider)
{
    // Without a rigidbody the collider's own ID fills the body's place.
    const Rigidbody* body = collider.GetRigidbody();
    return RaycastServiceHit{point, normal, collider.GetInstanceID(),
                             body != nullptr ? body->GetInstanceID() : collider.GetInstanceID()};
}
} // namespace

void PhysXRaycast::Lock()
{
    // The first thread takes the count from 0 to 1 and enters without the semaphore; a second
    // makes it 2 and waits. The lock isn't recursive: a thread that takes it twice waits for
    // itself.
    if (m_LockCount.fetch_add(1) + 1 != 1)
        m_Semaphore.WaitForSignal();
}

void PhysXRaycast::Unlock()
{
    // A count still above 0 means a thread is waiting or about to, and one signal hands it the
    // lock.
    if (m_LockCount.fetch_sub(1) - 1 != 0)
        m_Semaphore.Signal();
}

size_t PhysXRaycast::BatchedRaycast(const RaycastSegment* segments, size_t count, BatchedRaycastResult* results,
                                    uint32_t layerMask, bool staticOnly)
{
    const KitScene* scene = PhysicsManager::GetScene();
    if (scene == nullptr || count == 0)
        return 0;
    MinMaxAABB bounds = BoundsOfSegments(segments, count);
    const Vector3f margin(kBoundsMargin, kBoundsMargin, kBoundsMargin);
    // The margin gives thickness to the flat bounds of segments that lie along an axis.
    bounds.m_Min = bounds.m_Min - margin;
    bounds.m_Max = bounds.m_Max + margin;

    // The whole batch holds the lock: the broadphase's queries are not made
    // for several threads at once.
    Lock();
    KitShape* candidates[kMaxCandidates];
    AABB candidateBoxes[kMaxCandidates];
    const int candidateCount =
        scene->OverlapAABBShapes(bounds.m_Min, bounds.m_Max, staticOnly, layerMask, kMaxCandidates, candidates);
    for (int i = 0; i < candidateCount; ++i)
    {
        Vector3f minimum;
        Vector3f maximum;
        candidates[i]->GetWorldBounds(minimum, maximum);
        // Centre and half size: a shape from 1 to 3 on an axis gives centre 2 and extent 1 plus
        // the margin.
        candidateBoxes[i] = AABB(0.5f * (minimum + maximum), 0.5f * (maximum - minimum) + margin);
    }
    size_t written = 0;
    for (size_t i = 0; i < count && candidateCount > 0; ++i)
    {
        if (!BoxOverlapsAny(segments[i], candidateBoxes, size_t(candidateCount)))
            continue;
        const Vector3f start(segments[i].data[1], segments[i].data[2], segments[i].data[3]);
        const Vector3f end(segments[i].data[4], segments[i].data[5], segments[i].data[6]);
        const float length = Magnitude(end - start);
        // Written as a negated test so that a NaN length is skipped too; a tiny length would spoil
        // the division below.
        if (!(length > kMinimumSegmentLength))
            continue;
        const Vector3f direction = (end - start) / length;
        const Vector3f half = direction * (length * 0.5f);
        // A segment from x = 4 to x = 0 has half.x = -2, so the absolute value is needed for the
        // extent of 2 around centre 2.
        const AABB rayBox(start + half, Vector3f(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)) + margin);
        float best = std::numeric_limits<float>::infinity();
        for (int c = 0; c < candidateCount; ++c)
        {
            if (!BoxesOverlap(rayBox, candidateBoxes[c]))
                continue;
            KitRaycastHit hit;
            if (!candidates[c]->Raycast(start, direction, length, hit))
                continue;
            const Vector3f offset = hit.point - start;
            const float distanceSquared = Dot(offset, offset);
            auto* collider = static_cast<Collider*>(candidates[c]->GetUserData());
            // Triggers are dropped here, after the cast, so one in front doesn't hide a solid
            // collider behind it. Equal distances keep the earlier candidate.
            if (distanceSquared < best && collider != nullptr && !collider->GetIsTrigger())
            {
                best = distanceSquared;
                // A nearer hit overwrites the same slot, which is kept only when written advances
                // after the loop. The results need room for count entries, as every segment may
                // hit.
                results[written] = BatchedRaycastResult{int32_t(i), ServiceHit(hit.point, hit.normal, *collider)};
            }
        }
        if (best < std::numeric_limits<float>::infinity())
            ++written;
    }
    // Each path after Lock must reach this line, so the loops above use continue and never return.
    Unlock();
    return written;
}

bool PhysXRaycast::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                           RaycastServiceHit& hit)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    RaycastHit found;
    if (manager == nullptr || !manager->Raycast(origin, direction, maxDistance, int(layerMask), found) ||
        found.collider == nullptr)
        return false;
    // The caller's hit is written only on success.
    hit = ServiceHit(found.point, found.normal, *found.collider);
    return true;
}
