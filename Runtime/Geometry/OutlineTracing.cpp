#include "Runtime/Geometry/OutlineTracing.h"

#include "Runtime/Geometry/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Clockwise on screen (y down), starting towards -x.
const OutlineCell kOutlineNeighbourOffsets[8] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                                 {1, 0},  {1, 1},   {0, 1},  {-1, 1}};

int OutlineNeighbourIndex(const OutlineCell& a, const OutlineCell& b)
{
    for (int i = 0; i < 8; ++i)
        if (a.x + kOutlineNeighbourOffsets[i].x == b.x && a.y + kOutlineNeighbourOffsets[i].y == b.y)
            return i;
    return -1;
}

TracedContour::TracedContour() : points(kMemTempAlloc), sign(kOuterOutline), area(0.0f)
{
}

bool TraceNextContour(PixelGrid& working, const PixelGrid& reference, size_t& scanFrom, TracedContour& contour)
{
    contour.points.resize_uninitialized(0);
    contour.area = 0.0f;
    OutlineCell start;
    if (!working.FindNextSet(scanFrom, start.x, start.y))
        return false;
    scanFrom = working.Index(start.x, start.y);
    // Set in the working grid but not in the reference: the inside of a hole,
    // set by the fill of the contour around it.
    contour.sign = reference.Get(start.x, start.y) ? kOuterOutline : kHoleOutline;

    // Each step turns the (previous, current) pair into (current, next) one
    // to one, so the walk comes back to its start: it ends there.
    std::int64_t twiceArea = 0;
    OutlineCell previous = {start.x - 1, start.y};
    OutlineCell current = start;
    contour.points.push_back(start);
    for (;;)
    {
        if (previous == current)
            break;
        const int back = OutlineNeighbourIndex(current, previous);
        if (back < 0)
            break;
        bool found = false;
        OutlineCell next = current;
        for (int k = 1; k <= 8; ++k)
        {
            const OutlineCell& offset = kOutlineNeighbourOffsets[(back + k) & 7];
            const OutlineCell candidate = {current.x + offset.x, current.y + offset.y};
            if (working.Get(candidate.x, candidate.y))
            {
                next = candidate;
                found = true;
                break;
            }
        }
        if (!found)
            break;
        twiceArea += static_cast<std::int64_t>(current.x) * next.y - static_cast<std::int64_t>(current.y) * next.x;
        if (next == start)
            break;
        contour.points.push_back(next);
        previous = current;
        current = next;
    }
    const float area = static_cast<float>(static_cast<double>(twiceArea) * 0.5);

    FillContourInterior(working, contour.points);
    // Outer contours turn one way and holes the other.
    if ((contour.sign == kOuterOutline && area < 0.0f) || (contour.sign == kHoleOutline && area > 0.0f))
        std::reverse(contour.points.begin(), contour.points.end());
    contour.area = std::fabs(area);
    return true;
}

void FillContourInterior(PixelGrid& working, const dynamic_array<OutlineCell>& points)
{
    const size_t count = points.size();
    if (count == 0)
        return;
    const int x0 = points[0].x;
    int previousY = points[count - 1].y;
    size_t i = 0;
    while (i < count)
    {
        OutlineCell crossing = points[i];
        size_t j = i + 1;
        // A horizontal run crosses the row once, at its far end when the
        // contour keeps going the same vertical way.
        for (; j < count && points[j].y == crossing.y; ++j)
        {
            const OutlineCell& run = points[j];
            if ((run.x > crossing.x && previousY < crossing.y) || (run.x < crossing.x && previousY > crossing.y))
                crossing = run;
        }
        // A row where the contour turns back (a local extreme) is crossed twice
        // at the same place: the two toggles cancel.
        const bool turnsBack = j < count && previousY != crossing.y && points[j].y == previousY;
        if (!turnsBack)
            working.ToggleRow(crossing.y, std::min(x0, crossing.x), std::max(x0, crossing.x));
        previousY = crossing.y;
        i = j;
    }
    for (size_t k = 0; k < count; ++k)
        working.Clear(points[k].x, points[k].y);
}
