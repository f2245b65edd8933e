#pragma once

#include "Runtime/graphics/device/VBO.h"

#include <GLES3/gl3.h>

class GfxDevice;

// The OpenGL ES 2.0 vertex buffer: one GL buffer holding the CPU copy's
// layout (three in rotation while a stream is dynamic) and one GL index
// buffer, with their own names. Small dynamic data stays in client memory on
// devices that prefer it (useClientMemoryForDynamicData). Quads are converted
// to triangles at draw time from the mesh's index array, so the mesh always
// keeps that array.
class GLES2VBO final : public BufferedVBO
{
public:
    explicit GLES2VBO(GfxDevice& device);
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t minVertex, uint32_t vertexEnd, uint32_t vertexTotal) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamMapping& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override;
    bool IsUsingSourceVertices() const override { return m_VertexBuffers[0] == 0; }
    // Always: quads are converted from the mesh's array whether or not a GL
    // index buffer exists, and the buffer cannot know in advance.
    bool IsUsingSourceIndices() const override { return true; }
    int GetRuntimeMemorySize() const override { return 0; }
    void MarkBuffersLost() override;
    void DeleteBuffers() override;

    GLuint GetVertexBufferName(int slot) const { return m_VertexBuffers[slot]; }
    GLuint GetIndexBufferName() const { return m_IndexBuffer; }
    int GetCurrentVertexBuffer() const { return m_CurrentVertexBuffer; }
    bool IsVertexDataInGL() const { return m_VertexDataInGL; }
    bool IsIndexDataInGL() const { return m_IndexDataInGL; }

private:
    void UploadVertexBuffers(bool newStorage);
    void UploadIndexBuffer();
    // The draw of either entry: vertex buffer 0 and index buffer 0 mean client memory.
    void Draw(GLuint vertexBuffer, GLuint indexBuffer, const ChannelAssigns& channels, const void* indices,
              uint32_t indexCount, int topology, uint32_t vertexCount);
    void ForgetVertexBufferMemory(int slot);
    void ForgetIndexBufferMemory();

    GfxDevice& m_Device;
    ChannelInfo m_UploadedChannels[kVertexChannelCount];
    const uint16_t* m_SourceIndices = nullptr;
    int m_SourceIndexCount = 0;
    GLuint m_VertexBuffers[3] = {0, 0, 0};
    int m_VertexBufferSizes[3] = {0, 0, 0};
    int m_CurrentVertexBuffer = 0;
    GLuint m_IndexBuffer = 0;
    int m_IndexBufferSize = 0;
    GLenum m_VertexUsage = GL_STATIC_DRAW;
    GLenum m_IndexUsage = GL_STATIC_DRAW;
    bool m_VertexDataInGL = false;
    bool m_IndexDataInGL = false;
    bool m_WholeBufferMapped = false;
};
