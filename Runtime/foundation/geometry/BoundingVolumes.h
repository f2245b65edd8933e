#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

// Box arithmetic over the two box forms. Every transform reads its whole input
// before it writes, so the output box may be the input box.

// Squared distance from the point to the box; 0 inside the box or on it.
float CalculateSqrDistance(const Vector3f& point, const AABB& box);

// The union of the boxes that are not empty; empty when both are.
void CombineMinMaxAABB(MinMaxAABB& result, const MinMaxAABB& a, const MinMaxAABB& b);

// The box of an affinely transformed box (row 3 of the matrix is ignored).
void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& result);
// The box of the eight transformed corners, without a perspective divide.
void TransformAABBSlow(const AABB& box, const Matrix4x4f& matrix, AABB& result);
// The box of the box rotated, then moved by position.
void TransformAABBByTR(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result);
// The box expressed in the frame of (position, rotation).
void InverseTransformAABBByTR(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result);
