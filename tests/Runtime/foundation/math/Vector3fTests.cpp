/*
 * Pins the constants, handedness and normalisation rules of the vector functions. Exact cases with
 * hand-computed results fix which axis is chosen and what degenerate input returns, while seeded
 * random vectors check the general properties within small tolerances. The orthonormalising tests
 * build on the others, since a parallel pair is expected to fall back to the same perpendicular
 * that OrthoNormalVectorFast returns.
 */
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "tests/Runtime/foundation/math/RandomMathValues.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vector3f, Constants_AreZeroAndTheUnitAxes)
{
    EXPECT_EQ(Vector3f::zero, Vector3f(0, 0, 0));
    EXPECT_EQ(Vector3f::xAxis, Vector3f(1, 0, 0));
    EXPECT_EQ(Vector3f::yAxis, Vector3f(0, 1, 0));
    EXPECT_EQ(Vector3f::zAxis, Vector3f(0, 0, 1));
    EXPECT_EQ(AABB::zero.m_Center, Vector3f::zero);
    EXPECT_EQ(AABB::zero.m_Extent, Vector3f::zero);
    // A value-initialised vector is zero (the curves rely on it).
    EXPECT_EQ(Vector3f(), Vector3f::zero);
}

TEST(Vector3f, CrossProduct_IsRightHanded)
{
    EXPECT_EQ(Cross(Vector3f::xAxis, Vector3f::yAxis), Vector3f::zAxis);
    EXPECT_EQ(Cross(Vector3f::yAxis, Vector3f::zAxis), Vector3f::xAxis);
    EXPECT_EQ(Cross(Vector3f::zAxis, Vector3f::xAxis), Vector3f::yAxis);
}

TEST(Vector3f, NormalizeRobust_DividesThroughTheLargestComponent)
{
    struct Case
    {
        Vector3f in;
        Vector3f out;
        float invLength;
    };
    // Components as small as 0.000009 count as zero, while 1e-4 is still used. When no component
    // is left, the result is the y axis with an inverse length of 0, so a caller can recognise the
    // fallback. In the sixth case the length of (3, 0, -4) is 5, which gives 0.6, -0.8 and 1 / 5 =
    // 0.2.
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}, 0.0f},
        {{0.000005f, 2, 0}, {0, 1, 0}, 0.5f},
        {{0.000009f, -0.000009f, 0.000001f}, {0, 1, 0}, 0.0f},
        {{-4, 0, 0}, {-1, 0, 0}, 0.25f},
        {{0, 0, 8}, {0, 0, 1}, 0.125f},
        {{3, 0, -4}, {0.6f, 0, -0.8f}, 0.2f},
        {{1e-4f, 1e-4f, 0}, {0.70710677f, 0.70710677f, 0}, 7071.0678f},
        {{3e18f, 4e18f, 0}, {0.6f, 0.8f, 0}, 2e-19f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        // No case expects a negative value, so a call that leaves the output argument unwritten
        // fails.
        float invLength = -1.0f;
        const Vector3f out = NormalizeRobust(c.in, invLength);
        EXPECT_FLOAT_EQ(out.x, c.out.x);
        EXPECT_FLOAT_EQ(out.y, c.out.y);
        EXPECT_FLOAT_EQ(out.z, c.out.z);
        EXPECT_FLOAT_EQ(invLength, c.invLength);
    }
}

TEST(Vector3f, NormalizeRobust_TiesPreferTheEarlierAxis)
{
    float invLength;
    // x and y tie: x becomes the divisor, both come out equal and positive.
    const Vector3f xy = NormalizeRobust(Vector3f(2, 2, 0), invLength);
    // Exact equality holds only if both components go through the same arithmetic.
    EXPECT_EQ(xy.x, xy.y);
    EXPECT_FLOAT_EQ(xy.x, 0.70710677f);
    // Ties with negative signs keep their signs.
    const Vector3f yz = NormalizeRobust(Vector3f(0, -3, 3), invLength);
    EXPECT_EQ(yz.y, -yz.z);
    EXPECT_LT(yz.y, 0.0f);
}

TEST(Vector3f, NormalizeRobust_AgreesWithPlainNormalisation)
{
    RandomMathValues random(51);
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f v = random.Vector();
        float invLength;
        const Vector3f robust = NormalizeRobust(v, invLength);
        const Vector3f plain = Normalize(v);
        EXPECT_NEAR(robust.x, plain.x, 1e-6f);
        EXPECT_NEAR(robust.y, plain.y, 1e-6f);
        EXPECT_NEAR(robust.z, plain.z, 1e-6f);
        // The inverse length refers to the vector as passed in, before any scaling by its largest
        // component.
        EXPECT_FLOAT_EQ(invLength, 1.0f / Magnitude(v));
    }
}

TEST(Vector3f, OrthoNormalVectorFast_IsAUnitPerpendicular)
{
    RandomMathValues random(52);
    for (int i = 0; i < 200; ++i)
    {
        // The first three rounds use the x, y and z axes, as each comparison converts to 1 or 0.
        // Later rounds need the Normalize call because the input must have unit length.
        const Vector3f n = i < 3 ? Vector3f(i == 0, i == 1, i == 2) : Normalize(random.Vector());
        const Vector3f p = OrthoNormalVectorFast(n);
        EXPECT_NEAR(Dot(n, p), 0.0f, 1e-6f);
        EXPECT_NEAR(Magnitude(p), 1.0f, 1e-6f);
    }
    // Above the 0.70710677 limit on z the result lies in the y-z plane.
    EXPECT_EQ(OrthoNormalVectorFast(Vector3f(0, 0, 1)), Vector3f(0, -1, 0));
    // Here z is 0, below the limit, and the x axis maps to the y axis.
    EXPECT_EQ(OrthoNormalVectorFast(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
}

TEST(Vector3f, OrthoNormalize_MakesAnOrthonormalPair)
{
    Vector3f u(3, 0, 0), v(5, 2, 0);
    // Both vectors are changed in place and the first keeps its direction. The second loses its
    // part along the first: (5, 2, 0) minus 5 times (1, 0, 0) leaves (0, 2, 0), which normalises
    // to the y axis.
    OrthoNormalize(&u, &v);
    EXPECT_EQ(u, Vector3f(1, 0, 0));
    EXPECT_EQ(v, Vector3f(0, 1, 0));

    RandomMathValues random(53);
    for (int i = 0; i < 100; ++i)
    {
        Vector3f a = random.Vector(), b = random.Vector();
        OrthoNormalize(&a, &b);
        EXPECT_NEAR(Magnitude(a), 1.0f, 1e-6f);
        EXPECT_NEAR(Magnitude(b), 1.0f, 1e-6f);
        // The tolerance is wider than for the lengths because subtracting the shared part loses
        // digits when a and b are nearly parallel.
        EXPECT_NEAR(Dot(a, b), 0.0f, 1e-5f);
    }
}

TEST(Vector3f, OrthoNormalize_DegenerateInputs_FallBackToFixedAxes)
{
    Vector3f u(0, 0, 0.000001f), v(0, 4, 0);
    // A first vector of length 0.000001 is too short to give a direction, so the x axis replaces
    // it. The second is already perpendicular to that and is only normalised.
    OrthoNormalize(&u, &v);
    EXPECT_EQ(u, Vector3f(1, 0, 0));
    EXPECT_EQ(v, Vector3f(0, 1, 0));

    // v parallel to u: v becomes the fixed perpendicular of u.
    Vector3f p(0, 0, 2), q(0, 0, 7);
    OrthoNormalize(&p, &q);
    EXPECT_EQ(p, Vector3f(0, 0, 1));
    EXPECT_EQ(q, OrthoNormalVectorFast(Vector3f(0, 0, 1)));
}
