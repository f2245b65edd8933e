/*
 * Holds the 4x4 matrix kernels to a plain scalar product written out here, and asks for equal bits
 * rather than close values. Random matrices drawn from fixed seeds go through a kernel and through
 * the reference, and the two results are compared as raw memory. Beyond the values, the tests pin
 * down what callers may rely on: output that aliases an input, arrays of odd length, and counts of
 * zero or less.
 */
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "tests/Runtime/foundation/math/RandomMathValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The reference definition: column j of a * b is the columns of a weighted by
// b's column j, summed left to right in single precision.
Matrix4x4f ReferenceProduct(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            // The order of these additions is part of the contract. Float addition is not
            // associative, and a fused multiply-add rounds once where this rounds twice, so a
            // kernel that regroups or fuses the terms can differ in the last bit and fail.
            float sum = a.Get(row, 0) * b.Get(0, column);
            sum = sum + a.Get(row, 1) * b.Get(1, column);
            sum = sum + a.Get(row, 2) * b.Get(2, column);
            sum = sum + a.Get(row, 3) * b.Get(3, column);
            out.Get(row, column) = sum;
        }
    return out;
}

bool BitEqual(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // Stricter than operator== on floats: +0 and -0 count as different, while NaNs with the same
    // bits count as equal. The size covers the sixteen floats because m_Data is an array, not a
    // pointer.
    return std::memcmp(a.m_Data, b.m_Data, sizeof(a.m_Data)) == 0;
}
} // namespace

TEST(MatrixKernels, MultiplyMatrices4x4_EqualsReferenceOnRandomInputs)
{
    RandomMathValues random(61);
    for (int i = 0; i < 1000; ++i)
    {
        const Matrix4x4f a = random.Matrix(), b = random.Matrix();
        Matrix4x4f out;
        MultiplyMatrices4x4(a, b, out);
        // Stops at the first mismatch and prints its index.
        ASSERT_TRUE(BitEqual(out, ReferenceProduct(a, b))) << i;
    }
}

TEST(MatrixKernels, MultiplyMatrices4x4_OutputMayBeEitherInput)
{
    RandomMathValues random(62);
    const Matrix4x4f a = random.Matrix(), b = random.Matrix();
    // Taken before any aliased call, from inputs that stay const.
    const Matrix4x4f expected = ReferenceProduct(a, b);

    Matrix4x4f intoA = a;
    // A kernel that stored a result column before it had read the whole of its left input would go
    // wrong here.
    MultiplyMatrices4x4(intoA, b, intoA);
    EXPECT_TRUE(BitEqual(intoA, expected));

    Matrix4x4f intoB = b;
    MultiplyMatrices4x4(a, intoB, intoB);
    EXPECT_TRUE(BitEqual(intoB, expected));

    Matrix4x4f square = a;
    // The hardest overlap: both inputs and the output are one object. The reference is built from
    // a, which still holds the old values.
    MultiplyMatrices4x4(square, square, square);
    EXPECT_TRUE(BitEqual(square, ReferenceProduct(a, a)));
}

TEST(MatrixKernels, MultiplyMatrices4x4_IdentityIsNeutralOnBothSides)
{
    RandomMathValues random(63);
    const Matrix4x4f m = random.Matrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    Matrix4x4f out;
    // Bit equality is fair here: 1 * x is x, and adding the zero products leaves a nonzero x
    // unchanged.
    MultiplyMatrices4x4(identity, m, out);
    EXPECT_TRUE(BitEqual(out, m));
    MultiplyMatrices4x4(m, identity, out);
    EXPECT_TRUE(BitEqual(out, m));
}

TEST(MatrixKernels, TransposeMatrix4x4_InPlaceTwiceRestores)
{
    RandomMathValues random(64);
    const Matrix4x4f m = random.Matrix();
    Matrix4x4f t;
    TransposeMatrix4x4(m, t);
    // Checked against the definition first, because t then serves as the expected value for the
    // in-place call.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(t.Get(row, column), m.Get(column, row));

    Matrix4x4f inPlace = m;
    // With one object on both sides, writing (0, 1) before it has been read for (1, 0) would lose
    // a value.
    TransposeMatrix4x4(inPlace, inPlace);
    EXPECT_TRUE(BitEqual(inPlace, t));
    TransposeMatrix4x4(inPlace, inPlace);
    EXPECT_TRUE(BitEqual(inPlace, m));
}

TEST(MatrixKernels, CopyMatrix4x4_CopiesAllSixteenFloats)
{
    RandomMathValues random(65);
    const Matrix4x4f m = random.Matrix();
    Matrix4x4f copy;
    CopyMatrix4x4(m, copy);
    EXPECT_TRUE(BitEqual(copy, m));
}

TEST(MatrixKernels, MultiplyMatrixArray4x4_MultipliesPairwise)
{
    RandomMathValues random(66);
    // 37 is 4 * 9 + 1, so a kernel working in groups of two or four would have a matrix left over.
    constexpr int kCount = 37;
    std::vector<Matrix4x4f> a(kCount), b(kCount), out(kCount + 1);
    for (int i = 0; i < kCount; ++i)
    {
        a[i] = random.Matrix();
        b[i] = random.Matrix();
    }
    // Guard element behind the last result; a write past kCount would change it.
    out[kCount].SetIdentity();
    MultiplyMatrixArray4x4(a.data(), b.data(), out.data(), kCount);
    for (int i = 0; i < kCount; ++i)
        EXPECT_TRUE(BitEqual(out[i], ReferenceProduct(a[i], b[i]))) << i;

    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_TRUE(BitEqual(out[kCount], identity)) << "nothing is written past count";
}

TEST(MatrixKernels, MultiplyMatrixArrayWithBase4x4_IsBaseTimesPairProduct)
{
    RandomMathValues random(67);
    constexpr int kCount = 29;
    const Matrix4x4f base = random.Matrix();
    std::vector<Matrix4x4f> a(kCount), b(kCount), out(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        a[i] = random.Matrix();
        b[i] = random.Matrix();
    }
    MultiplyMatrixArrayWithBase4x4(base, a.data(), b.data(), out.data(), kCount);
    // The grouping matters: base * (a * b) and (base * a) * b round differently, so the bit
    // comparison also fixes which product is formed first.
    for (int i = 0; i < kCount; ++i)
        EXPECT_TRUE(BitEqual(out[i], ReferenceProduct(base, ReferenceProduct(a[i], b[i])))) << i;

    // In place over the a array, as skin matrices are computed.
    std::vector<Matrix4x4f> inPlace = a;
    MultiplyMatrixArrayWithBase4x4(base, inPlace.data(), b.data(), inPlace.data(), kCount);
    for (int i = 0; i < kCount; ++i)
        EXPECT_TRUE(BitEqual(inPlace[i], out[i])) << i;

    // The smallest count that does any work, again with the output lying over the a input.
    Matrix4x4f single = a[0];
    MultiplyMatrixArrayWithBase4x4(base, &single, &b[0], &single, 1);
    EXPECT_TRUE(BitEqual(single, out[0]));
}

TEST(MatrixKernels, ArrayMultiplies_CountBelowOne_WriteNothing)
{
    RandomMathValues random(68);
    const Matrix4x4f a = random.Matrix(), b = random.Matrix();
    // -3 catches a count that is turned into an unsigned number and becomes huge. Since out starts
    // as a copy of a, a write by either call shows up.
    for (int count : {0, -3})
    {
        Matrix4x4f out = a;
        MultiplyMatrixArray4x4(&a, &b, &out, count);
        MultiplyMatrixArrayWithBase4x4(b, &a, &b, &out, count);
        EXPECT_TRUE(BitEqual(out, a));
    }
}
