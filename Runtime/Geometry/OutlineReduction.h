#pragma once

#include "Runtime/Geometry/OutlineTracing.h"
#include "Runtime/Geometry/SpriteOutline.h"

// The steps that turn a traced contour into an outline path, and the point
// operations simplification shares with them. Point indices are cyclic.

// Fills the path: its fields, the traced points reduced to the corners of
// their straight runs and pushed out along their normals, the bounds, and the
// copy of the reduced points that simplification starts from.
void MakeOutlinePath(OutlinePath& path, const dynamic_array<OutlineCell>& points, int width, int height, char sign,
                     float area, float pushOutDistance);

// Keeps the points where the traced direction turns (and enough points
// between them to stay within about half a pixel of the trace), then moves
// every point pushOutDistance along its normal. Fewer than 3 points are kept
// as they are.
void ReduceTracedContour(dynamic_array<OutlinePoint>& points, const dynamic_array<OutlineCell>& traced,
                         float pushOutDistance);

// The normal and the kind of point k from its two neighbours; the normal is
// (0, 0) for fewer than 3 points.
void ComputeVertexNormal(dynamic_array<OutlinePoint>& points, int k);
void ComputeVertexKind(dynamic_array<OutlinePoint>& points, int k);

// The path's bounds from its points, within [0, width] and [0, height].
void ComputeOutlinePathBounds(OutlinePath& path);

// Drops every point that lies within 1e-4 of the segment between its
// neighbours.
void RemoveCollinearPoints(dynamic_array<Vector2f>& points);

// Distance from p to the segment a-b.
float PointToSegmentDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b);

inline int WrapOutlineIndex(int index, int count)
{
    const int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}
