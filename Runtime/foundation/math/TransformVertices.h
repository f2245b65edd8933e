#pragma once

#include <cstdint>

class Matrix4x4f;

// Transforms the vertices of an interleaved vertex stream by one matrix and
// writes them tightly packed: position, normal, copied bytes, tangent.
//
// Input: vertices of stride bytes from inBegin while the input pointer is below
// inEnd; the position (3 floats) first, the normal (3 floats) right after it.
// The copied attributes (colour and texture coordinates, back to back) are read
// from copySource and the tangent (4 floats) from tangentSource, both at the
// same stride. Positions are transformed as points, normals and tangent
// directions by the 3x3 part (never normalised); the tangent's w is copied
// bit for bit.
using TransformVerticesKernel = void (*)(const std::uint8_t* inBegin, const std::uint8_t* inEnd,
                                         const std::uint8_t* copySource, const Matrix4x4f& matrix, std::uint8_t* out,
                                         int stride, const std::uint8_t* tangentSource);

enum TransformVerticesChannelSet : int
{
    kTransformPosition = 0,
    kTransformPositionNormal = 1,
    kTransformPositionNormalTangent = 2,
};

constexpr int kTransformVerticesChannelSetCount = 3;
// Copy index i copies 4 * i bytes of further attributes per vertex.
constexpr int kTransformVerticesCopyIndexCount = 6;
constexpr int kTransformVerticesKernelCount = kTransformVerticesChannelSetCount * kTransformVerticesCopyIndexCount;

constexpr int TransformVerticesKernelIndex(int channelSet, int copyIndex)
{
    return channelSet * kTransformVerticesCopyIndexCount + copyIndex;
}

// Output bytes per vertex of a kernel: 12 for the position, 12 for a normal,
// the copied bytes, 16 for a tangent.
constexpr int TransformVerticesOutputStride(int channelSet, int copyIndex)
{
    return 12 + (channelSet >= kTransformPositionNormal ? 12 : 0) + 4 * copyIndex +
           (channelSet == kTransformPositionNormalTangent ? 16 : 0);
}

// Indexed by TransformVerticesKernelIndex. Members whose channel set has no
// tangent ignore tangentSource; members with copy index 0 ignore copySource.
extern const TransformVerticesKernel TransformVerticesKernelTable[kTransformVerticesKernelCount];
