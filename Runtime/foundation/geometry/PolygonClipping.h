#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

// A face count byte limits a face to this many vertices.
constexpr int kMaxClipFaceVertices = 255;

// How near to parallel (the normal's dot product with the segment) a segment
// may come to a plane and still cross it.
constexpr float kParallelSegmentEpsilon = 1e-6f;

// Below this |w| a perspective divide gives the zero point.
constexpr float kMinDivideW = 1e-7f;

// The point where the segment p0-p1 crosses the plane. False (point untouched)
// when the segment is parallel to the plane within kParallelSegmentEpsilon or
// crosses it outside the segment.
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& point);

// Narrows [tEnter, tExit] to the t that satisfy t * denominator <= numerator;
// false once the range is empty. A denominator within 1e-10 of 0 leaves the
// range as it is and answers whether numerator >= 0.
bool ClipParameterRange(float& tEnter, float& tExit, float denominator, float numerator);

// Clips a polygon to the inner side of the plane, walking its edges in order.
// Every intersection point emitted is also appended to addedVertices at
// addedCount. The capacities bound what is written to outVertices and
// addedVertices (points beyond them are left out); -1 means the caller has
// room for 2 * vertexCount in each. Answers whether any vertex was emitted;
// fewer than 3 input vertices emit none.
bool ClipPolygonAgainstPlane(std::uint8_t vertexCount, const Vector3f* vertices, const Plane& plane,
                             std::uint8_t& outCount, Vector3f* outVertices, std::uint8_t& addedCount,
                             Vector3f* addedVertices, int outCapacity = -1, int addedCapacity = -1);

// Clips each face to the plane, projects the clipped vertices through matrix
// (perspective divide; |w| within kMinDivideW gives the zero point) and grows
// bounds by them. x and y of the result are then kept within [-1, 1]; z is not.
// faceVertices holds the faces one after another, faceVertexCounts their sizes.
void CalculateClippedProjectedBounds(const Vector3f* faceVertices, const std::uint8_t* faceVertexCounts, int faceCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds);
