/*
 * Checks bounding boxes: distance to a point, corner order, growth, union, and transforms by a
 * matrix or by a position and rotation. AABB stores a centre and half-sizes, MinMaxAABB two
 * opposite corners. The matrix transform is held against a corner-based version within a tolerance
 * and against a scalar version written here bit for bit; the position and rotation forms are then
 * compared with the matrix form or with a round trip. Random inputs come from fixed seeds, so a
 * failure repeats with the same build.
 */
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/Rotation.h"
#include "tests/Runtime/foundation/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace
{
// The second vector holds half-sizes, so this box runs from -1 to 1 on each axis.
const AABB kUnitBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));

// Builds a rotation quaternion from half the angle: the axis times its sine, then its cosine as w.
// The angle is in radians. The axis may have any length but zero, since it is normalised first. A
// quarter turn about y gives about (0, 0.707, 0, 0.707).
Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    const Vector3f a = Normalize(axis) * std::sin(angle * 0.5f);
    return Quaternionf(a.x, a.y, a.z, std::cos(angle * 0.5f));
}

TEST(CalculateSqrDistance, MeasuresOnlyTheAxesOutsideTheBox)
{
    struct Case
    {
        const char* name;
        Vector3f point;
        float expected;
    };
    // Each axis adds the square of the distance past the nearer face and nothing when the point
    // lies between the faces. The point (4, 5, 0) is 3 and 4 beyond, so 9 + 16 = 25.
    const Case cases[] = {
        {"centre", Vector3f(0.0f, 0.0f, 0.0f), 0.0f},
        {"inside", Vector3f(0.5f, -0.9f, 0.2f), 0.0f},
        {"on the +x face", Vector3f(1.0f, 0.3f, 0.0f), 0.0f},
        {"on a corner", Vector3f(-1.0f, -1.0f, 1.0f), 0.0f},
        {"3 beyond +x and 4 beyond +y", Vector3f(4.0f, 5.0f, 0.0f), 25.0f},
        {"2 beyond -z", Vector3f(0.0f, 0.0f, -3.0f), 4.0f},
        {"beyond all three", Vector3f(-2.0f, 2.0f, 3.0f), 1.0f + 1.0f + 4.0f},
    };
    const AABB box(Vector3f(10.0f, -5.0f, 2.0f), Vector3f(1.0f, 1.0f, 1.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalculateSqrDistance(c.point, kUnitBox), c.expected);
        // Only the offset from the centre counts.
        EXPECT_EQ(CalculateSqrDistance(c.point + box.m_Center, box), c.expected);
    }
}

TEST(AABBCorners, FollowTheBitsOfTheCornerIndex)
{
    const AABB box(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.5f, 1.0f, 2.0f));
    Vector3f corners[8];
    box.GetCorners(corners);
    for (int k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(k);
        // Bit 0 of the index picks the side on x, bit 1 on y and bit 2 on z, a set bit meaning the
        // larger value. Corner 5 has bits 0 and 2 set and is (1.5, 1, 5).
        EXPECT_EQ(corners[k].x, (k & 1) ? 1.5f : 0.5f);
        EXPECT_EQ(corners[k].y, (k & 2) ? 3.0f : 1.0f);
        EXPECT_EQ(corners[k].z, (k & 4) ? 5.0f : 1.0f);
    }
}

TEST(MinMaxAABBCorners, GoRoundTheNearFaceThenTheFarFace)
{
    const MinMaxAABB box(Vector3f(-1.0f, -2.0f, -3.0f), Vector3f(1.0f, 2.0f, 3.0f));
    Vector3f corners[8];
    box.GetCorners(corners);
    // Within each group of four, neighbouring corners differ on one axis, so they share an edge.
    // Adding 4 to an index gives the matching corner at the larger z.
    const Vector3f expected[8] = {
        Vector3f(-1, -2, -3), Vector3f(1, -2, -3), Vector3f(1, 2, -3), Vector3f(-1, 2, -3),
        Vector3f(-1, -2, 3),  Vector3f(1, -2, 3),  Vector3f(1, 2, 3),  Vector3f(-1, 2, 3),
    };
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(corners[k], expected[k]) << "corner " << k;

    // The two orders agree on corners 0, 1, 4 and 5 and exchange 2 with 3 and 6 with 7.
    AABB same(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    Vector3f binary[8];
    same.GetCorners(binary);
    EXPECT_EQ(binary[2], corners[3]);
    EXPECT_EQ(binary[3], corners[2]);
    EXPECT_EQ(binary[6], corners[7]);
    EXPECT_EQ(binary[7], corners[6]);
}

TEST(AABBEncapsulate, GrowsOnlyTowardsPointsOutside)
{
    AABB box = kUnitBox;
    // A point inside must leave centre and extent exactly as they were, without rounding drift.
    box.Encapsulate(Vector3f(0.5f, 0.5f, -0.5f));
    EXPECT_EQ(box, kUnitBox);

    // On x the range -1 to 1 becomes -1 to 3, hence centre 1 and half-size 2. On y the point lies
    // on the face and changes nothing.
    box.Encapsulate(Vector3f(3.0f, -1.0f, 0.0f));
    EXPECT_EQ(box.m_Center, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.m_Extent, Vector3f(2.0f, 1.0f, 1.0f));

    // Here y grows down to -5 and z up to 7, each keeping its opposite face: y spans -5 to 1 and z
    // spans -1 to 7.
    box.Encapsulate(Vector3f(0.0f, -5.0f, 7.0f));
    EXPECT_EQ(box.m_Center, Vector3f(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(box.m_Extent, Vector3f(2.0f, 3.0f, 4.0f));
}

TEST(MinMaxAABB, StartsEmptyAndIsEmptyWhenEitherCornerIsWhollyInfinite)
{
    EXPECT_TRUE(MinMaxAABB().IsEmpty());
    // A minimum of plus infinity or a maximum of minus infinity marks the box as empty, but only
    // with all three components infinite. Two are not enough, as the fourth check shows.
    EXPECT_TRUE(MinMaxAABB(Vector3f(kInfinity, kInfinity, kInfinity), Vector3f(1, 1, 1)).IsEmpty());
    EXPECT_TRUE(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(-kInfinity, -kInfinity, -kInfinity)).IsEmpty());
    EXPECT_FALSE(MinMaxAABB(Vector3f(kInfinity, kInfinity, 0), Vector3f(1, 1, 1)).IsEmpty());
    // A box shrunk to a single point has no volume, yet it is not empty.
    EXPECT_FALSE(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)).IsEmpty());
}

TEST(CombineMinMaxAABB, UnitesTheBoxesThatAreNotEmpty)
{
    const MinMaxAABB empty;
    const MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const MinMaxAABB b(Vector3f(-1, 0.5f, 2), Vector3f(0.5f, 3, 4));
    // The result starts with unrelated values, so a call that left it untouched would be noticed.
    MinMaxAABB result(Vector3f(9, 9, 9), Vector3f(10, 10, 10));

    CombineMinMaxAABB(result, empty, empty);
    EXPECT_TRUE(result.IsEmpty());

    // With one empty input the result is exactly the other box; the infinite corners must not leak
    // into it.
    CombineMinMaxAABB(result, a, empty);
    EXPECT_EQ(result.m_Min, a.m_Min);
    EXPECT_EQ(result.m_Max, a.m_Max);

    CombineMinMaxAABB(result, empty, b);
    EXPECT_EQ(result.m_Min, b.m_Min);
    EXPECT_EQ(result.m_Max, b.m_Max);

    // The union takes the smaller minimum and larger maximum per axis: x runs from -1 to 1, y from
    // 0 to 3 and z from 0 to 4.
    CombineMinMaxAABB(result, a, b);
    EXPECT_EQ(result.m_Min, Vector3f(-1, 0, 0));
    EXPECT_EQ(result.m_Max, Vector3f(1, 3, 4));

    // The result may be one of the inputs.
    MinMaxAABB accumulated = a;
    CombineMinMaxAABB(accumulated, accumulated, b);
    EXPECT_EQ(accumulated.m_Min, Vector3f(-1, 0, 0));
    EXPECT_EQ(accumulated.m_Max, Vector3f(1, 3, 4));
}

TEST(TransformAABB, AgreesWithTheCornerTransformForAffineMatrices)
{
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    for (int i = 0; i < 50; ++i)
    {
        SCOPED_TRACE(i);
        Matrix4x4f m;
        // The quaternion is normalised because only a unit one describes a pure rotation. The
        // scale can be negative, so mirroring matrices are covered as well.
        m.SetTRS(Vector3f(value(engine), value(engine), value(engine)),
                 Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine))),
                 Vector3f(value(engine), value(engine), value(engine)));
        // Half-sizes are made non-negative, as in an ordinary box; negative ones have their own
        // case in the bitwise test.
        const AABB box(Vector3f(value(engine), value(engine), value(engine)),
                       Vector3f(std::fabs(value(engine)), std::fabs(value(engine)), std::fabs(value(engine))));
        AABB fast;
        AABB slow;
        TransformAABB(box, m, fast);
        TransformAABBSlow(box, m, slow);
        // The two methods add in different ways and round differently, so the comparison allows a
        // small error.
        EXPECT_TRUE(NearVector(fast.m_Center, slow.m_Center, 1e-4f));
        EXPECT_TRUE(NearVector(fast.m_Extent, slow.m_Extent, 1e-4f));
    }
}

TEST(TransformAABB, FortyFiveDegreesAboutZWidenXAndYBySqrtTwo)
{
    Matrix4x4f m;
    m.SetTR(Vector3f(1.0f, 2.0f, 3.0f), AxisAngle(Vector3f::zAxis, kPI / 4.0f));
    const AABB box(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    AABB result;
    TransformAABB(box, m, result);
    // A half-size of 0.5 on x and y becomes 0.5 * cos 45 + 0.5 * sin 45, about 0.707, while z lies
    // along the axis and stays. The centre is at the origin, so only the translation remains and
    // the tolerance can be zero.
    EXPECT_TRUE(NearVector(result.m_Extent, Vector3f(0.5f * std::sqrt(2.0f), 0.5f * std::sqrt(2.0f), 0.5f), 1e-6f));
    EXPECT_TRUE(NearVector(result.m_Center, Vector3f(1.0f, 2.0f, 3.0f), 0.0f));
}

TEST(TransformAABB, IgnoresTheMatrixLastRowAndMayWriteItsInput)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1.0f, 0.0f, 0.0f));
    // These two entries lie in the last row. A transform that divided by w would get w = 2 at the
    // origin and put the centre at x = 0.5 instead of 1.
    m.Get(3, 0) = 5.0f;
    m.Get(3, 3) = 2.0f;
    AABB box = kUnitBox;
    // Input and output are the same object, so the transform must not read a centre or extent
    // component that it has already overwritten.
    TransformAABB(box, m, box);
    EXPECT_EQ(box.m_Center, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.m_Extent, kUnitBox.m_Extent);

    AABB slow = kUnitBox;
    TransformAABBSlow(slow, m, slow);
    EXPECT_EQ(slow, box);
}

// The box transform written out one float at a time: the centre is the
// point form m[12 + r] + m[r] * c.x + m[4 + r] * c.y + m[8 + r] * c.z and the
// extent |m[r] * e.x| + |m[4 + r] * e.y| + |m[8 + r] * e.z|, each summed left
// to right.
AABB TransformAABBOneFloatAtATime(const AABB& box, const Matrix4x4f& matrix)
{
    // The floats are stored column by column: entry r of column c is m[4 * c + r], and m[12] to
    // m[14] hold the translation.
    const float* m = matrix.GetPtr();
    AABB result;
    for (int r = 0; r < 3; ++r)
    {
        // Float addition is not associative. Moving the translation to the end could change the
        // last bits or the point at which a sum overflows, so this order is part of what the test
        // demands.
        result.m_Center[r] = m[12 + r] + m[r] * box.m_Center.x + m[4 + r] * box.m_Center.y + m[8 + r] * box.m_Center.z;
        // The absolute value is taken of each product, not just of the matrix entry, so a negative
        // half-size still adds a positive amount.
        result.m_Extent[r] = std::fabs(m[r] * box.m_Extent.x) + std::fabs(m[4 + r] * box.m_Extent.y) +
                             std::fabs(m[8 + r] * box.m_Extent.z);
    }
    return result;
}

::testing::AssertionResult SameBits(const AABB& actual, const AABB& expected)
{
    // Compares the boxes as six 32-bit words, centre first. A float comparison would not do: it
    // treats 0 and -0 as equal and a NaN as different from itself. Copying with memcpy reads the
    // bits without breaking the aliasing rules.
    uint32_t a[6];
    uint32_t e[6];
    std::memcpy(a, &actual, sizeof(a));
    std::memcpy(e, &expected, sizeof(e));
    for (int i = 0; i < 6; ++i)
    {
        if (a[i] != e[i])
            return ::testing::AssertionFailure() << "float " << i << ": bits " << a[i] << " instead of " << e[i];
    }
    return ::testing::AssertionSuccess();
}

// Every bit of the result, including the rounding of each sum, the sign of
// zeros and NaN payloads, is that of the one-float-at-a-time form, whether
// the result is a separate box or the input box itself.
TEST(TransformAABB, GivesTheBitsOfTheOneFloatAtATimeSums)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Built from its bits so that a result carrying some other NaN can be told apart from this
    // one.
    const float payloadNaN = std::bit_cast<float>(0xffc01234u);
    struct Case
    {
        const char* name;
        // The matrix entry given a special value over the random ones (its
        // last row is random too), -1 for none.
        int entry;
        float entryValue;
        AABB box;
    };
    const AABB offCentre(Vector3f(0.3f, -1.7f, 2.9f), Vector3f(0.1f, 3.3f, 0.7f));
    // Entry numbers follow the column order: 4 is the x row of the y column, and 13 is the y
    // translation. Infinity times a zero extent gives NaN, which must reach the y extent through
    // entry 1. In the last row 3.4e38 * 2 overflows to infinity.
    const Case cases[] = {
        {"plain", -1, 0.0f, offCentre},
        {"negative extent", -1, 0.0f, AABB(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(-0.5f, 2.0f, -4.0f))},
        {"negative zero centre and extent", -1, 0.0f, AABB(Vector3f(-0.0f, -0.0f, -0.0f), Vector3f(-0.0f, 0.0f, -0.0f))},
        {"negative zero column entry", 4, -0.0f, AABB(Vector3f(-0.0f, 0.0f, 1.0f), Vector3f(0.0f, -0.0f, 1.0f))},
        {"negative zero translation", 13, -0.0f, AABB(Vector3f(0.0f, -0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f))},
        {"infinite entry", 5, inf, offCentre},
        {"infinite entry times zero extent", 1, -inf, AABB(Vector3f(1.0f, 1.0f, 1.0f), Vector3f(0.0f, 1.0f, 1.0f))},
        {"NaN translation", 14, nan, offCentre},
        {"NaN with a payload", 8, payloadNaN, offCentre},
        {"huge values rounding", 0, 3.4e38f, AABB(Vector3f(2.0f, 1e-30f, 3.0f), Vector3f(2.0f, 1e30f, 1e-30f))},
    };
    std::mt19937 engine(11);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix4x4f m;
        for (int i = 0; i < 16; ++i)
            m.GetPtr()[i] = value(engine);
        // The special value goes in after the random fill, which would otherwise overwrite it.
        // Every case thus draws 16 numbers, whether or not it has a special entry.
        if (c.entry >= 0)
            m.GetPtr()[c.entry] = c.entryValue;
        const AABB expected = TransformAABBOneFloatAtATime(c.box, m);
        AABB result;
        TransformAABB(c.box, m, result);
        EXPECT_TRUE(SameBits(result, expected));
        // The in-place call works on a copy, since the case itself is const.
        AABB inPlace = c.box;
        TransformAABB(inPlace, m, inPlace);
        EXPECT_TRUE(SameBits(inPlace, expected));
    }
}

TEST(TransformAABBByTR, MatchesTheMatrixTransformOfTheSameRotationAndPosition)
{
    const Vector3f position(4.0f, -1.0f, 2.0f);
    // The oblique axis makes the rotation mix x, y and z, so swapped or transposed terms would
    // show.
    const Quaternionf rotation = AxisAngle(Vector3f(1.0f, 2.0f, -0.5f), 0.7f);
    const AABB box(Vector3f(0.5f, 1.0f, -2.0f), Vector3f(1.0f, 0.25f, 3.0f));
    Matrix4x4f m;
    m.SetTR(position, rotation);
    AABB byMatrix;
    AABB byTR;
    TransformAABB(box, m, byMatrix);
    TransformAABBByTR(box, position, rotation, byTR);
    EXPECT_TRUE(NearVector(byTR.m_Center, byMatrix.m_Center, 1e-5f));
    EXPECT_TRUE(NearVector(byTR.m_Extent, byMatrix.m_Extent, 1e-5f));
}

TEST(InverseTransformAABBByTR, UndoesTheCentreAndWidensTheExtentsOfOddRotations)
{
    const Vector3f position(4.0f, -1.0f, 2.0f);
    const AABB box(Vector3f(0.5f, 1.0f, -2.0f), Vector3f(1.0f, 0.25f, 3.0f));
    struct Case
    {
        const char* name;
        Quaternionf rotation;
        // True when the rotation carries coordinate axes onto coordinate axes. The enclosing box
        // is then exact, and the round trip returns the original half-sizes.
        bool axisAligned;
    };
    // The quarter turn about y swaps the x and z half-sizes, turning (1, 0.25, 3) into (3, 0.25,
    // 1), and the way back swaps them again.
    const Case cases[] = {
        {"30 degrees about an oblique axis", AxisAngle(Vector3f(1.0f, 2.0f, -0.5f), kPI / 6.0f), false},
        {"90 degrees about y", AxisAngle(Vector3f::yAxis, kHalfPI), true},
        {"180 degrees about x", AxisAngle(Vector3f::xAxis, kPI), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AABB there;
        TransformAABBByTR(box, position, c.rotation, there);
        AABB back = there;
        // The inverse also runs in place, with back as both input and output.
        InverseTransformAABBByTR(back, position, c.rotation, back);
        // The centre is a single point and returns for any rotation, up to rounding.
        EXPECT_TRUE(NearVector(back.m_Center, box.m_Center, 1e-5f));
        if (c.axisAligned)
            EXPECT_TRUE(NearVector(back.m_Extent, box.m_Extent, 1e-5f));
        else
        {
            // Each transform encloses the turned box in a new axis-aligned one, so the way back
            // encloses a box that is already too large. A square of half-size 0.5 turned by 45
            // degrees grows to about 0.707 and, turned back, to 1. The margin of 1e-3 keeps
            // rounding from passing as growth.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_GT(back.m_Extent[axis], box.m_Extent[axis] + 1e-3f) << "axis " << axis;
        }
    }
}
} // namespace
