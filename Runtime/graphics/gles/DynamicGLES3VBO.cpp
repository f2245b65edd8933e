/*
 * Draws per-frame chunks on OpenGL ES 3, choosing separately for vertices and indices between
 * pooled GL buffers and client memory. GetChunk maps a buffer for large requests where the device
 * allows it, and otherwise hands out a CPU vector. ReleaseChunk flushes and unmaps, or uploads
 * client data that is large enough; a null buffer pointer then tells DrawChunk to read the CPU
 * vector. DrawChunk sets up the attributes, draws once and calls ResetChunk, which releases the
 * buffers. Each chunk must go through these calls in that order.
 */
#include "Runtime/graphics/gles/DynamicGLES3VBO.h"

#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/QuadIndices.h"
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

#include <algorithm>

namespace
{
constexpr int kChunkGranularity = 64;
// Mapping pays from this size; client data moves into a GL buffer from kMinBufferBytes.
constexpr int kMinMappedBytes = 961;
constexpr int kMinBufferBytes = 1024;
// With explicit flushing, GL is only sure to see the ranges passed to FlushMapped, so
// FinishChunkData must flush before it unmaps. Invalidating discards the buffer's old contents.
constexpr GLbitfield kChunkMapAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT;
constexpr int kMaxTexGenUnits = 8;

int RoundUp(int value)
{
    return (value + kChunkGranularity - 1) / kChunkGranularity * kChunkGranularity;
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

// The byte offset of a channel inside the chunk's interleaved vertex.
int ChannelOffsetInVertex(uint32_t mask, int channel)
{
    int offset = 0;
    for (int earlier = 0; earlier < channel; ++earlier)
    {
        if ((mask & (1u << earlier)) != 0)
            offset += GetDefaultChannelByteSize(earlier);
    }
    return offset;
}

// Nulls the caller's pointer, so the ResetChunk that follows in ReleaseBuffers cannot call Release
// on a deleted object.
void ForgetAndFree(DataBufferGLES30*& buffer)
{
    if (buffer == nullptr)
        return;
    buffer->ForgetName();
    delete buffer;
    buffer = nullptr;
}
} // namespace

DynamicGLES3VBO::DynamicGLES3VBO(GfxDevice& device) : m_Device(device) {}

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    ResetChunk();
    if (m_QuadIndexBuffer != nullptr)
        m_QuadIndexBuffer->Release();
}

bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                               void** outVertices, void** outIndices)
{
    *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // The shared quad indices end there.
    if (renderMode == kDrawQuads && maxVertices > kMaxQuadChunkVertices)
        return false;
    // Gives back the buffers of a chunk that was released but never drawn. A refused quad chunk
    // returns before this and leaves the earlier state as it was.
    ResetChunk();

    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const int stride = GetDefaultVertexStride(channelMask);
    const bool mapping = caps.useMapBufferRangeForUpdates && !caps.isAdrenoGLES3;
    DataBufferManagerGLES30& pool = GetDataBufferManagerGLES30();

    const int vertexBytes = RoundUp(static_cast<int>(static_cast<int64_t>(maxVertices) * stride));
    m_ReservedVertexBytes = vertexBytes;
    // Sizes are already multiples of 64, so 960 bytes stay in client memory and 1,024 is the first
    // size mapped. At a stride of 24, 100 vertices take 2,400 bytes, rounded to 2,432, and can be
    // mapped.
    if (mapping && vertexBytes >= kMinMappedBytes)
    {
        m_ChunkVertexBuffer = pool.AcquireBuffer(vertexBytes, kDataBufferDynamicVertex);
        m_ChunkVertexBuffer->EnsureStorage(vertexBytes);
        *outVertices = m_ChunkVertexBuffer->Map(0, vertexBytes, kChunkMapAccess);
    }
    else
    {
        // Never empty: an empty request still gets memory to point at.
        const size_t bytes = static_cast<size_t>(std::max(vertexBytes, kChunkGranularity));
        if (m_CpuVertices.size() < bytes)
            m_CpuVertices.resize(bytes);
        *outVertices = m_CpuVertices.data();
    }

    const int indexBytes = RoundUp(static_cast<int>(static_cast<int64_t>(maxIndices) * 2));
    void* indices = nullptr;
    // Decided apart from the vertices: 30 indices round from 60 to 64 bytes and stay in client
    // memory even when the vertices are mapped.
    if (mapping && indexBytes != 0 && indexBytes >= kMinMappedBytes)
    {
        m_ChunkIndexBuffer = pool.AcquireBuffer(indexBytes, kDataBufferDynamicIndex);
        m_ChunkIndexBuffer->EnsureStorage(indexBytes);
        indices = m_ChunkIndexBuffer->Map(0, indexBytes, kChunkMapAccess);
    }
    else if (indexBytes != 0)
    {
        if (m_CpuIndices.size() < static_cast<size_t>(indexBytes / 2))
            m_CpuIndices.resize(static_cast<size_t>(indexBytes / 2));
        indices = m_CpuIndices.data();
    }
    if (outIndices != nullptr)
        *outIndices = indices;

    m_RenderMode = renderMode;
    m_ChannelMask = channelMask;
    m_Stride = stride;
    // A refused map leaves nothing to write into.
    if (*outVertices == nullptr || (indexBytes != 0 && indices == nullptr))
    {
        // One map can succeed while the other fails. The one that succeeded must be unmapped
        // before ResetChunk releases its buffer.
        if (m_ChunkVertexBuffer != nullptr && *outVertices != nullptr)
            m_ChunkVertexBuffer->Unmap();
        if (m_ChunkIndexBuffer != nullptr && indices != nullptr)
            m_ChunkIndexBuffer->Unmap();
        ResetChunk();
        *outVertices = nullptr;
        if (outIndices != nullptr)
            *outIndices = nullptr;
        return false;
    }
    m_ChunkOpen = true;
    return true;
}

// Returns the buffer to draw from, or null to draw from client memory. With mapping on, a client
// reservation is at most 960 bytes, so the upload below serves devices without mapping: there
// 1,200 bytes move into a pooled buffer, while 1,000 stay where they are.
DataBufferGLES30* DynamicGLES3VBO::FinishChunkData(DataBufferGLES30* mapped, const void* client, int bytes, int kind)
{
    if (mapped != nullptr)
    {
        // 130 used bytes flush as 192, but the rounded length must not pass the buffer's end.
        mapped->FlushMapped(0, std::min(RoundUp(bytes), mapped->GetSize()));
        mapped->Unmap();
        return mapped;
    }
    if (bytes < kMinBufferBytes)
        return nullptr;
    DataBufferGLES30* buffer = GetDataBufferManagerGLES30().AcquireBuffer(bytes, kind);
    buffer->Update(0, bytes, client);
    return buffer;
}

// Call once for each successful GetChunk: a buffer held here is taken to be still mapped, and
// afterwards the same members hold the buffers to draw from.
void DynamicGLES3VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_ChunkOpen = false;
    m_VertexCount = static_cast<int>(actualVertices);
    m_IndexCount = static_cast<int>(actualIndices);
    m_ChunkVertexBuffer =
        FinishChunkData(m_ChunkVertexBuffer, m_CpuVertices.data(), m_VertexCount * m_Stride, kDataBufferDynamicVertex);
    m_ChunkIndexBuffer = FinishChunkData(m_ChunkIndexBuffer, m_CpuIndices.data(),
                                         m_IndexCount * static_cast<int>(sizeof(uint16_t)), kDataBufferDynamicIndex);
}

// Reuses the buffer while it has storage for enough quads. A quad takes six 16-bit indices, or 12
// bytes, so 400 vertices need 100 quads and 1,200 bytes.
DataBufferGLES30* DynamicGLES3VBO::PrepareQuadIndexBuffer(int vertices)
{
    const int quads = vertices / 4;
    const int bytes = quads * 12;
    if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->HasStorage() && m_QuadIndexBuffer->GetSize() >= bytes)
        return m_QuadIndexBuffer;
    std::vector<uint16_t> indices(static_cast<size_t>(quads) * 6);
    FillQuadChunkIndices(indices.data(), static_cast<uint32_t>(quads));
    DataBufferManagerGLES30& pool = GetDataBufferManagerGLES30();
    // Draws in flight may still read the old indices, so a busy buffer is released and another
    // takes its place instead of being overwritten.
    if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->IsInUse())
    {
        m_QuadIndexBuffer->Release();
        m_QuadIndexBuffer = nullptr;
    }
    if (m_QuadIndexBuffer == nullptr)
        m_QuadIndexBuffer = pool.AcquireBuffer(bytes, kDataBufferStaticVertex);
    m_QuadIndexBuffer->Upload(bytes, indices.data());
    return m_QuadIndexBuffer;
}

void DynamicGLES3VBO::DrawChunk(const ChannelAssigns& channels)
{
    const bool indexed = !IsNonIndexedRenderMode(m_RenderMode);
    if (m_ChannelMask == 0 || m_VertexCount == 0 || (indexed && m_IndexCount == 0))
    {
        ResetChunk();
        return;
    }

    // Without a buffer, attribute pointers are addresses inside the CPU vector, which must
    // therefore not be resized before the draw; with one, they are offsets from 0.
    const uintptr_t base =
        m_ChunkVertexBuffer == nullptr ? reinterpret_cast<uintptr_t>(m_CpuVertices.data()) : uintptr_t(0);
    const GLuint vertexBuffer = m_ChunkVertexBuffer == nullptr ? 0 : m_ChunkVertexBuffer->GetName();
    VertexAttribSetup setup;
    const auto bind = [&](int location, int channel)
    {
        const int format = GetDefaultChannelFormat(channel);
        const int components = format == kChannelFormatColor ? 4 : GetDefaultChannelDimension(channel);
        setup.SetAttribute(location, vertexBuffer, format, components,
                           base + static_cast<uintptr_t>(ChannelOffsetInVertex(m_ChannelMask, channel)), m_Stride);
    };
    for (int location = 0; location < kVertexAttribCount; ++location)
    {
        const int input = GetVertexAttribInput(location);
        if ((channels.targetMap & (1u << input)) == 0)
            continue;
        const int channel = channels.channels[input];
        if (channel >= 0 && channel < kVertexChannelCount && (m_ChannelMask & (1u << channel)) != 0)
            bind(location, channel);
    }
    const int units = std::min(GetGraphicsCaps().maxTexImageUnits, kMaxTexGenUnits);
    const bool positions = m_Device.TexGenNeedsPositions() && (m_ChannelMask & (1u << kShaderChannelVertex)) != 0;
    const bool normals = m_Device.TexGenNeedsNormals() && (m_ChannelMask & (1u << kShaderChannelNormal)) != 0;
    // Units that generate texture coordinates read positions or normals through their texture
    // coordinate slot. This runs after the loop above, so for a shared location these are the last
    // calls the setup receives.
    for (int unit = 0; unit < units && (positions || normals); ++unit)
    {
        if (positions && m_Device.TexUnitNeedsPositions(unit))
            bind(kFirstTexCoordAttrib + unit, kShaderChannelVertex);
        if (normals && m_Device.TexUnitNeedsNormals(unit))
            bind(kFirstTexCoordAttrib + unit, kShaderChannelNormal);
    }

    SetDrawTopology(TopologyOfMode(m_RenderMode));
    SetVertexColorFlag(channels.channels[kVertexCompColor] == kShaderChannelColor &&
                       (m_ChannelMask & (1u << kShaderChannelColor)) != 0);
    m_Device.BeforeDrawCall(false);
    GLESCallTable& gl = GLES();
    ApplyVertexAttribSetupGLES3(setup);

    const void* indices = nullptr;
    // In ES 3 the element buffer binding belongs to the bound vertex array object, so it is made
    // after the attributes are applied.
    if (m_ChunkIndexBuffer != nullptr)
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ChunkIndexBuffer->GetName());
    else
    {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indices = m_CpuIndices.empty() ? nullptr : m_CpuIndices.data();
    }

    const int vertices = m_VertexCount;
    const int indexCount = m_IndexCount;
    int primitives = 0;
    switch (m_RenderMode)
    {
    case kDrawTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
        primitives = vertices - 2;
        break;
    case kDrawQuads:
    {
        DataBufferGLES30* quads = PrepareQuadIndexBuffer(vertices);
        // Replaces the binding made above, and comes after PrepareQuadIndexBuffer because that
        // call may upload new indices.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads->GetName());
        gl.DrawElements(GL_TRIANGLES, (vertices / 4) * 6, GL_UNSIGNED_SHORT, nullptr);
        quads->MarkUsed();
        primitives = vertices / 2;
        break;
    }
    case kDrawIndexedTriangleStrip:
        gl.DrawElements(GL_TRIANGLE_STRIP, indexCount, GL_UNSIGNED_SHORT, indices);
        // A single index would otherwise count as -1 triangles.
        primitives = std::max(indexCount - 2, 0);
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

    // Marked after the draw but before ResetChunk, so the buffers are released with their use
    // already recorded.
    if (m_ChunkVertexBuffer != nullptr)
        m_ChunkVertexBuffer->MarkUsed();
    if (m_ChunkIndexBuffer != nullptr)
        m_ChunkIndexBuffer->MarkUsed();
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_Device.GetFrameStats().AddDrawCall(primitives, vertices, 0);
    // A chunk is drawn only once: a second DrawChunk finds an empty mask and returns.
    ResetChunk();
}

// Does not unmap, so any mapping must have ended before. The CPU vectors keep their size for the
// next chunk.
void DynamicGLES3VBO::ResetChunk()
{
    if (m_ChunkVertexBuffer != nullptr)
        m_ChunkVertexBuffer->Release();
    if (m_ChunkIndexBuffer != nullptr)
        m_ChunkIndexBuffer->Release();
    m_ChunkVertexBuffer = nullptr;
    m_ChunkIndexBuffer = nullptr;
    m_VertexCount = 0;
    m_IndexCount = 0;
    m_RenderMode = 0;
    m_ChannelMask = 0;
    m_ChunkOpen = false;
}

// The buffers are deleted here without a Release to the pool. The next quad draw builds a new
// index buffer, because PrepareQuadIndexBuffer finds a null pointer.
void DynamicGLES3VBO::ReleaseBuffers()
{
    ForgetAndFree(m_ChunkVertexBuffer);
    ForgetAndFree(m_ChunkIndexBuffer);
    ForgetAndFree(m_QuadIndexBuffer);
    ResetChunk();
}
