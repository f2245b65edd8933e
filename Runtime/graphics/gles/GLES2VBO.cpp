/*
 * Keeps a mesh's vertices and 16-bit indices in GL buffers, or small dynamic data in client
 * memory, and draws from either. The update methods record the source data and upload it; the draw
 * methods choose the vertex and index sources and all end in Draw, where buffer name 0 means
 * client memory. Dynamic vertices own three buffers, and each MapVertexStream moves on to the
 * next, which later draws then use. After a context loss, MarkBuffersLost drops the names and
 * Recreate uploads again whatever still has a CPU source. Registered allocations follow the buffer
 * names, so a name has to be unregistered before it is cleared.
 */
#include "Runtime/graphics/gles/GLES2VBO.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/time/MachTime.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/DynamicGLES2VBO.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/QuadIndices.h"
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

#include <cstring>

namespace
{
// Dynamic data up to this size may stay in client memory.
constexpr int kMaxClientMemoryBytes = 1024;
// UploadVertexBuffers creates and deletes slots 1 and 2 with a literal count of 2, which has to
// change together with this number.
constexpr int kDynamicBufferCount = 3;
constexpr int kTemporaryIndexAlignment = 16;

// GL storage has no CPU address to register, so the allocation records use a key computed from the
// buffer name. The key stays the same when a buffer's storage is replaced.
const void* MemoryKey(GLuint name)
{
    return reinterpret_cast<const void*>(GLBufferMemoryKey(name));
}

// The cast is unchecked: the device's dynamic VBO has to be a DynamicGLES2VBO.
DynamicGLES2VBO& DynamicBufferOf(GfxDevice& device)
{
    return static_cast<DynamicGLES2VBO&>(device.GetDynamicVBO());
}
} // namespace

GLES2VBO::GLES2VBO(GfxDevice& device) : m_Device(device) {}

GLES2VBO::~GLES2VBO()
{
    DeleteBuffers();
}

// Needs the buffer name to build the key, so it has to run before the name is deleted or zeroed.
// Resetting the size makes a second call harmless.
void GLES2VBO::ForgetVertexBufferMemory(int slot)
{
    if (m_VertexBuffers[slot] != 0 && m_VertexBufferSizes[slot] > 0)
        UnregisterAllocation(MemoryKey(m_VertexBuffers[slot]));
    m_VertexBufferSizes[slot] = 0;
}

// Unlike the vertex variant, this leaves m_IndexBufferSize alone: Recreate reads the size after
// the buffers were marked lost to decide whether indices must be uploaded again.
void GLES2VBO::ForgetIndexBufferMemory()
{
    if (m_IndexBuffer != 0 && m_IndexBufferSize > 0)
        UnregisterAllocation(MemoryKey(m_IndexBuffer));
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& data)
{
    // Taken before BufferVertexData changes it; data that has grown asks for new storage.
    const int oldSize = m_CpuDataSize;
    BufferVertexData(data);
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        m_Streams[stream] = data.streams[stream];
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        m_UploadedChannels[channel] = data.channels[channel];
    UploadVertexBuffers(m_CpuDataSize > oldSize);
}

// Brings the number of buffers in line with the stream modes, decides where the vertices live, and
// then fills every slot in use. newStorage forces BufferData even where the existing storage would
// be large enough.
void GLES2VBO::UploadVertexBuffers(bool newStorage)
{
    GLESCallTable& gl = GLES();
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const bool dynamic = HasStreamWithMode(kStreamModeDynamic);
    const int needed = dynamic ? kDynamicBufferCount : 1;
    if (m_VertexBuffers[0] != 0)
    {
        // The streams have become dynamic: slot 0 exists, slots 1 and 2 do not. Forcing new
        // storage also gives slot 0 the streaming usage.
        if (dynamic && m_VertexBuffers[1] == 0)
        {
            gl.GenBuffers(2, &m_VertexBuffers[1]);
            newStorage = true;
        }
        else if (!dynamic && m_VertexBuffers[1] != 0)
        {
            for (int slot = 1; slot < kDynamicBufferCount; ++slot)
                ForgetVertexBufferMemory(slot);
            gl.DeleteBuffers(2, &m_VertexBuffers[1]);
            m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
        }
    }
    else
    {
        // Names are generated even if the data then stays in client memory; m_VertexDataInGL, not
        // the name, tells the draw methods which source to use.
        gl.GenBuffers(needed, m_VertexBuffers);
        newStorage = true;
    }

    m_VertexUsage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // With useClientMemoryForDynamicData set, 1024 bytes of dynamic data stay in client memory and
    // 1025 go to GL. Static data always goes to GL.
    m_VertexDataInGL = !dynamic || !caps.useClientMemoryForDynamicData || m_CpuDataSize > kMaxClientMemoryBytes;
    if (m_VertexDataInGL)
    {
        GfxDeviceStats& stats = m_Device.GetFrameStats();
        // All slots receive the same data, so whichever one is current holds valid vertices. A
        // dynamic update of 3000 bytes counts as three uploads and 9000 bytes in the statistics.
        for (int slot = 0; slot < needed; ++slot)
        {
            gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[slot]);
            // Storage is reused only if it is large enough. Writing 3000 bytes into a 4096-byte
            // slot takes the BufferSubData path and leaves the recorded size at 4096, which is
            // still what is allocated.
            if (newStorage || caps.useBufferDataForUpdates || m_VertexBufferSizes[slot] < m_CpuDataSize)
            {
                // The old record has to go first, because the new storage is registered under the
                // same key.
                ForgetVertexBufferMemory(slot);
                gl.BufferData(GL_ARRAY_BUFFER, m_CpuDataSize, m_CpuData, m_VertexUsage);
                RegisterAllocation(MemoryKey(m_VertexBuffers[slot]), static_cast<size_t>(m_CpuDataSize), this, __FILE__,
                                   __LINE__);
                m_VertexBufferSizes[slot] = m_CpuDataSize;
            }
            else
            {
                gl.BufferSubData(GL_ARRAY_BUFFER, 0, m_CpuDataSize, m_CpuData);
            }
            ++stats.vertexBufferUploads;
            stats.vertexBufferUploadBytes += m_CpuDataSize;
        }
        // Once GL holds the data, the CPU copy is released unless a stream is dynamic or asks to
        // keep it. Recreate can upload vertices again only while m_CpuData is set.
        if (!HasStreamWithMode(kStreamModeDynamic) && !HasStreamWithMode(kStreamModeKeepCPU))
            UnbufferVertexData();
    }
    // Unbinding keeps later client-memory pointers from being taken as offsets into this buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentVertexBuffer = 0;
}

void GLES2VBO::UpdateIndexData(const IndexBufferData& data)
{
    // Only the pointer is stored. The index array has to outlive this object's use of it, since
    // quad draws, client-memory draws and Recreate read it later.
    m_SourceIndices = data.indices;
    m_SourceIndexCount = data.count;
    UploadIndexBuffer();
}

void GLES2VBO::UploadIndexBuffer()
{
    GLESCallTable& gl = GLES();
    const int bytes = m_SourceIndexCount * 2;
    m_IndexUsage = m_IndicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // The same size rule as for vertices: 512 dynamic indices are 1024 bytes and may stay in
    // client memory, 513 may not.
    m_IndexDataInGL =
        !m_IndicesDynamic || !GetGraphicsCaps().useClientMemoryForDynamicData || bytes > kMaxClientMemoryBytes;
    if (!m_IndexDataInGL)
    {
        // A buffer left from an earlier upload must go, because DrawVBO prefers m_IndexBuffer
        // whenever it is nonzero and would draw the old indices.
        if (m_IndexBuffer != 0)
        {
            ForgetIndexBufferMemory();
            gl.DeleteBuffers(1, &m_IndexBuffer);
            m_IndexBuffer = 0;
        }
        m_IndexBufferSize = 0;
        return;
    }
    if (m_IndexBuffer == 0)
        gl.GenBuffers(1, &m_IndexBuffer);
    ForgetIndexBufferMemory();
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, m_SourceIndices, m_IndexUsage);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    RegisterAllocation(MemoryKey(m_IndexBuffer), static_cast<size_t>(bytes), this, __FILE__, __LINE__);
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    ++stats.indexBufferUploads;
    stats.indexBufferUploadBytes += bytes;
    m_IndexBufferSize = bytes;
}

// Shared end of all draws. With indexBuffer 0, indices is a client address; otherwise it is a byte
// offset into that buffer. vertexBuffer works the same way for the channel pointers.
void GLES2VBO::Draw(GLuint vertexBuffer, GLuint indexBuffer, const ChannelAssigns& channels, const void* indices,
                    uint32_t indexCount, int topology, uint32_t vertexCount)
{
    // Vertices neither in GL nor on the CPU (lost and not sent again): GL
    // would read client memory that is gone.
    if (vertexBuffer == 0 && m_CpuData == nullptr)
        return;
    uint32_t present = 0;
    for (const StreamInfo& stream : m_Streams)
        present |= stream.channelMask;
    // Channels the shader reads but no stream supplies. A source map of binary 1011 with 0011
    // present leaves 1000, which the attribute setup receives separately.
    const uint32_t missing = channels.sourceMap & ~present;

    // Set only if the colour input is fed from the colour channel and a stream really contains
    // that channel.
    SetVertexColorFlag(channels.channels[kVertexCompColor] == kShaderChannelColor &&
                       (present & (1u << kShaderChannelColor)) != 0);
    GLESCallTable& gl = GLES();
    // Both bindings come before the attribute setup: GL ties an attribute pointer to the array
    // buffer bound at the time it is set.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    VertexChannelPointers data;
    if (vertexBuffer != 0)
    {
        // With a buffer bound, GL reads the pointers as byte offsets, so offsets are stored here;
        // the other branch stores real addresses in the same fields.
        GetChannelOffsetsAndStrides(data.pointers, data.strides);
    }
    else
    {
        const uint8_t* addresses[kVertexChannelCount];
        GetChannelDataAndStrides(addresses, data.strides);
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
            data.pointers[channel] = reinterpret_cast<uintptr_t>(addresses[channel]);
    }
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        data.components[channel] = GetVertexFormatComponents(info.format, info.dimension);
        data.types[channel] = GetVertexFormatTypeGLES2(info.format);
        // A valid channel whose format has no GL type is only logged; the draw continues.
        if (info.IsValid() && data.types[channel] == 0)
            ErrorString("Vertex channel has invalid type for GLES");
    }

    SetupVertexAttribsGLES2(m_Device, data, channels, missing);
    SetDrawTopology(topology);
    m_Device.BeforeDrawCall(false);

    // The measured time covers just the DrawElements call, without the attribute and state setup
    // above.
    const uint64_t start = MachAbsoluteTime();
    gl.DrawElements(GetGLPrimitive(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    const uint64_t ticks = MachAbsoluteTime() - start;
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(topology, static_cast<int>(indexCount)),
                                         static_cast<int>(vertexCount), ticks);
}

// Quads have no GL primitive in OpenGL ES, so they are converted to triangles on every call; other
// topologies use the stored indices directly. firstIndexByte is an offset in bytes, not in
// indices.
void GLES2VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                       uint32_t, uint32_t vertexCount)
{
    const GLuint vertexBuffer = m_VertexDataInGL ? m_VertexBuffers[m_CurrentVertexBuffer] : 0;
    const uint8_t* sourceIndices = reinterpret_cast<const uint8_t*>(m_SourceIndices);
    if (topology != kPrimitiveQuads)
    {
        // A GL index buffer takes the byte offset as its pointer, while client indices need the
        // real address. With neither, nothing is drawn.
        if (m_IndexBuffer != 0)
            Draw(vertexBuffer, m_IndexBuffer, channels, reinterpret_cast<const void*>(uintptr_t(firstIndexByte)),
                 indexCount, topology, vertexCount);
        else if (sourceIndices != nullptr)
            Draw(vertexBuffer, 0, channels, sourceIndices + firstIndexByte, indexCount, topology, vertexCount);
        return;
    }

    // The conversion reads the indices on the CPU, so the source array is needed even when an
    // index buffer exists.
    if (sourceIndices == nullptr)
        return;
    // Each group of 4 indices becomes 6. Ten indices make 2 quads, thus 12 indices in 24 bytes,
    // and the last two are dropped.
    const uint32_t quads = indexCount / 4;
    const int bytes = static_cast<int>(quads * 6 * sizeof(uint16_t));
    const uint16_t* quadIndices = reinterpret_cast<const uint16_t*>(sourceIndices + firstIndexByte);
    if (GetGraphicsCaps().useClientMemoryForDynamicData)
    {
        // The two extra bytes keep the request above zero when there are fewer than four indices.
        // The block can be freed right after Draw, because DrawElements has read client indices by
        // the time it returns.
        uint16_t* triangles =
            static_cast<uint16_t*>(MemAlloc(static_cast<size_t>(bytes) + 2, kMemTempAlloc, kTemporaryIndexAlignment));
        ConvertQuadIndicesToTriangles(quadIndices, quads, triangles);
        Draw(vertexBuffer, 0, channels, triangles, quads * 6, kPrimitiveTriangles, vertexCount);
        MemFree(triangles, kMemTempAlloc);
        return;
    }
    DynamicGLES2VBO& dynamic = DynamicBufferOf(m_Device);
    uint16_t* triangles = static_cast<uint16_t*>(dynamic.GetDynamicIndexMemory(GL_ELEMENT_ARRAY_BUFFER, bytes, true));
    if (triangles == nullptr)
        return;
    ConvertQuadIndicesToTriangles(quadIndices, quads, triangles);
    const GLuint ring = dynamic.FinishDynamicIndexMemory(bytes, true);
    // The null index pointer stands for offset 0 in the buffer that FinishDynamicIndexMemory
    // returned.
    Draw(vertexBuffer, ring, channels, nullptr, quads * 6, kPrimitiveTriangles, vertexCount);
}

// Draws the stored vertices with the caller's indices, directly from the caller's memory where
// client index arrays are allowed, otherwise through a copy in the device's dynamic index memory.
// If no such memory is available, the draw is skipped.
void GLES2VBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t, uint32_t, uint32_t vertexTotal)
{
    const GLuint vertexBuffer = m_VertexDataInGL ? m_VertexBuffers[m_CurrentVertexBuffer] : 0;
    if (GetGraphicsCaps().allowClientIndexArrays)
    {
        Draw(vertexBuffer, 0, channels, indices, indexCount, topology, vertexTotal);
        return;
    }
    DynamicGLES2VBO& dynamic = DynamicBufferOf(m_Device);
    const int bytes = static_cast<int>(indexCount * sizeof(uint16_t));
    void* target = dynamic.GetDynamicIndexMemory(GL_ELEMENT_ARRAY_BUFFER, bytes, true);
    if (target == nullptr)
        return;
    std::memcpy(target, indices, static_cast<size_t>(bytes));
    const GLuint ring = dynamic.FinishDynamicIndexMemory(bytes, true);
    Draw(vertexBuffer, ring, channels, nullptr, indexCount, topology, vertexTotal);
}

bool GLES2VBO::MapVertexStream(VertexStreamMapping& out, unsigned stream)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const bool dynamic = HasStreamWithMode(kStreamModeDynamic);
    // Moving on leaves the buffer of the previous draws untouched while the new data is written.
    // An upload resets the slot to 0, so maps then use 1, 2, 0 and so on. The slot advances even
    // if the mapping falls back or fails below.
    m_CurrentVertexBuffer = dynamic ? (m_CurrentVertexBuffer + 1) % kDynamicBufferCount : 0;

    const StreamInfo& layout = m_BufferedStreams[stream];
    const int bytes = m_VertexCount * layout.stride;
    // True if the stream fills the entire buffer: 100 vertices of stride 32 at offset 0, with 3200
    // bytes in total. Without range mapping only such a stream can be mapped in GL; others go
    // through the CPU copy.
    const bool whole = layout.offset == 0 && bytes == m_CpuDataSize;
    if (!m_VertexDataInGL || !(caps.hasMapBufferRange || (whole && caps.hasMapBuffer)))
        return BufferedVBO::MapVertexStream(out, stream);

    GLESCallTable& gl = GLES();
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentVertexBuffer]);
    uint8_t* address = nullptr;
    if (caps.hasMapBufferRange)
    {
        // The old contents are discarded, so the caller has to write every vertex of the stream.
        // For a partial stream only its own range is invalidated and the other streams keep their
        // data.
        const GLbitfield access =
            GL_MAP_WRITE_BIT | (whole ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT);
        address = static_cast<uint8_t*>(gl.MapBufferRange(GL_ARRAY_BUFFER, layout.offset, bytes, access));
    }
    else if (PFNGLMAPBUFFEROESPROC mapBuffer = GetActiveGLESEntryPoints().mapBuffer)
    {
        uint8_t* base = static_cast<uint8_t*>(mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES));
        address = base == nullptr ? nullptr : base + layout.offset;
    }
    // Also reached when the map function was not loaded. Nothing is marked as mapped, so the
    // caller must not unmap.
    if (address == nullptr)
    {
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        return false;
    }
    out.data = address;
    out.channelMask = layout.channelMask;
    out.stride = layout.stride;
    out.vertexCount = m_VertexCount;
    // The CPU copy no longer matches what the caller is about to write into GL, so it is released.
    UnbufferVertexData();
    m_StreamMapped[stream] = true;
    m_WholeBufferMapped = !caps.hasMapBufferRange;
    return true;
}

void GLES2VBO::UnmapVertexStream(unsigned stream)
{
    // Finishes a mapping in the way it was begun: a GL mapping is unmapped, and a write to the CPU
    // copy is uploaded whole into the slot chosen by MapVertexStream. Vertices in client memory
    // need no upload, as draws read them in place.
    m_StreamMapped[stream] = false;
    if (!m_VertexDataInGL)
        return;
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    GLESCallTable& gl = GLES();
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentVertexBuffer]);
    if (caps.hasMapBufferRange || m_WholeBufferMapped)
        gl.UnmapBuffer(GL_ARRAY_BUFFER);
    else if (m_CpuData != nullptr && caps.useBufferDataForUpdates)
        gl.BufferData(GL_ARRAY_BUFFER, m_CpuDataSize, m_CpuData, m_VertexUsage);
    else if (m_CpuData != nullptr)
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, m_CpuDataSize, m_CpuData);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_WholeBufferMapped = false;
}

bool GLES2VBO::IsVertexBufferLost() const
{
    // A zero name alone is not a loss; it counts only when the data is supposed to be in GL.
    return m_VertexBuffers[m_CurrentVertexBuffer] == 0 && m_VertexDataInGL;
}

bool GLES2VBO::IsIndexBufferLost() const
{
    return m_IndexBuffer == 0 && m_IndexDataInGL;
}

// Makes no GL calls: the names are simply forgotten, not deleted.
void GLES2VBO::MarkBuffersLost()
{
    for (int slot = 0; slot < kDynamicBufferCount; ++slot)
    {
        ForgetVertexBufferMemory(slot);
        m_VertexBuffers[slot] = 0;
    }
    ForgetIndexBufferMemory();
    m_IndexBuffer = 0;
    // Data in client memory is given up as well. Setting the flag with a zero name makes
    // IsVertexBufferLost return true, so the vertices are reported as lost too.
    if (!m_VertexDataInGL)
    {
        UnbufferVertexData();
        m_VertexDataInGL = true;
    }
    m_IndexDataInGL = true;
}

// Uploads need a CPU source and a nonzero size. Indices that were kept in client memory have
// m_IndexBufferSize 0 and are not uploaded here.
void GLES2VBO::Recreate()
{
    MarkBuffersLost();
    if (m_CpuDataSize >= 1 && m_CpuData != nullptr)
        UploadVertexBuffers(true);
    if (m_IndexBufferSize >= 1 && m_SourceIndices != nullptr)
        UploadIndexBuffer();
}

// Deletes through GL, so the owning context must be current, also when the destructor calls it.
// After MarkBuffersLost all names are zero and only the two unbinds remain.
void GLES2VBO::DeleteBuffers()
{
    GLESCallTable& gl = GLES();
    for (int slot = 0; slot < kDynamicBufferCount; ++slot)
    {
        if (m_VertexBuffers[slot] == 0)
            continue;
        ForgetVertexBufferMemory(slot);
        gl.DeleteBuffers(1, &m_VertexBuffers[slot]);
        m_VertexBuffers[slot] = 0;
    }
    if (m_IndexBuffer != 0)
    {
        ForgetIndexBufferMemory();
        gl.DeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
