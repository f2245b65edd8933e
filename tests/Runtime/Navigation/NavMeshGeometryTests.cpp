/*
 * Checks the navigation geometry helpers on small shapes whose answers can be worked out by hand:
 * heights and nearest points on a triangle, segment clipping, edge distances, polygon overlap and
 * the numbering of the sides around a box. The cases lie on or near edges, corners and tolerances,
 * where a small change in the arithmetic shows. The polygon tests share one constant unit square
 * and no other state.
 */
#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <gtest/gtest.h>

namespace
{
// A unit square in the winding the tile data uses.
const float kSquare[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};

TEST(NavMeshGeometry, HeightInTriangle_AcceptsWithinTheToleranceOnly)
{
    // The triangle lies in the plane y = 2x + z, which gives the height expected below; at (0.25,
    // 0.25) it is 0.75.
    const float a[] = {0, 0, 0}, b[] = {0, 1, 1}, c[] = {1, 2, 0};
    struct Case
    {
        float x, z;
        bool inside;
    } cases[] = {
        {0.25f, 0.25f, true},
        {-0.00005f, 0.5f, true},  // u = −0.00005
        {0.5001f, 0.5001f, false}, // u + v = 1.0002
        {-0.001f, 0.5f, false},
    };
    for (const Case& c0 : cases)
    {
        SCOPED_TRACE(testing::Message() << c0.x << ", " << c0.z);
        const float p[] = {c0.x, 5, c0.z};
        // The height is written only for a point inside, so the preset -7 must survive a miss.
        float height = -7.0f;
        EXPECT_EQ(heightInTriangle(p, a, b, c, height), c0.inside);
        if (c0.inside)
            EXPECT_NEAR(height, 2.0f * c0.x + 1.0f * c0.z, 1e-4f);
        else
            EXPECT_EQ(height, -7.0f);
    }
}

TEST(NavMeshGeometry, ClosestPointOnTriangle_TakesVertexAndEdgeRegions)
{
    const float a[] = {0, 0, 0}, b[] = {2, 0, 0}, c[] = {0, 0, 2};
    float out[3];
    closestPointOnTriangle(out, a, a, b, c);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
    // The point lies beyond the edge x + z = 2, and the nearest spot on it is the middle, (1, 0,
    // 1).
    const float beyondBC[] = {2, 1, 2};
    closestPointOnTriangle(out, beyondBC, a, b, c);
    EXPECT_NEAR(out[0], 1.0f, 1e-6f);
    EXPECT_NEAR(out[1], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2], 1.0f, 1e-6f);
    const float above[] = {0.5f, 3, 0.5f};
    closestPointOnTriangle(out, above, a, b, c);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);
    EXPECT_NEAR(out[1], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2], 0.5f, 1e-6f);
}

TEST(NavMeshGeometry, ClipSegment_ParallelOutsideFailsAtOnce_CrossingGivesTheEdges)
{
    float tEnter, tLeave;
    int enterEdge, leaveEdge;
    // Parallel to the edge x = 0 and outside it.
    const float p0[] = {-1, 0, 0.2f}, p1[] = {-1, 0, 0.8f};
    // A segment parallel to an edge can't cross it, so lying outside that one edge settles the
    // miss.
    EXPECT_FALSE(clipSegmentByPolygon2D(p0, p1, kSquare, 4, tEnter, tLeave, enterEdge, leaveEdge));

    const float q0[] = {-1, 0, 0.5f}, q1[] = {3, 0, 0.5f};
    ASSERT_TRUE(clipSegmentByPolygon2D(q0, q1, kSquare, 4, tEnter, tLeave, enterEdge, leaveEdge));
    // The segment is 4 units long. It reaches x = 0 after 1 unit, t = 0.25, and x = 1 after 2
    // units, t = 0.5.
    EXPECT_NEAR(tEnter, 0.25f, 1e-6f);
    EXPECT_NEAR(tLeave, 0.5f, 1e-6f);
    EXPECT_EQ(enterEdge, 0); // edge from vertex 0 to 1, x = 0
    EXPECT_EQ(leaveEdge, 2); // edge from vertex 2 to 3, x = 1

    // With no edges to clip against, the whole range 0..1 stays and neither end has an edge.
    ASSERT_TRUE(clipSegmentByPolygon2D(q0, q1, kSquare, 0, tEnter, tLeave, enterEdge, leaveEdge));
    EXPECT_EQ(tEnter, 0.0f);
    EXPECT_EQ(tLeave, 1.0f);
    EXPECT_EQ(enterEdge, -1);
    EXPECT_EQ(leaveEdge, -1);
}

TEST(NavMeshGeometry, PointSegmentDistance_ClampsAndHandlesZeroLength)
{
    const float s[] = {0, 0, 0}, e[] = {2, 0, 0}, p[] = {-1, 0, 1};
    float t = -1.0f;
    // The projection falls at t = -0.5 and is clamped to 0, so the distance is taken to s: 1 + 1 =
    // 2.
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq2D(p, s, e, t), 2.0f);
    EXPECT_EQ(t, 0.0f);
    // A segment of zero length has no direction to project on, so t is 0 and the distance is to
    // its single point.
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq2D(p, s, s, t), 2.0f);
    EXPECT_EQ(t, 0.0f);
    const float q[] = {1.5f, 0, 3};
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq2D(q, s, e, t), 9.0f);
    EXPECT_FLOAT_EQ(t, 0.75f);
}

TEST(NavMeshGeometry, InsideTests_AgreeOnTheSquare)
{
    const float inside[] = {0.5f, 0, 0.5f}, outside[] = {1.5f, 0, 0.5f};
    EXPECT_TRUE(pointInConvexPolygon2D(inside, kSquare, 4));
    EXPECT_FALSE(pointInConvexPolygon2D(outside, kSquare, 4));
    float distances[6], t[6];
    // Distances come back squared, one for each edge, so 0.5 reads as 0.25 below.
    EXPECT_TRUE(polygonEdgeDistances2D(inside, kSquare, 4, distances, t));
    EXPECT_FALSE(polygonEdgeDistances2D(outside, kSquare, 4, distances, t));
    // Edge 2 runs from vertex 2 (1, 1) to vertex 3 (1, 0): distance 0.5.
    EXPECT_FLOAT_EQ(distances[2], 0.25f);
    EXPECT_FLOAT_EQ(t[2], 0.5f);
}

TEST(NavMeshGeometry, ConvexOverlap_TouchingSquaresAreSeparate)
{
    const float right[] = {1, 0, 0, 1, 0, 1, 2, 0, 1, 2, 0, 0};
    const float shifted[] = {0.9f, 0, 0, 0.9f, 0, 1, 1.9f, 0, 1, 1.9f, 0, 0};
    // The squares share only the line x = 1, which doesn't count as overlap.
    EXPECT_FALSE(convexPolygonsOverlap2D(kSquare, 4, right, 4));
    EXPECT_TRUE(convexPolygonsOverlap2D(kSquare, 4, shifted, 4));
}

TEST(NavMeshGeometry, SideOfPoint_NumbersTheEightNeighbours)
{
    const float boxMin[] = {0, 0, 0}, boxMax[] = {1, 0, 1};
    // Sides run from +x (0) through +z (2) and -x (4) to -z (6), with the corners odd and 0xFF for
    // inside. The last case shows that a point on the upper bound counts as outside.
    struct Case
    {
        float x, z;
        uint8_t side;
    } cases[] = {{2, 0.5f, 0}, {2, 2, 1}, {0.5f, 2, 2}, {-1, 2, 3}, {-1, 0.5f, 4},
                 {-1, -1, 5},  {0.5f, -1, 6}, {2, -1, 7}, {0.5f, 0.5f, 0xFF}, {1, 0.5f, 0}};
    for (const Case& c : cases)
    {
        const float p[] = {c.x, 0, c.z};
        EXPECT_EQ(sideOfPoint(p, boxMin, boxMax), c.side) << c.x << ", " << c.z;
    }
}
} // namespace
