#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

class Collider;

// One shape hit by a ray, laid out as the managed NexilEngine.RaycastHit
// holds it, except that this one points at the engine collider.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceIndex;
    float distance;
    float u;
    float v;
    Collider* collider;
};
