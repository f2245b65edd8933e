/*
 * Implements the quaternion functions that need trigonometry: slerp, angular distance and Euler
 * conversion, all built on half angles.
 */
#include "Runtime/foundation/math/Quaternionf.h"

#include <algorithm>

namespace
{
// From this cosine on, the sine of the angle is too small to divide by.
constexpr float kSlerpLinearCosine = 0.95f;
} // namespace

Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    float cosine = Dot(a, b);
    Quaternionf to = b;
    // q and -q are the same rotation, so a negative cosine flips b to take the shorter arc; -0.5
    // becomes 0.5, a 60 degree arc.
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        to = -b;
    }

    if (cosine < kSlerpLinearCosine)
    {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        const float weightA = std::sin((1.0f - t) * angle);
        const float weightB = std::sin(t * angle);
        return (a * weightA + to * weightB) / sine;
    }
    return Normalize(a + (to - a) * t);
}

float AngularDistance(const Quaternionf& a, const Quaternionf& b)
{
    // The dot product is the cosine of half the angle, hence the doubling. Rounding can push it
    // just past 1, where acos gives NaN, so it is capped.
    return 2.0f * std::acos(std::min(std::fabs(Dot(a, b)), 1.0f));
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    const float hx = euler.x * 0.5f;
    const float hy = euler.y * 0.5f;
    const float hz = euler.z * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    return Quaternionf(sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                       cx * cy * cz + sx * sy * sz);
}
