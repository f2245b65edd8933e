#include "Runtime/Geometry/Intersection.h"

#include <cmath>

namespace
{
constexpr float kParallelEpsilon = 1e-6f;

// How far the box reaches along the plane's normal from its centre.
inline float ProjectedRadius(const AABB& box, const Plane& plane)
{
    return std::fabs(plane.normal.x) * box.m_Extent.x + std::fabs(plane.normal.y) * box.m_Extent.y +
           std::fabs(plane.normal.z) * box.m_Extent.z;
}

// Outside only when the nearest point of the box is on the outer side. The
// centre's distance and the radius are summed in this order for every caller,
// so the scalar and masked forms round alike.
inline bool BoxOutsidePlane(const AABB& box, const Plane& plane)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& n = plane.normal;
    const float distance = n.x * c.x + n.y * c.y + n.z * c.z + plane.distance;
    return distance + ProjectedRadius(box, plane) < 0.0f;
}
} // namespace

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
        if (e < 0.0f && (!behindAny || e > closest))
        {
            closest = e;
            behindAny = true;
        }
    }
    return behindAny ? -closest : 0.0f;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
