/*
 * Turns a closed trace of pixel cells into a smaller outline of float points. FindBreakPoints
 * splits the trace into nearly straight runs, SubdivideRun picks the points to keep from each, and
 * ReduceTracedContour gives those points normals and pushes them outwards along them.
 * MakeOutlinePath drives this and then takes the bounds and a copy of the result. The remaining
 * functions work on finished points: they recompute a vertex's normal or kind, or drop points that
 * lie on a straight line.
 */
#include "Runtime/Geometry/OutlineReduction.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float kNormalEpsilon = 1e-5f;
constexpr float kCollinearDistance = 1e-4f;

float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

// The normal starts at zero, and the kind stays 1 until ComputeVertexKind is run on the point.
OutlinePoint MakePoint(float x, float y)
{
    OutlinePoint point = {};
    point.x = x;
    point.y = y;
    point.kind = 1;
    point.cost = -1.0f;
    return point;
}

// The step i -> i + 1 named by its direction: one past the index of the
// offset that leads back from i + 1 to i.
int StepCode(const OutlineCell& from, const OutlineCell& to)
{
    // Codes run from 0 to 7 and wrap, so index 7 becomes code 0. A negative index gives -1, which
    // ends a run in progress.
    const int back = OutlineNeighbourIndex(to, from);
    return back < 0 ? -1 : (back + 1) & 7;
}

bool IsAdjacentCode(int code, int runCode)
{
    // Adding 7 modulo 8 steps one direction back: run code 0 accepts 7, 0 and 1.
    return code == runCode || code == ((runCode + 1) & 7) || code == ((runCode + 7) & 7);
}

// The corners of the contour's straight runs: index 0, then every step that
// leaves the directions of the run it would extend.
void FindBreakPoints(const dynamic_array<OutlineCell>& traced, dynamic_array<int>& breaks)
{
    const int count = static_cast<int>(traced.size());
    breaks.push_back(0);
    bool inRun = false;
    int runCode = 0;
    unsigned usedCodes = 0;
    for (int i = 0; i < count; ++i)
    {
        const OutlineCell& from = traced[i];
        // The modulo makes the last step lead back to the first point, closing the contour.
        const OutlineCell& to = traced[(i + 1) % count];
        // A repeated cell has no direction, so it neither starts nor ends a run.
        if (from == to)
            continue;
        const int code = StepCode(from, to);
        if (!inRun)
        {
            inRun = true;
            runCode = code;
            usedCodes = 1u << (code & 7);
            continue;
        }
        const unsigned withThis = usedCodes | (1u << (code & 7));
        // A run may mix two neighbouring directions, as a sloped line does, but not three. After
        // codes 0 and 1, a step of code 7 is next to 0 yet still ends the run.
        if (code < 0 || !IsAdjacentCode(code, runCode) || __builtin_popcount(withThis) >= 3)
        {
            if (i != 0)
                breaks.push_back(i);
            // The step that ends a run does not set the direction of the next one; the step after
            // it does.
            inRun = false;
            continue;
        }
        usedCodes = withThis;
    }
}

// Keeps b, and before it the farthest point of the run from the chord a-b,
// recursively, while that point strays more than about half a pixel. b may be
// past the last index (the run that wraps to the first point).
void SubdivideRun(const dynamic_array<OutlineCell>& traced, int a, int b, dynamic_array<int>& kept)
{
    const int count = static_cast<int>(traced.size());
    dynamic_array<std::pair<int, int>> pending(kMemTempAlloc);
    pending.push_back({a, b});
    while (!pending.empty())
    {
        const std::pair<int, int> range = pending.back();
        pending.pop_back();
        const int from = range.first;
        const int to = range.second;
        // Each range adds only its end, because its start was added as the end of the range before
        // it.
        if (to == from || to == from + 1)
        {
            kept.push_back(to % count);
            continue;
        }
        const OutlineCell& pa = traced[from % count];
        const OutlineCell& pb = traced[to % count];
        const float abx = static_cast<float>(pb.x - pa.x);
        const float aby = static_cast<float>(pb.y - pa.y);
        int farthest = from;
        float largest = -1.0f;
        for (int q = from; q <= to; ++q)
        {
            const OutlineCell& pq = traced[q % count];
            const float value =
                std::fabs(Cross(static_cast<float>(pq.x - pa.x), static_cast<float>(pq.y - pa.y), abx, aby));
            if (value > largest)
            {
                largest = value;
                farthest = q;
            }
        }
        // The cross product divided by the longer chord side is the offset along the other axis,
        // so this tests for half a pixel without a square root. With chord (10, 0), a point 1
        // pixel off gives 10 > 5 and splits. Both ends of the range give 0, so a split point lies
        // strictly between them and the halves always shrink.
        if (largest > std::max(std::fabs(abx), std::fabs(aby)) * 0.5f)
        {
            // The first half is taken first.
            pending.push_back({farthest, to});
            // Pushed last so that it is popped first, which keeps the indices in contour order.
            pending.push_back({from, farthest});
        }
        else
            kept.push_back(to % count);
    }
}
} // namespace

void ReduceTracedContour(dynamic_array<OutlinePoint>& points, const dynamic_array<OutlineCell>& traced,
                         float pushOutDistance)
{
    points.clear();
    const int count = static_cast<int>(traced.size());
    if (count < 3)
    {
        for (const OutlineCell& cell : traced)
            points.push_back(MakePoint(static_cast<float>(cell.x), static_cast<float>(cell.y)));
        return;
    }

    dynamic_array<int> breaks(kMemTempAlloc);
    FindBreakPoints(traced, breaks);
    dynamic_array<int> kept(kMemTempAlloc);
    const int breakCount = static_cast<int>(breaks.size());
    for (int i = 0; i + 1 < breakCount; ++i)
        SubdivideRun(traced, breaks[i], breaks[i + 1], kept);
    // The last run wraps round to index 0. With 12 cells and breaks 0, 5 and 9 the ranges are 0-5,
    // 5-9 and 9-12, and 12 % 12 puts index 0 at the end of the kept list.
    SubdivideRun(traced, breaks[breakCount - 1], breaks[0] + count, kept);

    for (int index : kept)
        points.push_back(MakePoint(static_cast<float>(traced[index].x), static_cast<float>(traced[index].y)));
    const int keptCount = static_cast<int>(points.size());
    // All normals are computed before any point moves, since each one reads the positions of both
    // neighbours.
    for (int k = 0; k < keptCount; ++k)
        ComputeVertexNormal(points, k);
    for (OutlinePoint& point : points)
    {
        point.x += pushOutDistance * point.normalX;
        point.y += pushOutDistance * point.normalY;
    }
}

// Adds the unit normals of the two edges that meet at the point and normalises the sum. In the
// square (0,0), (1,0), (1,1), (0,1), the point (1,0) gets (0,-1) + (1,0), which becomes about
// (0.71, -0.71) and points outwards; the opposite winding would point inwards. The list must not
// be empty, because wrapping the index divides by its size.
void ComputeVertexNormal(dynamic_array<OutlinePoint>& points, int k)
{
    const int count = static_cast<int>(points.size());
    OutlinePoint& point = points[WrapOutlineIndex(k, count)];
    point.normalX = 0.0f;
    point.normalY = 0.0f;
    if (count < 3)
        return;
    const OutlinePoint& previous = points[WrapOutlineIndex(k - 1, count)];
    const OutlinePoint& next = points[WrapOutlineIndex(k + 1, count)];
    float nx = 0.0f;
    float ny = 0.0f;
    const float d1x = point.x - previous.x;
    const float d1y = point.y - previous.y;
    const float d1 = std::sqrt(d1x * d1x + d1y * d1y);
    // Coinciding points have no edge direction, and dividing by their distance would blow up, so
    // such an edge adds nothing.
    if (d1 >= kNormalEpsilon)
    {
        nx += d1y / d1;
        ny += -d1x / d1;
    }
    const float d2x = next.x - point.x;
    const float d2y = next.y - point.y;
    const float d2 = std::sqrt(d2x * d2x + d2y * d2y);
    if (d2 >= kNormalEpsilon)
    {
        nx += d2y / d2;
        ny += -d2x / d2;
    }
    const float length = std::sqrt(nx * nx + ny * ny);
    // At the tip of a spike the two edge normals cancel, and the normal stays (0, 0).
    if (length < kNormalEpsilon)
        return;
    point.normalX = nx / length;
    point.normalY = ny / length;
}

// The kind is the side of the line from previous to next on which the point lies. In the square
// (0,0), (1,0), (1,1), (0,1), the cross product at (1,0) is -1, so the kind is -1. The list must
// not be empty.
void ComputeVertexKind(dynamic_array<OutlinePoint>& points, int k)
{
    const int count = static_cast<int>(points.size());
    OutlinePoint& point = points[WrapOutlineIndex(k, count)];
    const OutlinePoint& previous = points[WrapOutlineIndex(k - 1, count)];
    const OutlinePoint& next = points[WrapOutlineIndex(k + 1, count)];
    const float c = Cross(next.x - previous.x, next.y - previous.y, point.x - previous.x, point.y - previous.y);
    bool positive = c > 0.0f;
    // A point exactly on the line gets its kind from the line's direction: 1 when next has the
    // larger y or, at equal y, the smaller x, otherwise -1.
    if (c == 0.0f)
    {
        const float first = previous.y - next.y;
        const float decider = first != 0.0f ? first : next.x - previous.x;
        positive = decider < 0.0f;
    }
    point.kind = positive ? 1 : -1;
}

void ComputeOutlinePathBounds(OutlinePath& path)
{
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    bool first = true;
    for (const OutlinePoint& point : path.points)
    {
        // The first point seeds the bounds; starting from 0 would stretch them to the origin. A
        // path without points gets all zeros.
        if (first)
        {
            minX = maxX = point.x;
            minY = maxY = point.y;
            first = false;
            continue;
        }
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    const float width = static_cast<float>(path.width);
    const float height = static_cast<float>(path.height);
    // Pushing out can move points past the image, so the bounds are clamped while the points are
    // not. Width and height must not be negative, as std::clamp needs ordered limits.
    path.minX = std::clamp(minX, 0.0f, width);
    path.maxX = std::clamp(maxX, 0.0f, width);
    path.minY = std::clamp(minY, 0.0f, height);
    path.maxY = std::clamp(maxY, 0.0f, height);
}

void MakeOutlinePath(OutlinePath& path, const dynamic_array<OutlineCell>& points, int width, int height, char sign,
                     float area, float pushOutDistance)
{
    path.width = width;
    path.height = height;
    path.sign = sign;
    path.area = area;
    // Width and height are set before this point because the bounds are clamped to them, and the
    // bounds need the reduced points.
    ReduceTracedContour(path.points, points, pushOutDistance);
    ComputeOutlinePathBounds(path);
    path.unsimplifiedPoints = path.points;
}

float PointToSegmentDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float lengthSquared = abx * abx + aby * aby;
    float t = 0.0f;
    // Clamping keeps the nearest point on the segment: for p (5, 3) and a segment from (0, 0) to
    // (4, 0), t is 1.25, cut to 1, and the distance is about 3.16. If a equals b, t stays 0 and
    // the distance is to a.
    if (lengthSquared > 0.0f)
        t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0f, 1.0f);
    const float dx = p.x - (a.x + t * abx);
    const float dy = p.y - (a.y + t * aby);
    return std::sqrt(dx * dx + dy * dy);
}

void RemoveCollinearPoints(dynamic_array<Vector2f>& points)
{
    const auto onSegment = [](const Vector2f& p, const Vector2f& a, const Vector2f& b)
    { return PointToSegmentDistance(p, a, b) <= kCollinearDistance; };

    size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap for a short list.
    while (i + 2 < points.size())
    {
        // After a removal i stays put, so the same start is tested against its new neighbours.
        // Measuring to the segment and not to its whole line keeps a spike such as (0,0), (5,0),
        // (3,0).
        if (onSegment(points[i + 1], points[i], points[i + 2]))
            points.erase(points.begin() + i + 1);
        else
            ++i;
    }
    if (points.size() < 3)
        return;
    // The loop never tests the first and last points, whose neighbours lie across the wrap.
    if (onSegment(points[0], points[points.size() - 1], points[1]))
        points.erase(points.begin());
    // The size is checked again because removing the first point may have left only two.
    if (points.size() >= 3 && onSegment(points[points.size() - 1], points[points.size() - 2], points[0]))
        points.pop_back();
}
