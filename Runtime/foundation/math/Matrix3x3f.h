#pragma once

#include "Runtime/foundation/math/Vector3f.h"

class Matrix4x4f;

// A 3x3 float matrix in column-major order: row r, column c at index r + 3c.
class Matrix3x3f
{
public:
    float m_Data[9];

    Matrix3x3f() = default;
    explicit Matrix3x3f(const Matrix4x4f& m); // the upper-left 3x3

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& scale);
    // Rows 0, 1 and 2 become a, b and c.
    Matrix3x3f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // The rotation turning the unit vector from onto the unit vector to.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    Matrix3x3f& operator*=(const Matrix3x3f& m); // this = this * m
    Matrix3x3f& Transpose();

    // Inverts in place; a singular matrix becomes all zeros and false is returned.
    bool Invert();
    // The normal matrix: the inverse, transposed. Returns the inversion's result.
    bool InvertTranspose();
};

static_assert(sizeof(Matrix3x3f) == 36, "Matrix3x3f is nine packed floats");
