/*
 * Runs the outline code stage by stage and as a whole: a mask of pixels becomes a grid of corners,
 * the grid is traced into closed contours, and these are reduced, simplified, clipped and
 * triangulated. Small inputs are checked against exact points, larger or random ones against
 * properties such as direction and coverage. SignedArea tells which way a path runs and
 * WindingNumber whether a point is covered; holes run opposite to outer paths, so inside a hole
 * the two cancel to 0. Order matters: the hole is read as the path after its outer path, and
 * successive traces share one working grid and one scan position.
 */
#include "OutlineTestMasks.h"

#include "Runtime/Geometry/OutlineReduction.h"
#include "Runtime/Geometry/OutlineSimplification.h"
#include "Runtime/Geometry/OutlineTracing.h"
#include "Runtime/Geometry/PixelGrid.h"
#include "Runtime/Geometry/SpriteOutline.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace
{
using Points = std::vector<std::pair<float, float>>;

// Keeps the positions only, so that comparisons ignore normals, costs and kinds.
Points PointsOf(const dynamic_array<OutlinePoint>& points)
{
    Points out;
    for (const OutlinePoint& p : points)
        out.emplace_back(p.x, p.y);
    return out;
}

// Shoelace formula: positive for a path that runs counter-clockwise with y up, negative for the
// other direction, 0 for no points. The square (0, 0), (2, 0), (2, 2), (0, 2) adds 0 + 4 + 4 + 0 =
// 8, which is halved to 4.
double SignedArea(const Points& points)
{
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& a = points[i];
        // The modulo closes the path: the last point is paired with the first.
        const auto& b = points[(i + 1) % points.size()];
        twice += static_cast<double>(a.first) * b.second - static_cast<double>(a.second) * b.first;
    }
    return twice * 0.5;
}

// The winding number of every path around the point, added up.
int WindingNumber(const SpriteOutline& outline, double x, double y)
{
    int winding = 0;
    for (const OutlinePath& path : outline.paths)
    {
        const size_t n = path.points.size();
        for (size_t i = 0; i < n; ++i)
        {
            const OutlinePoint& a = path.points[i];
            const OutlinePoint& b = path.points[(i + 1) % n];
            // Positive when the point lies to the left of the edge from a to b. An upward edge
            // with the point on its left, or a downward one with it on its right, crosses the
            // horizontal ray that leaves the point towards larger x.
            const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
            // Each edge takes in its lower end and leaves out its upper one, so a ray through a
            // vertex shared by two rising edges counts once, not twice. Horizontal edges match
            // neither branch.
            if (a.y <= y && b.y > y && cross > 0)
                ++winding;
            else if (a.y > y && b.y <= y && cross < 0)
                --winding;
        }
    }
    return winding;
}

// The pixel has two transparent pixels on each side, so extruding it by one stays clear of the
// block's border.
OutlineTestMask SinglePixel()
{
    OutlineTestMask mask(5, 5);
    mask.Set(2, 2);
    return mask;
}

OutlineTestMask Generate(SpriteOutline& outline, const OutlineTestMask& mask, float tolerance, bool keepHoles,
                         int extrude, int mode)
{
    // The threshold is fixed at 128, the same value the coverage test hands to mask.Opaque. A
    // negative tolerance asks for the automatic choice.
    GenerateOutlinePaths(outline, mask.pixels.data(), mask.width, mask.height, tolerance, 128, keepHoles, extrude, 1.0f,
                         mode);
    return mask;
}

TEST(BuildPixelGrid, SetsTheCornersOfOpaqueAndExtrudedPixels)
{
    OutlineTestMask mask = SinglePixel();
    // Alpha equal to the threshold is not above it.
    mask.Set(0, 0, 128);
    PixelGrid grid;
    ASSERT_TRUE(BuildPixelGrid(grid, mask.pixels.data(), 5, 5, 128, 1));
    // The grid holds pixel corners, not pixels: five pixels in a row have six corners.
    EXPECT_EQ(grid.GetWidth(), 6);
    EXPECT_EQ(grid.GetHeight(), 6);
    // The plus of five pixels around (2, 2): its corner rows 1 to 4.
    const std::vector<std::string> expected = {"......", "..##..", ".####.", ".####.", "..##..", "......"};
    // A corner is set as soon as one of the pixels around it is opaque. Pixel (2, 1) of the plus
    // sets (2, 1), (3, 1), (2, 2) and (3, 2), which is why row 1 has two marks.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(grid.Get(x, y), expected[y][x] == '#') << x << ", " << y;
    // Reading outside the grid gives false instead of failing, here one step before the first
    // column and one past the last.
    EXPECT_FALSE(grid.Get(-1, 2));
    EXPECT_FALSE(grid.Get(6, 2));
}

TEST(BuildPixelGrid, LeavesABlockWithoutOpaquePixelsEmptyWhateverTheExtrude)
{
    // A 4 x 4 block has no pixel farther than 6 from any other: a distance
    // that only saturates at width + height would mark all of it opaque.
    const OutlineTestMask mask(4, 4);
    // The values surround width + height = 8: 7 stays just below it, 8 reaches it and 32 goes far
    // beyond.
    for (int extrude : {0, 1, 7, 8, 32})
    {
        SCOPED_TRACE(extrude);
        PixelGrid grid;
        ASSERT_TRUE(BuildPixelGrid(grid, mask.pixels.data(), 4, 4, 0, extrude));
        int x = 0, y = 0;
        // A search from the start that finds nothing proves that no corner is set. The whole
        // pipeline must then give no path either.
        EXPECT_FALSE(grid.FindNextSet(0, x, y));
        SpriteOutline outline;
        Generate(outline, mask, 0.0f, true, extrude, kOutlineModeConservative);
        EXPECT_TRUE(outline.paths.empty());
    }
}

TEST(TraceNextContour, TracesTheExtrudedPixelAsAnOctagonOfArea7)
{
    const OutlineTestMask mask = SinglePixel();
    // Tracing changes the working grid as it goes, so a second grid with the same content is
    // passed as the reference.
    PixelGrid reference, working;
    ASSERT_TRUE(BuildPixelGrid(reference, mask.pixels.data(), 5, 5, 128, 1));
    ASSERT_TRUE(BuildPixelGrid(working, mask.pixels.data(), 5, 5, 128, 1));
    TracedContour contour;
    // Starts at 0 and is handed unchanged from one call to the next; a new grid needs a new scan
    // position.
    size_t scan = 0;
    ASSERT_TRUE(TraceNextContour(working, reference, scan, contour));
    std::vector<std::pair<int, int>> points;
    for (const OutlineCell& cell : contour.points)
        points.emplace_back(cell.x, cell.y);
    // The order is part of the result: it begins at (2, 1), the first set corner in row order, and
    // runs counter-clockwise for y up.
    EXPECT_EQ(points, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {4, 2}, {4, 3}, {3, 4}, {2, 4}, {1, 3}, {1, 2}}));
    EXPECT_EQ(contour.sign, kOuterOutline);
    // The corners span 1 to 4 both ways, a square of 9, and the octagon cuts a triangle of 0.5 off
    // each of its four corners: 9 - 4 * 0.5 = 7.
    EXPECT_FLOAT_EQ(contour.area, 7.0f);
    // The fill and the clearing consumed the whole area.
    EXPECT_FALSE(TraceNextContour(working, reference, scan, contour));
}

TEST(TraceNextContour, FindsTheHoleOfARingAfterItsOuterContour)
{
    // The opaque block is 8 x 8 pixels with a hole of 4 x 4, so its corners run from 1 to 9 and
    // the outer contour encloses 64.
    const OutlineTestMask mask = OutlineTestMask::FromRows({
        "..........",
        ".########.",
        ".########.",
        ".##....##.",
        ".##....##.",
        ".##....##.",
        ".##....##.",
        ".########.",
        ".########.",
        "..........",
    });
    PixelGrid reference, working;
    ASSERT_TRUE(BuildPixelGrid(reference, mask.pixels.data(), 10, 10, 128, 0));
    ASSERT_TRUE(BuildPixelGrid(working, mask.pixels.data(), 10, 10, 128, 0));
    TracedContour contour;
    size_t scan = 0;
    ASSERT_TRUE(TraceNextContour(working, reference, scan, contour));
    EXPECT_EQ(contour.sign, kOuterOutline);
    EXPECT_FLOAT_EQ(contour.area, 64.0f);
    // The corners no opaque pixel touches, (4, 4) to (6, 6), are what the
    // fill left set.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(working.Get(x, y), x >= 4 && x <= 6 && y >= 4 && y <= 6) << x << ", " << y;
    ASSERT_TRUE(TraceNextContour(working, reference, scan, contour));
    EXPECT_EQ(contour.sign, kHoleOutline);
    // The hole is 4 x 4 pixels wide, but its contour runs through the corners that no opaque pixel
    // touches. These span 4 to 6, so the area is 2 * 2 = 4 and not 16.
    EXPECT_FLOAT_EQ(contour.area, 4.0f);
    Points hole;
    for (const OutlineCell& cell : contour.points)
        hole.emplace_back(static_cast<float>(cell.x), static_cast<float>(cell.y));
    // The contour stores its area without a sign; the direction shows in the points, which run
    // clockwise for a hole.
    EXPECT_DOUBLE_EQ(SignedArea(hole), -4.0);
    EXPECT_FALSE(TraceNextContour(working, reference, scan, contour));
}

TEST(GenerateOutlinePaths, KeepsTheContoursItShould)
{
    // Holes of about 227 and 12 square pixels in a block of 576.
    const OutlineTestMask bigHole = OutlineTestMask::Ring(24, 12.0f, 12.0f, 12.0f, 9.5f);
    // A quarter of the block's 576 is 144, so the two holes fall on either side of the limit that
    // the automatic cases look at.
    const OutlineTestMask smallHole = OutlineTestMask::Ring(24, 12.0f, 12.0f, 12.0f, 3.0f);
    struct Case
    {
        const char* name;
        OutlineTestMask mask;
        float tolerance;
        bool keepHoles;
        int extrude;
        std::string signs;
    };
    const Case cases[] = {
        {"a transparent block", OutlineTestMask(8, 8), 0.5f, true, 1, ""},
        {"one pixel, extruded", SinglePixel(), 0.5f, true, 1, "+"},
        // A 1 x 1 square is below the smallest area kept.
        {"one pixel", SinglePixel(), 0.5f, true, 0, ""},
        {"a ring with holes kept", bigHole, 0.5f, true, 0, "+-"},
        {"a ring without holes", bigHole, 0.5f, false, 0, "+"},
        {"automatic, a hole of more than a quarter", bigHole, -1.0f, true, 0, "+-"},
        {"automatic, a hole of less than a quarter", smallHole, -1.0f, true, 0, "+"},
        {"fixed tolerance, the same small hole", smallHole, 0.5f, true, 0, "+-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both modes must keep the same paths: the way points are removed has no say in which
        // contours survive.
        for (int mode : {kOutlineModeConservative, kOutlineModeSplit})
        {
            SpriteOutline outline;
            Generate(outline, c.mask, c.tolerance, c.keepHoles, c.extrude, mode);
            // One character per path, so a single comparison checks how many paths there are,
            // their order and their kind: "+-" is an outer path followed by a hole.
            std::string signs;
            for (const OutlinePath& path : outline.paths)
                signs += path.sign;
            EXPECT_EQ(signs, c.signs) << "mode " << mode;
        }
    }
}

TEST(GenerateOutlinePaths, OrientsOuterPathsPositiveAndHolesNegativeOnWholePixels)
{
    // A ring, a disc (inner radius 0) and a block with two windows.
    const OutlineTestMask masks[] = {
        OutlineTestMask::Ring(32, 16.0f, 15.0f, 14.0f, 6.0f),
        OutlineTestMask::Ring(20, 9.5f, 10.0f, 8.0f, 0.0f),
        OutlineTestMask::FromRows({"............", ".##########.", ".#...##...#.", ".#...##...#.", ".#...##...#.",
                                   ".##########.", "............"}),
    };
    for (const OutlineTestMask& mask : masks)
        for (int mode : {kOutlineModeConservative, kOutlineModeSplit})
            for (float tolerance : {0.0f, 0.3f, 1.0f, -1.0f})
            {
                SCOPED_TRACE(testing::Message() << mask.width << " mode " << mode << " tolerance " << tolerance);
                SpriteOutline outline;
                Generate(outline, mask, tolerance, true, 1, mode);
                // Without this the loop below would pass on an empty result without checking
                // anything.
                ASSERT_FALSE(outline.paths.empty());
                for (const OutlinePath& path : outline.paths)
                {
                    // Measured on the simplified points, so a path that simplification turns
                    // inside out is caught too.
                    const double area = SignedArea(PointsOf(path.points));
                    if (path.sign == kOuterOutline)
                        EXPECT_GT(area, 0.0);
                    else
                        EXPECT_LT(area, 0.0);
                    for (const OutlinePoint& p : path.points)
                    {
                        // Simplification may move points, and still they must end on whole pixels;
                        // a value equals its floor only if it is whole.
                        EXPECT_EQ(p.x, std::floor(p.x));
                        EXPECT_EQ(p.y, std::floor(p.y));
                    }
                }
            }
}

TEST(SimplifyOutlinePath, ToleranceOneLeavesFourPointsInBothModes)
{
    // The hole of a ring: a long path that is not clipped afterwards.
    const OutlineTestMask mask = OutlineTestMask::Ring(48, 24.0f, 24.0f, 23.0f, 15.0f);
    SpriteOutline outline;
    // Tolerance 0 is used only to get the traced paths; the simplification under test is then
    // called directly on the hole.
    Generate(outline, mask, 0.0f, true, 0, kOutlineModeConservative);
    // Stops the test before paths[1] is used, which would be out of range if the hole had been
    // dropped.
    ASSERT_EQ(outline.paths.size(), 2u);
    OutlinePath& hole = outline.paths[1];
    ASSERT_EQ(hole.sign, kHoleOutline);
    // Enough points that arriving at four is a real reduction.
    ASSERT_GT(hole.unsimplifiedPoints.size(), 12u);
    // One path serves both modes, because each call starts again from unsimplifiedPoints and not
    // from what the previous call left.
    for (int mode : {kOutlineModeConservative, kOutlineModeSplit})
    {
        SCOPED_TRACE(mode);
        SimplifyOutlinePath(hole, 1.0f, mode);
        EXPECT_EQ(hole.points.size(), 4u);
    }
}

TEST(RemoveVerticesConservatively, PushesOutUntilFourPointsAroundADiscAreLeft)
{
    // The line through a pushed-out pair of neighbours meets the removed
    // point by construction; the edges around that point are the ones the
    // removal replaces, so touching them must not count as a crossing.
    SpriteOutline outline;
    const OutlineTestMask disc = OutlineTestMask::Ring(40, 20.0f, 20.0f, 15.0f, 0.0f);
    Generate(outline, disc, 0.0f, true, 1, kOutlineModeConservative);
    ASSERT_EQ(outline.paths.size(), 1u);
    OutlinePath& path = outline.paths[0];
    // Generation has already simplified the path, so the full set of points is put back before the
    // removal is called by itself.
    path.points = path.unsimplifiedPoints;
    ASSERT_GT(path.points.size(), 12u);
    // The removal stops at four points by itself.
    RemoveVerticesConservatively(path, 0);
    EXPECT_EQ(path.points.size(), 4u);
    // WindingNumber works on a whole outline, so the path is wrapped in one.
    SpriteOutline covering;
    covering.paths.push_back(path);
    // Each original point is moved a thousandth of the way towards the centre (20, 20), for
    // example x = 36 to 35.984. Without that, points the new path still passes through would lie
    // exactly on its edge, where the winding number may come out either way.
    for (const OutlinePoint& p : path.unsimplifiedPoints)
        EXPECT_NE(WindingNumber(covering, p.x + (20.0f - p.x) * 1e-3f, p.y + (20.0f - p.y) * 1e-3f), 0);
}

TEST(SimplifyOutlinePath, ConservativeModeRemovesOnePointEvenAtToleranceZero)
{
    const OutlineTestMask mask = OutlineTestMask::Ring(48, 24.0f, 24.0f, 23.0f, 15.0f);
    SpriteOutline outline;
    Generate(outline, mask, 0.0f, true, 0, kOutlineModeConservative);
    ASSERT_EQ(outline.paths.size(), 2u);
    OutlinePath& hole = outline.paths[1];
    SimplifyOutlinePath(hole, 0.0f, kOutlineModeConservative);
    // Conservative mode takes away one point before the tolerance can stop it, so n points become
    // n - 1.
    EXPECT_EQ(hole.points.size(), hole.unsimplifiedPoints.size() - 1);
    SimplifyOutlinePath(hole, 0.0f, kOutlineModeSplit);
    // Split mode keeps the full set at tolerance 0. Getting n points back after the call above
    // left n - 1 also shows that the simplification restarts from unsimplifiedPoints.
    EXPECT_EQ(hole.points.size(), hole.unsimplifiedPoints.size());
}

TEST(SimplifyOutlinePath, ConservativeOutlinesCoverEveryOpaquePixel)
{
    // The fixed seed repeats the same masks on each run, so a failing round can be looked at
    // again.
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        // A few overlapping discs: blobs with bays, necks and holes.
        OutlineTestMask mask(40, 40);
        // One to five discs, in turn: round 4 has five and round 5 has one again.
        const int discs = 1 + round % 5;
        for (int d = 0; d < discs; ++d)
        {
            // Centres lie between 6 and 34 and radii reach up to 10, so a disc may be cut off by
            // the border of the block. That covers outlines that run along the edge.
            const float cx = 6.0f + unit(random) * 28.0f;
            const float cy = 6.0f + unit(random) * 28.0f;
            const float radius = 2.0f + unit(random) * 8.0f;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                {
                    // Measured from the pixel's centre, half a pixel in from its corner.
                    const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                    if (dx * dx + dy * dy < radius * radius)
                        mask.Set(x, y);
                }
        }
        for (float tolerance : {0.0f, 0.5f, 1.0f, -1.0f})
        {
            SpriteOutline outline;
            Generate(outline, mask, tolerance, true, 1, kOutlineModeConservative);
            // The tracing used up its working grid.
            int x = 0, y = 0;
            EXPECT_FALSE(outline.working.FindNextSet(0, x, y));
            for (int py = 0; py < 40; ++py)
                for (int px = 0; px < 40; ++px)
                {
                    // Only opaque pixels are checked: a conservative outline may cover transparent
                    // ones as well, but must not lose an opaque one.
                    if (mask.Opaque(px, py, 128))
                    {
                        // The centre of the pixel is tested. 0 means that it lies outside the
                        // outer paths or that a hole path, counting -1, cancels the outer one.
                        EXPECT_NE(WindingNumber(outline, px + 0.5, py + 0.5), 0)
                            << "pixel " << px << ", " << py << " tolerance " << tolerance;
                    }
                }
        }
    }
}

TEST(ReduceTracedContour, KeepsTheCornersOfTheOctagonsRuns)
{
    // The same eight corners the tracing test expects, typed in so that the reduction is tested
    // without the tracing.
    dynamic_array<OutlineCell> traced;
    for (const OutlineCell& cell : std::vector<OutlineCell>{{2, 1}, {3, 1}, {4, 2}, {4, 3}, {3, 4}, {2, 4}, {1, 3}, {1, 2}})
        traced.push_back(cell);
    dynamic_array<OutlinePoint> reduced;
    // The runs turn at points 2 and 5; the run from 2 to 5 and the closing
    // one are split once each; the first point comes out last.
    ReduceTracedContour(reduced, traced, 0.0f);
    // Positions are exact because an offset of 0 leaves the points where they were traced.
    EXPECT_EQ(PointsOf(reduced), (Points{{4, 2}, {4, 3}, {2, 4}, {1, 3}, {2, 1}}));

    // Pushed out by one along normals that point away from the inside.
    ReduceTracedContour(reduced, traced, 1.0f);
    ASSERT_EQ(reduced.size(), 5u);
    for (const OutlinePoint& p : reduced)
    {
        EXPECT_NEAR(std::hypot(p.normalX, p.normalY), 1.0f, 1e-6f);
        // Taking the normal away gives the point before it was pushed out. Its vector from (2.5,
        // 2.5), the middle of the octagon, must have a positive dot product with the normal, or
        // the point would have moved inwards.
        EXPECT_GT((p.x - p.normalX - 2.5f) * p.normalX + (p.y - p.normalY - 2.5f) * p.normalY, 0.0f);
    }
}

// Builds path points from bare positions; the remaining members start at zero.
dynamic_array<OutlinePoint> MakePoints(const Points& points)
{
    dynamic_array<OutlinePoint> out;
    for (const auto& p : points)
    {
        OutlinePoint point = {};
        point.x = p.first;
        point.y = p.second;
        // The value that a refused removal shows, so a point has no valid cost until one is
        // computed.
        point.cost = -1.0f;
        out.push_back(point);
    }
    return out;
}

TEST(RemoveCheapestVertex, PushesNeighboursOutAcrossAConvexCorner)
{
    // A regular octagon, counter-clockwise for y up: every corner is convex,
    // so only push-outs can remove one.
    Points octagon;
    // Eight steps of 0.785398, an eighth of a full turn in radians, on a circle of radius 5 around
    // (10, 10).
    for (int i = 0; i < 8; ++i)
        octagon.emplace_back(10.0f + 5.0f * std::cos(i * 0.785398f), 10.0f + 5.0f * std::sin(i * 0.785398f));
    OutlinePath path;
    path.points = MakePoints(octagon);
    // Normals and kinds of all eight points are set before the first cost is computed, because
    // removing a corner moves its neighbours and the cost must not meet neighbours that are only
    // half prepared.
    for (int k = 0; k < 8; ++k)
    {
        ComputeVertexNormal(path.points, k);
        ComputeVertexKind(path.points, k);
        // -1 is the kind of a convex corner.
        EXPECT_EQ(path.points[k].kind, -1);
    }
    for (int k = 0; k < 8; ++k)
        ComputePushOutCost(path.points, k);
    ASSERT_TRUE(RemoveCheapestVertex(path));
    ASSERT_EQ(path.points.size(), 7u);
    // The seven points still enclose every corner of the octagon.
    SpriteOutline outline;
    outline.paths.push_back(path);
    // As above, the corners are tested a thousandth of the way towards the centre, to keep them
    // off the edges of the new path.
    for (const auto& corner : octagon)
        EXPECT_NE(WindingNumber(outline, corner.first - (corner.first - 10.0f) * 1e-3, corner.second -
                                                                                             (corner.second - 10.0f) * 1e-3),
                  0);
    EXPECT_EQ(path.reevaluate.size(), 4u);
}

TEST(ComputeCutCost, IsTheCrossProductAtAReflexCornerAndRefusedElsewhere)
{
    // Point 1 bends into the square (reflex for a counter-clockwise outline).
    dynamic_array<OutlinePoint> points = MakePoints({{0, 0}, {2, 1}, {4, 0}, {4, 4}, {0, 4}});
    ComputeCutCost(points, 1);
    // The edges (2, 1) and (2, -1) have the cross product 2 * -1 - 1 * 2 = -4, and the cost is its
    // size. That is twice the area of the triangle (0, 0), (2, 1), (4, 0), which cutting the
    // corner adds to the shape.
    EXPECT_FLOAT_EQ(points[1].cost, 4.0f);
    ComputeCutCost(points, 3);
    // Point 3, at (4, 4), is convex: cutting it would take area away from the shape, so it gets no
    // cost.
    EXPECT_EQ(points[3].cost, -1.0f);
}

TEST(SegmentIntersectsPath, TestsEveryEdgeThatSharesNoEndPoint)
{
    const dynamic_array<OutlinePoint> square = MakePoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    struct Case
    {
        const char* name;
        Vector2f a, b;
        // Index of a point whose two edges are left out of the test, or -1 to leave out none.
        int replacedAround;
        bool crosses;
    };
    // Touching counts as crossing, running along a parallel edge does not. The segment from (0, 0)
    // to (4, 4) shares an end point with each of the four edges, so none is left to test. The
    // segment from (3, -1) to (5, 1) passes through (4, 0), which is point 1; naming that point as
    // replaced removes both edges it touches.
    const Case cases[] = {
        {"across the square", {-1, 2}, {5, 2}, -1, true},
        {"inside", {1, 1}, {3, 3}, -1, false},
        {"touching an edge at its end", {2, 2}, {4, 2}, -1, true},
        {"along an edge (parallel)", {1, 0}, {3, 0}, -1, false},
        {"from a corner across the inside", {0, 0}, {4, 4}, -1, false},
        {"across edges around a replaced corner", {3, -1}, {5, 1}, 1, false},
        {"the same without the replacement", {3, -1}, {5, 1}, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SegmentIntersectsPath(square, c.a, c.b, c.replacedAround), c.crosses);
    }
}

TEST(ClipOutlinePathToBounds, CutsThePathAtItsBoundsRectangle)
{
    OutlinePath path;
    path.points = MakePoints({{-2, 1}, {5, 1}, {5, 3}, {-2, 3}});
    // The limits are set by hand: clipping uses the rectangle stored in the path, not the extent
    // of its points, and here the points reach beyond it.
    path.minX = 0.0f;
    path.maxX = 4.0f;
    path.minY = 0.0f;
    path.maxY = 2.0f;
    ClipOutlinePathToBounds(path);
    // The path spans x -2 to 5 and y 1 to 3; what it shares with the bounds is x 0 to 4 and y 1 to
    // 2. The starting point is part of the expectation.
    EXPECT_EQ(PointsOf(path.points), (Points{{0, 2}, {0, 1}, {4, 1}, {4, 2}}));
}

TEST(RemoveCollinearPoints, DropsPointsOnTheSegmentBetweenTheirNeighbours)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2f> points;
        std::vector<Vector2f> expected;
    };
    // The cases cover both ends of the list, because the first and last points have neighbours
    // across the closing edge. A point 0.00005 off the segment goes and one 0.001 off stays, so
    // the limit lies between the two. Two points are left alone.
    const Case cases[] = {
        {"midpoints of edges", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"a first point on the closing edge", {{0, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"a last point on the closing edge", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"within the distance", {{0, 0}, {1, 0.00005f}, {2, 0}, {1, 1}}, {{0, 0}, {2, 0}, {1, 1}}},
        {"beyond it", {{0, 0}, {1, 0.001f}, {2, 0}, {1, 1}}, {{0, 0}, {1, 0.001f}, {2, 0}, {1, 1}}},
        {"two points", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dynamic_array<Vector2f> points;
        for (const Vector2f& p : c.points)
            points.push_back(p);
        RemoveCollinearPoints(points);
        EXPECT_EQ(std::vector<Vector2f>(points.begin(), points.end()), c.expected);
    }
}

TEST(AutomaticOutlineTolerance, WeighsTheAreaAgainstTheOutlinePoints)
{
    std::vector<OutlinePath> paths(2);
    paths[0].sign = kOuterOutline;
    // Only the number of points matters here, so they may all lie at the origin.
    paths[0].unsimplifiedPoints = MakePoints(Points(12, {0.0f, 0.0f}));
    paths[1].sign = kHoleOutline;
    // Thirty points, yet the hole adds just two to the divisor: 12 - 2 = 10 for the outer path
    // plus 2 makes 12.
    paths[1].unsimplifiedPoints = MakePoints(Points(30, {0.0f, 0.0f}));
    // Ten points of the outer path and two for the hole.
    const float k = std::bit_cast<float>(0x39D55555u);
    EXPECT_FLOAT_EQ(AutomaticOutlineTolerance(paths, 1000.0f), 1.0f - 1000.0f * k / 12.0f);
    // The result stays within 0 to 1: the huge area would take the formula far below 0 and the
    // negative one above 1. No paths give 0 instead of a division by a zero count.
    EXPECT_EQ(AutomaticOutlineTolerance(paths, 1e9f), 0.0f);
    EXPECT_EQ(AutomaticOutlineTolerance(paths, -50.0f), 1.0f);
    EXPECT_EQ(AutomaticOutlineTolerance({}, 10.0f), 0.0f);
}

TEST(TriangulateOutline, CoversTheOutlinesWithCounterClockwiseTrianglesAndLeavesHolesOpen)
{
    SpriteOutline outline;
    outline.paths.resize(2);
    // An outer square with a step on its bottom edge, and an opposite hole.
    outline.paths[0].sign = kOuterOutline;
    outline.paths[0].points = MakePoints({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
    outline.paths[1].sign = kHoleOutline;
    // Runs clockwise for y up, against the outer square.
    outline.paths[1].points = MakePoints({{3, 3}, {3, 7}, {7, 7}, {7, 3}});
    dynamic_array<Vector2f> vertices;
    dynamic_array<int> indices;
    ASSERT_TRUE(TriangulateOutline(outline, vertices, indices));
    // The loop below reads three indices at a time and would run past the end if this did not
    // hold.
    ASSERT_EQ(indices.size() % 3, 0u);
    // The collinear point is gone; the eight corners are shared.
    EXPECT_EQ(vertices.size(), 8u);
    double total = 0.0;
    for (size_t i = 0; i < indices.size(); i += 3)
    {
        const Points triangle = {{vertices[indices[i]].x, vertices[indices[i]].y},
                                 {vertices[indices[i + 1]].x, vertices[indices[i + 1]].y},
                                 {vertices[indices[i + 2]].x, vertices[indices[i + 2]].y}};
        const double area = SignedArea(triangle);
        EXPECT_GT(area, 0.0);
        total += area;
    }
    // Together with the positive area of each triangle this rules out a filled hole, which would
    // give 100, and an overlap, which would raise the sum.
    EXPECT_DOUBLE_EQ(total, 100.0 - 16.0);

    SpriteOutline empty;
    // The arrays still hold the triangles from above, so finding them empty shows that a failed
    // call clears its outputs.
    EXPECT_FALSE(TriangulateOutline(empty, vertices, indices));
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());
}

TEST(GetOutlineBounds, SpansEveryPathAndFailsWithoutPaths)
{
    SpriteOutline outline;
    // Filled with recognisable values to show that a failed call leaves the rectangle as it was.
    Rectf rect(1, 2, 3, 4);
    EXPECT_FALSE(GetOutlineBounds(outline, rect));
    EXPECT_EQ(rect, Rectf(1, 2, 3, 4));
    outline.paths.resize(2);
    outline.paths[0].minX = 2, outline.paths[0].minY = 5, outline.paths[0].maxX = 6, outline.paths[0].maxY = 9;
    outline.paths[1].minX = 4, outline.paths[1].minY = 1, outline.paths[1].maxX = 8, outline.paths[1].maxY = 3;
    ASSERT_TRUE(GetOutlineBounds(outline, rect));
    // Each side comes from a different place: x from 2 to 8 and y from 1 to 9. The rectangle
    // stores a position and a size, hence 6 and 8.
    EXPECT_EQ(rect, Rectf(2, 1, 6, 8));
}
} // namespace
