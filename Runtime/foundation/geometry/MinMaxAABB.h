#pragma once

#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/Vector3f.h"

// An axis-aligned box as its min and max corners. A new box is empty
// (min +inf, max -inf on every axis), the state a box starts from when points
// are accumulated into it.
struct MinMaxAABB
{
    Vector3f m_Min;
    Vector3f m_Max;

    MinMaxAABB() { Init(); }
    MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}

    void Init()
    {
        m_Min = Vector3f(kInfinity, kInfinity, kInfinity);
        m_Max = Vector3f(-kInfinity, -kInfinity, -kInfinity);
    }

    // Empty when min is +inf on all three axes or max is -inf on all three;
    // either alone is enough.
    bool IsEmpty() const
    {
        return (m_Min.x == kInfinity && m_Min.y == kInfinity && m_Min.z == kInfinity) ||
               (m_Max.x == -kInfinity && m_Max.y == -kInfinity && m_Max.z == -kInfinity);
    }

    // The corners in frustum-corner order (see FrustumGeometry.h), min standing
    // for -1 and max for +1. The order differs from AABB::GetCorners.
    void GetCorners(Vector3f corners[8]) const;
};

static_assert(sizeof(MinMaxAABB) == 24, "MinMaxAABB is the min corner then the max corner");
