#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The OpenGL ES 3.0 device's uniform blocks: one CPU copy and one GL uniform
// buffer per distinct block (name and size). Values are written into the copy
// only when they change; changed buffers are uploaded whole, and buffers with
// a binding point bound, once per draw. Main thread only.
class ConstantBuffersGLES
{
public:
    ConstantBuffersGLES() = default;
    ~ConstantBuffersGLES();
    ConstantBuffersGLES(const ConstantBuffersGLES&) = delete;
    ConstantBuffersGLES& operator=(const ConstantBuffersGLES&) = delete;

    // The block's key (name ID | size << 16); makes the buffer on first sight.
    uint32_t AddConstantBuffer(int nameID, int size);
    // The buffer's index, -1 when absent; a bindIndex of 0 or more becomes
    // its binding point.
    int FindConstantBuffer(int nameID, int bindIndex, int size);
    void ResetBindings();
    // Writes count bytes at offset when they differ from the copy; a write
    // reaching past the buffer (or a bad index) is dropped.
    void SetConstant(int index, int offset, const void* value, int count);
    // Uploads the dirty buffers and binds every buffer that has a binding point.
    void UpdateBuffers();
    // Frees the copies and the GL buffers.
    void Clear();
    // After a context loss: drops every buffer without deleting GL names that
    // went with the old context. Programs that still use a block get its
    // buffer made again on their next draw.
    void ForgetBuffers();

    size_t GetBufferCount() const { return m_Buffers.size(); }
    bool IsDirty(int index) const { return m_Buffers[static_cast<size_t>(index)].dirty; }
    GLuint GetGLBuffer(int index) const { return m_Buffers[static_cast<size_t>(index)].glBuffer; }
    int GetBindIndex(int index) const { return m_Buffers[static_cast<size_t>(index)].bindIndex; }
    const uint8_t* GetData(int index) const { return m_Buffers[static_cast<size_t>(index)].data.data(); }

private:
    struct ConstantBufferGLES
    {
        // The size lives here as well as in the key: a block of 65,536 bytes
        // (Mesa's limit) does not fit the key's 16 size bits.
        std::vector<uint8_t> data;
        GLuint glBuffer = 0;
        int16_t bindIndex = -1;
        bool dirty = true;
        int nameID = -1;
        int size = 0;
    };

    std::vector<uint32_t> m_Keys;
    std::vector<ConstantBufferGLES> m_Buffers;
};
