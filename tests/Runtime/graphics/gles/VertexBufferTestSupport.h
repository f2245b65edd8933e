#pragma once

class GfxDevice;

#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/VBO.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

// What the vertex-buffer tests draw with, made with plain GL in the current
// context: a small colour target, a program that passes the vertex colour
// through (positions at location 0, colours at 1, as every program binds
// them), and meshes of position + packed colour vertices (16 bytes).
constexpr int kTargetSize = 16;

class ColorTarget
{
public:
    ColorTarget();
    ~ColorTarget();
    ColorTarget(const ColorTarget&) = delete;
    ColorTarget& operator=(const ColorTarget&) = delete;

    void Clear();
    // RGBA bytes of one pixel, red in the lowest byte.
    uint32_t Pixel(int x, int y) const;
    // The pixel at the target's centre.
    uint32_t Centre() const { return Pixel(kTargetSize / 2, kTargetSize / 2); }

private:
    GLuint m_Framebuffer = 0;
    GLuint m_Texture = 0;
};

// The draws of the buffer tests are prepared by the device, which binds its
// fixed-function program (vertex colours, placed by the device's transforms)
// over the test's own: identity transforms keep both drawing the same.
void UseIdentityTransforms(GfxDevice& device);

class ColorProgram
{
public:
    ColorProgram();
    ~ColorProgram();
    ColorProgram(const ColorProgram&) = delete;
    ColorProgram& operator=(const ColorProgram&) = delete;
    bool IsValid() const { return m_Program != 0; }

private:
    GLuint m_Program = 0;
};

struct ColorVertex
{
    float x, y, z;
    uint32_t color;
};
static_assert(sizeof(ColorVertex) == 16, "the meshes' vertex layout");

constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kBlack = 0xFF000000u;

// A mesh's data in the records the buffers receive; the vertices stay owned here.
struct ColorMesh
{
    std::vector<ColorVertex> vertices;
    std::vector<uint16_t> indices;
    VertexBufferData vertexData;
    IndexBufferData indexData;

    void Refresh();
};

// The full target as one quad of vertices 0..3 (counter-clockwise from the
// bottom left): as two triangles, or as a quad's four indices.
ColorMesh MakeFullScreenMesh(uint32_t color, bool asQuad);
// count vertices of one colour laid out as a mesh whose single stream has
// the given stride (16 or more: padding after the colour).
ColorMesh MakeMeshOfSize(int vertexCount, int stride);

// Vertex positions to input 1 and colours to input 2.
ChannelAssigns PositionAndColorChannels();

// Writes the full target as `quads` quads of four vertices each (position +
// colour, the default layout) into a chunk's vertex memory.
void WriteQuadChunkVertices(void* vertices, int quads, uint32_t color);
