#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

class Collider;

// One shape hit by a ray, as the physics manager reports it. Scripts get it
// as NexilEngine.RaycastHit, written field by field (RaycastHitScripting.h).
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceIndex;
    float distance;
    // Barycentric coordinates of the hit on the triangle.
    float u;
    float v;
    Collider* collider;
};
