#pragma once

#include "Runtime/Geometry/SpriteOutline.h"

// Simplification of outline paths: conservative removal of the cheapest
// points (the result covers the unsimplified outline), or splitting at the
// farthest points.

// Restores the path's reduced points and simplifies them to about
// count * (1 - tolerance) points; paths of fewer than 5 points keep them. In
// the conservative mode outer paths are then clipped to their bounds.
void SimplifyOutlinePath(OutlinePath& path, float tolerance, int mode);

// Removes the cheapest points, one at a time, while the count before a
// removal is above max(target, 5): an uninterrupted run ends one below that.
// The first removal always takes place when one is possible.
void RemoveVerticesConservatively(OutlinePath& path, int target);

// The tolerance picked from the outlines: the more area per outline point,
// the less is kept. areaSum adds the outer paths' areas and subtracts the
// holes'.
float AutomaticOutlineTolerance(const std::vector<OutlinePath>& paths, float areaSum);

// The cost of removing point k (its neighbours P and N) by cutting across
// P-N, or by pushing P and N out along their normals until the line through
// them meets the point; -1 when that removal is impossible.
void ComputeCutCost(dynamic_array<OutlinePoint>& points, int k);
void ComputePushOutCost(dynamic_array<OutlinePoint>& points, int k);

// Removes the cheapest removable point whose removal leaves the path without
// crossings, queueing the points whose costs change; false when none can go
// or the path has fewer than 5 points.
bool RemoveCheapestVertex(OutlinePath& path);

// True when the segment a-b crosses an edge of the points' closed path that
// has neither a nor b as an end point. With replacedAround >= 0 the edges
// that have that point or one of its neighbours as an end point are not
// tested either: a removal there replaces them.
bool SegmentIntersectsPath(const dynamic_array<OutlinePoint>& points, const Vector2f& a, const Vector2f& b,
                           int replacedAround = -1);

// Clips the path to its bounds rectangle.
void ClipOutlinePathToBounds(OutlinePath& path);
