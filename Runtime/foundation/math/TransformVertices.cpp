/*
 * Instantiates eighteen kernels, one per pair of channel set and copy index, and publishes them in
 * a table. Each kernel walks positions, copied attributes and tangents with separate pointers that
 * advance by the same stride, while the output pointer moves only by the bytes written. With SSE
 * the matrix is loaded once per call; otherwise the same instance forwards to the scalar template,
 * so the table keeps its shape.
 */
#include "Runtime/foundation/math/TransformVertices.h"

#include "Runtime/foundation/math/TransformVerticesScalar.h"
#include "Runtime/foundation/math/VertexKernelMath.h"

using namespace vertexkernel;

namespace
{
template <int kChannelSet, int kCopyIndex>
void TransformVerticesVector(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const std::uint8_t* copySource,
                             const Matrix4x4f& matrix, std::uint8_t* out, int stride, const std::uint8_t* tangentSource)
{
#if defined(__SSE__)
    const VectorMatrix m(matrix);
    for (const std::uint8_t* in = inBegin; in < inEnd; in += stride)
    {
        PrefetchAhead(in);
        float v[3];
        Load3(in, v);
        Store3(out, m.Point(v));
        out += 12;
        if constexpr (kChannelSet >= kTransformPositionNormal)
        {
            Load3(in + 12, v);
            Store3(out, m.Direction(v));
            out += 12;
        }
        if constexpr (kCopyIndex > 0)
        {
            // The copied bytes sit between normal and tangent: channel set 2 with copy index 3
            // writes 12 + 12 + 12 + 16 = 52 bytes, matching TransformVerticesOutputStride.
            std::memcpy(out, copySource, 4 * kCopyIndex);
            out += 4 * kCopyIndex;
            copySource += stride;
        }
        if constexpr (kChannelSet == kTransformPositionNormalTangent)
        {
            Load3(tangentSource, v);
            Store3(out, m.Direction(v));
            std::memcpy(out + 12, tangentSource + 12, sizeof(float));
            out += 16;
            tangentSource += stride;
        }
    }
#else
    TransformVerticesScalar<kChannelSet, kCopyIndex>(inBegin, inEnd, copySource, matrix, out, stride, tangentSource);
#endif
}
} // namespace

#define NEXIL_TRANSFORM_VERTICES_ROW(channelSet)                                                                       \
    &TransformVerticesVector<channelSet, 0>, &TransformVerticesVector<channelSet, 1>,                                  \
        &TransformVerticesVector<channelSet, 2>, &TransformVerticesVector<channelSet, 3>,                              \
        &TransformVerticesVector<channelSet, 4>, &TransformVerticesVector<channelSet, 5>

// Row and column order must match TransformVerticesKernelIndex: channel set 1 with copy index 2
// gives 1 * 6 + 2 = 8, the third entry of the second row.
const TransformVerticesKernel TransformVerticesKernelTable[kTransformVerticesKernelCount] = {
    NEXIL_TRANSFORM_VERTICES_ROW(kTransformPosition),
    NEXIL_TRANSFORM_VERTICES_ROW(kTransformPositionNormal),
    NEXIL_TRANSFORM_VERTICES_ROW(kTransformPositionNormalTangent),
};

#undef NEXIL_TRANSFORM_VERTICES_ROW
