// The physics manager's scene queries: closest and all ray hits, and the
// sphere check, over the main scene with the layer mask as the kit's active groups.
#include "Runtime/Physics/PhysicsManager.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsMessages.h"

#include <cmath>
#include <limits>

namespace
{
// The kit takes no infinite distance.
float FiniteDistance(float distance)
{
    // Only positive infinity is replaced, by the largest finite float; every other distance passes
    // through unchanged.
    return distance == std::numeric_limits<float>::infinity() ? std::numeric_limits<float>::max() : distance;
}

// Copies the kit's hit and swaps its shape for the collider stored as the shape's user data, so
// callers never see kit types.
RaycastHit ToHit(const KitRaycastHit& kitHit)
{
    return RaycastHit{kitHit.point,
                      kitHit.normal,
                      kitHit.faceIndex,
                      kitHit.distance,
                      kitHit.u,
                      kitHit.v,
                      static_cast<Collider*>(kitHit.shape->GetUserData())};
}

// Appends each reported hit, already converted, to the caller's vector. It holds only a reference,
// so the vector must outlive it.
class AllHitsCollector final : public KitRaycastReport
{
public:
    explicit AllHitsCollector(std::vector<RaycastHit>& into) : hits(into) {}
    bool OnHit(const KitRaycastHit& hit) override
    {
        hits.push_back(ToHit(hit));
        return true;
    }

private:
    std::vector<RaycastHit>& hits;
};
} // namespace

// On a miss, or without a scene, hit keeps whatever the caller had in it; read it only after true.
// A mask of -1 becomes 0xFFFFFFFF, with every group bit set.
bool PhysicsManager::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, int layerMask,
                             RaycastHit& hit) const
{
    const KitScene* scene = GetScene();
    KitRaycastHit kitHit;
    if (scene == nullptr ||
        !scene->RaycastClosestShape(origin, direction, FiniteDistance(maxDistance), uint32_t(layerMask), kitHit))
        return false;
    hit = ToHit(kitHit);
    return true;
}

// The result refers to the manager's own m_AllHits, which the next call clears and refills: copy
// it to keep it. Without a scene it is empty, never left over from the call before.
const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Vector3f& origin, const Vector3f& direction,
                                                          float maxDistance, int layerMask)
{
    m_AllHits.clear();
    if (const KitScene* scene = GetScene())
    {
        AllHitsCollector collector(m_AllHits);
        scene->RaycastAllShapes(origin, direction, FiniteDistance(maxDistance), uint32_t(layerMask), collector);
    }
    return m_AllHits;
}

// Without a scene nothing can overlap, so the answer is false.
bool PhysicsManager::CheckSphere(const Vector3f& centre, float radius, int layerMask) const
{
    const KitScene* scene = GetScene();
    return scene != nullptr && scene->CheckOverlapSphere(centre, radius, uint32_t(layerMask));
}

void PhysicsManager::ProcessMessages()
{
    ProcessPhysicsMessages();
}
