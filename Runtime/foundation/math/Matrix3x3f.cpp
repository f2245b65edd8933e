/*
 * Builds, multiplies, transposes and inverts 3x3 matrices in place. The setters overwrite all nine
 * elements and return the matrix for chaining, while the two inversions return whether they
 * succeeded. Inversion borrows the 4x4 elimination by widening the matrix and narrowing the
 * result.
 */
#include "Runtime/foundation/math/Matrix3x3f.h"

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <algorithm>
#include <utility>

namespace
{
// Dot products of unit vectors closer than this to 1 or -1 count as parallel.
constexpr double kFromToParallelEpsilon = 0.000001;
} // namespace

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    std::fill(m_Data, m_Data + 9, 0.0f);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f* rows[3] = {&a, &b, &c};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            Get(row, column) = (*rows[row])[column];
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& m)
{
    // The product is collected apart because each element of this is still needed after the first
    // results exist, and m may be this matrix itself.
    Matrix3x3f product;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            product.Get(row, column) =
                Get(row, 0) * m.Get(0, column) + Get(row, 1) * m.Get(1, column) + Get(row, 2) * m.Get(2, column);
    *this = product;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert()
{
    // Widening adds an identity fourth row and column, so the upper-left 3x3 of the 4x4 inverse is
    // the inverse wanted. For a singular matrix Invert_Full zeroes wide, and the zeros are copied
    // back here.
    Matrix4x4f wide(*this);
    const bool invertible = Matrix4x4f::Invert_Full(wide, wide);
    *this = Matrix3x3f(wide);
    return invertible;
}

bool Matrix3x3f::InvertTranspose()
{
    const bool invertible = Invert();
    Transpose();
    return invertible;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    // Moeller and Hughes, "Efficiently Building a Matrix to Rotate One Vector
    // to Another" (Journal of Graphics Tools, 1999).
    const float e = Dot(from, to);
    if (e > 1.0 - kFromToParallelEpsilon)
        return SetIdentity();

    if (e < -1.0 + kFromToParallelEpsilon)
    {
        // Opposite vectors: a half turn about an axis perpendicular to from.
        Vector3f left(0.0f, from.z, -from.y);
        // The first candidate is from crossed with the x axis, which vanishes when from lies along
        // x. For from = (1, 0, 0) the second gives left = (0, 0, 1) and up = (0, 1, 0), hence the
        // diagonal (-1, 1, -1).
        if (Dot(left, left) < static_cast<float>(kFromToParallelEpsilon))
            left = Vector3f(-from.z, 0.0f, from.x);
        left = Normalize(left);
        const Vector3f up = Cross(left, from);

        // The basis (from, up, left) is mapped onto (-from, up, -left).
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                Get(row, column) = -from[row] * from[column] + up[row] * up[column] - left[row] * left[column];
        return *this;
    }

    const Vector3f v = Cross(from, to);
    // For unit vectors Dot(v, v) is 1 - e * e, so h equals 1 / (1 + e); the early returns keep the
    // divisor away from zero. Turning x onto y gives e = 0, v = (0, 0, 1) and h = 1.
    const float h = (1.0f - e) / Dot(v, v);
    const float hvx = h * v.x;
    const float hvz = h * v.z;
    const float hvxy = hvx * v.y;
    const float hvxz = hvx * v.z;
    const float hvyz = h * v.y * v.z;
    Get(0, 0) = e + hvx * v.x;
    Get(0, 1) = hvxy - v.z;
    Get(0, 2) = hvxz + v.y;
    Get(1, 0) = hvxy + v.z;
    Get(1, 1) = e + h * v.y * v.y;
    Get(1, 2) = hvyz - v.x;
    Get(2, 0) = hvxz - v.y;
    Get(2, 1) = hvyz + v.x;
    Get(2, 2) = e + hvz * v.z;
    return *this;
}
