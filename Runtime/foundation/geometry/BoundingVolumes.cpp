/*
 * Measures, grows, merges and transforms axis-aligned boxes kept either as centre and extent or as
 * min and max corners. Centre-extent code goes through lower and upper bounds when it takes in
 * points and then converts back. The rotation transforms instead turn the centre as a point and
 * the extent through absolute matrix entries, so they visit no corners. The comparison helpers are
 * shared by the union and by the corner-by-corner transform.
 */
#include "Runtime/foundation/geometry/BoundingVolumes.h"

#include "Runtime/foundation/geometry/TransformAABBInline.h"
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Rotation.h"

#include <cmath>

// Works relative to the centre and adds, per axis, the squared overshoot past the nearer face.
// With centre 0, extents 1 and point (3, 0, -2) the overshoots are 2, 0 and -1, giving 4 + 0 + 1 =
// 5.
float CalculateSqrDistance(const Vector3f& point, const AABB& box)
{
    const Vector3f d = point - box.m_Center;
    float sqrDistance = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float e = box.m_Extent[axis];
        if (d[axis] < -e)
        {
            const float delta = d[axis] + e;
            sqrDistance += delta * delta;
        }
        else if (d[axis] > e)
        {
            const float delta = d[axis] - e;
            sqrDistance += delta * delta;
        }
    }
    return sqrDistance;
}

// Bits 0, 1 and 2 of k pick the upper side of x, y and z, so corner 5 is (+x, -y, +z).
void AABB::GetCorners(Vector3f corners[8]) const
{
    for (int k = 0; k < 8; ++k)
    {
        corners[k] = Vector3f((k & 1) ? m_Center.x + m_Extent.x : m_Center.x - m_Extent.x,
                              (k & 2) ? m_Center.y + m_Extent.y : m_Center.y - m_Extent.y,
                              (k & 4) ? m_Center.z + m_Extent.z : m_Center.z - m_Extent.z);
    }
}

// Goes through both bounds and back: centre 0, extent 1 and point 3 give bounds -1 and 3, hence
// centre 1, extent 2. A NaN coordinate fails both comparisons and leaves its axis's bounds alone.
void AABB::Encapsulate(const Vector3f& point)
{
    Vector3f lo = m_Center - m_Extent;
    Vector3f hi = m_Center + m_Extent;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (point[axis] < lo[axis])
            lo[axis] = point[axis];
        if (hi[axis] < point[axis])
            hi[axis] = point[axis];
    }
    m_Center = (hi + lo) * 0.5f;
    m_Extent = (hi - lo) * 0.5f;
}

void MinMaxAABB::GetCorners(Vector3f corners[8]) const
{
    corners[0] = Vector3f(m_Min.x, m_Min.y, m_Min.z);
    corners[1] = Vector3f(m_Max.x, m_Min.y, m_Min.z);
    corners[2] = Vector3f(m_Max.x, m_Max.y, m_Min.z);
    corners[3] = Vector3f(m_Min.x, m_Max.y, m_Min.z);
    corners[4] = Vector3f(m_Min.x, m_Min.y, m_Max.z);
    corners[5] = Vector3f(m_Max.x, m_Min.y, m_Max.z);
    corners[6] = Vector3f(m_Max.x, m_Max.y, m_Max.z);
    corners[7] = Vector3f(m_Min.x, m_Max.y, m_Max.z);
}

namespace
{
// A NaN in b fails the comparison and a is returned, so callers pass the running bound as a.
inline float MinOf(float a, float b)
{
    return b < a ? b : a;
}

inline float MaxOf(float a, float b)
{
    return a < b ? b : a;
}

// |R| . e: the extents of a box of extents e turned by R.
Vector3f RotatedExtents(const Matrix3x3f& r, const Vector3f& e)
{
    Vector3f result;
    for (int i = 0; i < 3; ++i)
        result[i] = std::fabs(r.Get(i, 0) * e.x) + std::fabs(r.Get(i, 1) * e.y) + std::fabs(r.Get(i, 2) * e.z);
    return result;
}

Vector3f Multiply(const Matrix3x3f& r, const Vector3f& v)
{
    return Vector3f(r.Get(0, 0) * v.x + r.Get(0, 1) * v.y + r.Get(0, 2) * v.z,
                    r.Get(1, 0) * v.x + r.Get(1, 1) * v.y + r.Get(1, 2) * v.z,
                    r.Get(2, 0) * v.x + r.Get(2, 1) * v.y + r.Get(2, 2) * v.z);
}
} // namespace

void CombineMinMaxAABB(MinMaxAABB& result, const MinMaxAABB& a, const MinMaxAABB& b)
{
    // Built in a local that starts empty, so result may be the same object as a or b.
    MinMaxAABB combined;
    if (!a.IsEmpty())
        combined = a;
    // Both corners of b go into both bounds, so a box with min at +inf but a finite max would push
    // the merged max to +inf if it were not skipped here.
    if (!b.IsEmpty())
    {
        // b's max corner is folded in before its min corner.
        for (int axis = 0; axis < 3; ++axis)
        {
            combined.m_Min[axis] = MinOf(MinOf(combined.m_Min[axis], b.m_Max[axis]), b.m_Min[axis]);
            combined.m_Max[axis] = MaxOf(MaxOf(combined.m_Max[axis], b.m_Max[axis]), b.m_Min[axis]);
        }
    }
    result = combined;
}

void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& result)
{
    TransformAABBInline(box, matrix, result);
}

void TransformAABBSlow(const AABB& box, const Matrix4x4f& matrix, AABB& result)
{
    Vector3f corners[8];
    box.GetCorners(corners);
    // Inverted infinite bounds let the first finite corner set both ends of each axis.
    Vector3f min(kInfinity, kInfinity, kInfinity);
    Vector3f max(-kInfinity, -kInfinity, -kInfinity);
    for (const Vector3f& corner : corners)
    {
        const Vector3f p = matrix.MultiplyPoint3(corner);
        for (int axis = 0; axis < 3; ++axis)
        {
            min[axis] = MinOf(min[axis], p[axis]);
            max[axis] = MaxOf(max[axis], p[axis]);
        }
    }
    result.m_Center = (max + min) * 0.5f;
    result.m_Extent = (max - min) * 0.5f;
}

void TransformAABBByTR(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    Matrix3x3f r;
    QuaternionToMatrix(rotation, r);
    // The position moves only the centre; the extent depends on the rotation alone.
    const Vector3f extent = RotatedExtents(r, box.m_Extent);
    const Vector3f center = Multiply(r, box.m_Center) + position;
    result.m_Center = center;
    result.m_Extent = extent;
}

void InverseTransformAABBByTR(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    // The conjugate undoes a rotation only for a unit quaternion, so rotation must be normalised.
    Matrix3x3f r;
    QuaternionToMatrix(Conjugate(rotation), r);
    const Vector3f extent = RotatedExtents(r, box.m_Extent);
    // The position comes off before the turn because the forward transform turns first and moves
    // second.
    const Vector3f center = Multiply(r, box.m_Center - position);
    result.m_Center = center;
    result.m_Extent = extent;
}
