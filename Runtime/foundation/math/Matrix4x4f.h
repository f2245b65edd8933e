#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstddef>

class Matrix3x3f;

// A 4x4 float matrix in column-major order: row r, column c at index r + 4c.
// Points are column vectors (p' = M * p); the translation is column 3
// (indices 12, 13, 14) and an affine matrix has the last row 0, 0, 0, 1.
// Projections produce OpenGL clip space: the camera looks along -Z and depth
// maps to [-1, 1].
class Matrix4x4f
{
public:
    float m_Data[16];

    Matrix4x4f() = default;
    explicit Matrix4x4f(const float data[16]);
    // The 3x3 in the upper left, zero translation, last row 0, 0, 0, 1.
    explicit Matrix4x4f(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }

    // M * (p, 1), first three components: T + X * p.x + Y * p.y + Z * p.z.
    Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return Vector3f(m_Data[12] + m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z,
                        m_Data[13] + m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z,
                        m_Data[14] + m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z);
    }
    // The 3x3 part times d: X * d.x + Y * d.y + Z * d.z; never normalised.
    Vector3f MultiplyVector3(const Vector3f& d) const
    {
        return Vector3f(m_Data[0] * d.x + m_Data[4] * d.y + m_Data[8] * d.z,
                        m_Data[1] * d.x + m_Data[5] * d.y + m_Data[9] * d.z,
                        m_Data[2] * d.x + m_Data[6] * d.y + m_Data[10] * d.z);
    }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetTranslate(const Vector3f& translation);
    // Rows 0, 1 and 2 of the 3x3 become a, b and c; no translation.
    Matrix4x4f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Columns 0, 1, 2 are the axes, column 3 the position.
    Matrix4x4f& SetPositionAndOrthoNormalBasis(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                               const Vector3f& z);
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    // T * R * S.
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // The inverse of SetTR for a unit quaternion.
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& rotation);

    // this = this * S: columns 0, 1 and 2 scaled.
    Matrix4x4f& Scale(const Vector3f& scale);
    // this = this * T.
    Matrix4x4f& Translate(const Vector3f& translation);
    // this = this * m.
    Matrix4x4f& operator*=(const Matrix4x4f& m);
    Matrix4x4f& Transpose();

    // The full 4x4 determinant, expanded in double precision.
    double GetDeterminant() const;

    // fovY in degrees.
    Matrix4x4f& SetPerspective(float fovY, float aspect, float zNear, float zFar);
    // cotangent is the cotangent of half the field of view, on both axes.
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& SetFrustum(float left, float right, float y0, float y1, float zNear, float zFar);

    // General inverse. in and out may be the same matrix. A singular matrix
    // (an exactly zero pivot) gives an all-zero out and false.
    static bool Invert_Full(const Matrix4x4f& in, Matrix4x4f& out);
    // Inverse of a matrix whose last row is 0, 0, 0, 1. in and out may be the
    // same matrix. A 3x3 determinant whose square is below 1e-25 gives an
    // all-zero out and false.
    static bool InvertAffine(const Matrix4x4f& in, Matrix4x4f& out);
};

static_assert(sizeof(Matrix4x4f) == 64, "Matrix4x4f is sixteen packed floats; arrays of them are contiguous");

// True when every element pair differs by less than epsilon.
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);

// Product of two affine matrices through their upper three rows; the result's
// last row is 0, 0, 0, 1. result may be lhs or rhs.
void MultiplyMatrices3x4(const Matrix4x4f& lhs, const Matrix4x4f& rhs, Matrix4x4f& result);

// Kinds of scale in the 3x3 part of a transform.
enum TransformType : int
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
};

// Classifies the lengths of the three axis columns. uniformScale is 1 unless
// the result is kUniformScaleTransform, when it is the shortest length.
TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon);

// out[i] = 3x3 part of m * in[i]. Strides are in bytes. Each point is read
// completely before its result is written, so in and out may be one array; a
// count below 1 does nothing.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count);
// out[i] = 3x3 part of m * in[i] + translation of m; same rules.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count);
