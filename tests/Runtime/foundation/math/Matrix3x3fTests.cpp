/*
 * Tests the 3x3 matrix: element order, multiplication, inversion and the rotation that turns one
 * direction onto another. Results are checked through their properties, such as a product with the
 * inverse being the identity, with small helpers that multiply and compare. Exact comparisons are
 * used where the values can be represented exactly or two ways of computing must agree to the bit.
 */
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "tests/Runtime/foundation/math/RandomMathValues.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Builds a matrix that is certain to be invertible. Entries start between -1 and 1, and shifting
// the diagonal by 4 leaves it at least 3 in size, more than the at most 2 that the other two
// entries of a row add up to. The negative middle entry makes the determinant negative as well.
Matrix3x3f Random3x3(RandomMathValues& random)
{
    Matrix3x3f m;
    for (float& e : m.m_Data)
        e = random.Float(-1.0f, 1.0f);
    m.Get(0, 0) += 4.0f;
    m.Get(1, 1) -= 4.0f;
    m.Get(2, 2) += 4.0f;
    return m;
}

// Takes a by value, so the multiplication in place changes only the local copy.
Matrix3x3f Product(Matrix3x3f a, const Matrix3x3f& b)
{
    a *= b;
    return a;
}

// Multiplies with a column vector on the right, written out by hand so that the checks do not
// depend on the matrix class's own vector functions.
Vector3f Apply(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}

void ExpectIdentity(const Matrix3x3f& m, float tolerance)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(m.Get(row, column), row == column ? 1.0f : 0.0f, tolerance) << row << "," << column;
}

// Orthonormal with determinant +1.
void ExpectRotation(const Matrix3x3f& m, float tolerance)
{
    Matrix3x3f transposed = m;
    transposed.Transpose();
    // The transpose times the matrix is the identity only if the columns have length 1 and are
    // perpendicular to each other.
    ExpectIdentity(Product(transposed, m), tolerance);
    const Vector3f x(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0));
    const Vector3f y(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1));
    const Vector3f z(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2));
    // Cross(x, y) dotted with z is the determinant. A mirrored basis would pass the check above
    // but give -1 here.
    EXPECT_NEAR(Dot(Cross(x, y), z), 1.0f, tolerance);
}
} // namespace

TEST(Matrix3x3f, Elements_AreColumnMajor)
{
    Matrix3x3f m;
    // The vectors are rows, while memory runs down the columns, so the array starts with 1, 4, 7.
    // Element (row, column) is at row + 3 * column, which puts (1, 2) at index 7.
    m.SetBasisTransposed(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    const float expected[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    EXPECT_EQ(0, std::memcmp(m.m_Data, expected, sizeof(expected)));
    EXPECT_EQ(&m.Get(1, 2), &m.m_Data[7]);

    m.SetScale(Vector3f(2, 3, 4));
    const float scale[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
    EXPECT_EQ(0, std::memcmp(m.m_Data, scale, sizeof(scale)));
}

TEST(Matrix3x3f, MultiplyAssign_IsThisTimesArgument)
{
    Matrix3x3f a, b;
    a.SetBasisTransposed(Vector3f(1, 2, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 3));
    // b swaps X and Y, so the order of the factors shows: the product b * a would have 0 in the
    // top left corner instead of 2.
    b.SetBasisTransposed(Vector3f(0, 1, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1));
    const Matrix3x3f p = Product(a, b);
    // Row 0 of a times the columns of b: (2, 1, 0).
    EXPECT_EQ(p.Get(0, 0), 2.0f);
    EXPECT_EQ(p.Get(0, 1), 1.0f);
    EXPECT_EQ(p.Get(1, 0), 1.0f);
    EXPECT_EQ(p.Get(1, 1), 0.0f);
    EXPECT_EQ(p.Get(2, 2), 3.0f);
}

TEST(Matrix3x3f, Invert_GivesTheInverse)
{
    RandomMathValues random(41);
    for (int i = 0; i < 100; ++i)
    {
        const Matrix3x3f m = Random3x3(random);
        Matrix3x3f inverse = m;
        ASSERT_TRUE(inverse.Invert());
        ExpectIdentity(Product(m, inverse), 1e-5f);

        Matrix3x3f normal = m;
        ASSERT_TRUE(normal.InvertTranspose());
        inverse.Transpose();
        // Compares bits, so InvertTranspose must round exactly like Invert followed by Transpose.
        EXPECT_EQ(0, std::memcmp(normal.m_Data, inverse.m_Data, sizeof(normal.m_Data)));
    }
}

TEST(Matrix3x3f, Invert_Singular_GivesZerosAndFalse)
{
    Matrix3x3f m;
    // The second row is twice the first, which makes the determinant exactly 0 even in float
    // arithmetic.
    m.SetBasisTransposed(Vector3f(1, 2, 3), Vector3f(2, 4, 6), Vector3f(0, 0, 1));
    Matrix3x3f singular = m;
    EXPECT_FALSE(singular.Invert());
    // On failure the matrix does not keep its old contents; each element is set to 0.
    for (float e : singular.m_Data)
        EXPECT_EQ(e, 0.0f);

    Matrix3x3f normal = m;
    EXPECT_FALSE(normal.InvertTranspose());
    for (float e : normal.m_Data)
        EXPECT_EQ(e, 0.0f);
}

TEST(Matrix3x3f, SetFromToRotation_TurnsFromOntoTo)
{
    RandomMathValues random(42);
    for (int i = 0; i < 200; ++i)
    {
        // Both directions are normalised before the call, because a rotation keeps lengths and
        // could not map vectors of different length onto each other.
        const Vector3f from = Normalize(random.Vector()), to = Normalize(random.Vector());
        Matrix3x3f m;
        m.SetFromToRotation(from, to);
        const Vector3f turned = Apply(m, from);
        EXPECT_NEAR(turned.x, to.x, 1e-5f);
        EXPECT_NEAR(turned.y, to.y, 1e-5f);
        EXPECT_NEAR(turned.z, to.z, 1e-5f);
        ExpectRotation(m, 1e-5f);
        // The axis of the turn stays put.
        const Vector3f axis = Cross(from, to);
        // The axis is not normalised, which does not matter: each multiple of it stays in place
        // too.
        const Vector3f turnedAxis = Apply(m, axis);
        EXPECT_NEAR(turnedAxis.x, axis.x, 1e-5f);
        EXPECT_NEAR(turnedAxis.y, axis.y, 1e-5f);
        EXPECT_NEAR(turnedAxis.z, axis.z, 1e-5f);
    }
}

TEST(Matrix3x3f, SetFromToRotation_SameDirection_IsIdentity)
{
    Matrix3x3f m;
    // Starting from a scale of 5 shows that the old contents are replaced. The tolerance of 0
    // below asks for an exact identity.
    m.SetScale(Vector3f(5, 5, 5));
    m.SetFromToRotation(Vector3f(0, 0, 1), Vector3f(0, 0, 1));
    ExpectIdentity(m, 0.0f);
}

TEST(Matrix3x3f, SetFromToRotation_OppositeDirections_IsAHalfTurn)
{
    // The second axis choice is needed when from lies along X.
    for (const Vector3f& from :
         {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1), Normalize(Vector3f(1, 2, 3))})
    {
        SCOPED_TRACE(testing::Message() << from.x << " " << from.y << " " << from.z);
        Matrix3x3f m;
        // The cross product of opposite vectors is zero and names no axis, so the function has to
        // pick some axis perpendicular to from. Which one is left open; only the half turn itself
        // is checked.
        m.SetFromToRotation(from, -from);
        const Vector3f turned = Apply(m, from);
        EXPECT_NEAR(turned.x, -from.x, 1e-6f);
        EXPECT_NEAR(turned.y, -from.y, 1e-6f);
        EXPECT_NEAR(turned.z, -from.z, 1e-6f);
        ExpectRotation(m, 1e-6f);
        // Symmetric, as a half turn is.
        EXPECT_EQ(m.Get(0, 1), m.Get(1, 0));
        EXPECT_EQ(m.Get(0, 2), m.Get(2, 0));
        EXPECT_EQ(m.Get(1, 2), m.Get(2, 1));
    }
}
