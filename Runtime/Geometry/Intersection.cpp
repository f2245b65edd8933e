/*
 * Answers overlap and distance questions about boxes, spheres, rays and planes. Boxes are a centre
 * plus half sizes, and a plane's inner side is where the dot product with its normal plus its
 * distance is zero or more. Both box-against-planes tests go through BoxOutsidePlane, which has an
 * SSE2 and a scalar form that add their terms in the same order.
 */
#include "Runtime/Geometry/Intersection.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr float kParallelEpsilon = 1e-6f;

// Outside only when the nearest point of the box is on the outer side: the
// four-lane product of (centre, 1) with the plane plus (extents, 0) with the
// plane's absolute value is below zero.
inline bool BoxOutsidePlane(const AABB& box, const Plane& plane)
{
#if defined(__SSE2__)
    // Loads four floats from normal.x on, so the plane's distance must directly follow its normal
    // in memory.
    const __m128 p = _mm_loadu_ps(&plane.normal.x);
    // Clearing the sign bit gives the absolute value; the extent's fourth lane is 0, so the
    // distance enters the sum once.
    const __m128 absP = _mm_andnot_ps(_mm_set1_ps(-0.0f), p);
    const __m128 c = _mm_setr_ps(box.m_Center.x, box.m_Center.y, box.m_Center.z, 1.0f);
    const __m128 e = _mm_setr_ps(box.m_Extent.x, box.m_Extent.y, box.m_Extent.z, 0.0f);
    const __m128 lanes = _mm_add_ps(_mm_mul_ps(c, p), _mm_mul_ps(e, absP));
    // (x + z) + (y + w), the same order as the scalar form below.
    const __m128 pairs = _mm_add_ps(lanes, _mm_movehl_ps(lanes, lanes));
    const __m128 sum = _mm_add_ss(pairs, _mm_shuffle_ps(pairs, pairs, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(sum) < 0.0f;
#else
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    const Vector3f& n = plane.normal;
    const float x = n.x * c.x + std::fabs(n.x) * e.x;
    const float y = n.y * c.y + std::fabs(n.y) * e.y;
    const float z = n.z * c.z + std::fabs(n.z) * e.z;
    return (x + z) + (y + plane.distance) < 0.0f;
#endif
}
} // namespace

// Two boxes of extent 1 with centres 2 apart on x compare 2 < 2 and miss; the inclusive form
// accepts them.
bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    return std::fabs(b.m_Center.x - a.m_Center.x) < a.m_Extent.x + b.m_Extent.x &&
           std::fabs(b.m_Center.y - a.m_Center.y) < a.m_Extent.y + b.m_Extent.y &&
           std::fabs(b.m_Center.z - a.m_Center.z) < a.m_Extent.z + b.m_Extent.z;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    return std::fabs(b.m_Center.x - a.m_Center.x) <= a.m_Extent.x + b.m_Extent.x &&
           std::fabs(b.m_Center.y - a.m_Center.y) <= a.m_Extent.y + b.m_Extent.y &&
           std::fabs(b.m_Center.z - a.m_Center.z) <= a.m_Extent.z + b.m_Extent.z;
}

// Only axes where the centre lies outside the box add distance. A sphere of radius 0 never
// intersects, even inside the box, because 0 < 0 is false.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    float squaredDistance = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float p = sphere.m_Center[axis];
        const float lo = box.m_Center[axis] - box.m_Extent[axis];
        const float hi = box.m_Center[axis] + box.m_Extent[axis];
        if (p < lo)
            squaredDistance += (lo - p) * (lo - p);
        else if (p > hi)
            squaredDistance += (p - hi) * (p - hi);
    }
    return squaredDistance < sphere.m_Radius * sphere.m_Radius;
}

// True means that no single plane excludes the box; near a corner, a box outside the enclosed
// volume can still pass.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount)
{
    for (int i = 0; i < planeCount; ++i)
    {
        if (BoxOutsidePlane(box, planes[i]))
            return false;
    }
    return true;
}

bool IntersectAABBPlanesMask(const AABB& box, const Plane* planes, uint32_t mask)
{
    // Bits are visited from the lowest while the bit value does not exceed the
    // mask, so the top plane a mask names is the last one read.
    int index = 0;
    // The bit is 64 bits wide so that it can pass bit 31; in 32 bits it would wrap to 0 and the
    // loop would not end. Mask 5 tests planes 0 and 2, and mask 0 tests none.
    for (uint64_t bit = 1; bit <= mask; bit <<= 1, ++index)
    {
        if ((mask & bit) != 0 && BoxOutsidePlane(box, planes[index]))
            return false;
    }
    return true;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t)
{
    const float q = Dot(plane.normal, ray.m_Direction);
    if (std::fabs(q) < kParallelEpsilon)
        return false;
    // From origin (0, 5, 0) along (0, -1, 0) to the plane y = 0, q is -1 and t is 5. The direction
    // is not normalised, so t counts in multiples of its length.
    t = (-Dot(plane.normal, ray.m_Origin) - plane.distance) / q;
    return t > 0.0f;
}

float CalculatePlanePenetration(const Vector3f& point, const Plane* planes, int planeCount)
{
    bool behindAny = false;
    float closest = 0.0f;
    for (int i = 0; i < planeCount; ++i)
    {
        const float e = Dot(planes[i].normal, point) + planes[i].distance;
        // The flag lets the first negative distance in, since none is greater than the initial 0.
        // Distances -3, -1 and 2 give 1.
        if (e < 0.0f && (!behindAny || e > closest))
        {
            closest = e;
            behindAny = true;
        }
    }
    return behindAny ? -closest : 0.0f;
}

// The order of the corners does not matter, and corners on one line give 0.
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
