#pragma once

#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/geometry/PolygonClipping.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

// Stateless overlap tests for culling, light selection and queries. Every
// comparison is in single precision and its strictness is deliberate: the
// callers rely on touching boxes, spheres and planes falling on a given side.

struct Sphere
{
    Vector3f m_Center;
    float m_Radius;
};

struct Ray
{
    Vector3f m_Origin;
    Vector3f m_Direction;
};

// The six planes of a frustum: left, right, bottom, top, near, far.
constexpr int kFrustumPlaneCount = 6;

// Overlap on every axis with a strict comparison: boxes that only touch on a
// face do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// The same with <=: touching faces overlap.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// Squared distance from the centre to the box (0 inside) below radius squared;
// a sphere touching the box at one point misses.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);

// False as soon as the whole box lies on the outer side of one plane; a box
// that straddles or touches a plane passes it. Count 0 passes.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount);
inline bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[kFrustumPlaneCount])
{
    return IntersectAABBPlaneBounds(box, planes, kFrustumPlaneCount);
}
// The plane test for the planes whose bit is set in mask (bit i = plane i).
bool IntersectAABBPlanesMask(const AABB& box, const Plane* planes, uint32_t mask);

// t along the ray where it meets the plane. False for a ray parallel to the
// plane (t is left as it was) and for a plane at or behind the origin (t is
// still written).
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t);

// How far the point is behind the nearest plane it is behind: among the planes
// with a negative signed distance, the one closest to 0, negated. 0 when the
// point is inside every plane or the count is not positive.
float CalculatePlanePenetration(const Vector3f& point, const Plane* planes, int planeCount);

// Half the length of (b - a) x (c - a).
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
