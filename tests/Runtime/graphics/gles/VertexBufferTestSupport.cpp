/*
 * Builds the drawing tools of the vertex-buffer tests with plain GL: an offscreen target to draw
 * into and read back, a pass-through program, and meshes with known corners and colours. A context
 * must be current for the target and the program. Their constructors leave the framebuffer and the
 * program bound, so a test creates them, draws and then reads pixels without binding again. Meshes
 * hold pointers into their own vectors, which Refresh sets after the vectors change.
 */
#include "tests/Runtime/graphics/gles/VertexBufferTestSupport.h"

#include "Runtime/graphics/device/GfxDevice.h"

#include <cstring>

namespace
{
const char* const kVertexText = "attribute vec4 _glesVertex;\n"
                                "attribute vec4 _glesColor;\n"
                                "varying lowp vec4 colour;\n"
                                "void main() { gl_Position = _glesVertex; colour = _glesColor; }\n";
const char* const kFragmentText = "varying lowp vec4 colour;\n"
                                  "void main() { gl_FragColor = colour; }\n";

// Returns 0 if compilation fails, with the shader already deleted, so callers need only test for
// 0.
GLuint Compile(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The corners are in clip space and cover the whole target. Their colour 0 is a placeholder that
// each user overwrites in a copy.
const ColorVertex kCorners[4] = {
    {-1.0f, -1.0f, 0.0f, 0}, {1.0f, -1.0f, 0.0f, 0}, {1.0f, 1.0f, 0.0f, 0}, {-1.0f, 1.0f, 0.0f, 0}};
} // namespace

ColorTarget::ColorTarget()
{
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTargetSize, kTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter needs mipmaps, and this texture has level 0 alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    glViewport(0, 0, kTargetSize, kTargetSize);
    // Culling, depth and blending are off so that a quad shows with either winding and its colour
    // lands unchanged.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    Clear();
}

ColorTarget::~ColorTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteTextures(1, &m_Texture);
}

void ColorTarget::Clear()
{
    // Alpha is 1, so a cleared pixel reads back as kBlack, 0xFF000000, and not as 0.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

uint32_t ColorTarget::Pixel(int x, int y) const
{
    // Stays zero if the read fails, which differs from a cleared pixel. Otherwise opaque red reads
    // as the bytes 255, 0, 0, 255 and packs to 0xFF0000FF, which is kRed.
    uint8_t rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 | uint32_t(rgba[3]) << 24;
}

void UseIdentityTransforms(GfxDevice& device)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
}

ColorProgram::ColorProgram()
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexText);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentText);
    if (vertex == 0 || fragment == 0)
        return;
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    // Attribute locations take effect at the next link, so both must be bound before
    // glLinkProgram.
    glBindAttribLocation(m_Program, 0, "_glesVertex");
    glBindAttribLocation(m_Program, 1, "_glesColor");
    glLinkProgram(m_Program);
    // Attached shaders are merely marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        glDeleteProgram(m_Program);
        m_Program = 0;
        return;
    }
    glUseProgram(m_Program);
}

ColorProgram::~ColorProgram()
{
    // GL keeps a deleted program alive while it is current, so it is released first.
    glUseProgram(0);
    if (m_Program != 0)
        glDeleteProgram(m_Program);
}

// Must run after the vectors are resized, since that can move their storage. A copied mesh needs
// it too: its pointers still lead to the original's vectors. The vertex count and buffer size are
// left to the caller.
void ColorMesh::Refresh()
{
    vertexData.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    indexData.indices = indices.data();
    indexData.count = static_cast<int>(indices.size());
}

ColorMesh MakeFullScreenMesh(uint32_t color, bool asQuad)
{
    ColorMesh mesh;
    for (ColorVertex vertex : kCorners)
    {
        vertex.color = color;
        mesh.vertices.push_back(vertex);
    }
    mesh.indices = asQuad ? std::vector<uint16_t>{0, 1, 2, 3} : std::vector<uint16_t>{0, 1, 2, 0, 2, 3};
    VertexBufferData& data = mesh.vertexData;
    // Three position floats at byte 0 and one packed colour at byte 12. Channel 1 is unused, so
    // the stream's mask is binary 101.
    data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[2] = ChannelInfo{0, 12, kChannelFormatColor, 1};
    data.streams[0].channelMask = (1u << 0) | (1u << 2);
    data.streams[0].stride = sizeof(ColorVertex);
    data.bufferSize = static_cast<int>(mesh.vertices.size() * sizeof(ColorVertex));
    data.vertexCount = 4;
    mesh.Refresh();
    return mesh;
}

ColorMesh MakeMeshOfSize(int vertexCount, int stride)
{
    ColorMesh mesh = MakeFullScreenMesh(kRed, false);
    // Keep whole ColorVertex records: the extra bytes of a wider stride are padding.
    const int perVertex = (stride + static_cast<int>(sizeof(ColorVertex)) - 1) / static_cast<int>(sizeof(ColorVertex));
    mesh.vertices.assign(static_cast<size_t>(vertexCount * perVertex), ColorVertex{0.0f, 0.0f, 0.0f, kRed});
    // The stride is stored in eight bits, so it must not exceed 255. The indices still name
    // vertices 0 to 3, so drawing them needs at least four vertices.
    mesh.vertexData.streams[0].stride = static_cast<uint8_t>(stride);
    mesh.vertexData.vertexCount = vertexCount;
    mesh.vertexData.bufferSize = static_cast<int>(mesh.vertices.size() * sizeof(ColorVertex));
    mesh.Refresh();
    return mesh;
}

ChannelAssigns PositionAndColorChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    return channels;
}

// The memory must hold quads × 4 × 16 bytes, for example 128 for two quads. Every quad covers the
// same full target, and a count of 0 writes nothing.
void WriteQuadChunkVertices(void* vertices, int quads, uint32_t color)
{
    ColorVertex* out = static_cast<ColorVertex*>(vertices);
    for (int quad = 0; quad < quads; ++quad)
    {
        // Quad chunks use the index pattern (1, 2, 0), (2, 3, 0).
        for (ColorVertex vertex : kCorners)
        {
            vertex.color = color;
            *out++ = vertex;
        }
    }
}
