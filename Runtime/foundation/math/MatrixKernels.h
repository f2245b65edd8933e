#pragma once

class Matrix4x4f;

// Bulk 4x4 matrix kernels. Each is a pure function of its arguments and may be
// called from any thread. Matrices are column-major (Matrix4x4f); arrays of
// matrices are contiguous.

void CopyMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination);
// destination may be source.
void TransposeMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination);
// out = a * b; out may be a or b.
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// out[i] = a[i] * b[i] for i < count; a count below 1 does nothing.
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
// out[i] = base * (a[i] * b[i]) for i < count; out may be the a array (skin
// matrices are computed in place this way). A count below 1 does nothing.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    int count);
