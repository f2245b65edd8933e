/*
 * Collects vertices one at a time on the CPU and draws them as a single batch. The attribute
 * setters change a current vertex record, ImmediateVertex appends a copy of it, and ImmediateEnd
 * feeds the batch to GL and empties it. ImmediateVertex also ends and restarts a batch that has
 * grown too long. ES 2 draws from client memory or a stream buffer, while ES 3 uses client memory
 * for small batches and a pooled buffer for larger ones. Quads are drawn as indexed triangles
 * through an index buffer that is created on first use and kept until a reset.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/time/MachTime.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/DynamicGLES2VBO.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/QuadIndices.h"
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

#include <algorithm>
#include <cstring>

namespace
{
// Stride and offsets come from the record itself, so they follow changes to its layout. The
// position has no offset constant: the draws assume it sits at byte 0.
constexpr int kStride = static_cast<int>(sizeof(ImmediateVertexRecord));
constexpr int kNormalOffset = static_cast<int>(offsetof(ImmediateVertexRecord, normal));
constexpr int kColorOffset = static_cast<int>(offsetof(ImmediateVertexRecord, color));
constexpr int kTexCoordOffset = static_cast<int>(offsetof(ImmediateVertexRecord, texCoords));
constexpr int kPositionLocation = 0;
constexpr int kColorLocation = 1;
constexpr int kNormalLocation = 2;

uint8_t ColorByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // Truncates instead of rounding: 0.5 gives 127.5 and is stored as 127. The tests above keep
    // the product within a byte.
    return static_cast<uint8_t>(value * 255.0f);
}

// The primitives a batch of n vertices adds to the statistics.
int ImmediatePrimitiveCount(int mode, int n)
{
    switch (mode)
    {
    case kPrimitiveTriangles:
        return n / 3;
    case kPrimitiveTriangleStrip:
        return std::max(n - 2, 0);
    default:
        // Lines use two vertices each. A quad of four vertices counts as its two triangles, which
        // is also n / 2.
        return n / 2;
    }
}

// The texture-coordinate locations a draw feeds: one per texture unit from 3,
// while below the context's attribute count.
int ImmediateTexCoordLocations()
{
    // With 8 vertex attributes and locations starting at 3, at most five units are fed, whatever
    // the other two limits allow.
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    int count = 0;
    while (count < caps.maxTexImageUnits && count < kImmediateTexCoordUnits &&
           kFirstTexCoordAttrib + count < caps.maxVertexAttribs)
        ++count;
    return count;
}

void DrawCollected(int mode, int n)
{
    // Expects attributes and, for quads, the index buffer to be bound already: the null pointer in
    // the indexed draw means offset 0 in that buffer. Ten quad vertices give 10 / 4 = 2 quads and
    // 12 indices.
    GLESCallTable& gl = GLES();
    switch (mode)
    {
    case kPrimitiveTriangles:
        gl.DrawArrays(GL_TRIANGLES, 0, n);
        break;
    case kPrimitiveTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, n);
        break;
    case kPrimitiveQuads:
        // A trailing incomplete quad is not drawn.
        gl.DrawElements(GL_TRIANGLES, 6 * (n / 4), GL_UNSIGNED_SHORT, nullptr);
        break;
    default:
        gl.DrawArrays(GL_LINES, 0, n);
        break;
    }
}
} // namespace

void GfxDeviceGLES::ImmediateBegin(int mode)
{
    // The current record is left alone, so colour, normal and texture coordinates carry over from
    // one batch to the next.
    m_Immediate.mode = mode;
    m_Immediate.vertices.clear();
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z)
{
    const int n = static_cast<int>(m_Immediate.vertices.size());
    // Checked before the new vertex is added. A triangle list is cut only where its count is a
    // multiple of 3 and quads where it is a multiple of 4, so no primitive is split between two
    // batches.
    if (n > kImmediateFlushThreshold)
    {
        const int mode = m_Immediate.mode;
        if (mode == kPrimitiveTriangles ? n % 3 == 0 : n % 4 == 0)
        {
            ImmediateEnd();
            ImmediateBegin(mode);
        }
    }
    m_Immediate.current.position[0] = x;
    m_Immediate.current.position[1] = y;
    m_Immediate.current.position[2] = z;
    std::vector<ImmediateVertexRecord>& vertices = m_Immediate.vertices;
    // Capacity doubles, from one record.
    if (vertices.size() == vertices.capacity())
        vertices.reserve(std::max<size_t>(1, vertices.capacity() * 2));
    vertices.push_back(m_Immediate.current);
}

void GfxDeviceGLES::ImmediateNormal(float x, float y, float z)
{
    m_Immediate.current.normal[0] = x;
    m_Immediate.current.normal[1] = y;
    m_Immediate.current.normal[2] = z;
}

void GfxDeviceGLES::ImmediateColor(float r, float g, float b, float a)
{
    uint8_t* color = m_Immediate.current.color;
    color[0] = ColorByte(r);
    color[1] = ColorByte(g);
    color[2] = ColorByte(b);
    color[3] = ColorByte(a);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float x, float y, float z)
{
    // Units past the device's limit keep their old coordinates, and the record's own size bounds
    // the loop as well.
    const int units = std::min(GetGraphicsCaps().maxTexCoords, kImmediateTexCoordUnits);
    for (int unit = 0; unit < units; ++unit)
    {
        float* coord = m_Immediate.current.texCoords[unit];
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= kImmediateTexCoordUnits)
    {
        LogString("Invalid unit for texcoord", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    float* coord = m_Immediate.current.texCoords[unit];
    coord[0] = x;
    coord[1] = y;
    coord[2] = z;
}

void GfxDeviceGLES::ImmediateEnd()
{
    const int n = static_cast<int>(m_Immediate.vertices.size());
    // An empty batch returns before any device or GL state is touched.
    if (n == 0)
        return;
    const uint64_t start = MachAbsoluteTime();
    const int mode = m_Immediate.mode;
    const bool quads = mode == kPrimitiveQuads;
    const int bytes = n * kStride;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(m_Immediate.vertices.data());
    const int texCoords = ImmediateTexCoordLocations();
    GLESCallTable& gl = GLES();
    SetDrawTopology(mode);
    SetVertexColorFlag(true);

    if (!IsGLES3())
    {
        // Starts with every array off, so that an attribute enabled by an earlier draw is not read
        // with a stale pointer.
        DisableVertexAttributeArrays();
        // Client memory, or the dynamic buffer's stream buffer.
        DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(GetDynamicVBO());
        void* memory = dynamic.GetDynamicIndexMemory(GL_ARRAY_BUFFER, bytes, false);
        // With a buffer bound, GL takes attribute pointers as offsets, so base stays 0. With
        // buffer 0 they are client addresses, and base becomes the address of the memory that
        // holds the vertices.
        uintptr_t base = 0;
        GLuint buffer = 0;
        if (memory != nullptr)
        {
            std::memcpy(memory, data, static_cast<size_t>(bytes));
            buffer = dynamic.FinishDynamicIndexMemory(bytes, false);
            if (buffer == 0)
                base = reinterpret_cast<uintptr_t>(memory);
        }
        else
            base = reinterpret_cast<uintptr_t>(data);
        if (quads && m_Immediate.quadIndexBufferGLES2 == 0)
        {
            // The table outlives the GL buffer: after a reset the buffer is created again from it
            // without refilling the indices.
            if (m_Immediate.quadTable.empty())
            {
                m_Immediate.quadTable.resize(static_cast<size_t>(kImmediateQuadTableQuads) * 6);
                FillQuadChunkIndices(m_Immediate.quadTable.data(), kImmediateQuadTableQuads);
            }
            gl.GenBuffers(1, &m_Immediate.quadIndexBufferGLES2);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Immediate.quadIndexBufferGLES2);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, kImmediateGLES2BufferQuads * 6 * sizeof(uint16_t),
                          m_Immediate.quadTable.data(), GL_STATIC_DRAW);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        // glVertexAttribPointer captures the array buffer bound at the time of the call, so this
        // binding has to come before the attributes are pointed.
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads ? m_Immediate.quadIndexBufferGLES2 : 0);
        const auto point = [&](int location, int components, GLenum type, GLboolean normalized, int offset)
        {
            gl.EnableVertexAttribArray(static_cast<GLuint>(location));
            gl.VertexAttribPointer(static_cast<GLuint>(location), components, type, normalized, kStride,
                                   reinterpret_cast<const void*>(base + static_cast<uintptr_t>(offset)));
        };
        point(kPositionLocation, 3, GL_FLOAT, GL_FALSE, 0);
        point(kNormalLocation, 3, GL_FLOAT, GL_FALSE, kNormalOffset);
        // Normalized, so that a stored byte of 255 reaches the shader as 1.0.
        point(kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, kColorOffset);
        // Each unit takes three floats, hence 12 bytes: unit 2 starts 24 bytes after the first
        // coordinates.
        for (int i = 0; i < texCoords; ++i)
            point(kFirstTexCoordAttrib + i, 3, GL_FLOAT, GL_FALSE, kTexCoordOffset + 12 * i);
        BeforeDrawCall(true);
        DrawCollected(mode, n);
        // Unbinding matters for later code that passes client pointers, which GL would otherwise
        // read as offsets into these buffers.
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        DisableVertexAttributeArrays();
    }
    else
    {
        BeforeDrawCall(true);
        DataBufferGLES30* pooled = nullptr;
        uintptr_t base = reinterpret_cast<uintptr_t>(data);
        // Batches below the limit are read straight from the vertex vector, which therefore must
        // not change until the draw call has been made.
        if (bytes >= kImmediateClientMemoryLimit)
        {
            pooled = GetDataBufferManagerGLES30().AcquireBuffer(bytes, kDataBufferDynamicVertex);
            pooled->Upload(bytes, data);
            base = 0;
        }
        const GLuint buffer = pooled != nullptr ? pooled->GetName() : 0;
        VertexAttribSetup setup;
        setup.SetAttribute(kPositionLocation, buffer, kChannelFormatFloat, 3, base, kStride);
        setup.SetAttribute(kNormalLocation, buffer, kChannelFormatFloat, 3, base + kNormalOffset, kStride);
        setup.SetAttribute(kColorLocation, buffer, kChannelFormatColor, 4, base + kColorOffset, kStride);
        for (int i = 0; i < texCoords; ++i)
            setup.SetAttribute(kFirstTexCoordAttrib + i, buffer, kChannelFormatFloat, 3,
                               base + static_cast<uintptr_t>(kTexCoordOffset + 12 * i), kStride);
        ApplyVertexAttribSetupGLES3(setup);
        // The element buffer binding is part of the vertex array object in ES 3, so it is made
        // after the attribute setup.
        if (quads)
        {
            if (m_Immediate.quadIndexBufferGLES3 == nullptr)
            {
                // A local table is enough, since the indices are uploaded before it goes out of
                // scope. Unlike the ES 2 path, a later re-creation fills it again.
                std::vector<uint16_t> indices(static_cast<size_t>(kImmediateGLES3BufferQuads) * 6);
                FillQuadChunkIndices(indices.data(), kImmediateGLES3BufferQuads);
                const int indexBytes = static_cast<int>(indices.size() * sizeof(uint16_t));
                m_Immediate.quadIndexBufferGLES3 =
                    GetDataBufferManagerGLES30().AcquireBuffer(indexBytes, kDataBufferStaticIndex);
                m_Immediate.quadIndexBufferGLES3->Upload(indexBytes, indices.data());
            }
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Immediate.quadIndexBufferGLES3->GetName());
        }
        DrawCollected(mode, n);
        if (quads)
        {
            m_Immediate.quadIndexBufferGLES3->MarkUsed();
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        // The vertex buffer serves this one batch and is marked as used before it is released. The
        // quad index buffer is only marked, because m_Immediate holds on to it.
        if (pooled != nullptr)
        {
            pooled->MarkUsed();
            pooled->Release();
        }
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    }

    // The elapsed time covers the whole call, including BeforeDrawCall and any buffer creation or
    // upload.
    m_Stats.AddDrawCall(ImmediatePrimitiveCount(mode, n), n, MachAbsoluteTime() - start);
    m_Immediate.vertices.clear();
}

void GfxDeviceGLES::ResetImmediateMode()
{
    // Gives the GL objects back, so the context that owns them has to be current. The next quad
    // batch creates its index buffer again.
    if (m_Immediate.quadIndexBufferGLES2 != 0)
        GLES().DeleteBuffers(1, &m_Immediate.quadIndexBufferGLES2);
    m_Immediate.quadIndexBufferGLES2 = 0;
    if (m_Immediate.quadIndexBufferGLES3 != nullptr)
        m_Immediate.quadIndexBufferGLES3->Release();
    m_Immediate.quadIndexBufferGLES3 = nullptr;
    m_Immediate.vertices.clear();
    m_Immediate.current = ImmediateVertexRecord{};
}

void GfxDeviceGLES::ForgetImmediateBuffers()
{
    // Drops the ES 2 name without glDeleteBuffers, unlike ResetImmediateMode: this is for when the
    // GL objects are already gone. Collected vertices and the current record are kept.
    m_Immediate.quadIndexBufferGLES2 = 0;
    if (m_Immediate.quadIndexBufferGLES3 != nullptr)
    {
        // The name is forgotten before the delete so that the object no longer refers to a GL
        // buffer when it is destroyed.
        m_Immediate.quadIndexBufferGLES3->ForgetName();
        delete m_Immediate.quadIndexBufferGLES3;
    }
    m_Immediate.quadIndexBufferGLES3 = nullptr;
}
