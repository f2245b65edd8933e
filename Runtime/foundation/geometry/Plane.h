#pragma once

#include "Runtime/foundation/math/Vector3f.h"

// A plane n . p + d = 0. The signed distance of a point is n . p + d; the
// inner side is where it is >= 0.
struct Plane
{
    Vector3f normal;
    float distance;

    Plane() = default;
    constexpr Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

static_assert(sizeof(Plane) == 16, "Plane is the normal then the distance, four packed floats");
