#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"

// A frustum corner set is 8 points named by the clip-space cube corner each
// one maps:
//   0 (-1,-1,-1)  1 (+1,-1,-1)  2 (+1,+1,-1)  3 (-1,+1,-1)
//   4 (-1,-1,+1)  5 (+1,-1,+1)  6 (+1,+1,+1)  7 (-1,+1,+1)
// Corners 0-3 are the near face and 4-7 the far face, each going round
// left-bottom, right-bottom, right-top, left-top; corner i + 4 is the far end
// of the side edge that starts at corner i.
constexpr int kFrustumCornerCount = 8;

// The corners of the clip cube mapped through clipToWorld with a perspective
// divide. A corner whose w is within 1e-7 of 0 (or NaN) becomes (0, 0, 0).
void ExtractFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f corners[kFrustumCornerCount]);

// The slice between the fractions nearFraction and farFraction of each side
// edge. out must not be corners.
void SliceFrustumCorners(const Vector3f corners[kFrustumCornerCount], float nearFraction, float farFraction,
                         Vector3f out[kFrustumCornerCount]);

// A sphere around corners 0, 3, 5 and 7: one of the two spheres whose
// diameter is a diagonal of those corners when it holds the other two, else
// the sphere through all four.
void CalculateFrustumBoundingSphere(const Vector3f corners[kFrustumCornerCount], Vector3f& center, float& radius);

// The sphere through four points, from determinants in double precision. Four
// coplanar points have no such sphere: centre and radius come out non-finite
// and the caller receives them as they are.
void CalculateCircumsphere(const Vector3f points[4], Vector3f& center, float& radius);

// The apex (the matrix's translation) and the four far corners of a pyramid
// along the matrix's Z axis, at distance d with half-width d / divisor.
void CalculateSpotPyramidPoints(float distance, float divisor, const Matrix4x4f& matrix, Vector3f out[5]);
