#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/VertexKernelMath.h"

#include <cstddef>
#include <emmintrin.h>

// TransformAABB's body (see BoundingVolumes.cpp, which calls it), for loops
// that place many boxes: the renderers' queue pass places every moved
// renderer's box, and a call per box there keeps its loop's values across it
// on the stack.
//
// The matrix's columns are four lanes each, so the centre is the point form
// ((T + X * c.x) + Y * c.y) + Z * c.z and the extent |X * e.x| + |Y * e.y| +
// |Z * e.z|, lane by lane: the scalar operations in their order, hence the
// scalar result's bits. The box goes out as 16 bytes (centre and extent.x)
// and 8 (extent.y, extent.z), the pieces a whole-box copy loads, so that a
// copy made right after (as the renderers' scene update makes of every
// moved renderer's box) is served from these stores instead of waiting for
// them to reach the cache.
inline void TransformAABBInline(const AABB& box, const Matrix4x4f& matrix, AABB& result)
{
    static_assert(sizeof(AABB) == 6 * sizeof(float) && offsetof(AABB, m_Extent) == 3 * sizeof(float));
    const vertexkernel::VectorMatrix columns(matrix);
    const __m128 noSign = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 extent = _mm_add_ps(_mm_and_ps(_mm_mul_ps(columns.x, _mm_set1_ps(box.m_Extent.x)), noSign),
                               _mm_and_ps(_mm_mul_ps(columns.y, _mm_set1_ps(box.m_Extent.y)), noSign));
    extent = _mm_add_ps(extent, _mm_and_ps(_mm_mul_ps(columns.z, _mm_set1_ps(box.m_Extent.z)), noSign));
    const __m128 center = columns.Point(&box.m_Center.x);
    // (c.z, c.z, e.x, e.x), then (c.x, c.y, c.z, e.x) and (e.y, e.z, ...).
    const __m128 joint = _mm_shuffle_ps(center, extent, _MM_SHUFFLE(0, 0, 2, 2));
    const __m128 front = _mm_shuffle_ps(center, joint, _MM_SHUFFLE(2, 0, 1, 0));
    const __m128 back = _mm_shuffle_ps(extent, extent, _MM_SHUFFLE(3, 3, 2, 1));
    float* out = &result.m_Center.x;
    _mm_storeu_ps(out, front);
    _mm_storel_pi(reinterpret_cast<__m64*>(out + 4), back);
}
