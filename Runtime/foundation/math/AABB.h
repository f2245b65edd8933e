#pragma once

#include "Runtime/foundation/math/Vector3f.h"

// An axis-aligned box as its centre and its extents (half sizes along x, y
// and z, meant to be non-negative). Its corners are centre +- extents per axis.
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    constexpr bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }
    constexpr bool operator!=(const AABB& b) const { return !(*this == b); }

    // Corner k takes +extent on x when bit 0 of k is set, on y for bit 1 and on
    // z for bit 2, -extent otherwise.
    void GetCorners(Vector3f corners[8]) const;
    // Grows the box just enough to contain the point.
    void Encapsulate(const Vector3f& point);

    static const AABB zero;
};

static_assert(sizeof(AABB) == 24, "AABB is the centre then the extents, six packed floats");

inline constexpr AABB AABB::zero(Vector3f::zero, Vector3f::zero);
