/*
 * Skins a vertex stream with ordinary float code, one matrix element at a time. SkinVertices walks
 * the source by bytes and counts vertices alongside; the count lets BlendedMatrix find the
 * vertex's influence record through LoadIndex and LoadWeight. The blended matrix then transforms
 * each channel of that vertex.
 */
#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/VertexKernelMath.h"
#include "Runtime/foundation/skinning/BoneInfluence.h"
#include "Runtime/foundation/skinning/SkinVerticesKernel.h"

#include <cstring>

// The skinning kernels' definition in plain scalar arithmetic, element by
// element. The kernels perform the same single-precision operations in the
// same order and must give identical bytes; this is what they are held to.
namespace skinscalar
{
// Finds the k-th bone index by byte offset. One-bone records are bare 4-byte indices; the others
// put the indices after the weights. For two bones, vertex 3 and k = 1 the offset is 16 * 3 + 4 *
// 2 + 4 * 1 = 60.
inline std::int32_t LoadIndex(const void* records, int bones, int vertex, int k)
{
    const std::uint8_t* base = static_cast<const std::uint8_t*>(records);
    std::int32_t index;
    if (bones == 1)
        std::memcpy(&index, base + 4 * vertex, sizeof(index));
    else
        std::memcpy(&index, base + (bones == 2 ? 16 : 32) * vertex + 4 * bones + 4 * k, sizeof(index));
    return index;
}

// Valid for two or four bones only, since one-bone records hold no weights; BlendedMatrix returns
// before reaching it in that case.
inline float LoadWeight(const void* records, int bones, int vertex, int k)
{
    const std::uint8_t* base = static_cast<const std::uint8_t*>(records);
    float weight;
    std::memcpy(&weight, base + (bones == 2 ? 16 : 32) * vertex + 4 * k, sizeof(weight));
    return weight;
}

// B = palette[i0] for one bone, else sum of palette[ik] * wk in order k = 0, 1, ...
inline Matrix4x4f BlendedMatrix(const Matrix4x4f* palette, const void* records, int bones, int vertex)
{
    if (bones == 1)
        return palette[LoadIndex(records, 1, vertex, 0)];
    Matrix4x4f b;
    const Matrix4x4f& first = palette[LoadIndex(records, bones, vertex, 0)];
    const float w0 = LoadWeight(records, bones, vertex, 0);
    // The first product initialises b, as LoadWeighted does in the vector kernels; starting from
    // zero would add an extra operation and could change the sign of a zero.
    for (int e = 0; e < 16; ++e)
        b.m_Data[e] = first.m_Data[e] * w0;
    for (int k = 1; k < bones; ++k)
    {
        const Matrix4x4f& m = palette[LoadIndex(records, bones, vertex, k)];
        const float w = LoadWeight(records, bones, vertex, k);
        for (int e = 0; e < 16; ++e)
            b.m_Data[e] = b.m_Data[e] + m.m_Data[e] * w;
    }
    return b;
}

// Positions use the whole blended matrix, while normals at byte 12 and tangents at byte 24 go
// through the direction transform. Results are stored as computed, without normalising.
template <int kBones, int kChannelSet>
void SkinVertices(const Matrix4x4f* palette, const std::uint8_t* sourceBegin, const std::uint8_t* sourceEnd,
                  const void* influences, std::uint8_t* out)
{
    constexpr int stride = SkinStreamStride(kChannelSet);
    int vertex = 0;
    for (const std::uint8_t* in = sourceBegin; in < sourceEnd; in += stride, out += stride, ++vertex)
    {
        const Matrix4x4f b = BlendedMatrix(palette, influences, kBones, vertex);
        float v[3];
        float result[3];
        vertexkernel::Load3(in, v);
        vertexkernel::ScalarPoint(b, v, result);
        vertexkernel::Store3(out, result);
        if constexpr (kChannelSet >= kSkinPositionNormal)
        {
            vertexkernel::Load3(in + 12, v);
            vertexkernel::ScalarDirection(b, v, result);
            vertexkernel::Store3(out + 12, result);
        }
        if constexpr (kChannelSet == kSkinPositionNormalTangent)
        {
            vertexkernel::Load3(in + 24, v);
            vertexkernel::ScalarDirection(b, v, result);
            vertexkernel::Store3(out + 24, result);
            std::memcpy(out + 36, in + 36, sizeof(float));
        }
    }
}
} // namespace skinscalar
