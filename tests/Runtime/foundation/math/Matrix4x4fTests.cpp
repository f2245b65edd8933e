/*
 * Tests the 4x4 matrix and its free functions: builders, projections, determinant, the full and
 * the affine inverse, products, and point transforms. Most expected values are either worked out
 * by hand or rebuilt from simpler operations through the Product helper. Output matrices are often
 * filled with NaN or another odd value first, so an element the function fails to write is
 * noticed. Operations that allow the same object as input and output are compared bit for bit with
 * a separate output.
 */
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/Rotation.h"
#include "tests/Runtime/foundation/math/RandomMathValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// NaN compares unequal to everything, itself included, so an element left at this value fails both
// EXPECT_EQ and EXPECT_NEAR.
constexpr float kNaN = __builtin_nanf("");

// Returns a * b. With column vectors on the right, b is applied first and a second.
Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    return out;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Used to prepare an output with contents that the function under test has to overwrite.
Matrix4x4f FilledWith(float value)
{
    Matrix4x4f m;
    for (float& e : m.m_Data)
        e = value;
    return m;
}

void ExpectAllZero(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], 0.0f) << "element " << i;
}

void ExpectNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
}

// Homogeneous M * (x, y, z, 1) divided by w.
Vector3f Project(const Matrix4x4f& m, const Vector3f& p)
{
    // Works through the full fourth row, so w is computed and not taken as 1; for a perspective
    // matrix it is -z.
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
    return Vector3f(clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]);
}
} // namespace

TEST(Matrix4x4f, Elements_AreColumnMajorWithTranslationInLastColumn)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    // Element (row, column) is at row + 4 * column: (0, 3) is index 12, (2, 3) is 14 and (3, 1) is
    // 7.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m[14], 3.0f);
    EXPECT_EQ(&m.Get(2, 3), &m[14]);
    EXPECT_EQ(&m.Get(3, 1), &m[7]);

    const Vector3f moved = m.MultiplyPoint3(Vector3f(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(moved, Vector3f(11.0f, 22.0f, 33.0f));
    // The same matrix leaves a direction unchanged, because MultiplyVector3 ignores the
    // translation that MultiplyPoint3 adds.
    EXPECT_EQ(m.MultiplyVector3(Vector3f(10.0f, 20.0f, 30.0f)), Vector3f(10.0f, 20.0f, 30.0f));
}

TEST(Matrix4x4f, Builders_WriteRowsOrColumnsAsNamed)
{
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), p(10, 11, 12);

    Matrix4x4f rows;
    // The vectors become rows, so the array in column order begins 1, 4, 7, 0. The next builder
    // takes its vectors as columns, and there the array begins 1, 2, 3, 0.
    rows.SetBasisTransposed(a, b, c);
    const float expectedRows[16] = {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(rows.m_Data, expectedRows, sizeof(expectedRows)));

    Matrix4x4f columns;
    columns.SetPositionAndOrthoNormalBasis(p, a, b, c);
    const float expectedColumns[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    EXPECT_EQ(0, std::memcmp(columns.m_Data, expectedColumns, sizeof(expectedColumns)));

    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 3, 4));
    const float expectedScale[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(scale.m_Data, expectedScale, sizeof(expectedScale)));
}

TEST(Matrix4x4f, ConversionsWith3x3_CopyUpperLeftAndCompleteTheRest)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 1);
    // Indices 3, 7 and 11 belong to the bottom row and index 12 onwards to the translation, so
    // their values 4, 8, 12 and 13 to 16 do not appear in the 3x3 matrix.
    const Matrix3x3f small(m);
    const float expectedSmall[9] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    EXPECT_EQ(0, std::memcmp(small.m_Data, expectedSmall, sizeof(expectedSmall)));

    // Converting back cannot restore the dropped values; the last row and column are filled in
    // from the identity.
    const Matrix4x4f wide(small);
    const float expectedWide[16] = {1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(wide.m_Data, expectedWide, sizeof(expectedWide)));
}

TEST(Matrix4x4f, SetTRS_IsTranslationTimesRotationTimesScale)
{
    // A quaternion holds the sine and cosine of half the angle. For 90 degrees both are those of
    // 45 degrees, the square root of 0.5.
    const float h = std::sqrt(0.5f);
    const Quaternionf quarterTurnAboutZ(0.0f, 0.0f, h, h);
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), quarterTurnAboutZ, Vector3f(2, 3, 4));
    // X scaled by 2 turns into +Y, Y scaled by 3 into -X.
    const float expected[16] = {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1};
    Matrix4x4f expectedMatrix(expected);
    ExpectNear(expectedMatrix, m, 1e-6f);

    Matrix4x4f t, r, s;
    t.SetTranslate(Vector3f(1, 2, 3));
    QuaternionToMatrix(quarterTurnAboutZ, r);
    s.SetScale(Vector3f(2, 3, 4));
    // The same transform put together from three matrices: points are scaled first, then rotated,
    // then moved.
    ExpectNear(Product(Product(t, r), s), m, 1e-6f);
}

// Multiplies in both orders, so a result that undoes the transform from one side only would fail.
TEST(Matrix4x4f, SetTRInverse_UndoesSetTR)
{
    RandomMathValues random(11);
    for (int i = 0; i < 50; ++i)
    {
        const Vector3f position = random.Vector();
        const Quaternionf rotation = random.Rotation();
        Matrix4x4f forward, inverse;
        forward.SetTR(position, rotation);
        inverse.SetTRInverse(position, rotation);
        ExpectNear(Identity(), Product(inverse, forward), 1e-5f);
        ExpectNear(Identity(), Product(forward, inverse), 1e-5f);
    }
}

TEST(Matrix4x4f, ScaleAndTranslate_MultiplyFromTheRight)
{
    RandomMathValues random(12);
    const Matrix4x4f m = random.Matrix();
    const Vector3f v(2.0f, -3.0f, 0.5f);

    Matrix4x4f scaled = m, scale;
    scaled.Scale(v);
    scale.SetScale(v);
    // Scaling from the right stretches the columns of m, so the scale acts before whatever m does.
    // Scaling from the left would stretch the rows.
    ExpectNear(Product(m, scale), scaled, 1e-5f);

    Matrix4x4f translated = m, translation;
    translated.Translate(v);
    translation.SetTranslate(v);
    // The translation is likewise given in the space m maps from: only the last column changes, to
    // m applied to v as a point.
    ExpectNear(Product(m, translation), translated, 1e-4f);
}

TEST(Matrix4x4f, MultiplyAssign_IsThisTimesArgument)
{
    RandomMathValues random(13);
    const Matrix4x4f a = random.Matrix(), b = random.Matrix();
    Matrix4x4f m = a;
    m *= b;
    // Demands identical bits, so the operator must round exactly as MultiplyMatrices4x4 does.
    EXPECT_EQ(0, std::memcmp(m.m_Data, Product(a, b).m_Data, sizeof(m.m_Data)));
}

TEST(Matrix4x4f, Transpose_SwapsRowsAndColumns)
{
    Matrix4x4f m;
    // Element (row, column) starts as row + 4 * column. Element (1, 2) is 9 before the transpose
    // and 2 + 4 * 1 = 6 after it.
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i);
    m.Transpose();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(m.Get(row, column), static_cast<float>(column + 4 * row));
}

TEST(Matrix4x4f, GetDeterminant_MatchesHandValues)
{
    Matrix4x4f diagonal;
    diagonal.SetScale(Vector3f(2, 3, 4));
    // SetScale leaves 1 in the corner; changing it to 5 makes the product of the diagonal 2 * 3 *
    // 4 * 5 = 120 and shows that the last row and column count.
    diagonal.Get(3, 3) = 5;
    EXPECT_EQ(diagonal.GetDeterminant(), 120.0);

    // Swapping two rows of the identity flips the sign.
    const float swapped[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(Matrix4x4f(swapped).GetDeterminant(), -1.0);

    // Rows (1,2,3,4), (5,6,7,8), (2,6,4,8), (3,1,1,2): determinant 72.
    const float general[16] = {1, 5, 2, 3, 2, 6, 6, 1, 3, 7, 4, 1, 4, 8, 8, 2};
    EXPECT_DOUBLE_EQ(Matrix4x4f(general).GetDeterminant(), 72.0);

    // 4097^2 = 16785409 has no single-precision form; the double expansion keeps it.
    Matrix4x4f wide;
    wide.SetScale(Vector3f(4097.0f, 4097.0f, 1.0f));
    EXPECT_EQ(wide.GetDeterminant(), 16785409.0);
}

TEST(Matrix4x4f, SetPerspective_GivesCotangentOfHalfFieldOfView)
{
    // The NaN fill makes the loop below prove that the zeros were really written.
    Matrix4x4f m = FilledWith(kNaN);
    m.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    EXPECT_EQ(m.Get(0, 0), 1.7320508f);
    EXPECT_EQ(m.Get(1, 1), 1.7320508f);
    // With near 0.3 and far 1000 the depth terms are (far + near) / (near - far) and 2 * near *
    // far / (near - far), where 2 * 0.3 * 1000 = 600.
    EXPECT_FLOAT_EQ(m.Get(2, 2), 1000.3f / -999.7f);
    EXPECT_FLOAT_EQ(m.Get(2, 3), 600.0f / -999.7f);
    EXPECT_EQ(m.Get(3, 2), -1.0f);
    EXPECT_EQ(m.Get(3, 3), 0.0f);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // The five elements a symmetric perspective matrix uses: the first three of the
            // diagonal, the depth offset at (2, 3) and the -1 at (3, 2) that copies -z into w.
            const bool set = (row == column && row < 3) || (row == 2 && column == 3) || (row == 3 && column == 2);
            if (!set)
            {
                EXPECT_EQ(m.Get(row, column), 0.0f) << row << "," << column;
            }
        }
    }

    Matrix4x4f wide;
    wide.SetPerspective(60.0f, 2.0f, 0.3f, 1000.0f);
    // The field of view is the vertical one: an aspect ratio of 2 halves the X scale and leaves Y
    // alone.
    EXPECT_FLOAT_EQ(wide.Get(0, 0), 1.7320508f / 2.0f);
    EXPECT_EQ(wide.Get(1, 1), 1.7320508f);

    // The camera looks along -Z; near and far map to -1 and +1.
    EXPECT_NEAR(Project(m, Vector3f(0, 0, -0.3f)).z, -1.0f, 1e-5f);
    // At z = -1000 the depth before the division is (1000300 - 600) / 999.7 = 1000 and w is 1000,
    // which gives 1.
    EXPECT_NEAR(Project(m, Vector3f(0, 0, -1000.0f)).z, 1.0f, 1e-5f);
}

TEST(Matrix4x4f, SetPerspectiveCotan_UsesTheCotangentOnBothAxes)
{
    Matrix4x4f m;
    // Takes the cotangent itself in place of an angle and has no aspect ratio. Near 1 and far 11
    // give (11 + 1) / (1 - 11) and 2 * 11 * 1 / (1 - 11).
    m.SetPerspectiveCotan(2.5f, 1.0f, 11.0f);
    EXPECT_EQ(m.Get(0, 0), 2.5f);
    EXPECT_EQ(m.Get(1, 1), 2.5f);
    EXPECT_EQ(m.Get(2, 2), 12.0f / -10.0f);
    EXPECT_EQ(m.Get(2, 3), 22.0f / -10.0f);
    EXPECT_EQ(m.Get(3, 2), -1.0f);
}

TEST(Matrix4x4f, SetOrtho_MapsTheBoxOntoClipSpace)
{
    Matrix4x4f m;
    // The X range from -2 to 6 is 8 wide, so the scale is 2 / 8 = 0.25 and the offset -(6 - 2) / 8
    // = -0.5. In depth, 0.5 to 100.5 gives -2 / 100 and -(100.5 + 0.5) / 100.
    m.SetOrtho(-2.0f, 6.0f, -1.0f, 3.0f, 0.5f, 100.5f);
    EXPECT_EQ(m.Get(0, 0), 0.25f);
    EXPECT_EQ(m.Get(0, 3), -0.5f);
    EXPECT_EQ(m.Get(1, 1), 0.5f);
    EXPECT_EQ(m.Get(1, 3), -0.5f);
    EXPECT_EQ(m.Get(2, 2), -0.02f);
    EXPECT_EQ(m.Get(2, 3), -101.0f / 100.0f);
    EXPECT_EQ(m.Get(3, 3), 1.0f);
    EXPECT_EQ(m.Get(3, 2), 0.0f);

    // Near and far are distances along -Z, so the corner points carry them with a minus sign.
    const Vector3f low = Project(m, Vector3f(-2.0f, -1.0f, -0.5f));
    const Vector3f high = Project(m, Vector3f(6.0f, 3.0f, -100.5f));
    EXPECT_NEAR(low.x, -1.0f, 1e-6f);
    EXPECT_NEAR(low.y, -1.0f, 1e-6f);
    EXPECT_NEAR(low.z, -1.0f, 1e-6f);
    EXPECT_NEAR(high.x, 1.0f, 1e-6f);
    EXPECT_NEAR(high.y, 1.0f, 1e-6f);
    EXPECT_NEAR(high.z, 1.0f, 1e-6f);
}

TEST(Matrix4x4f, SetFrustum_TakesTheVerticalBoundsInArgumentOrder)
{
    Matrix4x4f m;
    // The arguments are left, right, two vertical bounds, near and far. X gives 2 * 1 / (3 + 1) =
    // 0.5 for the scale and (3 - 1) / 4 = 0.5 for the shift. The vertical bounds 1 and 3 give a
    // difference of -2, hence the negative terms; swapping them would flip both signs.
    m.SetFrustum(-1.0f, 3.0f, 1.0f, 3.0f, 1.0f, 9.0f);
    EXPECT_EQ(m.Get(0, 0), 0.5f);
    EXPECT_EQ(m.Get(0, 2), 0.5f);
    EXPECT_EQ(m.Get(1, 1), -1.0f); // 2 * near / (y0 - y1)
    EXPECT_EQ(m.Get(1, 2), -2.0f); // (y0 + y1) / (y0 - y1)
    // Near 1 and far 9 give -(9 + 1) / (9 - 1) = -1.25 and -2 * 9 * 1 / (9 - 1) = -2.25.
    EXPECT_EQ(m.Get(2, 2), -1.25f);
    EXPECT_EQ(m.Get(2, 3), -2.25f);
    EXPECT_EQ(m.Get(3, 2), -1.0f);
    EXPECT_EQ(m.Get(3, 3), 0.0f);
    EXPECT_EQ(m.Get(0, 3), 0.0f);
}

TEST(Matrix4x4f, InvertFull_InvertsRandomMatrices)
{
    RandomMathValues random(21);
    for (int i = 0; i < 200; ++i)
    {
        SCOPED_TRACE(i);
        const Matrix4x4f m = random.InvertibleMatrix();
        Matrix4x4f inverse;
        ASSERT_TRUE(Matrix4x4f::Invert_Full(m, inverse));
        ExpectNear(Identity(), Product(m, inverse), 1e-5f);
        ExpectNear(Identity(), Product(inverse, m), 1e-5f);
    }
}

TEST(Matrix4x4f, InvertFull_PivotsPastZeroDiagonals)
{
    // A permutation matrix: every diagonal element is 0, the inverse is the transpose.
    const float permutation[16] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0};
    // An elimination that took the diagonal elements as pivots without exchanging rows would
    // divide by zero in the first step.
    const Matrix4x4f m(permutation);
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::Invert_Full(m, inverse));
    Matrix4x4f transposed = m;
    transposed.Transpose();
    // A bitwise comparison, so even a -0 in place of a 0 would fail.
    EXPECT_EQ(0, std::memcmp(inverse.m_Data, transposed.m_Data, sizeof(inverse.m_Data)));
}

TEST(Matrix4x4f, InvertFull_InPlaceEqualsSeparateOutput)
{
    RandomMathValues random(22);
    const Matrix4x4f m = random.InvertibleMatrix();
    Matrix4x4f separate;
    ASSERT_TRUE(Matrix4x4f::Invert_Full(m, separate));
    Matrix4x4f inPlace = m;
    // Input and output are one object, so the inverse has to finish reading the input before it
    // overwrites it.
    ASSERT_TRUE(Matrix4x4f::Invert_Full(inPlace, inPlace));
    EXPECT_EQ(0, std::memcmp(separate.m_Data, inPlace.m_Data, sizeof(separate.m_Data)));
}

TEST(Matrix4x4f, InvertFull_SingularMatrix_GivesZerosAndFalse)
{
    RandomMathValues random(23);
    // Clears each row in turn, so the missing pivot is not tied to one position in the
    // elimination.
    for (int zeroRow = 0; zeroRow < 4; ++zeroRow)
    {
        SCOPED_TRACE(zeroRow);
        Matrix4x4f m = random.InvertibleMatrix();
        for (int column = 0; column < 4; ++column)
            m.Get(zeroRow, column) = 0.0f;
        // The fill of 7 shows that a failed inversion still writes to the output.
        Matrix4x4f out = FilledWith(7.0f);
        EXPECT_FALSE(Matrix4x4f::Invert_Full(m, out));
        ExpectAllZero(out);
    }

    Matrix4x4f zero = FilledWith(0.0f);
    // The failing path is also tried with input and output being the same matrix.
    EXPECT_FALSE(Matrix4x4f::Invert_Full(zero, zero));
    ExpectAllZero(zero);
}

TEST(Matrix4x4f, InvertFull_HasNoTolerance)
{
    Matrix4x4f tiny = FilledWith(0.0f);
    // The determinant is about 1e-120, yet the matrix counts as invertible: only an actually
    // singular matrix is refused. InvertAffine, by contrast, already gives up at a scale of 1e-5.
    for (int i = 0; i < 4; ++i)
        tiny.Get(i, i) = 1e-30f;
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::Invert_Full(tiny, inverse));
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(inverse.Get(i, i), 1e30f);
    EXPECT_EQ(inverse.Get(0, 1), 0.0f);
}

TEST(Matrix4x4f, InvertAffine_InvertsTransforms)
{
    RandomMathValues random(24);
    for (int i = 0; i < 200; ++i)
    {
        SCOPED_TRACE(i);
        const Matrix4x4f m = random.AffineMatrix();
        Matrix4x4f inverse = FilledWith(kNaN);
        ASSERT_TRUE(Matrix4x4f::InvertAffine(m, inverse));
        ExpectNear(Identity(), Product(m, inverse), 2e-5f);
        // The last row is compared exactly: it is a fixed 0, 0, 0, 1 and not the outcome of a
        // calculation with rounding errors.
        EXPECT_EQ(inverse.Get(3, 0), 0.0f);
        EXPECT_EQ(inverse.Get(3, 1), 0.0f);
        EXPECT_EQ(inverse.Get(3, 2), 0.0f);
        EXPECT_EQ(inverse.Get(3, 3), 1.0f);

        Matrix4x4f inPlace = m;
        ASSERT_TRUE(Matrix4x4f::InvertAffine(inPlace, inPlace));
        // InvertAffine too must allow the input as output, without a change in a single bit.
        EXPECT_EQ(0, std::memcmp(inverse.m_Data, inPlace.m_Data, sizeof(inverse.m_Data)));
    }
}

TEST(Matrix4x4f, InvertAffine_RefusesSquaredDeterminantBelowLimit)
{
    struct Case
    {
        float scale;
        bool invertible;
    };
    // det = scale^3; the limit is det^2 < 1e-25.
    const Case cases[] = {{1e-5f, false}, {1e-4f, true}, {0.0f, false}, {-1e-5f, false}, {2.0f, true}};
    // A scale of 1e-5 gives a determinant of 1e-15 and a square of 1e-30, below the limit; 1e-4
    // gives 1e-12 and 1e-24, just above it. Squaring removes the sign, so -1e-5 is refused for its
    // size and not for being negative.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Matrix4x4f m;
        m.SetScale(Vector3f(c.scale, c.scale, c.scale));
        m.Get(0, 3) = 5.0f;
        Matrix4x4f out = FilledWith(3.0f);
        EXPECT_EQ(Matrix4x4f::InvertAffine(m, out), c.invertible);
        if (c.invertible)
        {
            EXPECT_FLOAT_EQ(out.Get(0, 0), 1.0f / c.scale);
            // The inverse has to undo the offset after the scale: at scale 2 the translation 5
            // becomes -2.5.
            EXPECT_FLOAT_EQ(out.Get(0, 3), -5.0f / c.scale);
        }
        else
            ExpectAllZero(out);
    }
}

TEST(Matrix4x4f, CompareApproximately_RequiresEveryElementStrictlyWithinEpsilon)
{
    const Matrix4x4f a = Identity();
    Matrix4x4f b = a;
    EXPECT_TRUE(CompareApproximately(a, b, 0.001f));
    b[7] = 0.0009f;
    EXPECT_TRUE(CompareApproximately(a, b, 0.001f));
    // 0.5 is exact in binary, so the difference equals the epsilon precisely and shows that the
    // limit itself is no longer accepted.
    b[7] = 0.5f;
    EXPECT_FALSE(CompareApproximately(a, b, 0.5f));
    // Comparisons with NaN are false, so the test has to be written as "difference below epsilon";
    // asking for "difference too large" would let NaN pass.
    b[7] = kNaN;
    EXPECT_FALSE(CompareApproximately(a, b, 1.0f));
}

TEST(Matrix4x4f, MultiplyMatrices3x4_EqualsFullProductOfAffineMatrices)
{
    RandomMathValues random(25);
    for (int i = 0; i < 50; ++i)
    {
        const Matrix4x4f a = random.AffineMatrix(), b = random.AffineMatrix();
        Matrix4x4f result;
        MultiplyMatrices3x4(a, b, result);
        // A tolerance of 0 asks for equal values but, unlike memcmp, accepts -0 for 0.
        ExpectNear(Product(a, b), result, 0.0f);

        Matrix4x4f aliased = a;
        // The left factor is also the output here, so its elements must be read before the result
        // replaces them.
        MultiplyMatrices3x4(aliased, b, aliased);
        EXPECT_EQ(0, std::memcmp(aliased.m_Data, result.m_Data, sizeof(result.m_Data)));
    }

    // The last row is set whatever the inputs hold there.
    Matrix4x4f junk = random.Matrix(), result;
    MultiplyMatrices3x4(junk, junk, result);
    EXPECT_EQ(result.Get(3, 0), 0.0f);
    EXPECT_EQ(result.Get(3, 1), 0.0f);
    EXPECT_EQ(result.Get(3, 2), 0.0f);
    EXPECT_EQ(result.Get(3, 3), 1.0f);
}

TEST(Matrix4x4f, ComputeTransformType_ClassifiesAxisLengths)
{
    struct Case
    {
        Vector3f scale;
        float epsilon;
        TransformType type;
        float uniformScale;
    };
    // The type depends on the lengths of the axes, so -3, 3, 3 counts as a uniform scale of 3.
    // Zero lengths are equal but still count as non-uniform, and non-uniform results report a
    // scale of 1. In the third row the difference of 0.00001 lies within the epsilon of 0.0001.
    const Case cases[] = {
        {{1, 1, 1}, 0.00001f, kNoScaleTransform, 1.0f},
        {{2, 2, 2}, 0.00001f, kUniformScaleTransform, 2.0f},
        {{1, 1, 1.00001f}, 0.0001f, kNoScaleTransform, 1.0f},
        {{1, 2, 1}, 0.00001f, kNonUniformScaleTransform, 1.0f},
        {{0, 0, 0}, 0.00001f, kNonUniformScaleTransform, 1.0f},
        {{-3, 3, 3}, 0.00001f, kUniformScaleTransform, 3.0f},
        {{0.5f, 0.5f, 0.50001f}, 0.0001f, kUniformScaleTransform, 0.5f},
    };
    const float h = std::sqrt(0.5f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        Matrix4x4f m;
        m.SetScale(c.scale);
        // Starts at a value no row expects, so the function must set it even when the scale is not
        // uniform.
        float uniformScale = -1.0f;
        EXPECT_EQ(ComputeTransformType(m, uniformScale, c.epsilon), c.type);
        EXPECT_EQ(uniformScale, c.uniformScale);

        // Rotation and translation do not change the lengths of the axes.
        Matrix4x4f rotated;
        // A quarter turn about X. Its rounding errors are why the scale is then compared with a
        // tolerance.
        rotated.SetTRS(Vector3f(5, 6, 7), Quaternionf(h, 0, 0, h), c.scale);
        EXPECT_EQ(ComputeTransformType(rotated, uniformScale, c.epsilon), c.type);
        EXPECT_NEAR(uniformScale, c.uniformScale, 1e-6f);
    }
}

TEST(Matrix4x4f, TransformPoints_ApplyThe3x3PartAndOptionallyTheTranslation)
{
    RandomMathValues random(26);
    const Matrix4x4f m = random.Matrix();
    std::vector<Vector3f> points(17);
    for (Vector3f& p : points)
        p = random.Vector();

    std::vector<Vector3f> moved(points.size()), turned(points.size());
    TransformPoints3x4(m, points.data(), moved.data(), static_cast<int>(points.size()));
    TransformPoints3x3(m, points.data(), turned.data(), static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Vector3f& p = points[i];
        for (int row = 0; row < 3; ++row)
        {
            // Compared exactly, so the transform must add its terms with the same rounding as this
            // expression, with the translation last.
            const float rotated = m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z;
            EXPECT_EQ(turned[i][row], rotated);
            EXPECT_EQ(moved[i][row], rotated + m.Get(row, 3));
        }
    }

    // In place gives the same.
    std::vector<Vector3f> inPlace = points;
    // Each point must be read completely before its result is stored, or the new x would leak into
    // y and z.
    TransformPoints3x4(m, inPlace.data(), inPlace.data(), static_cast<int>(inPlace.size()));
    EXPECT_EQ(0, std::memcmp(inPlace.data(), moved.data(), moved.size() * sizeof(Vector3f)));
}

TEST(Matrix4x4f, TransformPointsStrided_ReadsAndWritesAtTheirStrides)
{
    RandomMathValues random(27);
    const Matrix4x4f m = random.Matrix();
    constexpr int kCount = 5;
    // An input point takes 12 of its 20 bytes and an output point 12 of 16, so both buffers have
    // gaps and the strides differ. Mixing the two strides up would read or write at the wrong
    // places from the second point on.
    constexpr size_t kInStride = 20;
    constexpr size_t kOutStride = 16;
    std::vector<unsigned char> in(kCount * kInStride, 0xAB);
    std::vector<Vector3f> points(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        points[i] = random.Vector();
        // Copied as bytes, since the buffer is raw storage and its gaps must keep their fill.
        std::memcpy(&in[i * kInStride], &points[i], sizeof(Vector3f));
    }

    std::vector<unsigned char> out(kCount * kOutStride, 0xCD);
    TransformPoints3x4(m, reinterpret_cast<const Vector3f*>(in.data()), kInStride,
                       reinterpret_cast<Vector3f*>(out.data()), kOutStride, kCount);
    std::vector<unsigned char> out3x3(kCount * kOutStride, 0xCD);
    TransformPoints3x3(m, reinterpret_cast<const Vector3f*>(in.data()), kInStride,
                       reinterpret_cast<Vector3f*>(out3x3.data()), kOutStride, kCount);
    for (int i = 0; i < kCount; ++i)
    {
        Vector3f written, written3x3;
        std::memcpy(&written, &out[i * kOutStride], sizeof(written));
        std::memcpy(&written3x3, &out3x3[i * kOutStride], sizeof(written3x3));
        Vector3f expected, expected3x3;
        // The packed version with a count of 1 gives the reference, so this test covers the
        // strides and leaves the arithmetic to the test before it.
        TransformPoints3x4(m, &points[i], &expected, 1);
        TransformPoints3x3(m, &points[i], &expected3x3, 1);
        EXPECT_EQ(written, expected);
        EXPECT_EQ(written3x3, expected3x3);
        // Byte 12 is the first one after the three floats. A kernel that stored four floats per
        // point would overwrite the fill there.
        EXPECT_EQ(out[i * kOutStride + 12], 0xCD) << "the gap between outputs is left alone";
    }
}

TEST(Matrix4x4f, TransformPoints_CountBelowOne_WritesNothing)
{
    const Matrix4x4f m = Identity();
    const Vector3f in(1, 2, 3);
    // A negative count must behave like 0. Treated as unsigned it would become a huge number of
    // points.
    for (int count : {0, -1})
    {
        Vector3f out(9, 9, 9);
        TransformPoints3x4(m, &in, &out, count);
        // The strided form is used for this one, so both the packed and the strided entry are
        // tried with an empty range.
        TransformPoints3x3(m, &in, sizeof(Vector3f), &out, sizeof(Vector3f), count);
        EXPECT_EQ(out, Vector3f(9, 9, 9));
    }
}
