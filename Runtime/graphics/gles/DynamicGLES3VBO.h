#pragma once

#include "Runtime/graphics/device/VBO.h"

#include <vector>

class DataBufferGLES30;
class GfxDevice;

// The OpenGL ES 3.0 device's buffer for per-frame geometry. A chunk is
// written into a mapped pooled buffer when mapping pays (961 bytes or more on
// a device that maps for updates), else into client memory, from which data
// of 1,024 bytes or more is copied into a pooled buffer at release. The chunk
// buffers go back to the pool after every draw; the quad index buffer stays
// with this object until the device releases its buffers. A quad chunk above
// 65,520 vertices is refused.
class DynamicGLES3VBO final : public DynamicVBO
{
public:
    explicit DynamicGLES3VBO(GfxDevice& device);
    ~DynamicGLES3VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    // After a context loss: the chunk and quad buffers are forgotten (their
    // names belong to the old context) and the chunk is reset.
    void ReleaseBuffers() override;

    int GetReservedVertexBytes() const { return m_ReservedVertexBytes; }
    const DataBufferGLES30* GetChunkVertexBuffer() const { return m_ChunkVertexBuffer; }
    const DataBufferGLES30* GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

private:
    void ResetChunk();
    // The shared quad indices for a chunk of the given vertices.
    DataBufferGLES30* PrepareQuadIndexBuffer(int vertices);
    // Flushes and unmaps a mapped chunk buffer, or moves client data of at
    // least 1,024 bytes into a new pooled buffer.
    DataBufferGLES30* FinishChunkData(DataBufferGLES30* mapped, const void* client, int bytes, int kind);

    GfxDevice& m_Device;
    std::vector<uint8_t> m_CpuVertices;
    std::vector<uint16_t> m_CpuIndices;
    DataBufferGLES30* m_ChunkVertexBuffer = nullptr;
    DataBufferGLES30* m_ChunkIndexBuffer = nullptr;
    int m_RenderMode = 0;
    int m_ReservedVertexBytes = 0;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
};
