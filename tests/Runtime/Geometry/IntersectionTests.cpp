/*
 * Checks the geometry intersection functions with small hand-computed shapes, mostly at the exact
 * boundary where a hit turns into a miss. The box tests share kUnitBox and walk tables of named
 * cases, with SCOPED_TRACE naming the case that failed. The ray and segment tests also check the
 * output argument, including when the function returns false for a ray. Each test stands alone,
 * and the last one covers the reset of the matrix stack.
 */
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/MatrixStack.h"

#include <gtest/gtest.h>

namespace
{
// Centre and half size, so the box spans -1 to 1 on each axis and is 2 wide.
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

// Expected results for one box against kUnitBox: strict needs shared volume, while inclusive also
// accepts touching faces.
struct BoxPairCase
{
    const char* name;
    AABB other;
    bool strict;
    bool inclusive;
};

TEST(IntersectionTests, BoxAgainstBox_StrictAndInclusiveDifferOnlyWhenFacesTouch)
{
    // Boxes meet on an axis when the centre distance equals the sum of the half sizes. The x case
    // has 2 = 1 + 1 and the z case 3 = 1 + 2, while 2.5 on y exceeds 1 + 1 and separates the
    // boxes.
    const BoxPairCase cases[] = {
        {"overlapping", AABB(Vector3f(1.5f, 0, 0), Vector3f(1, 1, 1)), true, true},
        {"touching on the x face", AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)), false, true},
        {"touching on the z face", AABB(Vector3f(0.5f, 0.5f, -3), Vector3f(1, 1, 2)), false, true},
        {"apart on y only", AABB(Vector3f(0, 2.5f, 0), Vector3f(1, 1, 1)), false, false},
        {"contained", AABB(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0.2f, 0.2f, 0.2f)), true, true},
    };
    for (const BoxPairCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectAABBAABB(kUnitBox, c.other), c.strict);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(IntersectAABBAABB(c.other, kUnitBox), c.strict);
        EXPECT_EQ(IntersectAABBAABBInclusive(kUnitBox, c.other), c.inclusive);
    }
}

TEST(IntersectionTests, BoxAgainstSphere_TouchingAtOnePointMisses)
{
    // The test compares the radius with the distance from the sphere's centre to the nearest point
    // of the box. From (3, 0, 0) that point is (1, 0, 0), at distance 2, so a radius of exactly 2
    // misses.
    const struct
    {
        const char* name;
        Sphere sphere;
        bool hit;
    } cases[] = {
        {"centre inside", {Vector3f(0.5f, 0, 0), 0.01f}, true},
        {"touching a face", {Vector3f(3, 0, 0), 2.0f}, false},
        {"just over a face", {Vector3f(3, 0, 0), 2.001f}, true},
        // The nearest corner (1, 1, 1) is sqrt(3) away from (2, 2, 2).
        {"short of a corner", {Vector3f(2, 2, 2), 1.73f}, false},
        {"past a corner", {Vector3f(2, 2, 2), 1.74f}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectAABBSphere(kUnitBox, c.sphere), c.hit);
    }
}

TEST(IntersectionTests, BoxAgainstPlanes_OnlyAWholeBoxOutsideIsRejected)
{
    // Inner side x >= 3 (n = (1, 0, 0), d = -3).
    const Plane plane(1, 0, 0, -3);
    // A box passes while the centre's signed distance plus its projected radius is not negative.
    // Centre 2 gives -1 + 1 = 0 and passes; 1.999 gives -1.001 + 1 and fails.
    const struct
    {
        const char* name;
        float centreX;
        bool passes;
    } cases[] = {
        {"inside", 5.0f, true},
        {"straddling", 3.0f, true},
        {"corner exactly on the plane", 2.0f, true},
        {"just outside", 1.999f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AABB box(Vector3f(c.centreX, 0, 0), Vector3f(1, 1, 1));
        EXPECT_EQ(IntersectAABBPlaneBounds(box, &plane, 1), c.passes);
    }
    // A tilted plane: the projected radius uses the absolute normal components.
    const Plane tilted(-0.6f, 0.8f, 0, 0);
    // The radius is 0.6 + 0.8 = 1.4 and the centre's distance -0.84, so the box reaches the inner
    // side. With signed components the radius would be 0.2 and the box would be rejected wrongly.
    EXPECT_TRUE(IntersectAABBPlaneBounds(AABB(Vector3f(1.4f, 0, 0), Vector3f(1, 1, 1)), &tilted, 1));
    // Here the distance is -1.44, just beyond the radius of 1.4.
    EXPECT_FALSE(IntersectAABBPlaneBounds(AABB(Vector3f(2.4f, 0, 0), Vector3f(1, 1, 1)), &tilted, 1));
    // With a count of 0 there is no plane to reject the box, however far away it is.
    EXPECT_TRUE(IntersectAABBPlaneBounds(AABB(Vector3f(100, 0, 0), Vector3f(1, 1, 1)), &tilted, 0));
}

TEST(IntersectionTests, BoxAgainstFrustum_RejectsOnAnyOfTheSixPlanes)
{
    // The cube -10..10 as six inward planes.
    const Plane frustum[kFrustumPlaneCount] = {{1, 0, 0, 10}, {-1, 0, 0, 10}, {0, 1, 0, 10},
                                               {0, -1, 0, 10}, {0, 0, 1, 10}, {0, 0, -1, 10}};
    EXPECT_TRUE(IntersectAABBFrustumFull(kUnitBox, frustum));
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float side : {-1.0f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << "axis " << axis << " side " << side);
            Vector3f centre(0, 0, 0);
            // At 11.5 the box spans 10.5 to 12.5 and lies wholly beyond the face at 10. At 10.5 it
            // starts at 9.5 and still straddles it. Both sides of three axes exercise each of the
            // six planes once.
            centre[axis] = side * 11.5f;
            EXPECT_FALSE(IntersectAABBFrustumFull(AABB(centre, Vector3f(1, 1, 1)), frustum));
            centre[axis] = side * 10.5f;
            EXPECT_TRUE(IntersectAABBFrustumFull(AABB(centre, Vector3f(1, 1, 1)), frustum));
        }
    }
}

TEST(IntersectionTests, BoxAgainstMaskedPlanes_TestsOnlyTheSetBits)
{
    // Plane 1 rejects everything (inner side x >= 1000), plane 3 too.
    const Plane planes[4] = {{1, 0, 0, 10}, {1, 0, 0, -1000}, {-1, 0, 0, 10}, {0, 1, 0, -1000}};
    // Bit i selects plane i, so 5 tests planes 0 and 2, and 0 tests none. Masks 2 and 8 select
    // planes 1 and 3 alone.
    EXPECT_TRUE(IntersectAABBPlanesMask(kUnitBox, planes, 5u));
    EXPECT_TRUE(IntersectAABBPlanesMask(kUnitBox, planes, 0u));
    EXPECT_FALSE(IntersectAABBPlanesMask(kUnitBox, planes, 2u));
    EXPECT_FALSE(IntersectAABBPlanesMask(kUnitBox, planes, 8u));
    // Plane 2 is the one that rejects a box far to the right under mask 5.
    EXPECT_FALSE(IntersectAABBPlanesMask(AABB(Vector3f(20, 0, 0), Vector3f(1, 1, 1)), planes, 5u));
    // Mask 1 leaves out plane 2, whose inner side is x <= 10, so the same box passes.
    EXPECT_TRUE(IntersectAABBPlanesMask(AABB(Vector3f(20, 0, 0), Vector3f(1, 1, 1)), planes, 1u));
}

TEST(IntersectionTests, RayAgainstPlane_WritesTExceptWhenParallel)
{
    const Plane plane(0, 0, 1, -5); // z = 5
    // A value no case here produces, so that an untouched t can be told from a written one.
    float t = -42.0f;
    EXPECT_TRUE(IntersectRayPlane(Ray{Vector3f(0, 0, 0), Vector3f(0, 0, 2)}, plane, t));
    // t counts multiples of the direction vector, not distance: 5 units at 2 per step is 2.5.
    EXPECT_FLOAT_EQ(t, 2.5f);

    t = -42.0f;
    // A slope of 5e-7 towards the plane already counts as parallel, and t then keeps its old
    // value.
    EXPECT_FALSE(IntersectRayPlane(Ray{Vector3f(0, 0, 0), Vector3f(1, 0, 5e-7f)}, plane, t));
    EXPECT_EQ(t, -42.0f);

    // A plane behind the origin: false, but t is the negative distance.
    EXPECT_FALSE(IntersectRayPlane(Ray{Vector3f(0, 0, 10), Vector3f(0, 0, 1)}, plane, t));
    EXPECT_FLOAT_EQ(t, -5.0f);
    // Starting on the plane gives t = 0, which is not a hit.
    EXPECT_FALSE(IntersectRayPlane(Ray{Vector3f(1, 1, 5), Vector3f(0, 0, 1)}, plane, t));
    EXPECT_EQ(t, 0.0f);
}

TEST(IntersectionTests, SegmentAgainstPlane_AcceptsBothEndPoints)
{
    const Plane plane(0, 1, 0, -1); // y = 1
    Vector3f point(9, 9, 9);
    // The end point lies exactly on the plane; the next call has its start point there instead.
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(3, 0, 0), Vector3f(3, 1, 4), plane, point));
    EXPECT_EQ(point, Vector3f(3, 1, 4));
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(0, 3, 0), plane, point));
    EXPECT_EQ(point, Vector3f(0, 1, 0));
    // Both ends are above the plane here, and both below it in the next call, so neither segment
    // crosses.
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 2, 0), Vector3f(0, 3, 0), plane, point));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(5, 0, 0), plane, point));
}

TEST(IntersectionTests, PlanePenetration_IsTheShallowestDepthBehindAPlane)
{
    const Plane planes[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    // The point is 3 behind the first plane, 0.5 behind the second and in front of the third.
    // Planes it is in front of do not count, so the result is the smaller depth, 0.5.
    EXPECT_FLOAT_EQ(CalculatePlanePenetration(Vector3f(-3, -0.5f, 2), planes, 3), 0.5f);
    EXPECT_FLOAT_EQ(CalculatePlanePenetration(Vector3f(-3, 1, 2), planes, 3), 3.0f);
    EXPECT_EQ(CalculatePlanePenetration(Vector3f(1, 1, 1), planes, 3), 0.0f);
    // Without planes, or with a negative count, the depth is 0 even for a point behind all three.
    EXPECT_EQ(CalculatePlanePenetration(Vector3f(-3, -3, -3), planes, 0), 0.0f);
    EXPECT_EQ(CalculatePlanePenetration(Vector3f(-3, -3, -3), planes, -1), 0.0f);
}

TEST(IntersectionTests, TriangleArea_IsHalfTheCrossProduct)
{
    EXPECT_FLOAT_EQ(TriangleArea(Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 3, 0)), 6.0f);
    // The edges are (0, 0, 4) and (0, 3, 0), so the area is again 12 / 2 although the triangle
    // lies in another plane.
    EXPECT_FLOAT_EQ(TriangleArea(Vector3f(1, 1, 1), Vector3f(1, 1, 5), Vector3f(1, 4, 1)), 6.0f);
    EXPECT_EQ(TriangleArea(Vector3f(0, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 2, 2)), 0.0f);
}

TEST(IntersectionTests, MatrixStackReset_LeavesOneIdentity)
{
    MatrixStack stack;
    // Depth and first matrix are spoiled first, so the checks cannot pass on values left by the
    // constructor.
    stack.m_Depth = 7;
    stack.m_Matrices[0].SetScale(Vector3f(2, 3, 4));
    stack.Reset();
    EXPECT_EQ(stack.m_Depth, 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(stack.m_Matrices[0][i], identity[i]) << i;
}
} // namespace
