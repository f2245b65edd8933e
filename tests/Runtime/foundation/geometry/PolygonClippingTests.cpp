/*
 * Checks polygon clipping from its smallest step to its use in computing projected bounds. Segment
 * and parameter range tests come first, then single polygons cut by one plane through the Clip
 * helper, then lists of faces that are clipped, projected and boxed. The plane at x = 0.5 serves
 * in most of them, so expected crossings can be read off directly. Sentinel values placed in
 * outputs beforehand show what a call wrote and what it left alone.
 */
#include "Runtime/foundation/geometry/PolygonClipping.h"
#include "tests/Runtime/foundation/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// x >= 0.5 is the inner side.
const Plane kRightOfHalf(1.0f, 0.0f, 0.0f, -0.5f);

TEST(IntersectSegmentPlane, FindsTheCrossingWithinTheSegmentOnly)
{
    Vector3f point(7, 7, 7);
    // x runs from 0 to 2, so the plane is met at t = 0.5 / 2 = 0.25; y and z are equal at both
    // ends and carry over.
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 1, 2), Vector3f(2, 1, 2), kRightOfHalf, point));
    EXPECT_EQ(point, Vector3f(0.5f, 1, 2));

    // The ends of the segment count.
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0.5f, 0, 0), Vector3f(3, 0, 0), kRightOfHalf, point));
    EXPECT_EQ(point, Vector3f(0.5f, 0, 0));
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(-1, 0, 0), Vector3f(0.5f, 0, 0), kRightOfHalf, point));
    EXPECT_EQ(point, Vector3f(0.5f, 0, 0));

    // Put the sentinel back, so the last check shows that none of the three failing calls touched
    // the output.
    point = Vector3f(7, 7, 7);
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(1, 0, 0), Vector3f(2, 0, 0), kRightOfHalf, point));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(0, 5, 5), kRightOfHalf, point));
    // x grows by just 5e-7, so the crossing would lie at t = 0.5 / 5e-7 = 1e6, far past the end of
    // the segment.
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(5e-7f, 5, 5), kRightOfHalf, point));
    EXPECT_EQ(point, Vector3f(7, 7, 7));
}

// The bound is met at t = num / den. A negative den enters there and may raise tEnter (-1 / -2 =
// 0.5); a positive one leaves there and may lower tExit (1 / 4 = 0.25). With den near zero there
// is no such t, and the sign of num alone decides, zero counting as inside. Where the result is
// false the range is expected back unchanged.
TEST(ClipParameterRange, NarrowsTheRangeByOneBound)
{
    struct Case
    {
        const char* name;
        float tEnter, tExit, den, num;
        bool result;
        float newEnter, newExit;
    };
    const Case cases[] = {
        {"parallel and outside", 0.0f, 1.0f, 0.0f, -0.5f, false, 0.0f, 1.0f},
        {"parallel on the bound", 0.0f, 1.0f, 0.0f, 0.0f, true, 0.0f, 1.0f},
        {"parallel within 1e-10", 0.0f, 1.0f, 1e-11f, -1.0f, false, 0.0f, 1.0f},
        {"parallel with a NaN numerator", 0.0f, 1.0f, 0.0f, kNaN, false, 0.0f, 1.0f},
        {"entering raises tEnter", 0.0f, 1.0f, -2.0f, -1.0f, true, 0.5f, 1.0f},
        {"entering before tEnter keeps it", 0.6f, 1.0f, -2.0f, -1.0f, true, 0.6f, 1.0f},
        {"entering after tExit empties", 0.0f, 0.4f, -2.0f, -1.0f, false, 0.0f, 0.4f},
        {"leaving lowers tExit", 0.0f, 1.0f, 4.0f, 1.0f, true, 0.0f, 0.25f},
        {"leaving after tExit keeps it", 0.0f, 0.2f, 4.0f, 1.0f, true, 0.0f, 0.2f},
        {"leaving before tEnter empties", 0.3f, 1.0f, 4.0f, 1.0f, false, 0.3f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float tEnter = c.tEnter;
        float tExit = c.tExit;
        EXPECT_EQ(ClipParameterRange(tEnter, tExit, c.den, c.num), c.result);
        EXPECT_EQ(tEnter, c.newEnter);
        EXPECT_EQ(tExit, c.newExit);
    }
}

// The outcome of one clip as vectors, so tests can compare whole lists. The added list holds just
// the points this call appended, not those counted before it.
struct ClipResult
{
    bool result;
    std::vector<Vector3f> out;
    std::vector<Vector3f> added;
};

// Runs one clip with room for 16 points in each list, so inputs must be small enough for their
// clipped outline to fit. firstAdded stands for points an earlier clip has already stored.
ClipResult Clip(const std::vector<Vector3f>& polygon, const Plane& plane, std::uint8_t firstAdded = 0)
{
    Vector3f out[16];
    Vector3f added[16];
    // A wrong count on purpose: a refused polygon comes back empty only if the call itself sets
    // this to 0.
    std::uint8_t outCount = 99;
    std::uint8_t addedCount = firstAdded;
    ClipResult r;
    r.result = ClipPolygonAgainstPlane(static_cast<std::uint8_t>(polygon.size()), polygon.data(), plane, outCount, out,
                                       addedCount, added);
    r.out.assign(out, out + outCount);
    r.added.assign(added + firstAdded, added + addedCount);
    return r;
}

TEST(ClipPolygonAgainstPlane, RefusesFewerThanThreeVertices)
{
    // Both points are on the inner side, so the refusal can come from nothing but their number.
    const ClipResult r = Clip({Vector3f(1, 0, 0), Vector3f(2, 0, 0)}, kRightOfHalf);
    EXPECT_FALSE(r.result);
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(r.added.empty());
}

TEST(ClipPolygonAgainstPlane, ReturnsATriangleInsideRotatedByOne)
{
    const Vector3f v0(1, 0, 0), v1(2, 0, 0), v2(1, 1, 0);
    const ClipResult r = Clip({v0, v1, v2}, kRightOfHalf);
    EXPECT_TRUE(r.result);
    // The order is that of a walk over the edges which emits the end point of each: v0 to v1 gives
    // v1, v1 to v2 gives v2, v2 to v0 gives v0. No edge crosses the plane, so nothing is added.
    EXPECT_EQ(r.out, (std::vector<Vector3f>{v1, v2, v0}));
    EXPECT_TRUE(r.added.empty());
}

TEST(ClipPolygonAgainstPlane, DropsAPolygonWhollyOutside)
{
    const ClipResult r = Clip({Vector3f(0, 0, 0), Vector3f(0.4f, 0, 0), Vector3f(0, 1, 0)}, kRightOfHalf);
    EXPECT_FALSE(r.result);
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(r.added.empty());
}

TEST(ClipPolygonAgainstPlane, CutsThroughAndAppendsTheCrossingsToTheAddedList)
{
    // The unit square, cut at x = 0.5; the added list already holds two points.
    const ClipResult r =
        Clip({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)}, kRightOfHalf, 2);
    EXPECT_TRUE(r.result);
    // Going round the edges: the first enters and gives its crossing (0.5, 0, 0) and then its end,
    // the second gives its end, the third leaves and gives (0.5, 1, 0), and the fourth lies
    // outside and gives nothing.
    const std::vector<Vector3f> expected = {Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0),
                                            Vector3f(0.5f, 1, 0)};
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.added, (std::vector<Vector3f>{Vector3f(0.5f, 0, 0), Vector3f(0.5f, 1, 0)}));
}

TEST(ClipPolygonAgainstPlane, WritesNoMoreThanTheGivenCapacities)
{
    const Vector3f square[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
    const Vector3f guard(-7, -7, -7);
    Vector3f out[4] = {guard, guard, guard, guard};
    Vector3f added[3] = {guard, guard, guard};
    std::uint8_t outCount = 0;
    std::uint8_t addedCount = 1;
    // Uncapped, this cut yields four vertices and two crossings. The last two arguments limit the
    // lists to 2 entries each. The added list already counts one, so the limit applies to its
    // total and leaves room for a single new point. Running out of room does not change the result
    // to false.
    EXPECT_TRUE(ClipPolygonAgainstPlane(4, square, kRightOfHalf, outCount, out, addedCount, added, 2, 2));
    EXPECT_EQ(outCount, 2);
    EXPECT_EQ(out[0], Vector3f(0.5f, 0, 0));
    EXPECT_EQ(out[1], Vector3f(1, 0, 0));
    EXPECT_EQ(out[2], guard);
    EXPECT_EQ(addedCount, 2);
    EXPECT_EQ(added[0], guard);
    EXPECT_EQ(added[1], Vector3f(0.5f, 0, 0));
    EXPECT_EQ(added[2], guard);
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Everything is on the inner side of this plane.
const Plane kKeepAll(0.0f, 0.0f, 0.0f, 1.0f);

TEST(CalculateClippedProjectedBounds, KeepsXAndYWithinTheUnitSquareButNotZ)
{
    const Vector3f faces[] = {Vector3f(-3, -0.5f, -4),    Vector3f(0.25f, -2, 0),     Vector3f(2, 5, 6),
                              Vector3f(0.5f, 0.5f, 0.5f), Vector3f(0.1f, 0.2f, 0.3f), Vector3f(0, 0.9f, -0.1f)};
    const std::uint8_t counts[] = {3, 3};
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(faces, counts, 2, kKeepAll, Identity(), bounds);
    // The raw x range is -3 to 2 and y is -2 to 5, both cut back to -1 to 1. The z range, -4 to 6,
    // passes through whole.
    EXPECT_EQ(bounds.m_Min, Vector3f(-1, -1, -4));
    EXPECT_EQ(bounds.m_Max, Vector3f(1, 1, 6));
}

TEST(CalculateClippedProjectedBounds, OfGeometryRightOfTheViewIsAnEmptyRectangle)
{
    const Vector3f faces[] = {Vector3f(2, 0, 0), Vector3f(3, 0, 0), Vector3f(3, 1, 0), Vector3f(2, 1, 0)};
    const std::uint8_t counts[] = {4};
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(faces, counts, 1, kKeepAll, Identity(), bounds);
    // The minimum is limited from below only and the maximum from above only: max(2, -1) = 2 and
    // min(3, 1) = 1. Minimum above maximum is thus how a caller recognises that nothing is in
    // view.
    EXPECT_EQ(bounds.m_Min.x, 2.0f);
    EXPECT_EQ(bounds.m_Max.x, 1.0f);
    EXPECT_GT(bounds.m_Min.x, bounds.m_Max.x);
}

TEST(CalculateClippedProjectedBounds, ClipsBeforeProjectingAndDividesByW)
{
    // Halves the points (w = 2), and the square is cut at x = 0.5 first.
    Matrix4x4f halve = Identity();
    halve.Get(3, 3) = 2.0f;
    const Vector3f faces[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
    const std::uint8_t counts[] = {4};
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(faces, counts, 1, kRightOfHalf, halve, bounds);
    // The cut leaves x from 0.5 to 1, which halves to 0.25 to 0.5. Had the points been projected
    // first, x would have run from 0 to 0.5 and the cut at 0.5 would have given a minimum of 0.5.
    EXPECT_EQ(bounds.m_Min, Vector3f(0.25f, 0, 0));
    EXPECT_EQ(bounds.m_Max, Vector3f(0.5f, 0.5f, 0));

    // w = 0 gives the zero point.
    Matrix4x4f flat = Identity();
    flat.Get(3, 3) = 0.0f;
    MinMaxAABB zero;
    CalculateClippedProjectedBounds(faces, counts, 1, kKeepAll, flat, zero);
    EXPECT_EQ(zero.m_Min, Vector3f::zero);
    EXPECT_EQ(zero.m_Max, Vector3f::zero);
}

TEST(CalculateClippedProjectedBounds, TakesMoreClippedVerticesThanTheUsualWorkBuffer)
{
    // 60 quads (240 vertices) spread along x; every vertex must reach the box.
    std::vector<Vector3f> faces;
    std::vector<std::uint8_t> counts;
    for (int f = 0; f < 60; ++f)
    {
        // x runs from -0.9 to -0.9 + 0.03 * 59 = 0.87, within the unit square, so the clamping of
        // x cannot hide a lost quad at either end.
        const float x = -0.9f + 0.03f * static_cast<float>(f);
        faces.insert(faces.end(), {Vector3f(x, 0, 0), Vector3f(x, 0.5f, 0), Vector3f(x, 0.5f, 1), Vector3f(x, 0, 1)});
        counts.push_back(4);
    }
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(faces.data(), counts.data(), 60, kKeepAll, Identity(), bounds);
    EXPECT_FLOAT_EQ(bounds.m_Min.x, -0.9f);
    EXPECT_FLOAT_EQ(bounds.m_Max.x, -0.9f + 0.03f * 59.0f);
}
} // namespace
