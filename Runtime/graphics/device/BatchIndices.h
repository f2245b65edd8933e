#pragma once

#include "Runtime/Geometry/VertexData.h"

#include <cstdint>

class Matrix4x4f;
struct SpriteRenderData;

// The helpers batching builds its index and vertex data with.

// The primitives n indices of a topology make: triangles n / 3, strip n - 2,
// quads (n / 4) * 2, lines n / 2, line strip n - 1, points n; 0 for anything else.
int GetBatchPrimitiveCount(int topology, int indexCount);

// The indices appending count indices adds: for a strip, 2 joining indices
// when the buffer already holds some and 1 more for an odd count.
int GetAppendedIndexCount(int count, bool bufferEmpty, bool strip);

// Appends count source indices at buffer + indexCount and advances indexCount.
// A strip joins the previous one with two degenerate triangles (the last index
// again, then the first new one) and repeats its last index when its count is
// odd, so the next strip starts with the same winding.
void AppendIndicesStitched(uint16_t* buffer, int& indexCount, const uint16_t* source, int count, bool strip);

// Writes count indices from (sourceBase + byteOffset) at destination, each
// plus (vertexBase - firstVertex), with the same strip joints (for a strip,
// when vertexBase is not 0). Returns the indices written.
int CopyIndicesWithOffset(uint16_t* destination, const uint16_t* sourceBase, uint32_t byteOffset, int count,
                          uint32_t firstVertex, uint32_t vertexBase, bool strip);

// Gathers the mask's channels (bits 0 to 5) of vertexCount vertices from
// firstVertex on out of the data's streams and writes them interleaved in the
// default layout: positions as points and normals and tangents as directions
// through the matrix (the tangent's w copied), the rest copied. A channel of
// the mask that the data lacks is written as zeros. Returns vertexCount.
int CopyBatchVertices(uint8_t* destination, const Matrix4x4f& matrix, const VertexBufferData& data,
                      uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask);

// Writes vertexCount of the sprite's vertices (no more than it holds)
// transformed by the matrix into destinationVertices in the default layout of
// the mask's channels: position, the normal (bit 1), the colour word, the
// first texture coordinates and the tangent (bit 5); then indexCount source
// indices plus vertexBase into destinationIndices. Returns the vertices
// written.
int CopyBatchPackedVertices(uint8_t* destinationVertices, uint16_t* destinationIndices, uint32_t channelMask,
                            const SpriteRenderData& sprite, const Matrix4x4f& matrix, uint32_t vertexCount,
                            const uint16_t* sourceIndices, int indexCount, uint32_t color, uint32_t vertexBase);
