#pragma once

#include <cmath>

// A three-component float vector: positions, directions, scales and Euler
// angles (radians).
struct Vector3f
{
    float x;
    float y;
    float z;

    Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    constexpr Vector3f operator+(const Vector3f& v) const { return Vector3f(x + v.x, y + v.y, z + v.z); }
    constexpr Vector3f operator-(const Vector3f& v) const { return Vector3f(x - v.x, y - v.y, z - v.z); }
    constexpr Vector3f operator*(float s) const { return Vector3f(x * s, y * s, z * s); }
    constexpr Vector3f operator/(float s) const { return Vector3f(x / s, y / s, z / s); }
    constexpr Vector3f operator-() const { return Vector3f(-x, -y, -z); }
    Vector3f& operator+=(const Vector3f& v) { return *this = *this + v; }
    Vector3f& operator-=(const Vector3f& v) { return *this = *this - v; }
    Vector3f& operator*=(float s) { return *this = *this * s; }
    Vector3f& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static const Vector3f zero;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

static_assert(sizeof(Vector3f) == 12, "Vector3f is three packed floats in vertex streams and stored data");

inline constexpr Vector3f Vector3f::zero(0.0f, 0.0f, 0.0f);
inline constexpr Vector3f Vector3f::xAxis(1.0f, 0.0f, 0.0f);
inline constexpr Vector3f Vector3f::yAxis(0.0f, 1.0f, 0.0f);
inline constexpr Vector3f Vector3f::zAxis(0.0f, 0.0f, 1.0f);

inline constexpr Vector3f operator*(float s, const Vector3f& v)
{
    return v * s;
}

inline constexpr float Dot(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline constexpr Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline constexpr float SqrMagnitude(const Vector3f& v)
{
    return Dot(v, v);
}

inline float Magnitude(const Vector3f& v)
{
    return std::sqrt(SqrMagnitude(v));
}

// Divides by the length; a zero vector gives non-finite components.
inline Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}

// u becomes unit length ((1, 0, 0) when it is shorter than 1e-5); v loses its
// part along u and becomes unit length, or a fixed perpendicular of u when
// what remains of it is shorter than 1e-5.
void OrthoNormalize(Vector3f* u, Vector3f* v);

// A unit vector perpendicular to the unit vector n, chosen without branching
// on more than the size of n.z.
Vector3f OrthoNormalVectorFast(const Vector3f& n);

// The unit vector of v, computed through its largest component so that very
// small and very large vectors keep their precision. Components below 1e-5 in
// size count as 0; a vector that is then zero gives (0, 1, 0) and an inverse
// length of 0. invLength receives 1 / |v|.
Vector3f NormalizeRobust(const Vector3f& v, float& invLength);
