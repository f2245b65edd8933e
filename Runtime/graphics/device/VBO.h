#pragma once

#include "Runtime/Geometry/VertexData.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"

#include <cstddef>
#include <cstdint>

struct ChannelAssigns;

// A channel's format code is the vertex data's ChannelFormat.

// How a stream is used: static (the default), kept on the CPU after upload,
// or rewritten often (the GL buffers rotate such streams over three buffers).
enum VertexStreamMode : uint8_t
{
    kStreamModeStatic = 0,
    kStreamModeKeepCPU = 1,
    kStreamModeDynamic = 2,
};

// The topology of a draw.
enum GfxPrimitiveType : int
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// The default layout of the six channels, used by the dynamic buffers and by
// dynamic batching: floats everywhere but the colour, which is one packed
// 32-bit colour (bytes 12, 12, 4, 8, 8, 16).
int GetDefaultChannelByteSize(int channel);
int GetDefaultChannelFormat(int channel);
int GetDefaultChannelDimension(int channel);
// The interleaved vertex of the mask's channels in the default layout.
int GetDefaultVertexStride(uint32_t channelMask);

// A mapped stream: its first vertex, its channels, stride and vertex count.
struct VertexStreamMapping
{
    uint8_t* data = nullptr;
    uint32_t channelMask = 0;
    int stride = 0;
    int vertexCount = 0;
};

// The links of the device's list of vertex buffers (circular, with the
// device's head node). A node that is in no list has null links.
struct VBOListNode
{
    VBOListNode* prev = nullptr;
    VBOListNode* next = nullptr;
};

// Links the buffer at the end of the list of head (after unlinking it from
// any list it is in); UnlinkVBO takes it out and nulls its links.
void LinkVBO(VBOListNode& head, VBOListNode& node);
void UnlinkVBO(VBOListNode& node);

class VBO;

// The device's list of the buffers it created. It owns their membership, not
// the buffers: a buffer unlinks itself when destroyed, and the list unlinks
// whatever remains when it goes.
class VBOList
{
public:
    VBOList();
    ~VBOList();
    VBOList(const VBOList&) = delete;
    VBOList& operator=(const VBOList&) = delete;

    void Link(VBO& vbo);
    bool IsEmpty() const { return m_Head.next == &m_Head; }
    int Count() const;
    // Calls f on every buffer, in the order they were linked. f may not unlink.
    template <typename F> void ForEach(F&& f);

private:
    VBOListNode m_Head;
};

// A mesh's vertices and indices on the GPU. The device creates it
// (GfxDevice::CreateVBO) and links it into its list; the mesh owns it, fills
// it and draws sub-ranges of it. A mapped stream must be unmapped before the
// buffer is drawn or updated. Main thread only, with the context current.
class VBO : public VBOListNode
{
public:
    // Buffers live in memory of the GfxDevice label, 16-byte aligned.
    static void* operator new(size_t size);
    static void operator delete(void* block);

    VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;
    // Unlinks the buffer from the device's list.
    virtual ~VBO();

    virtual void UpdateVertexData(const VertexBufferData& data) = 0;
    virtual void UpdateIndexData(const IndexBufferData& data) = 0;
    // A range of the buffer's own indices (firstVertex is informational).
    virtual void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                         uint32_t firstVertex, uint32_t vertexCount) = 0;
    // The buffer's vertices with indices the caller supplies.
    virtual void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                   int topology, uint32_t minVertex, uint32_t vertexEnd, uint32_t vertexTotal) = 0;
    // Rebuilds the GL objects after they were lost; nothing in the base.
    virtual void Recreate() {}
    virtual bool MapVertexStream(VertexStreamMapping& out, unsigned stream) = 0;
    virtual void UnmapVertexStream(unsigned stream) = 0;
    virtual bool IsVertexStreamMapped(unsigned stream) const { return m_StreamMapped[stream]; }
    virtual bool IsVertexBufferLost() const = 0;
    virtual bool IsIndexBufferLost() const { return false; }
    // True when drawing reads the vertices from CPU memory: the mesh keeps its vertex arrays.
    virtual bool IsUsingSourceVertices() const { return false; }
    // True when drawing reads the mesh's index array: the mesh keeps it.
    virtual bool IsUsingSourceIndices() const { return false; }
    virtual void UnloadSourceVertices() {}
    virtual void SetVertexStreamMode(unsigned stream, int mode) { m_StreamModes[stream] = static_cast<uint8_t>(mode); }
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual int GetRuntimeMemorySize() const = 0;
    // Forgets the GL names after a context loss without deleting them; nothing in the base.
    virtual void MarkBuffersLost() {}

    // Set on buffers of the engine's own generated meshes; the mesh hands it over.
    void SetInternalMesh(bool internal) { m_IsInternalMesh = internal; }
    bool IsInternalMesh() const { return m_IsInternalMesh; }
    // Whether GPU skinning writes the buffer's vertices. A hint only: the
    // OpenGL ES buffers draw a skinning target like any other.
    void SetGPUSkinningTarget(bool target) { m_IsGPUSkinningTarget = target; }
    bool IsGPUSkinningTarget() const { return m_IsGPUSkinningTarget; }
    int GetVertexStreamMode(unsigned stream) const { return m_StreamModes[stream]; }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }
    const StreamInfo& GetStream(unsigned stream) const { return m_Streams[stream]; }
    bool IsLinked() const { return next != nullptr; }

protected:
    // A stream counts as having a mode only when it holds channels.
    bool HasStreamWithMode(int mode) const;

    StreamInfo m_Streams[kMaxVertexStreams];
    uint8_t m_StreamModes[kMaxVertexStreams] = {0, 0, 0, 0};
    bool m_StreamMapped[kMaxVertexStreams] = {false, false, false, false};
    bool m_IndicesDynamic = false;
    bool m_IsInternalMesh = false;
    bool m_IsGPUSkinningTarget = false;
};

// A VBO that keeps a CPU copy of its vertices, laid out stream after stream
// with each stream starting on a 16-byte boundary; the copy is 32-byte
// aligned and 16 bytes larger than its layout.
class BufferedVBO : public VBO
{
public:
    ~BufferedVBO() override;

    // Maps the CPU copy of a stream whose mode is not static.
    bool MapVertexStream(VertexStreamMapping& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    void UnloadSourceVertices() override { UnbufferVertexData(); }
    int GetRuntimeMemorySize() const override { return m_CpuAllocatedSize; }
    // Deletes the GL objects.
    virtual void DeleteBuffers() = 0;

    // Makes the CPU copy of every stream that holds channels (a null data
    // block lays out the copy without filling it).
    void BufferVertexData(const VertexBufferData& data);
    // Frees the copy; the used size and the vertex count stay.
    void UnbufferVertexData();
    // Per channel its address in the copy and its stream's stride (0 and 0 for an absent channel).
    void GetChannelDataAndStrides(const uint8_t* data[kVertexChannelCount], int strides[kVertexChannelCount]) const;
    // The same as offsets from the start of the copy's layout, for every channel.
    void GetChannelOffsetsAndStrides(uintptr_t offsets[kVertexChannelCount], int strides[kVertexChannelCount]) const;

    const uint8_t* GetCpuData() const { return m_CpuData; }
    int GetCpuDataSize() const { return m_CpuDataSize; }
    int GetCpuAllocatedSize() const { return m_CpuAllocatedSize; }
    int GetVertexCount() const { return m_VertexCount; }
    const StreamInfo& GetBufferedStream(unsigned stream) const { return m_BufferedStreams[stream]; }
    const ChannelInfo& GetBufferedChannel(int channel) const { return m_Channels[channel]; }

protected:
    ChannelInfo m_Channels[kVertexChannelCount];
    StreamInfo m_BufferedStreams[kMaxVertexStreams];
    uint8_t* m_CpuData = nullptr;
    int m_CpuDataSize = 0;
    int m_VertexCount = 0;
    int m_CpuAllocatedSize = 0;
};

// Render modes of dynamic chunks.
enum DynamicVBORenderMode : int
{
    kDrawIndexedTriangles = 0,
    kDrawTriangleStrip = 1,
    // Four vertices a quad, no indices: drawn through a shared quad index buffer.
    kDrawQuads = 2,
    kDrawIndexedTriangleStrip = 3,
    kDrawIndexedLines = 4,
    kDrawIndexedPoints = 5,
    // Quads dynamic batching has already turned into triangles.
    kDrawIndexedQuads = 6,
};

// The device's one buffer for geometry rebuilt every frame. Protocol:
// GetChunk, write at most maxVertices vertices (interleaved in the default
// layout of the mask's channels, in channel order) and maxIndices indices,
// ReleaseChunk with the numbers actually written, DrawChunk. A chunk released
// with 0 vertices, or with 0 indices in an indexed mode, draws nothing.
class DynamicVBO
{
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);

    DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    // False when no memory could be had: nothing may then be written.
    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                          void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    virtual void DrawChunk(const ChannelAssigns& channels) = 0;
    // Drops the GL objects after a context loss; nothing in the base.
    virtual void ReleaseBuffers() {}

    bool IsChunkOpen() const { return m_ChunkOpen; }

protected:
    // The chunk being written.
    uint32_t m_ChannelMask = 0;
    int m_Stride = 0;
    int m_VertexCount = 0;
    int m_IndexCount = 0;
    bool m_ChunkOpen = false;
};

// Modes whose chunks carry no indices.
inline bool IsNonIndexedRenderMode(int renderMode)
{
    return renderMode == kDrawTriangleStrip || renderMode == kDrawQuads;
}

template <typename F> void VBOList::ForEach(F&& f)
{
    for (VBOListNode* node = m_Head.next; node != &m_Head; node = node->next)
        f(static_cast<VBO&>(*node));
}
