#pragma once

#include "Runtime/foundation/geometry/FrustumGeometry.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

// What a shadow map must cover: the frustum's faces clipped to the box (the
// cut surfaces closed by new faces), then each remaining vertex together with
// the point where the line from it against the light direction leaves the
// box. Points are appended to out; nothing is cleared.
void ClipFrustumToBoxAndExtrude(const Vector3f corners[kFrustumCornerCount], const Vector3f& lightDirection,
                                const MinMaxAABB& box, dynamic_array<Vector3f>& out);
