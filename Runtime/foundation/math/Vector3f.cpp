/*
 * Builds unit and perpendicular vectors while guarding the divisions against tiny lengths.
 * OrthoNormalize falls back on OrthoNormalVectorFast when its second vector has almost nothing
 * left; NormalizeRobust works alone.
 */
#include "Runtime/foundation/math/Vector3f.h"

#include "Runtime/foundation/math/MathConstants.h"

namespace
{
// Above this size of n.z the perpendicular is built in the y-z plane, where it
// cannot degenerate.
constexpr float kOrthoNormalZLimit = 0.70710677f;
} // namespace

void OrthoNormalize(Vector3f* u, Vector3f* v)
{
    float uLength = Magnitude(*u);
    if (uLength > kVectorLengthEpsilon)
        *u = *u / uLength;
    else
        *u = Vector3f(1.0f, 0.0f, 0.0f);

    *v = *v - *u * Dot(*u, *v);
    // Measured after the projection: u = (2, 0, 0) and v = (3, 4, 0) leave v = (0, 4, 0), which
    // becomes (0, 1, 0).
    float vLength = Magnitude(*v);
    if (vLength < kVectorLengthEpsilon)
        *v = OrthoNormalVectorFast(*u);
    else
        *v = *v / vLength;
}

Vector3f OrthoNormalVectorFast(const Vector3f& n)
{
    if (std::fabs(n.z) > kOrthoNormalZLimit)
    {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    // Here n.z squared is at most about 0.5, so for a unit n the root covers at least about 0.5
    // and cannot reach zero.
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

Vector3f NormalizeRobust(const Vector3f& v, float& invLength)
{
    float value[3];
    float size[3];
    for (int i = 0; i < 3; ++i)
    {
        size[i] = std::fabs(v[i]);
        value[i] = size[i] < kVectorLengthEpsilon ? 0.0f : v[i];
        if (value[i] == 0.0f)
            size[i] = 0.0f;
    }

    // Ties keep the earlier axis.
    int largest = 0;
    if (size[1] > size[largest])
        largest = 1;
    if (size[2] > size[largest])
        largest = 2;

    if (size[largest] == 0.0f)
    {
        invLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    const int first = largest == 0 ? 1 : 0;
    const int second = largest == 2 ? 1 : 2;
    const float largestSize = size[largest];
    const float a = value[first] / largestSize;
    const float b = value[second] / largestSize;
    // Dividing by the largest size first keeps these squares at most 1, so they cannot overflow.
    // For (3, 0, -4), a = 0.75, b = 0 and g = 0.8, giving (0.6, 0, -0.8) and an inverse length of
    // 0.2.
    const float g = 1.0f / std::sqrt(a * a + b * b + 1.0f);

    Vector3f result;
    result[largest] = value[largest] < 0.0f ? -g : g;
    result[first] = a * g;
    result[second] = b * g;
    invLength = g / largestSize;
    return result;
}
