#pragma once

#include "Runtime/Player/IRaycast.h"
#include "Runtime/foundation/threads/Semaphore.h"

#include <atomic>

// The engine's ray-cast service over the main scene (registered as the core's
// IRaycast). Batches may come from several threads: the service lock keeps
// one batch at a time in the scene's queries, and the scene does not step
// while batches run.
class PhysXRaycast final : public IRaycast
{
public:
    // At most this many shapes near a batch are tried.
    static constexpr int kMaxCandidates = 256;

    size_t BatchedRaycast(const RaycastSegment* segments, size_t count, BatchedRaycastResult* results,
                          uint32_t layerMask, bool staticOnly) override;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                 RaycastServiceHit& hit) override;

private:
    // The lock: a counter and a semaphore that waiters queue on.
    void Lock();
    void Unlock();

    std::atomic<int> m_LockCount{0};
    Semaphore m_Semaphore;
};
