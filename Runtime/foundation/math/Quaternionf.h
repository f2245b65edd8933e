#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <cmath>

// A quaternion x, y, z, w with w the scalar part. Rotations are unit
// quaternions; a * b is the rotation that applies b first, then a.
struct Quaternionf
{
    float x;
    float y;
    float z;
    float w;

    Quaternionf() = default;
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    constexpr Quaternionf operator+(const Quaternionf& q) const
    {
        return Quaternionf(x + q.x, y + q.y, z + q.z, w + q.w);
    }
    constexpr Quaternionf operator-(const Quaternionf& q) const
    {
        return Quaternionf(x - q.x, y - q.y, z - q.z, w - q.w);
    }
    constexpr Quaternionf operator*(float s) const { return Quaternionf(x * s, y * s, z * s, w * s); }
    constexpr Quaternionf operator/(float s) const { return Quaternionf(x / s, y / s, z / s, w / s); }
    constexpr Quaternionf operator-() const { return Quaternionf(-x, -y, -z, -w); }
    constexpr bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    constexpr bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static constexpr Quaternionf identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
};

static_assert(sizeof(Quaternionf) == 16, "Quaternionf is four packed floats in stored data");

// Hamilton product: the rotation rhs followed by lhs.
inline constexpr Quaternionf operator*(const Quaternionf& lhs, const Quaternionf& rhs)
{
    return Quaternionf(lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                       lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                       lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                       lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z);
}

inline constexpr float Dot(const Quaternionf& a, const Quaternionf& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline constexpr Quaternionf Conjugate(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, q.w);
}

inline float Magnitude(const Quaternionf& q)
{
    return std::sqrt(Dot(q, q));
}

inline Quaternionf Normalize(const Quaternionf& q)
{
    return q / Magnitude(q);
}

// Spherical interpolation along the short way; close rotations (cosine of at
// least 0.95) fall back to a normalised linear interpolation. t is not clamped.
Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t);

// The angle in radians of the rotation between two unit quaternions.
float AngularDistance(const Quaternionf& a, const Quaternionf& b);

// Euler angles (radians) stand for the rotation Ry(y) * Rx(x) * Rz(z): about Z
// first, then X, then Y.
Quaternionf EulerToQuaternion(const Vector3f& euler);
