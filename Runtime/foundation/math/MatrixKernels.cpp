#include "Runtime/foundation/math/MatrixKernels.h"

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// Column j of a * b is a's columns weighted by b's column j, summed left to
// right: ((X * b0j + Y * b1j) + Z * b2j) + T * b3j. The SSE and the portable
// forms perform the same single-precision operations in the same order, so
// their results are identical.

namespace
{
#if defined(__SSE__)
struct Columns
{
    __m128 c[4];
};

inline Columns LoadColumns(const Matrix4x4f& m)
{
    const float* p = m.GetPtr();
    return Columns{{_mm_loadu_ps(p), _mm_loadu_ps(p + 4), _mm_loadu_ps(p + 8), _mm_loadu_ps(p + 12)}};
}

inline void StoreColumns(const Columns& columns, Matrix4x4f& m)
{
    float* p = m.GetPtr();
    _mm_storeu_ps(p, columns.c[0]);
    _mm_storeu_ps(p + 4, columns.c[1]);
    _mm_storeu_ps(p + 8, columns.c[2]);
    _mm_storeu_ps(p + 12, columns.c[3]);
}

inline __m128 WeightedColumnSum(const Columns& a, __m128 weights)
{
    __m128 sum = _mm_mul_ps(a.c[0], _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(0, 0, 0, 0)));
    sum = _mm_add_ps(sum, _mm_mul_ps(a.c[1], _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(1, 1, 1, 1))));
    sum = _mm_add_ps(sum, _mm_mul_ps(a.c[2], _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(2, 2, 2, 2))));
    sum = _mm_add_ps(sum, _mm_mul_ps(a.c[3], _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(3, 3, 3, 3))));
    return sum;
}

inline Columns Multiply(const Columns& a, const Columns& b)
{
    return Columns{{WeightedColumnSum(a, b.c[0]), WeightedColumnSum(a, b.c[1]), WeightedColumnSum(a, b.c[2]),
                    WeightedColumnSum(a, b.c[3])}};
}
#else
struct Columns
{
    float e[16];
};

inline Columns LoadColumns(const Matrix4x4f& m)
{
    Columns columns;
    std::memcpy(columns.e, m.GetPtr(), sizeof(columns.e));
    return columns;
}

inline void StoreColumns(const Columns& columns, Matrix4x4f& m)
{
    std::memcpy(m.GetPtr(), columns.e, sizeof(columns.e));
}

inline Columns Multiply(const Columns& a, const Columns& b)
{
    Columns out;
    for (int column = 0; column < 4; ++column)
    {
        const float* w = b.e + column * 4;
        for (int row = 0; row < 4; ++row)
            out.e[column * 4 + row] =
                a.e[row] * w[0] + a.e[4 + row] * w[1] + a.e[8 + row] * w[2] + a.e[12 + row] * w[3];
    }
    return out;
}
#endif
} // namespace

void CopyMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination)
{
    std::memmove(destination.GetPtr(), source.GetPtr(), sizeof(float) * 16);
}

void TransposeMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination)
{
    float transposed[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transposed[column + row * 4] = source.Get(row, column);
    std::memcpy(destination.GetPtr(), transposed, sizeof(transposed));
}

void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    // Both inputs are loaded before out is written, which allows out to alias.
    const Columns columnsA = LoadColumns(a);
    const Columns columnsB = LoadColumns(b);
    StoreColumns(Multiply(columnsA, columnsB), out);
}

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
        StoreColumns(Multiply(LoadColumns(a[i]), LoadColumns(b[i])), out[i]);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    int count)
{
    // a[i] is read before out[i] is written and a[i + 1] only after, so out
    // may be the a array.
    const Columns columnsBase = LoadColumns(base);
    for (int i = 0; i < count; ++i)
    {
        const Columns product = Multiply(LoadColumns(a[i]), LoadColumns(b[i]));
        StoreColumns(Multiply(columnsBase, product), out[i]);
    }
}
