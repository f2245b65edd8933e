#pragma once

#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Vector3f.h"

// Small helpers the older particle components share.

constexpr float kLegacyPi = 3.14159265358979323846f;
constexpr float kLegacyTwoPi = 2.0f * kLegacyPi;
// Half the diagonal of a unit square.
constexpr float kHalfDiagonal = 0.70710677f;

inline Vector3f Multiply(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}
