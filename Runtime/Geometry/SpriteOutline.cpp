#include "Runtime/Geometry/SpriteOutline.h"

#include "Runtime/Geometry/OutlineReduction.h"
#include "Runtime/Geometry/OutlineSimplification.h"
#include "Runtime/Geometry/OutlineTracing.h"
#include "Runtime/Geometry/PolygonTessellator.h"

#include <algorithm>
#include <cmath>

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

    const bool automatic = tolerance < 0.0f;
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
        areaSum += contour.sign == kOuterOutline ? area : -area;
    }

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
        CopyOutlinePath(outline, i, path);
        tessellator.AddContour(path.data(), path.size());
    }
    dynamic_array<Vector2f> corners(kMemTempAlloc);
    if (!tessellator.Tessellate(corners) || corners.empty())
        return false;

    for (const Vector2f& corner : corners)
    {
        int found = -1;
        for (size_t v = 0; v < vertices.size(); ++v)
        {
            if (std::fabs(vertices[v].x - corner.x) <= kSharedVertexDistance &&
                std::fabs(vertices[v].y - corner.y) <= kSharedVertexDistance)
            {
                found = static_cast<int>(v);
                break;
            }
        }
        if (found < 0)
        {
            found = static_cast<int>(vertices.size());
            vertices.push_back(corner);
        }
        indices.push_back(found);
    }
    for (Vector2f& vertex : vertices)
    {
        vertex.x = RoundToPixel(vertex.x);
        vertex.y = RoundToPixel(vertex.y);
    }
    return true;
}
