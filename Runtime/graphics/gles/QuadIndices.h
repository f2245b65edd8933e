#pragma once

#include <cstdint>

// Quads (a, b, c, d) as the triangles (a, b, c) and (a, c, d): 6 indices a quad.
void ConvertQuadIndicesToTriangles(const uint16_t* quads, uint32_t quadCount, uint16_t* triangles);

// The shared index data of quad chunks: for the quad of vertices v to v + 3,
// the indices v + 1, v + 2, v, v + 2, v + 3, v. 16-bit indices reach the
// quads of the first 65,520 vertices.
constexpr uint32_t kMaxQuadChunkQuads = 16380;
constexpr uint32_t kMaxQuadChunkVertices = kMaxQuadChunkQuads * 4;
void FillQuadChunkIndices(uint16_t* indices, uint32_t quadCount);
