/*
 * Builds 4x4 transforms and projections, inverts and classifies them, and applies them to arrays
 * of points. Points are treated as columns: the fourth column holds the translation, and Scale and
 * Translate multiply on the right, so they act on a point before the transform already present.
 * The affine routines take the bottom row as 0, 0, 0, 1 without reading it, whereas Invert_Full,
 * GetDeterminant and the in-place operations use all four rows. The point loops share one template
 * that runs on SSE or scalar code.
 */
#include "Runtime/foundation/math/Matrix4x4f.h"

#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/foundation/math/VertexKernelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
// Below this squared 3x3 determinant an affine matrix counts as singular.
constexpr float kAffineSingularDeterminantSquared = 1e-25f;
} // namespace

Matrix4x4f::Matrix4x4f(const float data[16])
{
    std::memcpy(m_Data, data, sizeof(m_Data));
}

// The added row and column are those of the identity, so the result has no translation and
// inverting it also inverts the 3x3 part.
Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
        Get(3, column) = 0.0f;
    }
    Get(0, 3) = 0.0f;
    Get(1, 3) = 0.0f;
    Get(2, 3) = 0.0f;
    Get(3, 3) = 1.0f;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    std::fill(m_Data, m_Data + 16, 0.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[5] = scale.y;
    m_Data[10] = scale.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& translation)
{
    SetIdentity();
    m_Data[12] = translation.x;
    m_Data[13] = translation.y;
    m_Data[14] = translation.z;
    return *this;
}

// With an orthonormal a, b, c this is the inverse of the rotation having them as columns: it turns
// a vector into its coordinates along a, b and c.
Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f* rows[3] = {&a, &b, &c};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            Get(row, column) = (*rows[row])[column];
        Get(row, 3) = 0.0f;
    }
    Get(3, 0) = Get(3, 1) = Get(3, 2) = 0.0f;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndOrthoNormalBasis(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                                       const Vector3f& z)
{
    // The axes are copied as given, without normalizing, so the result is a rigid transform only
    // if the caller passes an orthonormal basis.
    const Vector3f* columns[4] = {&x, &y, &z, &position};
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = (*columns[column])[row];
        Get(3, column) = 0.0f;
    }
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation)
{
    // The conversion comes first because it has to supply every element except the three
    // translation values written after it.
    QuaternionToMatrix(rotation, *this);
    m_Data[12] = position.x;
    m_Data[13] = position.y;
    m_Data[14] = position.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    QuaternionToMatrix(rotation, *this);
    for (int row = 0; row < 3; ++row)
    {
        // Scaling columns rather than rows puts the scale before the rotation, so a point is
        // stretched along its local axes, then turned, then moved.
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    m_Data[12] = position.x;
    m_Data[13] = position.y;
    m_Data[14] = position.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& rotation)
{
    // The inverse of "rotate, then move" is "move back, then rotate back". Translate applies its
    // offset ahead of the rotation already stored, which gives that order. The conjugate is the
    // inverse rotation only for a unit quaternion.
    QuaternionToMatrix(Conjugate(rotation), *this);
    Translate(-position);
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& scale)
{
    // Row 3 is included so that this stays a true matrix product for projections too, whose bottom
    // row is not 0, 0, 0, 1.
    for (int row = 0; row < 4; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& translation)
{
    // The offset passes through the existing columns: on a matrix that scales by 2, translating by
    // (1, 0, 0) adds 2 to the x translation.
    for (int row = 0; row < 4; ++row)
        Get(row, 3) =
            Get(row, 3) + (Get(row, 0) * translation.x + Get(row, 1) * translation.y + Get(row, 2) * translation.z);
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& m)
{
    // This matrix is both the left operand and the result, so the kernel has to cope with that
    // overlap.
    MultiplyMatrices4x4(*this, m, *this);
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Only pairs above the diagonal are visited; covering the full square would swap each pair
    // twice and restore the original.
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column)
            std::swap(Get(row, column), Get(column, row));
    return *this;
}

double Matrix4x4f::GetDeterminant() const
{
    double e[4][4];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            e[row][column] = Get(row, column);

    // 2x2 minors of the lower two rows, then expansion along the upper two.
    const double s0 = e[2][0] * e[3][1] - e[2][1] * e[3][0];
    const double s1 = e[2][0] * e[3][2] - e[2][2] * e[3][0];
    const double s2 = e[2][0] * e[3][3] - e[2][3] * e[3][0];
    const double s3 = e[2][1] * e[3][2] - e[2][2] * e[3][1];
    const double s4 = e[2][1] * e[3][3] - e[2][3] * e[3][1];
    const double s5 = e[2][2] * e[3][3] - e[2][3] * e[3][2];
    const double c0 = e[0][0] * e[1][1] - e[0][1] * e[1][0];
    const double c1 = e[0][0] * e[1][2] - e[0][2] * e[1][0];
    const double c2 = e[0][0] * e[1][3] - e[0][3] * e[1][0];
    const double c3 = e[0][1] * e[1][2] - e[0][2] * e[1][1];
    const double c4 = e[0][1] * e[1][3] - e[0][3] * e[1][1];
    const double c5 = e[0][2] * e[1][3] - e[0][3] * e[1][2];
    // Each upper minor meets the lower minor of the two remaining columns, with the sign of that
    // column split. For the diagonal 2, 3, 4, 1 only c0 = 6 and s5 = 4 are non-zero, giving 24.
    return c0 * s5 - c1 * s4 + c2 * s3 + c3 * s2 - c4 * s1 + c5 * s0;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovY, float aspect, float zNear, float zFar)
{
    // fovY is the full vertical angle in degrees, here halved and turned into radians: 90 gives
    // about 0.785 and a cotangent of 1.
    const float halfAngle = fovY * 0.5f / 360.0f * 2.0f * kPI;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // This must follow SetPerspectiveCotan, which stores the plain cotangent for x as well. An
    // aspect of 2 halves the x factor.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    // The view looks down -z, and depth runs from -1 at the near plane to 1 at the far one. With
    // zNear 1 and zFar 3 the z row is -2, -3: z = -1 gives -1 / 1 and z = -3 gives 3 / 3. Equal
    // planes would divide by zero.
    const float deltaZ = zNear - zFar;
    SetZero();
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zNear + zFar) / deltaZ;
    Get(2, 3) = 2.0f * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    // Each pair of bounds maps to -1 and 1 and so must differ. With left 0 and right 10, x is
    // multiplied by 0.2 and shifted by -1, so 0 becomes -1 and 10 becomes 1.
    const float deltaX = right - left;
    const float deltaY = top - bottom;
    const float deltaZ = zFar - zNear;
    Get(0, 0) = 2.0f / deltaX;
    Get(0, 3) = -(left + right) / deltaX;
    Get(1, 1) = 2.0f / deltaY;
    Get(1, 3) = -(bottom + top) / deltaY;
    Get(2, 2) = -2.0f / deltaZ;
    Get(2, 3) = -(zNear + zFar) / deltaZ;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float y0, float y1, float zNear, float zFar)
{
    SetZero();
    const float deltaX = right - left;
    // y0 is the edge that lands on +1 and y1 the one on -1, the reverse of the bottom, top order
    // of SetOrtho. The bounds are measured on the near plane.
    const float deltaY = y0 - y1;
    const float deltaZ = zFar - zNear;
    Get(0, 0) = 2.0f * zNear / deltaX;
    Get(0, 2) = (left + right) / deltaX;
    Get(1, 1) = 2.0f * zNear / deltaY;
    Get(1, 2) = (y0 + y1) / deltaY;
    Get(2, 2) = -(zFar + zNear) / deltaZ;
    Get(2, 3) = -2.0f * zFar * zNear / deltaZ;
    Get(3, 2) = -1.0f;
    return *this;
}

// All of in is copied to the work rows before out is written, so both may be the same matrix, as
// Matrix3x3f::Invert relies on.
bool Matrix4x4f::Invert_Full(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Gauss-Jordan elimination on [in | identity], one working row per matrix
    // row; the pointers are swapped instead of the rows.
    float work[4][8];
    float* rows[4];
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            work[row][column] = in.Get(row, column);
            work[row][4 + column] = row == column ? 1.0f : 0.0f;
        }
        rows[row] = work[row];
    }

    for (int pivotColumn = 0; pivotColumn < 4; ++pivotColumn)
    {
        // One bubble pass from the bottom brings the largest magnitude up;
        // equal magnitudes keep their order.
        for (int row = 3; row > pivotColumn; --row)
            if (std::fabs(rows[row][pivotColumn]) > std::fabs(rows[row - 1][pivotColumn]))
                std::swap(rows[row], rows[row - 1]);

        const float* pivotRow = rows[pivotColumn];
        const float pivot = pivotRow[pivotColumn];
        // After the pass above, a zero pivot means that the rest of the column is zero too, so no
        // inverse exists. The test is exact, with no threshold as in InvertAffine.
        if (pivot == 0.0f)
        {
            out.SetZero();
            return false;
        }

        for (int row = pivotColumn + 1; row < 4; ++row)
        {
            float* target = rows[row];
            // The entry under the pivot is not cleared, since no later step reads below the
            // diagonal. Choosing the largest pivot keeps the factor's magnitude at 1 or less.
            const float factor = target[pivotColumn] / pivot;
            for (int column = pivotColumn + 1; column < 4; ++column)
                target[column] -= factor * pivotRow[column];
            for (int column = 4; column < 8; ++column)
            {
                const float s = pivotRow[column];
                if (s != 0.0f)
                    target[column] -= factor * s;
            }
        }
    }

    // Back substitution, last row first.
    for (int row = 3; row >= 0; --row)
    {
        // Rows below this one already hold finished rows of the inverse in their right half, so
        // only the right half needs updating. The divisor is a pivot that passed the zero test.
        float* target = rows[row];
        for (int solved = row + 1; solved < 4; ++solved)
        {
            const float factor = target[solved];
            for (int column = 4; column < 8; ++column)
                target[column] -= factor * rows[solved][column];
        }
        const float inverse = 1.0f / target[row];
        for (int column = 4; column < 8; ++column)
            target[column] *= inverse;
    }

    // The result is read through the row pointers because the swaps reordered them and not the
    // work array.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.Get(row, column) = rows[row][4 + column];
    return true;
}

// Every element used is copied to a local first, so in and out may be the same matrix. The bottom
// row of in is not read.
bool Matrix4x4f::InvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    const float m00 = in.Get(0, 0), m01 = in.Get(0, 1), m02 = in.Get(0, 2);
    const float m10 = in.Get(1, 0), m11 = in.Get(1, 1), m12 = in.Get(1, 2);
    const float m20 = in.Get(2, 0), m21 = in.Get(2, 1), m22 = in.Get(2, 2);
    const float t0 = in.Get(0, 3), t1 = in.Get(1, 3), t2 = in.Get(2, 3);

    // The positive and the negative products are summed apart so that a
    // near-singular matrix loses as little as possible before the test.
    float positive = m00 * m11 * m22;
    positive += m01 * m12 * m20;
    positive += m02 * m10 * m21;
    float negative = -(m00 * m12 * m21);
    negative += -(m01 * m10 * m22);
    negative += -(m02 * m11 * m20);
    const float det = positive + negative;

    // Squaring drops the sign, so mirrored matrices pass. The limit is a determinant of about
    // 3.2e-13 in magnitude: a uniform scale of 0.0001 (1e-12) is inverted, one of 0.00005
    // (1.25e-13) is rejected.
    if (det * det < kAffineSingularDeterminantSquared)
    {
        out.SetZero();
        return false;
    }

    // These are the transposed cofactors divided by the determinant.
    const float i00 = (m11 * m22 - m12 * m21) / det;
    const float i01 = (m02 * m21 - m01 * m22) / det;
    const float i02 = (m01 * m12 - m02 * m11) / det;
    const float i10 = (m12 * m20 - m10 * m22) / det;
    const float i11 = (m00 * m22 - m02 * m20) / det;
    const float i12 = (m02 * m10 - m00 * m12) / det;
    const float i20 = (m10 * m21 - m11 * m20) / det;
    const float i21 = (m01 * m20 - m00 * m21) / det;
    const float i22 = (m00 * m11 - m01 * m10) / det;

    out.Get(0, 0) = i00, out.Get(0, 1) = i01, out.Get(0, 2) = i02;
    out.Get(1, 0) = i10, out.Get(1, 1) = i11, out.Get(1, 2) = i12;
    out.Get(2, 0) = i20, out.Get(2, 1) = i21, out.Get(2, 2) = i22;
    // Undoing the move after the inverse 3x3 needs the translation passed through that inverse and
    // negated. A scale of 2 with translation 4 gives 0.5 and -2, which takes 6 back to 1.
    out.Get(0, 3) = -(i00 * t0 + i01 * t1 + i02 * t2);
    out.Get(1, 3) = -(i10 * t0 + i11 * t1 + i12 * t2);
    out.Get(2, 3) = -(i20 * t0 + i21 * t1 + i22 * t2);
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
    return true;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    // The negated comparison makes a NaN difference count as unequal. As the comparison is strict,
    // an epsilon of 0 matches nothing, not even identical matrices.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < epsilon))
            return false;
    return true;
}

void MultiplyMatrices3x4(const Matrix4x4f& lhs, const Matrix4x4f& rhs, Matrix4x4f& result)
{
    // The separate product lets result be lhs or rhs. The implied 1 at the bottom of rhs's fourth
    // column is what adds lhs's translation below.
    Matrix4x4f product;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
            product.Get(row, column) = lhs.Get(row, 0) * rhs.Get(0, column) + lhs.Get(row, 1) * rhs.Get(1, column) +
                                       lhs.Get(row, 2) * rhs.Get(2, column);
        product.Get(row, 3) += lhs.Get(row, 3);
    }
    product.Get(3, 0) = product.Get(3, 1) = product.Get(3, 2) = 0.0f;
    product.Get(3, 3) = 1.0f;
    result = product;
}

TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon)
{
    // Column lengths are the scale factors along the axes, and signs drop out: (-2, 2, 2) counts
    // as uniform with 2. The scale stays 1 for the other two types.
    uniformScale = 1.0f;
    const float lengthX = Magnitude(Vector3f(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0)));
    const float lengthY = Magnitude(Vector3f(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1)));
    const float lengthZ = Magnitude(Vector3f(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2)));
    const float shortest = std::min(std::min(lengthX, lengthY), lengthZ);
    const float longest = std::max(std::max(lengthX, lengthY), lengthZ);

    const double tolerance = epsilon;
    if (shortest >= 1.0 - tolerance && longest <= 1.0 + tolerance)
        return kNoScaleTransform;
    // Here the tolerance is relative: with epsilon 0.001, lengths 2 and 2.001 are uniform and
    // report 2. A zero-length column skips the division and ends up as non-uniform.
    if (shortest != 0.0f && longest / shortest < 1.0f + epsilon)
    {
        uniformScale = shortest;
        return kUniformScaleTransform;
    }
    return kNonUniformScaleTransform;
}

namespace
{
// Per component: (m(r,0) * x + m(r,1) * y + m(r,2) * z) [+ m(r,3)], in that
// order in both forms, so the vector form gives the scalar form's results.
template <bool kAddTranslation>
void TransformPointsStrided(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                            int count)
{
    // Strides count bytes, hence the byte pointers; a stride above 12 steps over other data
    // interleaved with the vectors.
    const auto* source = reinterpret_cast<const std::uint8_t*>(in);
    auto* destination = reinterpret_cast<std::uint8_t*>(out);
#if defined(__SSE__)
    const vertexkernel::VectorMatrix matrix(m);
    for (int i = 0; i < count; ++i)
    {
        float p[3];
        vertexkernel::Load3(source, p);
        __m128 result = matrix.Direction(p);
        // The choice is made at compile time, so the loop carries no branch for it.
        if constexpr (kAddTranslation)
            result = _mm_add_ps(result, matrix.t);
        vertexkernel::Store3(destination, result);
        source += inStride;
        destination += outStride;
    }
#else
    for (int i = 0; i < count; ++i)
    {
        float p[3];
        float result[3];
        vertexkernel::Load3(source, p);
        vertexkernel::ScalarDirection(m, p, result);
        if constexpr (kAddTranslation)
            for (int row = 0; row < 3; ++row)
                result[row] += m.Get(row, 3);
        vertexkernel::Store3(destination, result);
        source += inStride;
        destination += outStride;
    }
#endif
}
} // namespace

// The translation is left out, as directions need: moving by (5, 0, 0) leaves (1, 0, 0) unchanged
// here, while TransformPoints3x4 gives (6, 0, 0).
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformPointsStrided<false>(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count)
{
    TransformPointsStrided<false>(m, in, inStride, out, outStride, count);
}

// The bottom row is ignored and nothing is divided by w, so a projection matrix does not give
// projected points here.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformPointsStrided<true>(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count)
{
    TransformPointsStrided<true>(m, in, inStride, out, outStride, count);
}
