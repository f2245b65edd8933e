/*
 * Turns a block of pixels into outlines and those into an indexed triangle mesh.
 * GenerateOutlinePaths traces contours on a pixel grid, filters them, then simplifies and rounds
 * the points; the other functions only read the finished outline. TriangulateOutline takes its
 * contours through CopyOutlinePath, so it sees the same cleaned points as any other caller, and
 * then merges corners that coincide.
 */
#include "Runtime/Geometry/SpriteOutline.h"

#include "Runtime/Geometry/OutlineReduction.h"
#include "Runtime/Geometry/OutlineSimplification.h"
#include "Runtime/Geometry/OutlineTracing.h"
#include "Runtime/Geometry/PolygonTessellator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace
{
// Smaller traced contours are noise.
constexpr float kMinimumContourArea = 4.0f;
// With the automatic tolerance a hole smaller than this share of the block is
// filled.
constexpr float kAutomaticHoleShare = 0.25f;
constexpr float kSharedVertexDistance = 1e-5f;

float RoundToPixel(float value)
{
    // Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
    return std::floor(value + 0.5f);
}
} // namespace

OutlinePath::OutlinePath() : points(kMemDynamicArray), unsimplifiedPoints(kMemDynamicArray), reevaluate(kMemDynamicArray)
{
}

void GenerateOutlinePaths(SpriteOutline& outline, const ColorRGBA32* pixels, int width, int height, float tolerance,
                          int alphaThreshold, bool keepHoles, int extrude, float pushOutDistance, int mode)
{
    outline.paths.clear();
    if (!BuildPixelGrid(outline.reference, pixels, width, height, alphaThreshold, extrude))
        return;
    // The tracing consumes a copy; the reference tells outer contours from holes.
    if (!outline.working.Assign(outline.reference))
        return;

    // A negative tolerance asks for one computed from the outlines.
    const bool automatic = tolerance < 0.0f;
    // For a block of 64 by 64 pixels, holes under 1024 are filled.
    const float smallestAutomaticHole = static_cast<float>(width) * static_cast<float>(height) * kAutomaticHoleShare;
    float areaSum = 0.0f;
    TracedContour contour;
    size_t scanFrom = 0;
    while (TraceNextContour(outline.working, outline.reference, scanFrom, contour))
    {
        const float area = contour.area;
        if (area < kMinimumContourArea)
            continue;
        if (contour.sign == kHoleOutline && (!keepHoles || (automatic && area < smallestAutomaticHole)))
            continue;
        outline.paths.emplace_back();
        MakeOutlinePath(outline.paths.back(), contour.points, width, height, contour.sign, area, pushOutDistance);
        // Holes count negatively, so the sum is the area enclosed by the kept outer contours less
        // the kept holes.
        areaSum += contour.sign == kOuterOutline ? area : -area;
    }

    // This needs the complete list of paths and their sum, so it has to wait until the tracing is
    // over, and the simplification has to wait for it.
    if (automatic)
        tolerance = AutomaticOutlineTolerance(outline.paths, areaSum);
    for (OutlinePath& path : outline.paths)
    {
        SimplifyOutlinePath(path, tolerance, mode);
        for (OutlinePoint& point : path.points)
        {
            point.x = RoundToPixel(point.x);
            point.y = RoundToPixel(point.y);
        }
    }
}

void CopyOutlinePath(const SpriteOutline& outline, size_t index, dynamic_array<Vector2f>& path)
{
    // An index out of range or a failed reserve leaves the path empty.
    path.clear();
    if (index >= outline.paths.size())
        return;
    const dynamic_array<OutlinePoint>& points = outline.paths[index].points;
    if (!path.reserve(points.size()))
        return;
    for (const OutlinePoint& point : points)
        path.push_back(Vector2f(point.x, point.y));
    RemoveCollinearPoints(path);
}

bool GetOutlineBounds(const SpriteOutline& outline, Rectf& rect)
{
    if (outline.paths.empty())
        return false;
    // Uses the boxes stored with the paths and does not visit their points. Starting from the
    // first path is why an empty outline returns early, leaving rect untouched.
    float minX = outline.paths[0].minX, minY = outline.paths[0].minY;
    float maxX = outline.paths[0].maxX, maxY = outline.paths[0].maxY;
    for (const OutlinePath& path : outline.paths)
    {
        minX = std::min(minX, path.minX);
        minY = std::min(minY, path.minY);
        maxX = std::max(maxX, path.maxX);
        maxY = std::max(maxY, path.maxY);
    }
    rect = Rectf(minX, minY, maxX - minX, maxY - minY);
    return true;
}

bool TriangulateOutline(const SpriteOutline& outline, dynamic_array<Vector2f>& vertices, dynamic_array<int>& indices)
{
    vertices.clear();
    indices.clear();
    PolygonTessellator tessellator;
    dynamic_array<Vector2f> path(kMemTempAlloc);
    for (size_t i = 0; i < outline.paths.size(); ++i)
    {
        // One array serves for all paths, which works because AddContour keeps its own copy.
        CopyOutlinePath(outline, i, path);
        tessellator.AddContour(path.data(), path.size());
    }
    dynamic_array<Vector2f> corners(kMemTempAlloc);
    if (!tessellator.Tessellate(corners) || corners.empty())
        return false;

    // The first earlier vertex within the distance in x and in y is reused.
    // Vertices are binned in cells of twice that size, so a match lies in the
    // same cell or one next to it.
    std::unordered_map<std::uint64_t, std::vector<int>> cells;
    const auto cellOf = [](float v)
    {
        const double cell = std::floor(static_cast<double>(v) / (2.0 * kSharedVertexDistance));
        // Huge values and NaN go to cell 0, as they could not be converted to an integer.
        return std::fabs(cell) < 1e15 ? static_cast<std::int64_t>(cell) : 0;
    };
    // Only the low 32 bits of each cell number are kept. Distant cells may share a key, which
    // costs extra comparisons but no wrong match, since the distance is checked below.
    const auto key = [](std::int64_t cx, std::int64_t cy)
    { return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint64_t>(cy & 0xFFFFFFFF); };
    for (const Vector2f& corner : corners)
    {
        const std::int64_t cx = cellOf(corner.x);
        const std::int64_t cy = cellOf(corner.y);
        int found = -1;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
            {
                const auto cell = cells.find(key(cx + dx, cy + dy));
                if (cell == cells.end())
                    continue;
                for (int v : cell->second)
                {
                    // Several vertices can be near enough; taking the lowest index makes the
                    // result independent of the order in which cells are visited.
                    if ((found < 0 || v < found) && std::fabs(vertices[v].x - corner.x) <= kSharedVertexDistance &&
                        std::fabs(vertices[v].y - corner.y) <= kSharedVertexDistance)
                        found = v;
                }
            }
        if (found < 0)
        {
            found = static_cast<int>(vertices.size());
            vertices.push_back(corner);
            cells[key(cx, cy)].push_back(found);
        }
        indices.push_back(found);
    }
    // Rounding follows the merging, so vertices at x 2.3 and 2.4 both end at 2 but stay separate
    // entries, and the indices remain valid.
    for (Vector2f& vertex : vertices)
    {
        vertex.x = RoundToPixel(vertex.x);
        vertex.y = RoundToPixel(vertex.y);
    }
    return true;
}
