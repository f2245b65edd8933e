#pragma once

#include "Runtime/graphics/device/VBO.h"

#include <GLES3/gl3.h>

#include <vector>

class GfxDevice;

// A ring of GL buffers for data written every frame: each write goes into the
// next buffer, so that it never waits for the GPU to finish reading the one
// drawn before. A mapped ring has a single buffer that is orphaned and mapped
// for each write instead. Writes go into a staging block (or the mapping) and
// are uploaded when finished.
class BufferRingGLES2
{
public:
    BufferRingGLES2(GLenum target, int bufferCount, int capacity, bool mapped);
    ~BufferRingGLES2();
    BufferRingGLES2(const BufferRingGLES2&) = delete;
    BufferRingGLES2& operator=(const BufferRingGLES2&) = delete;

    // Where to write n bytes; null when a map fails.
    void* BeginWrite(int bytes);
    // Uploads the write (0 bytes: the size begun) and returns the buffer filled.
    GLuint FinishWrite(int bytes);
    // After a context loss: new names (and storage for an unmapped ring).
    void Regenerate();

    int GetNextSize() const { return m_Sizes[static_cast<size_t>(m_Next)]; }
    GLuint GetCurrentName() const { return m_Current < 0 ? 0 : m_Names[static_cast<size_t>(m_Current)]; }
    int GetBufferCount() const { return static_cast<int>(m_Names.size()); }
    bool IsMapped() const { return m_Mapped; }

private:
    void CreateBuffers();

    GLenum m_Target;
    std::vector<GLuint> m_Names;
    std::vector<int> m_Sizes;
    bool m_Mapped;
    int m_Next = 0;
    int m_Current = -1;
    uint8_t* m_Staging = nullptr;
    int m_StagingCapacity = 0;
    int m_Requested = 0;
    int m_Capacity = 0;
};

// The OpenGL ES 2.0 device's buffer for per-frame geometry. Chunks live in
// client memory on devices that prefer it (useClientMemoryForDynamicData),
// otherwise in rings of GL buffers (small and large rings, or one mapped ring
// when dynamicVBOUsesBufferObjects). Quad chunks draw through one shared
// index buffer of the quads of the first 65,520 vertices; a larger quad chunk
// is refused. It also lends its index rings to the vertex buffers for quad
// conversion and client indices.
class DynamicGLES2VBO final : public DynamicVBO
{
public:
    explicit DynamicGLES2VBO(GfxDevice& device);
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    void ReleaseBuffers() override;

    // Memory to write bytes of vertex (GL_ARRAY_BUFFER) or index data into:
    // with client memory and without force, the CPU block; otherwise the ring
    // chosen for the size, whose write FinishDynamicIndexMemory completes
    // (returning the GL buffer filled; 0 for client memory).
    void* GetDynamicIndexMemory(GLenum target, int bytes, bool force);
    GLuint FinishDynamicIndexMemory(int bytes, bool force);

    int GetReservedVertexBytes() const { return m_ReservedVertexBytes; }
    bool HasRings() const { return m_SmallVertexRing != nullptr; }
    const BufferRingGLES2* GetSmallVertexRing() const { return m_SmallVertexRing; }
    const BufferRingGLES2* GetLargeVertexRing() const { return m_LargeVertexRing; }
    const BufferRingGLES2* GetSmallIndexRing() const { return m_SmallIndexRing; }
    // The ring a write of bytes to target would use (null: none).
    BufferRingGLES2* SelectRing(GLenum target, int bytes) const;
    GLuint GetQuadIndexBufferName() const { return m_QuadIndexBuffer; }

private:
    // Grows a 32-byte aligned CPU block to at least bytes.
    static void GrowBlock(uint8_t*& block, int& capacity, int bytes);
    GLuint GetQuadIndexBuffer();

    GfxDevice& m_Device;
    uintptr_t m_ChannelOffsets[kVertexChannelCount] = {0, 0, 0, 0, 0, 0};
    int m_RenderMode = 0;
    BufferRingGLES2* m_SmallVertexRing = nullptr;
    BufferRingGLES2* m_LargeVertexRing = nullptr;
    BufferRingGLES2* m_ChunkVertexRing = nullptr;
    BufferRingGLES2* m_SmallIndexRing = nullptr;
    BufferRingGLES2* m_LargeIndexRing = nullptr;
    BufferRingGLES2* m_ChunkIndexRing = nullptr;
    BufferRingGLES2* m_PendingRing = nullptr;
    std::vector<uint16_t> m_QuadIndices;
    GLuint m_QuadIndexBuffer = 0;
    uint8_t* m_CpuVertices = nullptr;
    int m_CpuVertexCapacity = 0;
    uint8_t* m_CpuIndices = nullptr;
    int m_CpuIndexCapacity = 0;
    int m_ReservedVertexBytes = 0;
};
