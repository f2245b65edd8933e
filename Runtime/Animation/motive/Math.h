#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace motive
{
// The runtime's four-lane vector of floats, 16-aligned so arrays of them and
// the records holding them can be moved with vector loads.
struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    float4() = default;
    constexpr float4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    bool operator==(const float4&) const = default;
};

// A transform: translation, rotation quaternion and scale. The default is
// the identity.
struct alignas(16) xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    bool operator==(const xform&) const = default;
};

static_assert(sizeof(float4) == 16 && alignof(float4) == 16, "float4 is one 16-byte lane group");
static_assert(sizeof(xform) == 48 && alignof(xform) == 16, "xform is three float4");

constexpr float4 kIdentityQuaternion{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kHalfPi = 1.5707964f;

// The half angles a rotation is built from by their tangents: just inside
// +-pi/2, so the tangent stays finite.
constexpr float kLowestHalfAngle = -1.5707954f;
constexpr float kHighestHalfAngle = 1.5707973f;

// Lane-wise arithmetic. Every lane takes part, w included.
inline float4 operator+(const float4& a, const float4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline float4 operator-(const float4& a, const float4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline float4 operator-(const float4& a)
{
    return {-a.x, -a.y, -a.z, -a.w};
}
inline float4 operator*(const float4& a, const float4& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
inline float4 operator*(const float4& a, float s)
{
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline float4 operator*(float s, const float4& a)
{
    return a * s;
}
inline float4 operator/(const float4& a, const float4& b)
{
    return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
}

inline float Dot(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float4 Cross3(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// The Hamilton product: b is applied first, then a.
inline float4 QuatMul(const float4& a, const float4& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline float4 QuatConj(const float4& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

// The quaternion scaled to unit length by an exact reciprocal square root (the
// same result on every processor). A zero quaternion has no direction and
// becomes the identity rotation.
inline float4 QuatNormalize(const float4& q)
{
    const float lengthSquared = Dot(q, q);
    if (!(lengthSquared > 0.0f))
        return kIdentityQuaternion;
    return q * (1.0f / std::sqrt(lengthSquared));
}

// A rotation weighted by w: its vector part scaled, its scalar part kept, then
// made unit again.
inline float4 QuatWeight(const float4& q, float w)
{
    return QuatNormalize({q.x * w, q.y * w, q.z * w, q.w});
}

// v' = (2w^2 - 1) v + 2 (u.v) u + 2w (u x v), which equals q v q^-1 for a unit q.
inline float4 QuatRotate(const float4& q, const float4& v)
{
    const float4 u{q.x, q.y, q.z, 0.0f};
    const float4 uxv = Cross3(u, v);
    const float a = 2.0f * q.w * q.w - 1.0f;
    const float b = 2.0f * Dot3(u, v);
    const float c = 2.0f * q.w;
    return {a * v.x + b * u.x + c * uxv.x, a * v.y + b * u.y + c * uxv.y, a * v.z + b * u.z + c * uxv.z,
            a * v.w};
}

// The normalised linear blend from p towards q by t, on the side of q nearer p
// (the sign of the 4-lane dot product; only its sign bit counts).
inline float4 QuatNlerp(const float4& p, const float4& q, float t)
{
    const float4 near = std::signbit(Dot(p, q)) ? -q : q;
    return QuatNormalize(p + (near - p) * t);
}

// The shortest-arc rotation that turns the direction of u into that of v.
// Opposite directions have no shortest arc: half a turn about a perpendicular
// of u. A zero vector gives the identity.
inline float4 ShortestArcRotation(const float4& u, const float4& v)
{
    const float4 axis = Cross3(u, v);
    const float lengths = Dot3(u, u) * Dot3(v, v);
    float4 arc{axis.x, axis.y, axis.z, Dot3(u, v) + std::sqrt(lengths)};
    if (!(Dot(arc, arc) > 1e-12f * lengths))
    {
        float4 perpendicular = Cross3(u, {0.0f, 1.0f, 0.0f, 0.0f});
        if (Dot3(perpendicular, perpendicular) < 1e-6f * Dot3(u, u))
            perpendicular = Cross3(u, {0.0f, 0.0f, 1.0f, 0.0f});
        arc = {perpendicular.x, perpendicular.y, perpendicular.z, 0.0f};
    }
    return QuatNormalize(arc);
}

// The length of the xyz lanes (0 for a zero vector).
inline float Length3(const float4& v)
{
    return std::sqrt(Dot3(v, v));
}

// +1 where the lane's sign bit is clear, -1 where it is set (so -0 counts as negative).
inline float SignOf(float v)
{
    return std::signbit(v) ? -1.0f : 1.0f;
}
inline float4 SignOf(const float4& v)
{
    return {SignOf(v.x), SignOf(v.y), SignOf(v.z), SignOf(v.w)};
}
inline float4 Abs(const float4& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)};
}

// |v|^w lane by lane, by the single-precision power function.
inline float4 PowAbs(const float4& v, float w)
{
    return {std::pow(std::fabs(v.x), w), std::pow(std::fabs(v.y), w), std::pow(std::fabs(v.z), w),
            std::pow(std::fabs(v.w), w)};
}

// A scale weighted by w: sign(s) |s|^w per lane.
inline float4 ScaleWeight(const float4& s, float w)
{
    return SignOf(s) * PowAbs(s, w);
}

inline float ClampToFinite(float v)
{
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return v;
}
inline float4 ClampToFinite(const float4& v)
{
    return {ClampToFinite(v.x), ClampToFinite(v.y), ClampToFinite(v.z), ClampToFinite(v.w)};
}

// 1/v per lane, kept finite: a zero lane gives the largest float of its sign.
inline float4 Reciprocal(const float4& v)
{
    return ClampToFinite(float4{1.0f / v.x, 1.0f / v.y, 1.0f / v.z, 1.0f / v.w});
}

// The composition of a parent with a child expressed in the parent's space.
inline xform ComposeXform(const xform& parent, const xform& child)
{
    xform result;
    result.t = parent.t + QuatRotate(parent.q, parent.s * child.t);
    result.q = QuatNormalize(QuatMul(parent.q, child.q));
    result.s = parent.s * child.s;
    return result;
}

// The child relative to the parent: the inverse of ComposeXform. A zero lane
// of the parent's scale is not guarded.
inline xform RelativeXform(const xform& parent, const xform& child)
{
    const float4 inverse = QuatConj(parent.q);
    xform result;
    result.t = QuatRotate(inverse, child.t - parent.t) / parent.s;
    result.q = QuatNormalize(QuatMul(inverse, child.q));
    result.s = child.s / parent.s;
    return result;
}
// The inverse of x: ComposeXform(x, InvertXform(x)) is the identity for a unit rotation.
inline xform InvertXform(const xform& x)
{
    xform result;
    result.q = QuatConj(x.q);
    result.s = Reciprocal(x.s);
    result.t = result.s * QuatRotate(result.q, -x.t);
    return result;
}

// x weighted by w: its translation scaled, its rotation's vector part scaled,
// its scale raised to the power w (sign kept).
inline xform WeightXform(const xform& x, float w)
{
    xform result;
    result.t = x.t * w;
    result.q = QuatWeight(x.q, w);
    result.s = ScaleWeight(x.s, w);
    return result;
}
} // namespace motive
