/*
 * Lights an object from baked probes and from lights added on top. A position is located by
 * walking from cell to neighbouring cell, guided by the signs of its barycentric weights, and the
 * probes at that cell's corners are blended by those weights. The result is 27 spherical harmonic
 * coefficients, nine per colour channel with the channels interleaved as 3 * j + channel. Lights
 * can be accumulated into the same array before it is packed into shader constants.
 */
#include "Runtime/Rendering/LightProbes.h"

#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>

namespace
{
// First of the seven consecutive built-in vectors, 56 to 62, that SetSHShaderConstants fills.
constexpr int kSHArVector = 56;

// Twice the triangle's area, positive when a, b, c run counter-clockwise: (0,0), (1,0), (0,1)
// gives 1.
float SignedArea2D(float ax, float ay, float bx, float by, float cx, float cy)
{
    return (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
}

// The two coordinates kept when the axis is dropped.
void Project(const Vector3f& v, int dropped, float& a, float& b)
{
    // The kept pairs are cyclic (yz, zx, xy), so SignedArea2D of projected points equals the
    // dropped component of their 3D cross product, sign included. Swapping a pair would flip the
    // sign of the weights.
    if (dropped == 0)
    {
        a = v.y;
        b = v.z;
    }
    else if (dropped == 1)
    {
        a = v.z;
        b = v.x;
    }
    else
    {
        a = v.x;
        b = v.y;
    }
}

float AxisValue(const Vector3f& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
} // namespace

LightProbes* GetLightProbes()
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

LightProbes::LightProbes(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

LightProbes::~LightProbes() = default;

void LightProbes::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &LightProbes::RegisterClass, nullptr, nullptr, nullptr);
}

void GetBarycentricCoordinatesForOuterCell(const std::vector<Vector3f>& positions,
                                           const std::vector<Vector3f>& hullRays, const Vector3f& p,
                                           const Tetrahedron& cell, float weights[4], float& t)
{
    const Vector3f p0 = positions[size_t(cell.indices[0])];
    const Vector3f p1 = positions[size_t(cell.indices[1])];
    const Vector3f p2 = positions[size_t(cell.indices[2])];
    const Vector3f n = Cross(p1 - p0, p2 - p0);
    const float s = Dot(p - p0, n);
    t = s;
    // The point lies behind the hull face, on the inner side. Making the fourth weight the only
    // negative one sends FindTetrahedron through neighbors[3].
    if (s < 0.0f)
    {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        return;
    }
    // The matrix turns the position into the coefficients of a polynomial in t. Its root is the
    // distance factor at which the hull triangle, with each corner pushed along its ray, contains
    // the point.
    const ProbeMatrix3x4& m = cell.matrix;
    const float a = m.Get(0, 3) + m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z;
    const float b = m.Get(1, 3) + m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z;
    const float c = m.Get(2, 3) + m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z;
    if (cell.indices[3] == -1)
    {
        // t³ + a t² + b t + c = 0, in double precision.
        const double A = double(a) / 3.0;
        // Substituting t = x - A removes the squared term and leaves x³ + 3 pp x + 2q = 0; the
        // sign of D then tells one real root from three.
        const double pp = double(b) / 3.0 - A * A;
        const double q = A * A * A - A * double(b) / 2.0 + double(c) / 2.0;
        const double D = pp * pp * pp + q * q;
        double root;
        if (D >= 0.0)
        {
            double r = std::sqrt(D) - q;
            r = r < 0.0 ? -std::cbrt(-r) : std::cbrt(r);
            root = r - A - pp / r;
        }
        else
        {
            // Three real roots, of which this picks the largest. For a = -6, b = 11, c = -6 (roots
            // 1, 2, 3), A is -2, pp is -1/3 and q is 0, so phi is 90 degrees and the result is
            // 1.1547 * 0.866 + 2 = 3.
            const double r = std::sqrt(-pp * pp * pp);
            const double phi = std::acos(-q / r);
            const double cr = std::cbrt(r);
            root = (cr - pp / cr) * std::cos(phi / 3.0) - A;
        }
        t = float(root);
    }
    else if (std::fabs(a) >= 1e-5f)
    {
        // Cells with another negative fourth index have no cubic term. When a is near zero too,
        // the equation is treated as linear, which avoids dividing by a tiny a.
        const float disc = b * b - 4.0f * a * c;
        t = disc >= 0.0f ? (std::sqrt(disc) - b) * 0.5f / a : 0.0f;
    }
    else
        t = std::fabs(b) > 1e-5f ? -c / b : 0.0f;

    const Vector3f q0 = p0 + hullRays[size_t(cell.indices[0])] * t;
    const Vector3f q1 = p1 + hullRays[size_t(cell.indices[1])] * t;
    const Vector3f q2 = p2 + hullRays[size_t(cell.indices[2])] * t;
    const Vector3f N = Cross(q1 - q0, q2 - q0);
    const float ax = std::fabs(N.x), ay = std::fabs(N.y), az = std::fabs(N.z);
    // Dropping the normal's largest component projects the triangle onto the plane where its area
    // is greatest, which keeps the divisor below as far from zero as possible.
    const int dropped = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    float px, py, x0, y0, x1, y1, x2, y2;
    Project(p, dropped, px, py);
    Project(q0, dropped, x0, y0);
    Project(q1, dropped, x1, y1);
    Project(q2, dropped, x2, y2);
    const float area = AxisValue(N, dropped);
    // Each weight is the area of the triangle facing that corner over the whole. The last is taken
    // as the remainder so that they sum to one.
    weights[0] = SignedArea2D(px, py, x1, y1, x2, y2) / area;
    weights[1] = SignedArea2D(x0, y0, px, py, x2, y2) / area;
    weights[2] = 1.0f - weights[0] - weights[1];
    weights[3] = 0.0f;
}

void GetBarycentricCoordinates(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                               const Vector3f& p, const Tetrahedron& cell, float weights[4], float& t)
{
    if (cell.indices[3] < 0)
    {
        GetBarycentricCoordinatesForOuterCell(positions, hullRays, p, cell, weights, t);
        return;
    }
    // Offsets are measured from the fourth corner, so the matrix needs no translation here: at
    // that corner d is zero and the weights are 0, 0, 0, 1. Inner cells leave t untouched.
    const Vector3f d = p - positions[size_t(cell.indices[3])];
    for (int r = 0; r < 3; ++r)
        weights[r] = cell.matrix.Get(r, 0) * d.x + cell.matrix.Get(r, 1) * d.y + cell.matrix.Get(r, 2) * d.z;
    weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
}

void LightProbes::FindTetrahedron(const Vector3f& position, int& tetIndex, float weights[4], float& t, int& steps) const
{
    const int count = int(m_Tetrahedra.size());
    if (tetIndex < 0 || tetIndex >= count)
        tetIndex = 0;
    int prev = -1, prevprev = -1;
    steps = 0;
    // Bounding the steps by the cell count guarantees an end even if rounding makes the walk
    // circle.
    while (steps < count)
    {
        const Tetrahedron& cell = m_Tetrahedra[size_t(tetIndex)];
        GetBarycentricCoordinates(m_BakedPositions, m_HullRays, position, cell, weights, t);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            break;
        // Two cells can each send the point to the other when it sits on their shared face. On a
        // walk A, B, A, prevprev is A at the third visit, and the walk settles there.
        if (tetIndex == prevprev)
            break;
        int next;
        // Leaves through the face opposite the corner with the smallest weight, the one the point
        // is furthest beyond. Weights of 0.5, -0.2, 0.4, 0.3 lead to neighbors[1].
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            next = cell.neighbors[0];
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            next = cell.neighbors[1];
        else if (weights[2] < weights[3])
            next = cell.neighbors[2];
        else
            next = cell.neighbors[3];
        prevprev = prev;
        prev = tetIndex;
        ++steps;
        tetIndex = next;
        // Stepping off the mesh leaves tetIndex out of range, which the caller tests before
        // indexing with it.
        if (next < 0 || next >= count)
            break;
    }
}

void LightProbes::InterpolateLightProbeCoefficients(const Tetrahedron& cell, const float weights[4],
                                                    float coefficients[27]) const
{
    // An outer cell's fourth index is negative and names no probe. The sums add to what the array
    // holds, so the caller zeroes it first.
    const int corners = cell.indices[3] < 0 ? 3 : 4;
    for (int i = 0; i < corners; ++i)
    {
        const LightProbeCoefficients& probe = m_BakedCoefficients[size_t(cell.indices[i])];
        for (int k = 0; k < kSHCoefficientCount; ++k)
            coefficients[k] += weights[i] * probe.sh[k];
    }
}

void LightProbes::GetInterpolatedLightProbe(const Vector3f& position, int* rememberedIndex, float coefficients[27],
                                            int& tetIndex, float weights[4], float& t) const
{
    for (int k = 0; k < kSHCoefficientCount; ++k)
        coefficients[k] = 0.0f;
    const int count = int(m_Tetrahedra.size());
    if (count == 0)
    {
        tetIndex = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0.0f;
        return;
    }
    // A valid index from the caller wins over the remembered one. If neither is valid, the search
    // starts at cell 0; a start near the point shortens the walk.
    if ((tetIndex < 0 || tetIndex >= count) && rememberedIndex != nullptr)
        tetIndex = *rememberedIndex;
    int steps = 0;
    FindTetrahedron(position, tetIndex, weights, t, steps);
    // No cell was found: the coefficients stay zero and the remembered index keeps its old value.
    if (tetIndex < 0 || tetIndex >= count)
        return;
    if (rememberedIndex != nullptr)
        *rememberedIndex = tetIndex;
    InterpolateLightProbeCoefficients(m_Tetrahedra[size_t(tetIndex)], weights, coefficients);
}

// Real spherical harmonics of bands 0 to 2 for a unit direction. For (0, 0, 1), entries 0, 2 and 6
// are about 0.282, 0.489 and 0.631 and the rest are zero.
void EvaluateSHBasis(const Vector3f& d, float out[9])
{
    out[0] = 0.282094806f;
    out[1] = -0.488602519f * d.y;
    out[2] = 0.488602519f * d.z;
    out[3] = -0.488602519f * d.x;
    out[4] = 1.09254849f * d.x * d.y;
    out[5] = -1.09254849f * d.y * d.z;
    out[6] = 0.946174681f * (d.z * d.z - 0.333333343f);
    out[7] = -1.09254849f * d.z * d.x;
    out[8] = 0.546274245f * (d.x * d.x - d.y * d.y);
}

void AddLightToSH(const AABB& worldBounds, const AABB& localBounds, float inverseScale, const Light& light,
                  float coefficients[27], float weight)
{
    Vector3f direction;
    Vector3f v(0, 0, 0);
    const bool directional = light.m_Type == Light::kDirectional;
    // Local -z points back towards the source, matching the other branch, where v runs from the
    // object to the light.
    if (directional)
        direction = light.GetWorldDirection(-1.0f);
    else
    {
        v = light.GetWorldPosition() - worldBounds.m_Center;
        const float length = Magnitude(v);
        direction = length > 1e-5f ? v / length : Vector3f(0, 0, 0);
    }
    float I = light.m_Intensity;
    if (!directional)
    {
        // An object larger than the light's range is lit only in part, so the intensity is scaled
        // down: a squared size of 400 against a squared range of 100 gives a quarter. The distance
        // is also kept from falling below the object's size, so a light inside it does not peak.
        const Vector3f size = localBounds.m_Extent / inverseScale;
        const float r2 = SqrMagnitude(size);
        const float range2 = light.m_Range * light.m_Range;
        if (r2 > range2)
            I *= range2 / r2;
        I *= light.GetAttenuationForSqrDistance(std::max(SqrMagnitude(v), r2));
    }
    const ColorRGBAf color = LightColorForRendering(light.m_Color);
    const float channels[3] = {color.r, color.g, color.b};
    float basis[9];
    EvaluateSHBasis(direction, basis);
    for (int c = 0; c < 3; ++c)
    {
        const float f = 2.0f * weight * I * channels[c] * 2.9567930f;
        for (int j = 0; j < 9; ++j)
            coefficients[3 * j + c] += f * basis[j];
    }
}

void SetSHShaderConstants(const float L[27], GfxDevice& device)
{
    static const float kSqrtPi = std::sqrt(3.14159265358979f);
    // Each factor is the basis function's constant times the cosine lobe's weight for its band: 1,
    // 2/3 and 1/4.
    const float c0 = 1.0f / (2.0f * kSqrtPi);
    const float c1 = std::sqrt(3.0f) / (3.0f * kSqrtPi);
    const float c2 = std::sqrt(15.0f) / (8.0f * kSqrtPi);
    const float c3 = std::sqrt(5.0f) / (16.0f * kSqrtPi);
    Vector4f* out = device.GetBuiltinParamValues().vectors + kSHArVector;
    auto at = [L](int k, int ch) { return L[3 * k + ch]; };
    for (int ch = 0; ch < 3; ++ch)
    {
        // Packed so that a shader can take dot products with (x, y, z, 1) and (xy, yz, zz, zx).
        // The minus signs cancel those in EvaluateSHBasis, and entry 6, proportional to 3z² - 1,
        // is split between the zz term and the constant in w.
        out[ch] = Vector4f(-c1 * at(3, ch), -c1 * at(1, ch), c1 * at(2, ch), c0 * at(0, ch) - c3 * at(6, ch));
        out[3 + ch] = Vector4f(c2 * at(4, ch), -c2 * at(5, ch), 3.0f * c3 * at(6, ch), -c2 * at(7, ch));
    }
    out[6] = Vector4f(c2 / 2.0f * at(8, 0), c2 / 2.0f * at(8, 1), c2 / 2.0f * at(8, 2), 1.0f);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(LightProbes)
