/*
 * Keeps a mesh's vertex streams and 16-bit indices in pooled GL buffers and draws from them.
 * UpdateVertexData and UpdateIndexData fill the buffers and the CPU copies; DrawVBO and
 * DrawCustomIndexed choose an index buffer and end in Draw, which binds the attributes, issues the
 * call and marks the buffers used. Those marks steer later writes: a mapped stream, a skinning
 * output or an index upload moves to another buffer when the current one is in use. Cached vertex
 * arrays hold buffer names, so code that replaces a buffer in its slot also has to clear that
 * cache.
 */
#include "Runtime/graphics/gles/GLES3VBO.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/time/MachTime.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/QuadIndices.h"

#include <algorithm>
#include <cstring>

namespace
{
// Must equal the length of StreamBuffers::buffers, because current advances modulo this count and
// then indexes that array.
constexpr int kRotationCount = 3;
constexpr int kCpuCopyAlignment = 16;
constexpr int kMaxTexGenUnits = 8;

int StreamKind(int mode)
{
    return mode == kStreamModeDynamic ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
}
} // namespace

GLES3VBO::GLES3VBO(GfxDevice& device) : m_Device(device) {}

GLES3VBO::~GLES3VBO()
{
    DeleteBuffers();
}

// Empties each entry after destroying its array, so no stale pointer can match in GetVertexArray,
// and restarts filling at slot 0, which makes a full cache usable again.
void GLES3VBO::ClearVertexArrays()
{
    for (VertexArrayEntry& entry : m_VertexArrays)
    {
        DestroyVertexArrayGLES3(entry.vao);
        entry = VertexArrayEntry();
    }
    m_NextVertexArraySlot = 0;
}

void GLES3VBO::ReleaseStreams()
{
    for (StreamBuffers& stream : m_StreamBuffers)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer != nullptr)
                buffer->Release();
            buffer = nullptr;
        }
        if (stream.cpuCopy != nullptr)
            MemFree(stream.cpuCopy, kMemVertexData);
        stream = StreamBuffers();
    }
}

// Leaves m_CpuIndices as it is. Pointers are nulled once released, so the destructor can run this
// again after an explicit call.
void GLES3VBO::DeleteBuffers()
{
    ReleaseStreams();
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->Release();
    m_IndexBuffer = nullptr;
    ClearVertexArrays();
}

void GLES3VBO::UpdateVertexData(const VertexBufferData& data)
{
    ReleaseStreams();
    ClearVertexArrays();
    DataBufferManagerGLES30& pool = GetDataBufferManagerGLES30();
    // StreamBytes multiplies by m_VertexCount, so the count has to be stored before the loop sizes
    // the streams.
    m_VertexCount = data.vertexCount;
    for (int index = 0; index < kMaxVertexStreams; ++index)
    {
        const StreamInfo& info = data.streams[index];
        m_Streams[index] = info;
        if (info.channelMask == 0)
            continue;
        StreamBuffers& stream = m_StreamBuffers[index];
        stream.channelMask = info.channelMask;
        stream.stride = info.stride;
        const int bytes = StreamBytes(stream);
        // The sum is made in 64 bits so that a large offset cannot overflow int. With offset 1200,
        // 100 vertices of stride 8 and a 1999-byte buffer, 1200 + 800 exceeds 1999, so the stream
        // counts as having no data: the upload gets null and the CPU copy is zeroed.
        const bool hasData = data.buffer != nullptr &&
                             static_cast<int64_t>(info.offset) + bytes <= static_cast<int64_t>(data.bufferSize);
        const uint8_t* source = hasData ? data.buffer + info.offset : nullptr;
        DataBufferGLES30* buffer = pool.AcquireBuffer(bytes, StreamKind(m_StreamModes[index]));
        buffer->Upload(bytes, source);
        stream.buffers[0] = buffer;
        stream.cpuCopy = static_cast<uint8_t*>(
            MemAlloc(static_cast<size_t>(bytes > 0 ? bytes : 1), kMemVertexData, kCpuCopyAlignment));
        if (source != nullptr)
            std::memcpy(stream.cpuCopy, source, static_cast<size_t>(bytes));
        else
            std::memset(stream.cpuCopy, 0, static_cast<size_t>(bytes));
        GfxDeviceStats& stats = m_Device.GetFrameStats();
        ++stats.vertexBufferUploads;
        stats.vertexBufferUploadBytes += bytes;
    }
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));
}

void GLES3VBO::FillIndexBuffer()
{
    const int bytes = static_cast<int>(m_CpuIndices.size() * sizeof(uint16_t));
    // A buffer that an earlier draw may still be reading is given back and replaced; otherwise the
    // same one is refilled.
    if (m_IndexBuffer != nullptr && m_IndexBuffer->IsInUse())
    {
        m_IndexBuffer->Release();
        m_IndexBuffer = nullptr;
    }
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = GetDataBufferManagerGLES30().AcquireBuffer(bytes, m_IndicesDynamic ? kDataBufferDynamicIndex
                                                                                           : kDataBufferStaticIndex);
    m_IndexBuffer->Upload(bytes, m_CpuIndices.empty() ? nullptr : m_CpuIndices.data());
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    ++stats.indexBufferUploads;
    stats.indexBufferUploadBytes += bytes;
}

void GLES3VBO::UpdateIndexData(const IndexBufferData& data)
{
    // A null pointer or a zero count empties the copy, yet FillIndexBuffer still runs. The copy is
    // kept because quad draws convert from it and Recreate uploads from it.
    if (data.indices != nullptr && data.count > 0)
        m_CpuIndices.assign(data.indices, data.indices + data.count);
    else
        m_CpuIndices.clear();
    FillIndexBuffer();
}

const GLES3VBO::StreamBuffers* GLES3VBO::StreamWithChannel(int channel) const
{
    const ChannelInfo& info = m_Channels[channel];
    if (!info.IsValid() || info.stream >= kMaxVertexStreams)
        return nullptr;
    const StreamBuffers& stream = m_StreamBuffers[info.stream];
    return (stream.channelMask & (1u << channel)) != 0 && stream.buffers[stream.current] != nullptr ? &stream
                                                                                                    : nullptr;
}

// Goes from attribute location to shader input, from input to mesh channel, and from channel to
// the stream that holds it. A location whose input is not in targetMap, or whose channel has no
// buffer, is skipped.
VertexAttribSetup GLES3VBO::BuildAttribSetup(const ChannelAssigns& channels)
{
    VertexAttribSetup setup;
    const auto bind = [&](int location, int channel)
    {
        const StreamBuffers* stream = StreamWithChannel(channel);
        if (stream == nullptr)
            return;
        const ChannelInfo& info = m_Channels[channel];
        setup.SetAttribute(location, stream->buffers[stream->current]->GetName(), info.format,
                           GetVertexFormatComponents(info.format, info.dimension), info.offset, stream->stride);
    };
    for (int location = 0; location < kVertexAttribCount; ++location)
    {
        const int input = GetVertexAttribInput(location);
        if ((channels.targetMap & (1u << input)) == 0)
            continue;
        const int channel = channels.channels[input];
        if (channel >= 0 && channel < kVertexChannelCount)
            bind(location, channel);
    }
    const int units = std::min(GetGraphicsCaps().maxTexImageUnits, kMaxTexGenUnits);
    // Generated texture coordinates read positions or normals through the texture coordinate
    // locations. This runs after the loop above, so these sources are set last, with normals after
    // positions if a unit asks for both.
    const bool positions = m_Device.TexGenNeedsPositions() && StreamWithChannel(kShaderChannelVertex) != nullptr;
    const bool normals = m_Device.TexGenNeedsNormals() && StreamWithChannel(kShaderChannelNormal) != nullptr;
    for (int unit = 0; unit < units && (positions || normals); ++unit)
    {
        if (positions && m_Device.TexUnitNeedsPositions(unit))
            bind(kFirstTexCoordAttrib + unit, kShaderChannelVertex);
        if (normals && m_Device.TexUnitNeedsNormals(unit))
            bind(kFirstTexCoordAttrib + unit, kShaderChannelNormal);
    }
    return setup;
}

VertexArrayGLES3* GLES3VBO::GetVertexArray(const ChannelAssigns& channels)
{
    // Coordinate generation depends on device state that is in neither the key nor the channel
    // assignment, so a cached array could be wrong at the next draw. Null makes Draw set the
    // attributes directly.
    if (m_Device.TexGenNeedsPositions() || m_Device.TexGenNeedsNormals())
        return nullptr;
    // One byte per stream holds its rotation position. With stream 0 at 1, stream 2 at 2 and the
    // others at 0, the key is (1 << 24) | (2 << 8) = 16777728. A rotation in MapVertexStream thus
    // selects another array without clearing the cache.
    const int key = (m_StreamBuffers[0].current << 24) | (m_StreamBuffers[1].current << 16) |
                    (m_StreamBuffers[2].current << 8) | m_StreamBuffers[3].current;
    for (const VertexArrayEntry& entry : m_VertexArrays)
    {
        if (entry.vao != nullptr && entry.key == key && entry.channels == channels)
            return entry.vao;
    }
    VertexArrayEntry& slot = m_VertexArrays[m_NextVertexArraySlot];
    // The cache is full until the data changes: draw without one.
    if (slot.vao != nullptr)
        return nullptr;
    slot.vao = CreateVertexArrayGLES3(BuildAttribSetup(channels));
    slot.key = key;
    slot.channels = channels;
    m_NextVertexArraySlot = (m_NextVertexArraySlot + 1) % kVertexArrayCacheSize;
    return slot.vao;
}

int GLES3VBO::GetVertexArrayCount() const
{
    int count = 0;
    for (const VertexArrayEntry& entry : m_VertexArrays)
        count += entry.vao != nullptr ? 1 : 0;
    return count;
}

void GLES3VBO::Draw(GLuint indexBuffer, const ChannelAssigns& channels, int topology, uint32_t count, uintptr_t offset,
                    uint32_t vertexCount, DataBufferGLES30* usedIndexBuffer)
{
    GLESCallTable& gl = GLES();
    VertexArrayGLES3* vao = GetVertexArray(channels);
    SetVertexColorFlag(channels.channels[kVertexCompColor] == kShaderChannelColor &&
                       StreamWithChannel(kShaderChannelColor) != nullptr);
    SetDrawTopology(topology);
    m_Device.BeforeDrawCall(false);

    if (vao != nullptr)
        gl.BindVertexArray(vao->name);
    else
        ApplyVertexAttribSetupGLES3(BuildAttribSetup(channels));

    // The element buffer binding is part of the bound vertex array, so it is made after
    // BindVertexArray and cleared below before array 0 is bound. Otherwise a cached array would
    // keep naming an index buffer that has since been released.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const uint64_t start = MachAbsoluteTime();
    gl.DrawElements(GetGLPrimitive(topology), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                    reinterpret_cast<const void*>(offset));
    const uint64_t ticks = MachAbsoluteTime() - start;
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(topology, static_cast<int>(count)),
                                         static_cast<int>(vertexCount), ticks);

    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (vao != nullptr)
        gl.BindVertexArray(0);
    // The current buffer of each stream is marked, even one this draw's attributes did not read,
    // so that later writes can tell it may be in use.
    for (StreamBuffers& stream : m_StreamBuffers)
    {
        if (stream.buffers[stream.current] != nullptr)
            stream.buffers[stream.current]->MarkUsed();
    }
    if (usedIndexBuffer != nullptr)
        usedIndexBuffer->MarkUsed();
}

void GLES3VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                       uint32_t, uint32_t vertexCount)
{
    if (topology != kPrimitiveQuads)
    {
        if (m_IndexBuffer == nullptr)
            return;
        Draw(m_IndexBuffer->GetName(), channels, topology, indexCount, firstIndexByte, vertexCount, m_IndexBuffer);
        return;
    }
    // Indices are two bytes and a quad takes four. With firstIndexByte 24 and indexCount 8,
    // firstIndex is 12 and quads is 2; the copy must hold at least 20 indices, and the result is
    // 12 indices in 24 bytes. The division drops an incomplete quad at the end.
    const uint32_t firstIndex = firstIndexByte / 2;
    const uint32_t quads = indexCount / 4;
    // Never read past the copy, whatever range the caller names.
    if (static_cast<uint64_t>(firstIndex) + quads * 4ull > m_CpuIndices.size())
        return;
    std::vector<uint16_t> triangles(quads * 6, 0);
    ConvertQuadIndicesToTriangles(m_CpuIndices.data() + firstIndex, quads, triangles.data());
    const int bytes = static_cast<int>(quads * 12);
    DataBufferGLES30* buffer = GetDataBufferManagerGLES30().AcquireBuffer(bytes, kDataBufferDynamicIndex);
    buffer->Upload(bytes, triangles.data());
    Draw(buffer->GetName(), channels, kPrimitiveTriangles, quads * 6, 0, vertexCount, buffer);
    buffer->Release();
}

// The vertex range goes only into the statistics: minVertex 10 and vertexEnd 34 count as 24
// vertices. The indices are uploaded unchanged, with nothing subtracted.
void GLES3VBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t minVertex, uint32_t vertexEnd, uint32_t)
{
    const int bytes = static_cast<int>(indexCount * sizeof(uint16_t));
    DataBufferGLES30* buffer = GetDataBufferManagerGLES30().AcquireBuffer(bytes, kDataBufferDynamicIndex);
    buffer->Upload(bytes, indices);
    Draw(buffer->GetName(), channels, topology, indexCount, 0, vertexEnd - minVertex, buffer);
    buffer->Release();
}

bool GLES3VBO::MapVertexStream(VertexStreamMapping& out, unsigned index)
{
    StreamBuffers& stream = m_StreamBuffers[index];
    if (stream.channelMask == 0 || stream.buffers[stream.current] == nullptr)
        return false;
    const int bytes = StreamBytes(stream);
    // Rotation avoids writing into a buffer a draw may still read; from position 2 it returns to
    // 0. A slot gets its buffer when rotation first reaches it.
    if (stream.buffers[stream.current]->IsInUse())
    {
        stream.current = (stream.current + 1) % kRotationCount;
        if (stream.buffers[stream.current] == nullptr)
            stream.buffers[stream.current] =
                GetDataBufferManagerGLES30().AcquireBuffer(bytes, StreamKind(m_StreamModes[index]));
    }
    DataBufferGLES30* buffer = stream.buffers[stream.current];
    uint8_t* address = stream.cpuCopy;
    if (GetGraphicsCaps().useMapBufferRangeForUpdates)
    {
        buffer->EnsureStorage(bytes);
        // The invalidate flag discards the old contents, so the caller has to write the whole
        // stream. On the other path the CPU copy still holds its earlier bytes.
        address = static_cast<uint8_t*>(buffer->Map(0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        if (address == nullptr)
            return false;
    }
    out.data = address;
    out.channelMask = stream.channelMask;
    out.stride = stream.stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[index] = true;
    return true;
}

// Must follow a successful MapVertexStream with no change of current in between, because it
// finishes the buffer that current names.
void GLES3VBO::UnmapVertexStream(unsigned index)
{
    StreamBuffers& stream = m_StreamBuffers[index];
    m_StreamMapped[index] = false;
    DataBufferGLES30* buffer = stream.buffers[stream.current];
    if (buffer == nullptr)
        return;
    if (GetGraphicsCaps().useMapBufferRangeForUpdates)
        buffer->Unmap();
    else
        buffer->Upload(StreamBytes(stream), stream.cpuCopy);
}

void GLES3VBO::Recreate()
{
    DataBufferManagerGLES30& pool = GetDataBufferManagerGLES30();
    if (m_IndexBuffer != nullptr)
    {
        // The name came from the lost context. It is forgotten before the delete because the same
        // number can belong to another object in the new context.
        m_IndexBuffer->ForgetName();
        delete m_IndexBuffer;
        m_IndexBuffer = nullptr;
        FillIndexBuffer();
    }
    for (int index = 0; index < kMaxVertexStreams; ++index)
    {
        StreamBuffers& stream = m_StreamBuffers[index];
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer == nullptr)
                continue;
            buffer->ForgetName();
            delete buffer;
            buffer = nullptr;
        }
        stream.current = 0;
        const int bytes = StreamBytes(stream);
        if (stream.channelMask == 0 || bytes <= 0)
            continue;
        stream.buffers[0] = pool.AcquireBuffer(bytes, StreamKind(m_StreamModes[index]));
        stream.buffers[0]->Upload(bytes, stream.cpuCopy);
    }
    // The arrays belong to the old context: forget them without deleting.
    for (VertexArrayEntry& entry : m_VertexArrays)
    {
        if (entry.vao != nullptr)
            entry.vao->name = 0;
    }
    ClearVertexArrays();
}

int GLES3VBO::GetRuntimeMemorySize() const
{
    int size = 0;
    for (const StreamBuffers& stream : m_StreamBuffers)
    {
        for (const DataBufferGLES30* buffer : stream.buffers)
            size += buffer != nullptr ? buffer->GetSize() : 0;
    }
    return size + (m_IndexBuffer != nullptr ? m_IndexBuffer->GetSize() : 0);
}

const DataBufferGLES30* GLES3VBO::GetStreamBuffer(unsigned stream) const
{
    const StreamBuffers& buffers = m_StreamBuffers[stream];
    return buffers.buffers[buffers.current];
}

// Makes sure the current slot holds a transform-feedback buffer, replacing one of another kind,
// and moves to the next slot if that buffer is in use. The CPU copy is not touched.
GLuint GLES3VBO::GetSkinningOutputBuffer(unsigned index)
{
    StreamBuffers& stream = m_StreamBuffers[index];
    DataBufferManagerGLES30& pool = GetDataBufferManagerGLES30();
    const int bytes = StreamBytes(stream);
    DataBufferGLES30*& current = stream.buffers[stream.current];
    if (current == nullptr || current->GetKind() != kDataBufferTransformFeedback)
    {
        if (current != nullptr)
            current->Release();
        current = pool.AcquireBuffer(bytes, kDataBufferTransformFeedback);
    }
    if (current->IsInUse())
    {
        stream.current = (stream.current + 1) % kRotationCount;
        DataBufferGLES30*& following = stream.buffers[stream.current];
        if (following == nullptr || following->GetKind() != kDataBufferTransformFeedback)
        {
            if (following != nullptr)
                following->Release();
            following = pool.AcquireBuffer(bytes, kDataBufferTransformFeedback);
        }
    }
    DataBufferGLES30* chosen = stream.buffers[stream.current];
    chosen->EnsureStorage(bytes);
    chosen->MarkWritten();
    // A slot's buffer may have been replaced while current stayed the same, so the key would still
    // match an array that names the old buffer.
    ClearVertexArrays();
    return chosen->GetName();
}
