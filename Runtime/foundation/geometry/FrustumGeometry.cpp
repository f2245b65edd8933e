/*
 * Turns matrices into frustum corners and spot pyramids, and corner sets into slices and bounding
 * spheres. Extraction fixes the corner order that slicing and the sphere code index by, so corner
 * sets from elsewhere must follow it. The bounding sphere tries two cheap spheres built on a
 * diameter before it solves for the sphere through four points.
 */
#include "Runtime/foundation/geometry/FrustumGeometry.h"

#include "Runtime/foundation/geometry/PolygonClipping.h"

#include <cmath>

namespace
{
// The clip-space cube corners in frustum-corner order.
constexpr float kClipCorners[kFrustumCornerCount][3] = {
    {-1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}, {-1.0f, 1.0f, -1.0f},
    {-1.0f, -1.0f, 1.0f},  {1.0f, -1.0f, 1.0f},  {1.0f, 1.0f, 1.0f},  {-1.0f, 1.0f, 1.0f},
};

// m * (q, 1) for rows 0 to 3.
void MultiplyPoint4(const Matrix4x4f& m, const float q[3], float out[4])
{
    for (int row = 0; row < 4; ++row)
        out[row] = m.Get(row, 0) * q[0] + m.Get(row, 1) * q[1] + m.Get(row, 2) * q[2] + m.Get(row, 3);
}

// Accepts the sphere with diameter a-b when it holds both c and d. A NaN
// distance never holds.
bool TryDiameterSphere(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d, Vector3f& center,
                       float& radius)
{
    // Compares squared lengths so that the root is taken only on success; center and radius stay
    // untouched on failure.
    const Vector3f m = (a + b) * 0.5f;
    const float sqrRadius = SqrMagnitude(a - m);
    if (!(SqrMagnitude(c - m) <= sqrRadius))
        return false;
    if (!(SqrMagnitude(d - m) <= sqrRadius))
        return false;
    center = m;
    radius = std::sqrt(sqrRadius);
    return true;
}

// The determinant is rounded to float before it is returned, so the divisions in the caller work
// on rounded values even where they run in double.
float RoundedDeterminant(const float rows[4][4])
{
    Matrix4x4f m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m.Get(row, column) = rows[row][column];
    return static_cast<float>(m.GetDeterminant());
}
} // namespace

void ExtractFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f corners[kFrustumCornerCount])
{
    for (int i = 0; i < kFrustumCornerCount; ++i)
    {
        float p[4];
        MultiplyPoint4(clipToWorld, kClipCorners[i], p);
        // Written as a greater-than test so that a NaN w falls to the zero branch.
        if (std::fabs(p[3]) > kMinDivideW)
        {
            const float invW = 1.0f / p[3];
            corners[i] = Vector3f(p[0] * invW, p[1] * invW, p[2] * invW);
        }
        else
            corners[i] = Vector3f::zero;
    }
}

// Blends linearly without clamping: an edge from 0 to 10 with fractions 0.2 and 0.5 yields 2 and
// 5, and a fraction above 1 runs past the far corner. out[i] is written before out[i + 4] is
// computed from the near corner, which is why the arrays must differ.
void SliceFrustumCorners(const Vector3f corners[kFrustumCornerCount], float nearFraction, float farFraction,
                         Vector3f out[kFrustumCornerCount])
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& nearCorner = corners[i];
        const Vector3f& farCorner = corners[i + 4];
        out[i] = nearCorner * (1.0f - nearFraction) + farCorner * nearFraction;
        out[i + 4] = nearCorner * (1.0f - farFraction) + farCorner * farFraction;
    }
}

void CalculateFrustumBoundingSphere(const Vector3f corners[kFrustumCornerCount], Vector3f& center, float& radius)
{
    const Vector3f points[4] = {corners[0], corners[3], corners[5], corners[7]};
    // Corners 5 and 7 are opposite on the far face. With far half-size 4, near half-size 1 and
    // depth 2, the squared radius is 32 and the near corners lie at 1 + 1 + 4 = 6, so this sphere
    // is taken.
    if (TryDiameterSphere(points[2], points[3], points[0], points[1], center, radius))
        return;
    if (TryDiameterSphere(points[0], points[1], points[2], points[3], center, radius))
        return;
    CalculateCircumsphere(points, center, radius);
}

void CalculateCircumsphere(const Vector3f points[4], Vector3f& center, float& radius)
{
    float a[4][4];
    float dx[4][4];
    float dy[4][4];
    float dz[4][4];
    float c[4][4];
    // Each point on the sphere satisfies sqr = 2 * center . p + k, with k = radius^2 - |center|^2.
    // By Cramer's rule sqr replaces the x, y or z column in turn, so the y determinant needs no
    // sign change.
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& p = points[i];
        const float sqr = p.x * p.x + p.y * p.y + p.z * p.z;
        const float rowA[4] = {p.x, p.y, p.z, 1.0f};
        const float rowDx[4] = {sqr, p.y, p.z, 1.0f};
        const float rowDy[4] = {p.x, sqr, p.z, 1.0f};
        const float rowDz[4] = {p.x, p.y, sqr, 1.0f};
        const float rowC[4] = {sqr, p.x, p.y, p.z};
        for (int column = 0; column < 4; ++column)
        {
            a[i][column] = rowA[column];
            dx[i][column] = rowDx[column];
            dy[i][column] = rowDy[column];
            dz[i][column] = rowDz[column];
            c[i][column] = rowC[column];
        }
    }
    const double detA = RoundedDeterminant(a);
    const double detDx = RoundedDeterminant(dx);
    const double detDy = RoundedDeterminant(dy);
    const double detDz = RoundedDeterminant(dz);
    const float detC = RoundedDeterminant(c);

    center = Vector3f(static_cast<float>(detDx * 0.5 / detA), static_cast<float>(detDy * 0.5 / detA),
                      static_cast<float>(detDz * 0.5 / detA));
    // Putting sqr first in c takes three column swaps, hence the minus sign. For (1,0,0),
    // (-1,0,0), (0,1,0) and (0,0,1) every sqr is 1, so detC = -detA, the centre is 0 and the
    // radius is 1.
    radius = std::sqrt(SqrMagnitude(center) - detC / static_cast<float>(detA));
}

// The axes are used at the length the matrix gives them, so its scale stretches the pyramid.
// Distance 10 and divisor 2 give k = 5 and a first far corner of t - 5x - 5y + 10z. divisor must
// not be 0.
void CalculateSpotPyramidPoints(float distance, float divisor, const Matrix4x4f& matrix, Vector3f out[5])
{
    const float k = distance / divisor;
    const Vector3f x(matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0));
    const Vector3f y(matrix.Get(0, 1), matrix.Get(1, 1), matrix.Get(2, 1));
    const Vector3f z(matrix.Get(0, 2), matrix.Get(1, 2), matrix.Get(2, 2));
    const Vector3f t(matrix.Get(0, 3), matrix.Get(1, 3), matrix.Get(2, 3));
    const Vector3f forward = z * distance;
    out[0] = t;
    out[1] = t - x * k - y * k + forward;
    out[2] = t + x * k - y * k + forward;
    out[3] = t + x * k + y * k + forward;
    out[4] = t - x * k + y * k + forward;
}
