#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <xmmintrin.h>

// Up to four points a coordinate to a register, so one step of point
// arithmetic runs on them side by side. A lane's result is the scalar
// result only while each lane does exactly the scalar operations in their
// order (single precision SSE is IEEE, and the build contracts nothing).
constexpr int kPointLanes = 4;
struct PointLanes
{
    __m128 x;
    __m128 y;
    __m128 z;
};

// The lanes past count stay zero: they are worked on and never stored.
inline PointLanes LoadPointLanes(const Vector3f* points, int count)
{
    alignas(16) float x[kPointLanes] = {};
    alignas(16) float y[kPointLanes] = {};
    alignas(16) float z[kPointLanes] = {};
    for (int i = 0; i < count; ++i)
    {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
    }
    return PointLanes{_mm_load_ps(x), _mm_load_ps(y), _mm_load_ps(z)};
}

inline void StorePointLanes(const PointLanes& lanes, Vector3f* points, int count)
{
    alignas(16) float x[kPointLanes];
    alignas(16) float y[kPointLanes];
    alignas(16) float z[kPointLanes];
    _mm_store_ps(x, lanes.x);
    _mm_store_ps(y, lanes.y);
    _mm_store_ps(z, lanes.z);
    for (int i = 0; i < count; ++i)
        points[i] = Vector3f(x[i], y[i], z[i]);
}
