/*
 * Writes 16-bit triangle indices for quads, six per quad, either from given quad indices or for
 * consecutive vertices.
 */
#include "Runtime/graphics/gles/QuadIndices.h"

void ConvertQuadIndicesToTriangles(const uint16_t* quads, uint32_t quadCount, uint16_t* triangles)
{
    for (uint32_t quad = 0; quad < quadCount; ++quad, quads += 4, triangles += 6)
    {
        triangles[0] = quads[0];
        triangles[1] = quads[1];
        triangles[2] = quads[2];
        triangles[3] = quads[0];
        triangles[4] = quads[2];
        triangles[5] = quads[3];
    }
}

void FillQuadChunkIndices(uint16_t* indices, uint32_t quadCount)
{
    for (uint32_t quad = 0; quad < quadCount; ++quad, indices += 6)
    {
        // Quad 2 starts at vertex 8 and gives 9, 10, 8, 10, 11, 8. The last allowed quad, 16379,
        // ends at vertex 65519, which still fits 16 bits.
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        indices[0] = static_cast<uint16_t>(v + 1);
        indices[1] = static_cast<uint16_t>(v + 2);
        indices[2] = v;
        indices[3] = static_cast<uint16_t>(v + 2);
        indices[4] = static_cast<uint16_t>(v + 3);
        indices[5] = v;
    }
}
