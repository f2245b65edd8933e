#pragma once

#include "Runtime/Geometry/PixelGrid.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>

struct OutlineCell
{
    int x;
    int y;
    bool operator==(const OutlineCell& other) const { return x == other.x && y == other.y; }
};

// The eight neighbour offsets in the order tracing sweeps them.
extern const OutlineCell kOutlineNeighbourOffsets[8];
// The index of the offset from a to its neighbour b; -1 when b is no neighbour.
int OutlineNeighbourIndex(const OutlineCell& a, const OutlineCell& b);

struct TracedContour
{
    TracedContour();

    dynamic_array<OutlineCell> points;
    // '+' around opaque corners, '-' around the inside of a hole.
    char sign;
    // Absolute, in square pixels. The points of outer contours are ordered to
    // give a positive shoelace area, those of holes a negative one.
    float area;
};

// Traces the next contour of the working grid: the boundary of the area that
// holds its first set cell at or after scanFrom (the cells before it stay
// clear once traced, so the next search resumes there). Fills the area's
// interior and clears the contour in the working grid, so that the holes in it
// become set areas of their own, to be traced as '-' contours. False when no
// set cell is left.
bool TraceNextContour(PixelGrid& working, const PixelGrid& reference, size_t& scanFrom, TracedContour& contour);

// Toggles the cells inside the contour, row by row from the contour's start
// column, then clears the contour's own cells.
void FillContourInterior(PixelGrid& working, const dynamic_array<OutlineCell>& points);
