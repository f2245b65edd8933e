#pragma once

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstddef>
#include <cstdint>

// A hit of the ray-cast service: instance IDs rather than objects, so that
// callers need not link against physics.
struct RaycastServiceHit
{
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID;
    // The collider's body when it has one, else the collider.
    int32_t bodyInstanceID;
};

// One result of a batch: the index of its segment, then the hit.
struct BatchedRaycastResult
{
    int32_t segmentIndex;
    RaycastServiceHit hit;
};

// The 3D scene's ray casts for the rest of the engine (particle collision,
// lens flares), registered by the physics module (GetIRaycast is null without it).
class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // The closest hit of each segment (floats 1 to 3 its start, 4 to 6 its end)
    // into results (room for count), skipping triggers and, with staticOnly,
    // moving bodies; the number written. May run on several threads at once,
    // never while the scene steps.
    virtual size_t BatchedRaycast(const RaycastSegment* segments, size_t count, BatchedRaycastResult* results,
                                  uint32_t layerMask, bool staticOnly) = 0;
    // The closest hit along a ray of unit direction; main thread only.
    virtual bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                         RaycastServiceHit& hit) = 0;
};
