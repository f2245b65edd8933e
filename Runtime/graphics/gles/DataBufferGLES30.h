#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// What a pooled buffer holds; its GL target and usage follow from it.
enum DataBufferKind : int
{
    kDataBufferStaticVertex = 0,
    kDataBufferDynamicVertex = 1,
    kDataBufferTransformFeedback = 2,
    kDataBufferStaticIndex = 3,
    kDataBufferDynamicIndex = 4,
    kDataBufferStaticUniform = 5,
    kDataBufferDynamicUniform = 6,
    kDataBufferKindCount = 7,
};

class DataBufferManagerGLES30;

// One GL buffer of the OpenGL ES 3.0 device. Users never delete it: they hand
// it back to its pool (Release), which keeps it from the next user while a
// draw of this or the previous device frame may still read it. Main thread only.
class DataBufferGLES30
{
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Generates the GL name; storage comes with the first upload.
    DataBufferGLES30(DataBufferManagerGLES30& manager, int size, int kind);
    // Deletes the GL name unless it was forgotten.
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // New storage of size bytes, filled from data when it is not null.
    void Upload(int size, const void* data);
    void RecreateStorage(int size) { Upload(size, nullptr); }
    // Storage of at least size bytes.
    void EnsureStorage(int size);
    // Writes a range; the first write of the whole buffer allocates and fills in one call.
    void Update(int offset, int length, const void* data);
    // Maps a range (storage is allocated first when missing); null when GL refuses.
    void* Map(int offset, int length, GLbitfield access);
    void FlushMapped(int offset, int length);
    void Unmap();
    void MarkWritten();
    void MarkUsed();
    // Drawn inside this device frame or the previous one. A draw outside
    // device frames (a tool that never begins one) holds nothing back: no
    // frame end would ever let the buffer go, and GL itself keeps a buffer
    // that a queued draw still reads.
    bool IsInUse() const;
    // After a context loss: the name belongs to the old context.
    void ForgetName();
    void Release();

    GLuint GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    int GetKind() const { return m_Kind; }
    GLenum GetTarget() const { return m_Target; }
    GLenum GetUsage() const { return m_Usage; }
    bool HasStorage() const { return m_StorageAllocated; }
    uint32_t GetAllocFrame() const { return m_AllocFrame; }
    uint32_t GetWriteFrame() const { return m_WriteFrame; }
    uint32_t GetUseFrame() const { return m_UseFrame; }

private:
    void Bind() const;
    void Unbind() const;

    DataBufferManagerGLES30& m_Manager;
    GLuint m_Name = 0;
    int m_Size = 0;
    int m_Kind = 0;
    GLenum m_Target = 0;
    GLenum m_Usage = 0;
    bool m_StorageAllocated = false;
    uint32_t m_AllocFrame = 0;
    uint32_t m_WriteFrame = 0;
    uint32_t m_UseFrame = 0;
    bool m_UsedInFrame = false;
};

// The process-wide pool of the OpenGL ES 3.0 device's GL buffers, by kind and
// size. Acquiring takes the smallest free buffer of the kind that is large
// enough but less than twice the request; released buffers that a recent draw
// used inside a device frame wait on a pending list until two frames have
// ended; free buffers left unused long enough are deleted, larger ones sooner.
// Main thread only; no lock.
class DataBufferManagerGLES30
{
public:
    DataBufferManagerGLES30() = default;
    ~DataBufferManagerGLES30();
    DataBufferManagerGLES30(const DataBufferManagerGLES30&) = delete;
    DataBufferManagerGLES30& operator=(const DataBufferManagerGLES30&) = delete;

    DataBufferGLES30* AcquireBuffer(int size, int kind);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    // At the start and the end of every frame of the OpenGL ES 3.0 device.
    void OnFrameBegin() { m_InsideFrame = true; }
    void OnFrameEnd();
    bool IsInsideFrame() const { return m_InsideFrame; }
    // After a context loss: every buffer is freed without deleting its name.
    void ForgetAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(int kind) const;
    // Whether the buffer waits in the free map of its kind.
    bool IsFree(const DataBufferGLES30* buffer) const;

private:
    using FreeMap = std::multimap<int, DataBufferGLES30*>;

    uint32_t m_Frame = 0;
    bool m_InsideFrame = false;
    std::vector<DataBufferGLES30*> m_Pending;
    FreeMap m_Free[kDataBufferKindCount];
};

DataBufferManagerGLES30& GetDataBufferManagerGLES30();

// The key under which GL buffers enter the memory statistics.
inline uintptr_t GLBufferMemoryKey(GLuint name)
{
    return static_cast<uintptr_t>(name) | 0xC0000000u;
}
