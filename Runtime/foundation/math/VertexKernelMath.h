#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// The per-vertex arithmetic shared by the vertex-stream and sprite kernels, in
// a vector form and a plain scalar form. Both perform the same
// single-precision operations in the same order:
//   point     = ((T + X * p.x) + Y * p.y) + Z * p.z
//   direction = (X * d.x + Y * d.y) + Z * d.z
// so every kernel built on either gives identical bytes.
namespace vertexkernel
{
inline void Load3(const std::uint8_t* source, float v[3])
{
    std::memcpy(v, source, sizeof(float) * 3);
}

inline void Store3(std::uint8_t* destination, const float v[3])
{
    std::memcpy(destination, v, sizeof(float) * 3);
}

inline void ScalarPoint(const Matrix4x4f& m, const float p[3], float out[3])
{
    const float* e = m.GetPtr();
    for (int row = 0; row < 3; ++row)
        out[row] = e[12 + row] + e[row] * p[0] + e[4 + row] * p[1] + e[8 + row] * p[2];
}

inline void ScalarDirection(const Matrix4x4f& m, const float d[3], float out[3])
{
    const float* e = m.GetPtr();
    for (int row = 0; row < 3; ++row)
        out[row] = e[row] * d[0] + e[4 + row] * d[1] + e[8 + row] * d[2];
}

#if defined(__SSE__)
struct VectorMatrix
{
    __m128 x, y, z, t;

    explicit VectorMatrix(const Matrix4x4f& m)
        : x(_mm_loadu_ps(m.GetPtr())), y(_mm_loadu_ps(m.GetPtr() + 4)), z(_mm_loadu_ps(m.GetPtr() + 8)),
          t(_mm_loadu_ps(m.GetPtr() + 12))
    {
    }

    __m128 Point(const float p[3]) const
    {
        __m128 sum = _mm_add_ps(t, _mm_mul_ps(x, _mm_set1_ps(p[0])));
        sum = _mm_add_ps(sum, _mm_mul_ps(y, _mm_set1_ps(p[1])));
        return _mm_add_ps(sum, _mm_mul_ps(z, _mm_set1_ps(p[2])));
    }

    __m128 Direction(const float d[3]) const
    {
        __m128 sum = _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(d[0])), _mm_mul_ps(y, _mm_set1_ps(d[1])));
        return _mm_add_ps(sum, _mm_mul_ps(z, _mm_set1_ps(d[2])));
    }
};

// Writes exactly the first three lanes.
inline void Store3(std::uint8_t* destination, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(destination), v);
    _mm_store_ss(reinterpret_cast<float*>(destination + 8), _mm_movehl_ps(v, v));
}
#endif

// Prefetch distance ahead of the input pointer.
constexpr std::uintptr_t kPrefetchDistance = 512;

inline void PrefetchAhead(const std::uint8_t* p)
{
    // Computed as an integer: the address may lie past the stream, and a
    // prefetch never faults.
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + kPrefetchDistance));
}
} // namespace vertexkernel
