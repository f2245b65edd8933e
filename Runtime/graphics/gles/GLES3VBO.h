#pragma once

#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

#include <GLES3/gl3.h>

#include <vector>

class DataBufferGLES30;
class GfxDevice;

// The OpenGL ES 3.0 vertex buffer: one pooled GL buffer per stream (three in
// rotation for a stream that is mapped while a draw may read it), one pooled
// index buffer, CPU copies of both (from which a lost context is rebuilt),
// and up to eight vertex array objects, one per channel assignment and
// buffer rotation, until the data changes.
class GLES3VBO final : public VBO
{
public:
    static constexpr int kVertexArrayCacheSize = 8;

    explicit GLES3VBO(GfxDevice& device);
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t minVertex, uint32_t vertexEnd, uint32_t vertexTotal) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamMapping& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override { return false; }
    bool IsUsingSourceIndices() const override { return true; }
    int GetRuntimeMemorySize() const override;
    // Every buffer back to the pool, the CPU copies freed, the array cache cleared.
    void DeleteBuffers();

    // A transform-feedback buffer of the stream's size to skin into.
    GLuint GetSkinningOutputBuffer(unsigned stream);

    int GetVertexArrayCount() const;
    const DataBufferGLES30* GetStreamBuffer(unsigned stream) const;
    const DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }

private:
    struct StreamBuffers
    {
        uint32_t channelMask = 0;
        int stride = 0;
        int current = 0;
        DataBufferGLES30* buffers[3] = {nullptr, nullptr, nullptr};
        uint8_t* cpuCopy = nullptr;
    };
    struct VertexArrayEntry
    {
        int key = -1;
        ChannelAssigns channels;
        VertexArrayGLES3* vao = nullptr;
    };

    void ReleaseStreams();
    void ClearVertexArrays();
    void FillIndexBuffer();
    int StreamBytes(const StreamBuffers& stream) const { return m_VertexCount * stream.stride; }
    // The stream that holds the channel with a buffer, or null.
    const StreamBuffers* StreamWithChannel(int channel) const;
    VertexAttribSetup BuildAttribSetup(const ChannelAssigns& channels);
    VertexArrayGLES3* GetVertexArray(const ChannelAssigns& channels);
    void Draw(GLuint indexBuffer, const ChannelAssigns& channels, int topology, uint32_t count, uintptr_t offset,
              uint32_t vertexCount, DataBufferGLES30* usedIndexBuffer);

    GfxDevice& m_Device;
    StreamBuffers m_StreamBuffers[kMaxVertexStreams];
    ChannelInfo m_Channels[kVertexChannelCount];
    int m_VertexCount = 0;
    std::vector<uint16_t> m_CpuIndices;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    VertexArrayEntry m_VertexArrays[kVertexArrayCacheSize];
    int m_NextVertexArraySlot = 0;
};
