#pragma once

#include "Runtime/Geometry/Polygon2D.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <vector>

// A convex piece of a polygon: its corners counter-clockwise.
using ConvexPiece2D = std::vector<Vector2f>;

// The most corners a piece has: Box2D's polygon limit.
constexpr int kMaxConvexPieceCorners = 8;
// Paths of more points than this in all make no pieces: the tessellation's
// cost grows with them, and data is not trusted to stay small.
constexpr size_t kMaxPolygonPathPoints = 65536;

// The union of the closed paths (the odd winding rule: an overlap of two
// paths is a hole), each point through `toBody`, cut into convex pieces that
// Box2D takes as polygons (IsValidPolygon). A path with fewer than three
// points, a non-finite point or a point farther than 1000000 from the origin
// adds nothing; points within 0.005 of the one before are dropped.
std::vector<ConvexPiece2D> DecomposePolygonPaths(const Polygon2D& polygon, const Matrix4x4f& toBody);

// Merges neighbouring triangles (corners three by three, counter-clockwise)
// into convex pieces of at most maxCorners corners, greedily in triangle order.
std::vector<ConvexPiece2D> MergeTrianglesIntoConvexPieces(const dynamic_array<Vector2f>& corners, int maxCorners);
