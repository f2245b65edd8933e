/*
 * Transforms one vertex per pass in plain float arithmetic, with the channels fixed at compile
 * time so that an instance holds only the steps it needs. Output is appended strictly in order,
 * while the input pointers each step by stride.
 */
#pragma once

#include "Runtime/foundation/math/TransformVertices.h"
#include "Runtime/foundation/math/VertexKernelMath.h"

// The eighteen TransformVerticesKernel operations in plain scalar arithmetic,
// with the same arguments, output order and identical results. Nothing selects
// them at run time; they are the reference the vector kernels are held to.
template <int kChannelSet, int kCopyIndex>
void TransformVerticesScalar(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const std::uint8_t* copySource,
                             const Matrix4x4f& matrix, std::uint8_t* out, int stride, const std::uint8_t* tangentSource)
{
    // Keeps instances inside the 3 by 6 grid. Without the upper bounds, set 0 with copy index 6
    // would share index 6 with set 1 and copy index 0.
    static_assert(kChannelSet >= 0 && kChannelSet < kTransformVerticesChannelSetCount);
    static_assert(kCopyIndex >= 0 && kCopyIndex < kTransformVerticesCopyIndexCount);
    for (const std::uint8_t* in = inBegin; in < inEnd; in += stride)
    {
        float v[3];
        // Kept apart from v because the scalar functions write one row at a time and still read
        // all three inputs for the next row.
        float result[3];
        vertexkernel::Load3(in, v);
        vertexkernel::ScalarPoint(matrix, v, result);
        vertexkernel::Store3(out, result);
        out += 12;
        if constexpr (kChannelSet >= kTransformPositionNormal)
        {
            vertexkernel::Load3(in + 12, v);
            vertexkernel::ScalarDirection(matrix, v, result);
            vertexkernel::Store3(out, result);
            out += 12;
        }
        if constexpr (kCopyIndex > 0)
        {
            std::memcpy(out, copySource, 4 * kCopyIndex);
            out += 4 * kCopyIndex;
            copySource += stride;
        }
        if constexpr (kChannelSet == kTransformPositionNormalTangent)
        {
            vertexkernel::Load3(tangentSource, v);
            vertexkernel::ScalarDirection(matrix, v, result);
            vertexkernel::Store3(out, result);
            std::memcpy(out + 12, tangentSource + 12, sizeof(float));
            out += 16;
            tangentSource += stride;
        }
    }
}
