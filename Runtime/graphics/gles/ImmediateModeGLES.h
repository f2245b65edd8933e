#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class DataBufferGLES30;

// One vertex of immediate mode as GL reads it (stride 220): position, normal,
// colour bytes (R, G, B, A), sixteen texture coordinates of which the first
// eight can be set.
struct ImmediateVertexRecord
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[16][3];
};
static_assert(sizeof(ImmediateVertexRecord) == 220, "the immediate vertex is a 220-byte record");
static_assert(offsetof(ImmediateVertexRecord, normal) == 12 && offsetof(ImmediateVertexRecord, color) == 24 &&
                  offsetof(ImmediateVertexRecord, texCoords) == 28,
              "immediate vertex attribute offsets");

// Texture coordinates the setters reach.
constexpr int kImmediateTexCoordUnits = 8;
// Collected vertices above which a batch is drawn before the next vertex
// (triangle lists at 2046, other modes at 2044).
constexpr int kImmediateFlushThreshold = 2043;
// The OpenGL ES 2.0 quad index table (2,048 quads, of which the GL buffer
// holds the first 1,024) and the OpenGL ES 3.0 quad index buffer (512 quads).
constexpr int kImmediateQuadTableQuads = 2048;
constexpr int kImmediateGLES2BufferQuads = 1024;
constexpr int kImmediateGLES3BufferQuads = 512;
// OpenGL ES 3.0 draws smaller vertex data from client memory.
constexpr int kImmediateClientMemoryLimit = 2048;

// What an OpenGL ES device collects between ImmediateBegin and ImmediateEnd.
struct ImmediateModeState
{
    std::vector<ImmediateVertexRecord> vertices;
    ImmediateVertexRecord current{};
    int mode = 0;
    std::vector<uint16_t> quadTable;
    GLuint quadIndexBufferGLES2 = 0;
    DataBufferGLES30* quadIndexBufferGLES3 = nullptr;
};
