/*
 * Keeps uniform block values in CPU memory and passes them to GL in one step before a draw. A
 * block is added once, then found by name and size, which yields the index that SetConstant takes.
 * SetConstant touches only the CPU copy and marks it dirty; UpdateBuffers does the uploading and
 * binding. Indices hold until Clear or ForgetBuffers empties the list.
 */
#include "Runtime/graphics/gles/ConstantBuffersGLES.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"

#include <cstring>

namespace
{
// Name ID 5 with size 64 gives 0x00400005.
uint32_t MakeKey(int nameID, int size)
{
    return static_cast<uint32_t>(nameID) | (static_cast<uint32_t>(size) << 16);
}

// Uniform buffers appear in the memory statistics under their GL name with
// the top four bits set to 0xB.
const void* MemoryKey(GLuint name)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>((name & 0x0FFFFFFFu) | 0xB0000000u));
}
} // namespace

ConstantBuffersGLES::~ConstantBuffersGLES()
{
    Clear();
}

uint32_t ConstantBuffersGLES::AddConstantBuffer(int nameID, int size)
{
    const uint32_t key = MakeKey(nameID, size);
    // Passing -1 leaves the binding point of an existing buffer as it is.
    if (FindConstantBuffer(nameID, -1, size) != -1)
        return key;
    if (size <= 0)
        return key;

    ConstantBufferGLES buffer;
    buffer.data.assign(static_cast<size_t>(size), 0);
    buffer.nameID = nameID;
    buffer.size = size;
    GLESCallTable& gl = GLES();
    gl.GenBuffers(1, &buffer.glBuffer);
    gl.BindBuffer(GL_UNIFORM_BUFFER, buffer.glBuffer);
    // This storage has undefined contents. The buffer starts dirty, so the first UpdateBuffers
    // uploads the zeroed copy; without that, setting a constant to 0 would match the copy and
    // never reach GL.
    gl.BufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    RegisterAllocation(MemoryKey(buffer.glBuffer), static_cast<size_t>(size), this, __FILE__, __LINE__);
    m_Buffers.push_back(std::move(buffer));
    m_Keys.push_back(key);
    return key;
}

int ConstantBuffersGLES::FindConstantBuffer(int nameID, int bindIndex, int size)
{
    for (size_t i = 0; i < m_Buffers.size(); ++i)
    {
        ConstantBufferGLES& buffer = m_Buffers[i];
        if (buffer.nameID != nameID || buffer.size != size)
            continue;
        if (bindIndex >= 0)
            buffer.bindIndex = static_cast<int16_t>(bindIndex);
        return static_cast<int>(i);
    }
    return -1;
}

// Without a reset, buffers bound for an earlier program keep their points, and where two share a
// point the later one in the list wins in UpdateBuffers.
void ConstantBuffersGLES::ResetBindings()
{
    for (ConstantBufferGLES& buffer : m_Buffers)
        buffer.bindIndex = -1;
}

void ConstantBuffersGLES::SetConstant(int index, int offset, const void* value, int count)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Buffers.size() || offset < 0 || count <= 0)
        return;
    ConstantBufferGLES& buffer = m_Buffers[static_cast<size_t>(index)];
    // The sum is taken in 64 bits so that it cannot overflow. In a 64-byte block, 16 bytes at
    // offset 48 fit, while at 52 they end at 68 and are dropped.
    if (static_cast<int64_t>(offset) + count > buffer.size)
        return;
    uint8_t* destination = buffer.data.data() + offset;
    if (std::memcmp(destination, value, static_cast<size_t>(count)) == 0)
        return;
    std::memcpy(destination, value, static_cast<size_t>(count));
    buffer.dirty = true;
}

void ConstantBuffersGLES::UpdateBuffers()
{
    GLESCallTable& gl = GLES();
    PFNGLBINDBUFFERBASEPROC bindBufferBase = GetActiveGLESEntryPoints().bindBufferBase;
    for (ConstantBufferGLES& buffer : m_Buffers)
    {
        if (buffer.dirty)
        {
            gl.BindBuffer(GL_UNIFORM_BUFFER, buffer.glBuffer);
            // Replacing the whole storage lets draws already queued keep reading the old values.
            gl.BufferData(GL_UNIFORM_BUFFER, buffer.size, buffer.data.data(), GL_DYNAMIC_DRAW);
        }
        if (buffer.bindIndex >= 0 && bindBufferBase != nullptr)
            bindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(buffer.bindIndex), buffer.glBuffer);
        buffer.dirty = false;
    }
}

void ConstantBuffersGLES::ForgetBuffers()
{
    for (ConstantBufferGLES& buffer : m_Buffers)
        UnregisterAllocation(MemoryKey(buffer.glBuffer));
    m_Buffers.clear();
    m_Keys.clear();
}

void ConstantBuffersGLES::Clear()
{
    GLESCallTable& gl = GLES();
    for (ConstantBufferGLES& buffer : m_Buffers)
    {
        UnregisterAllocation(MemoryKey(buffer.glBuffer));
        // The buffer struct has no destructor, so clearing the list alone would leave the GL names
        // alive.
        gl.DeleteBuffers(1, &buffer.glBuffer);
    }
    m_Buffers.clear();
    m_Keys.clear();
}
