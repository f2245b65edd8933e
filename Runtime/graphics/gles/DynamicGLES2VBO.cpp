/*
 * Stages per-frame vertices and indices in client memory or GL buffers, then draws them chunk by
 * chunk. BufferRingGLES2 does the GL side: BeginWrite hands out memory, and FinishWrite uploads or
 * unmaps it and records the buffer just filled. DynamicGLES2VBO works in a fixed order: GetChunk
 * reserves, the caller writes, ReleaseChunk completes the write and works out channel offsets, and
 * DrawChunk binds and draws. GetDynamicIndexMemory and FinishDynamicIndexMemory lend out the same
 * blocks and rings, so a loan must not overlap a chunk that still needs them.
 */
#include "Runtime/graphics/gles/DynamicGLES2VBO.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/time/MachTime.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/QuadIndices.h"
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

#include <cstring>

namespace
{
constexpr int kBlockAlignment = 32;
// The client blocks; the vertex block is 8,096 bytes, not 8,192.
constexpr int kClientVertexBytes = 8096;
constexpr int kClientIndexBytes = 4096;
constexpr int kMappedVertexBytes = 32768;
constexpr int kMappedIndexBytes = 8096;
constexpr int kSmallVertexBuffers = 32;
// Twice this, 16,192, stays just under half of kLargeVertexBytes, 16,384. SelectRing compares
// those two, so 8,192 here would send each vertex request to the large ring from the start.
constexpr int kSmallVertexBytes = 8096;
constexpr int kSmallIndexBuffers = 16;
constexpr int kSmallIndexBytes = 4096;
constexpr int kLargeVertexBuffers = 32;
constexpr int kLargeVertexBytes = 32768;
constexpr int kLargeIndexBuffers = 32;
constexpr int kLargeIndexBytes = 16384;
// Chunk reservations are whole kilobytes; an empty vertex request reserves eight vertices.
constexpr int kChunkGranularity = 1024;
constexpr uint32_t kEmptyChunkVertices = 8;

// Both tables are indexed by channel number and must agree with the sizes ReleaseChunk gets from
// GetDefaultChannelByteSize.
constexpr int kDefaultComponents[kVertexChannelCount] = {3, 3, 4, 2, 2, 4};
constexpr GLenum kDefaultTypes[kVertexChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE,
                                                       GL_FLOAT, GL_FLOAT, GL_FLOAT};

// For values of zero or more: 2,400 at 1,024 gives 3,423 / 1,024 = 3, so 3,072. Zero stays zero.
int RoundUp(int value, int granularity)
{
    return (value + granularity - 1) / granularity * granularity;
}

int TopologyOfMode(int mode)
{
    switch (mode)
    {
    case kDrawTriangleStrip:
    case kDrawIndexedTriangleStrip:
        return kPrimitiveTriangleStrip;
    case kDrawIndexedLines:
        return kPrimitiveLines;
    case kDrawIndexedPoints:
        return kPrimitivePoints;
    default:
        return kPrimitiveTriangles;
    }
}
} // namespace

BufferRingGLES2::BufferRingGLES2(GLenum target, int bufferCount, int capacity, bool mapped)
    : m_Target(target), m_Names(static_cast<size_t>(bufferCount), 0), m_Sizes(static_cast<size_t>(bufferCount), 0),
      m_Mapped(mapped), m_Capacity(RoundUp(capacity, 8))
{
    // Only a ring that can really map does without staging; a mapped ring on a device without
    // hasMapBuffer still needs memory for the caller to write.
    if (!mapped || !GetGraphicsCaps().hasMapBuffer)
    {
        m_Staging = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(m_Capacity), kMemGfxDevice, kBlockAlignment));
        std::memset(m_Staging, 0, static_cast<size_t>(m_Capacity));
        m_StagingCapacity = m_Capacity;
    }
    CreateBuffers();
}

BufferRingGLES2::~BufferRingGLES2()
{
    GLES().DeleteBuffers(static_cast<GLsizei>(m_Names.size()), m_Names.data());
    if (m_Staging != nullptr)
        MemFree(m_Staging, kMemGfxDevice);
}

// Overwrites the names without deleting the old ones, which suits construction and a lost context
// but would leak buffers elsewhere. Staging is never smaller than m_Capacity, so the upload can
// read that many bytes.
void BufferRingGLES2::CreateBuffers()
{
    GLESCallTable& gl = GLES();
    gl.GenBuffers(static_cast<GLsizei>(m_Names.size()), m_Names.data());
    for (size_t i = 0; i < m_Names.size(); ++i)
    {
        m_Sizes[i] = m_Capacity;
        if (m_Mapped)
            continue;
        gl.BindBuffer(m_Target, m_Names[i]);
        gl.BufferData(m_Target, m_Capacity, m_Staging, GL_STREAM_DRAW);
    }
    if (!m_Mapped)
        gl.BindBuffer(m_Target, 0);
    m_Next = 0;
    m_Current = -1;
}

void BufferRingGLES2::Regenerate()
{
    CreateBuffers();
}

// Pair each call with one FinishWrite. An unmapped ring touches no GL here and picks its buffer
// only on finishing; a mapped ring leaves its buffer bound. When staging has to grow, its old
// contents are not carried over.
void* BufferRingGLES2::BeginWrite(int bytes)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    m_Requested = bytes;
    if (m_Staging != nullptr && m_StagingCapacity < bytes)
    {
        MemFree(m_Staging, kMemGfxDevice);
        m_StagingCapacity = RoundUp(bytes, 8);
        m_Staging =
            static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(m_StagingCapacity), kMemGfxDevice, kBlockAlignment));
    }
    if (!m_Mapped)
        return m_Staging;
    GLESCallTable& gl = GLES();
    gl.BindBuffer(m_Target, m_Names[0]);
    if (!caps.hasMapBuffer)
    {
        gl.BufferData(m_Target, 0, nullptr, GL_STREAM_DRAW);
        return m_Staging;
    }
    // Fresh storage under the same name lets the driver keep the old store for draws in flight, so
    // mapping need not wait for them.
    gl.BufferData(m_Target, bytes, nullptr, GL_STREAM_DRAW);
    PFNGLMAPBUFFEROESPROC mapBuffer = GetActiveGLESEntryPoints().mapBuffer;
    return mapBuffer == nullptr ? nullptr : mapBuffer(m_Target, GL_WRITE_ONLY_OES);
}

GLuint BufferRingGLES2::FinishWrite(int bytes)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    GLESCallTable& gl = GLES();
    // Zero stands for the size given to BeginWrite, so an empty chunk still finishes its write at
    // the reserved size.
    if (bytes == 0)
        bytes = m_Requested;
    if (m_Mapped)
    {
        // Bound again because the binding may have changed since BeginWrite, and UnmapBuffer acts
        // on the bound buffer.
        gl.BindBuffer(m_Target, m_Names[0]);
        if (caps.hasMapBuffer)
            gl.UnmapBuffer(m_Target);
        else
            gl.BufferData(m_Target, bytes, m_Staging, GL_STREAM_DRAW);
        gl.BindBuffer(m_Target, 0);
        m_Next = 0;
        m_Current = 0;
    }
    else
    {
        m_Current = m_Next;
        // With 32 buffers, 31 is followed by 0, so a buffer is rewritten only after the other 31.
        m_Next = (m_Next + 1) % static_cast<int>(m_Names.size());
        const size_t current = static_cast<size_t>(m_Current);
        gl.BindBuffer(m_Target, m_Names[current]);
        // BufferSubData cannot grow a store, so a larger write replaces it. The recorded size may
        // also shrink when useBufferDataForUpdates forces this path, and SelectRing sees the
        // change through GetNextSize.
        if (m_Sizes[current] < bytes || caps.useBufferDataForUpdates)
        {
            gl.BufferData(m_Target, bytes, m_Staging, GL_STREAM_DRAW);
            m_Sizes[current] = bytes;
        }
        else
        {
            gl.BufferSubData(m_Target, 0, bytes, m_Staging);
        }
        gl.BindBuffer(m_Target, 0);
    }
    m_Requested = 0;
    return m_Names[static_cast<size_t>(m_Current)];
}

DynamicGLES2VBO::DynamicGLES2VBO(GfxDevice& device) : m_Device(device)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    if (caps.useClientMemoryForDynamicData)
    {
        GrowBlock(m_CpuVertices, m_CpuVertexCapacity, kClientVertexBytes);
        GrowBlock(m_CpuIndices, m_CpuIndexCapacity, kClientIndexBytes);
        // Client blocks suffice when indices may also come from client memory, so no rings are
        // made and SelectRing returns null. Otherwise rings are still created, for forced writes
        // through GetDynamicIndexMemory.
        if (caps.allowClientIndexArrays)
            return;
    }
    if (caps.dynamicVBOUsesBufferObjects)
    {
        m_SmallVertexRing = new BufferRingGLES2(GL_ARRAY_BUFFER, 1, kMappedVertexBytes, true);
        m_SmallIndexRing = new BufferRingGLES2(GL_ELEMENT_ARRAY_BUFFER, 1, kMappedIndexBytes, true);
        return;
    }
    m_SmallVertexRing = new BufferRingGLES2(GL_ARRAY_BUFFER, kSmallVertexBuffers, kSmallVertexBytes, false);
    m_SmallIndexRing = new BufferRingGLES2(GL_ELEMENT_ARRAY_BUFFER, kSmallIndexBuffers, kSmallIndexBytes, false);
    m_LargeVertexRing = new BufferRingGLES2(GL_ARRAY_BUFFER, kLargeVertexBuffers, kLargeVertexBytes, false);
    m_LargeIndexRing = new BufferRingGLES2(GL_ELEMENT_ARRAY_BUFFER, kLargeIndexBuffers, kLargeIndexBytes, false);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    delete m_SmallVertexRing;
    delete m_LargeVertexRing;
    delete m_SmallIndexRing;
    delete m_LargeIndexRing;
    if (m_QuadIndexBuffer != 0)
        GLES().DeleteBuffers(1, &m_QuadIndexBuffer);
    if (m_CpuVertices != nullptr)
        MemFree(m_CpuVertices, kMemGfxDevice);
    if (m_CpuIndices != nullptr)
        MemFree(m_CpuIndices, kMemGfxDevice);
}

// Never shrinks and does not copy: when the block grows, the old contents and any pointer to them
// are gone, so call it only before writing new data.
void DynamicGLES2VBO::GrowBlock(uint8_t*& block, int& capacity, int bytes)
{
    if (block != nullptr && capacity >= bytes)
        return;
    if (block != nullptr)
        MemFree(block, kMemGfxDevice);
    block = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(bytes), kMemGfxDevice, kBlockAlignment));
    capacity = bytes;
}

BufferRingGLES2* DynamicGLES2VBO::SelectRing(GLenum target, int bytes) const
{
    BufferRingGLES2* small = target == GL_ARRAY_BUFFER ? m_SmallVertexRing : m_SmallIndexRing;
    BufferRingGLES2* large = target == GL_ARRAY_BUFFER ? m_LargeVertexRing : m_LargeIndexRing;
    if (large == nullptr || small == nullptr)
        return small;
    // For vertices at the starting sizes, twice the small buffer is 16,192 and half the large one
    // 16,384. A 10,000-byte write thus uses the small ring and grows that buffer to 10,000; when
    // its turn comes again, doubling gives 20,000 and the large ring is chosen. Writes over 16,192
    // bytes go to the large ring at once.
    const int twiceSmall = 2 * small->GetNextSize();
    const int largeSize = large->GetNextSize();
    return twiceSmall < bytes || twiceSmall >= largeSize / 2 ? large : small;
}

// Without force on a client-memory device, this returns the block GetChunk also uses, so the data
// lasts only until either one needs it again. Otherwise m_PendingRing remembers a single open
// write: finish it before starting another.
void* DynamicGLES2VBO::GetDynamicIndexMemory(GLenum target, int bytes, bool force)
{
    if (GetGraphicsCaps().useClientMemoryForDynamicData && !force)
    {
        if (target == GL_ARRAY_BUFFER)
        {
            GrowBlock(m_CpuVertices, m_CpuVertexCapacity, bytes);
            return m_CpuVertices;
        }
        GrowBlock(m_CpuIndices, m_CpuIndexCapacity, bytes);
        return m_CpuIndices;
    }
    m_PendingRing = SelectRing(target, bytes);
    return m_PendingRing == nullptr ? nullptr : m_PendingRing->BeginWrite(bytes);
}

// Pass the same force value as at the start, because it decides again whether a ring write is
// open.
GLuint DynamicGLES2VBO::FinishDynamicIndexMemory(int bytes, bool force)
{
    if ((GetGraphicsCaps().useClientMemoryForDynamicData && !force) || m_PendingRing == nullptr)
        return 0;
    const GLuint name = m_PendingRing->FinishWrite(bytes);
    m_PendingRing = nullptr;
    return name;
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                               void** outVertices, void** outIndices)
{
    *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // The shared quad indices end there.
    if (renderMode == kDrawQuads && maxVertices > kMaxQuadChunkVertices)
        return false;

    m_ChunkOpen = true;
    m_RenderMode = renderMode;
    m_ChannelMask = channelMask;
    m_Stride = GetDefaultVertexStride(channelMask);

    // At a stride of 24, 100 vertices need 2,400 bytes and reserve 3,072.
    const int64_t vertices = maxVertices == 0 ? kEmptyChunkVertices : maxVertices;
    const int vertexBytes = RoundUp(static_cast<int>(vertices * m_Stride), kChunkGranularity);
    m_ReservedVertexBytes = vertexBytes;
    // The constructor allocates CPU blocks only on client-memory devices, so a non-null block
    // selects the path here and in ReleaseChunk.
    if (m_CpuVertices != nullptr)
    {
        GrowBlock(m_CpuVertices, m_CpuVertexCapacity, vertexBytes);
        *outVertices = m_CpuVertices;
        m_ChunkVertexRing = nullptr;
    }
    else
    {
        m_ChunkVertexRing = SelectRing(GL_ARRAY_BUFFER, vertexBytes);
        *outVertices = m_ChunkVertexRing == nullptr ? nullptr : m_ChunkVertexRing->BeginWrite(vertexBytes);
        if (*outVertices == nullptr)
        {
            m_ChunkOpen = false;
            return false;
        }
    }

    // Cleared before the early return, so DrawChunk cannot pick up an earlier chunk's index ring.
    m_ChunkIndexRing = nullptr;
    if (maxIndices == 0 || IsNonIndexedRenderMode(renderMode))
        return true;
    const int indexBytes = RoundUp(static_cast<int>(maxIndices * 2), kChunkGranularity);
    if (m_CpuIndices != nullptr)
    {
        GrowBlock(m_CpuIndices, m_CpuIndexCapacity, indexBytes);
        if (outIndices != nullptr)
            *outIndices = m_CpuIndices;
        return true;
    }
    m_ChunkIndexRing = SelectRing(GL_ELEMENT_ARRAY_BUFFER, indexBytes);
    void* indices = m_ChunkIndexRing == nullptr ? nullptr : m_ChunkIndexRing->BeginWrite(indexBytes);
    if (outIndices != nullptr)
        *outIndices = indices;
    if (indices == nullptr)
        m_ChunkOpen = false;
    return indices != nullptr;
}

// Completes the writes GetChunk began, even for an empty chunk, because a mapped buffer must be
// unmapped before GL can draw from it. Only the used part counts: 10 vertices at a stride of 24
// finish 240 of 1,024 reserved bytes.
void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_ChunkOpen = false;
    m_VertexCount = static_cast<int>(actualVertices);
    m_IndexCount = static_cast<int>(actualIndices);
    if (m_CpuVertices == nullptr && m_ChunkVertexRing != nullptr)
        m_ChunkVertexRing->FinishWrite(static_cast<int>(actualVertices) * m_Stride);
    if (m_CpuIndices == nullptr && m_ChunkIndexRing != nullptr)
        m_ChunkIndexRing->FinishWrite(static_cast<int>(actualIndices) * 2);

    if (actualVertices == 0 || (!IsNonIndexedRenderMode(m_RenderMode) && actualIndices == 0))
    {
        // An empty mask marks a chunk with nothing to draw, which DrawChunk skips.
        m_ChannelMask = 0;
        return;
    }
    // With a GL buffer, attribute pointers are offsets from 0; with client memory they are real
    // addresses. Present channels are packed in ascending order: if channel 0 takes 12 bytes and
    // channel 1 is absent, channel 2 starts at 12.
    uintptr_t running = m_CpuVertices != nullptr ? reinterpret_cast<uintptr_t>(m_CpuVertices) : 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((m_ChannelMask & (1u << channel)) == 0)
        {
            m_ChannelOffsets[channel] = 0;
            continue;
        }
        m_ChannelOffsets[channel] = running;
        running += static_cast<uintptr_t>(GetDefaultChannelByteSize(channel));
    }
}

// Created on first use and kept. The CPU copy of the indices survives ReleaseBuffers, so a later
// call only uploads it again.
GLuint DynamicGLES2VBO::GetQuadIndexBuffer()
{
    if (m_QuadIndexBuffer != 0)
        return m_QuadIndexBuffer;
    if (m_QuadIndices.empty())
    {
        m_QuadIndices.resize(kMaxQuadChunkQuads * 6);
        FillQuadChunkIndices(m_QuadIndices.data(), kMaxQuadChunkQuads);
    }
    GLESCallTable& gl = GLES();
    gl.GenBuffers(1, &m_QuadIndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_QuadIndices.size() * sizeof(uint16_t)),
                  m_QuadIndices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return m_QuadIndexBuffer;
}

void DynamicGLES2VBO::DrawChunk(const ChannelAssigns& channels)
{
    if (m_ChannelMask == 0)
        return;
    GLESCallTable& gl = GLES();
    // The name is looked up at draw time: another FinishWrite on this ring since ReleaseChunk
    // would make it a different buffer.
    const GLuint vertexBuffer = m_ChunkVertexRing != nullptr ? m_ChunkVertexRing->GetCurrentName() : 0;
    GLuint indexBuffer = 0;
    const void* indices = nullptr;
    if (m_RenderMode == kDrawQuads)
        indexBuffer = GetQuadIndexBuffer();
    else if (m_ChunkIndexRing != nullptr)
        indexBuffer = m_ChunkIndexRing->GetCurrentName();
    else
        indices = m_CpuIndices;

    // Both names are settled before binding, because GetQuadIndexBuffer unbinds the element buffer
    // after creating its own. With name 0 bound, GL takes pointers as client addresses.
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    SetDrawTopology(TopologyOfMode(m_RenderMode));
    SetVertexColorFlag((m_ChannelMask & (1u << kShaderChannelColor)) != 0);
    m_Device.BeforeDrawCall(false);

    VertexChannelPointers data;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        data.pointers[channel] = m_ChannelOffsets[channel];
        data.strides[channel] = m_Stride;
        data.components[channel] = kDefaultComponents[channel];
        data.types[channel] = kDefaultTypes[channel];
    }
    SetupVertexAttribsGLES2(m_Device, data, channels, channels.sourceMap & ~m_ChannelMask);

    const int vertices = m_VertexCount;
    const int indexCount = m_IndexCount;
    int primitives = 0;
    const uint64_t start = MachAbsoluteTime();
    switch (m_RenderMode)
    {
    case kDrawTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
        primitives = vertices - 2;
        break;
    case kDrawQuads:
        // A quad is two triangles: 8 vertices give 12 indices and 4 triangles.
        gl.DrawElements(GL_TRIANGLES, (vertices / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
        primitives = vertices / 2;
        break;
    case kDrawIndexedTriangleStrip:
        gl.DrawElements(GL_TRIANGLE_STRIP, indexCount, GL_UNSIGNED_SHORT, indices);
        primitives = indexCount - 2;
        break;
    case kDrawIndexedLines:
        gl.DrawElements(GL_LINES, indexCount, GL_UNSIGNED_SHORT, indices);
        primitives = indexCount / 2;
        break;
    case kDrawIndexedPoints:
        gl.DrawElements(GL_POINTS, indexCount, GL_UNSIGNED_SHORT, indices);
        primitives = indexCount;
        break;
    default:
        gl.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, indices);
        primitives = indexCount / 3;
        break;
    }
    const uint64_t ticks = MachAbsoluteTime() - start;
    m_Device.GetFrameStats().AddDrawCall(primitives, vertices, ticks);
}

// The quad buffer's name is dropped without a GL delete, and zero makes GetQuadIndexBuffer create
// it anew. The rings get new names at once, while client blocks are untouched.
void DynamicGLES2VBO::ReleaseBuffers()
{
    m_QuadIndexBuffer = 0;
    for (BufferRingGLES2* ring : {m_SmallVertexRing, m_LargeVertexRing, m_SmallIndexRing, m_LargeIndexRing})
    {
        if (ring != nullptr)
            ring->Regenerate();
    }
}
