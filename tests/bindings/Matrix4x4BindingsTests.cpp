/*
 * Calls the native functions behind the scripts' matrix inverse and TRS directly on engine
 * structs, with no scripting runtime. The result comes back through the last pointer. Apart from
 * the matrix that is inverted later, results start filled with 7, so an element the call leaves
 * unwritten fails the comparison.
 */
#include "bindings/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
Matrix4x4f Filled(float value)
{
    Matrix4x4f m;
    for (float& element : m.m_Data)
        element = value;
    return m;
}

bool SameBits(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // Compares bytes, so 0 and -0 count as different, which a float comparison would miss.
    return std::memcmp(a.m_Data, b.m_Data, sizeof a.m_Data) == 0;
}

TEST(Matrix4x4Bindings, Inverse_OfTheZeroMatrix_IsTheZeroMatrix)
{
    const Matrix4x4f zero = Filled(0.0f);
    Matrix4x4f result = Filled(7.0f);
    Matrix4x4_INTERNAL_CALL_Inverse(&zero, &result);
    EXPECT_TRUE(SameBits(zero, result));
}

TEST(Matrix4x4Bindings, Inverse_OfASingularMatrix_IsACopyOfIt)
{
    // Two equal columns.
    Matrix4x4f singular;
    // The values 1 to 8 run twice: floats 0 to 3 equal floats 8 to 11, so the determinant is 0.
    for (int i = 0; i < 16; i++)
        singular.m_Data[i] = static_cast<float>(i % 8 + 1);
    Matrix4x4f result = Filled(7.0f);
    Matrix4x4_INTERNAL_CALL_Inverse(&singular, &result);
    EXPECT_TRUE(SameBits(singular, result));
}

TEST(Matrix4x4Bindings, Inverse_OfAnInvertibleMatrix_UndoesIt)
{
    const Vector3f pos(1.0f, -2.0f, 3.0f);
    // (1, 2, 3, 4) divided by the square root of 30, which gives unit length.
    const Quaternionf q(0.18257418f, 0.36514837f, 0.54772256f, 0.73029674f);
    const Vector3f s(2.0f, 0.5f, 4.0f);
    Matrix4x4f m;
    Matrix4x4_INTERNAL_CALL_TRS(&pos, &q, &s, &m);
    Matrix4x4f inverse = Filled(7.0f);
    Matrix4x4_INTERNAL_CALL_Inverse(&m, &inverse);
    const Vector3f p(0.5f, 7.0f, -3.0f);
    const Vector3f back = inverse.MultiplyPoint3(m.MultiplyPoint3(p));
    EXPECT_NEAR(p.x, back.x, 1e-4f);
    EXPECT_NEAR(p.y, back.y, 1e-4f);
    EXPECT_NEAR(p.z, back.z, 1e-4f);
}

TEST(Matrix4x4Bindings, TRS_PutsTheTranslationInTheLastColumn)
{
    const Vector3f pos(10.0f, 0.0f, -5.0f);
    const Quaternionf q(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector3f s(2.0f, 3.0f, 4.0f);
    Matrix4x4f m = Filled(7.0f);
    Matrix4x4_INTERNAL_CALL_TRS(&pos, &q, &s, &m);
    // Column by column: the scale sits at 0, 5 and 10, the translation at 12 to 14.
    const float expected[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 0, -5, 1};
    for (int i = 0; i < 16; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], m.m_Data[i]);
    }
}
} // namespace
