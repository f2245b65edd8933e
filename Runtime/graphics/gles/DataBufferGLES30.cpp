/*
 * Wraps GL buffers and recycles them through a pool, so that storage is reused without overwriting
 * what a recent draw may still read. A user acquires a buffer, fills it with Upload, Update or
 * Map, calls MarkUsed when drawing and finally releases it. Release sends it to the pending list
 * or straight to the free map of its kind, and OnFrameEnd moves pending buffers on and deletes
 * aged ones. The manager's frame counter drives all of this, so buffers must not outlive their
 * manager.
 */
#include "Runtime/graphics/gles/DataBufferGLES30.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESCallTable.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kBufferAlignment = 16;
// Pending buffers return once the GPU can no longer read them: two frames.
constexpr uint32_t kFramesInUse = 2;
// Free buffers are aged every this many frames.
constexpr uint32_t kAgingPeriod = 10;
// A free buffer dies when its unused frames plus a bonus for its size
// (one frame per 6,000 bytes, at most 50) reach this.
constexpr float kAgeLimit = 59.0f;
constexpr float kBytesPerBonusFrame = 0.00016666666f;
constexpr float kMaxSizeBonus = 50.0f;

struct KindTarget
{
    GLenum target;
    GLenum usage;
};

// Indexed by DataBufferKind, so the rows must stay in the order of that enum.
constexpr KindTarget kKindTargets[kDataBufferKindCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
    {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

bool IsValidKind(int kind)
{
    return kind >= 0 && kind < kDataBufferKindCount;
}

const void* MemoryKey(GLuint name)
{
    return reinterpret_cast<const void*>(GLBufferMemoryKey(name));
}

// Unused frames count from the last MarkUsed, not from the release. A buffer of 600,000 bytes gets
// the full bonus of 50 and qualifies after 9 unused frames; one of a few bytes needs about 59.
bool ShouldAgeOut(uint32_t frame, const DataBufferGLES30& buffer)
{
    const float unused = static_cast<float>(frame - buffer.GetUseFrame());
    const float bonus = std::min(static_cast<float>(buffer.GetSize()) * kBytesPerBonusFrame, kMaxSizeBonus);
    return unused + bonus >= kAgeLimit;
}
} // namespace

void* DataBufferGLES30::operator new(size_t size)
{
    return MemAlloc(size, kMemGfxDevice, kBufferAlignment);
}

void DataBufferGLES30::operator delete(void* block)
{
    MemFree(block, kMemGfxDevice);
}

DataBufferGLES30::DataBufferGLES30(DataBufferManagerGLES30& manager, int size, int kind)
    : m_Manager(manager), m_Size(size), m_Kind(kind)
{
    GLES().GenBuffers(1, &m_Name);
    if (IsValidKind(kind))
    {
        m_Target = kKindTargets[kind].target;
        m_Usage = kKindTargets[kind].usage;
        return;
    }
    PrintConsole("ERROR: Invalid DataBufferGLES30 binding: %d", kind);
    PrintConsole("ERROR: Invalid DataBufferGLES30 usage: %d", kind);
    // An unknown kind still gets a working target, one that disturbs neither vertex nor index
    // bindings.
    m_Target = GL_COPY_WRITE_BUFFER;
    m_Usage = GL_DYNAMIC_DRAW;
}

DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Name == 0)
        return;
    if (m_StorageAllocated)
        UnregisterAllocation(MemoryKey(m_Name));
    GLES().DeleteBuffers(1, &m_Name);
}

void DataBufferGLES30::Bind() const
{
    GLES().BindBuffer(m_Target, m_Name);
}

// Leaves the target at 0 instead of restoring the earlier binding, so callers must bind again
// whatever they had there.
void DataBufferGLES30::Unbind() const
{
    GLES().BindBuffer(m_Target, 0);
}

void DataBufferGLES30::Upload(int size, const void* data)
{
    Bind();
    GLES().BufferData(m_Target, size, data, m_Usage);
    Unbind();
    // The statistics drift unless the old size leaves before the new one comes.
    if (m_StorageAllocated)
        UnregisterAllocation(MemoryKey(m_Name));
    RegisterAllocation(MemoryKey(m_Name), static_cast<size_t>(size), this, __FILE__, __LINE__);
    m_Size = size;
    m_AllocFrame = m_Manager.GetFrame();
    m_StorageAllocated = true;
}

// Never shrinks: a request for 100 bytes keeps storage of 256. Growing replaces the storage, and
// the old contents are lost.
void DataBufferGLES30::EnsureStorage(int size)
{
    if (!m_StorageAllocated || size > m_Size)
        RecreateStorage(size);
}

void DataBufferGLES30::Update(int offset, int length, const void* data)
{
    if (!m_StorageAllocated)
    {
        if (offset == 0 && length == m_Size)
        {
            Upload(m_Size, data);
            return;
        }
        // A partial first write needs storage of the full size to land in; the bytes outside the
        // range stay undefined.
        Upload(m_Size, nullptr);
    }
    GLESCallTable& gl = GLES();
    Bind();
    if (GetGraphicsCaps().useBufferDataForUpdates)
    {
        // No invalidate flag is passed, so the rest of the buffer keeps its contents.
        void* target = gl.MapBufferRange(m_Target, offset, length, GL_MAP_WRITE_BIT);
        if (target != nullptr)
        {
            std::memcpy(target, data, static_cast<size_t>(length));
            gl.UnmapBuffer(m_Target);
        }
    }
    else
    {
        gl.BufferSubData(m_Target, offset, length, data);
    }
    Unbind();
    m_WriteFrame = m_Manager.GetFrame();
}

void* DataBufferGLES30::Map(int offset, int length, GLbitfield access)
{
    if (!m_StorageAllocated)
        RecreateStorage(m_Size);
    Bind();
    void* pointer = GLES().MapBufferRange(m_Target, offset, length, access);
    // A mapping belongs to the buffer, not to the binding, so the pointer stays valid after this.
    // FlushMapped and Unmap bind the buffer again to reach it.
    Unbind();
    return pointer;
}

// The offset counts from the start of the mapped range, as GL defines it, not from the start of
// the buffer.
void DataBufferGLES30::FlushMapped(int offset, int length)
{
    Bind();
    GLES().FlushMappedBufferRange(m_Target, offset, length);
    Unbind();
}

void DataBufferGLES30::Unmap()
{
    Bind();
    GLES().UnmapBuffer(m_Target);
    Unbind();
    m_WriteFrame = m_Manager.GetFrame();
}

void DataBufferGLES30::MarkWritten()
{
    m_WriteFrame = m_Manager.GetFrame();
}

void DataBufferGLES30::MarkUsed()
{
    m_UseFrame = m_Manager.GetFrame();
    m_UsedInFrame = m_Manager.IsInsideFrame();
}

// A buffer drawn inside frame 5 is in use while the counter reads 5 or 6 and free at 7. The
// unsigned subtraction stays right when the counter wraps.
bool DataBufferGLES30::IsInUse() const
{
    return m_UsedInFrame && m_Manager.GetFrame() - m_UseFrame < kFramesInUse;
}

// With the name at 0 the destructor makes no GL call, so it cannot delete a buffer of the new
// context that was given the same number.
void DataBufferGLES30::ForgetName()
{
    if (m_Name != 0 && m_StorageAllocated)
        UnregisterAllocation(MemoryKey(m_Name));
    m_Name = 0;
    m_StorageAllocated = false;
}

void DataBufferGLES30::Release()
{
    m_Manager.ReleaseBuffer(this);
}

DataBufferManagerGLES30::~DataBufferManagerGLES30()
{
    ForgetAll();
}

DataBufferGLES30* DataBufferManagerGLES30::AcquireBuffer(int size, int kind)
{
    if (!IsValidKind(kind))
        return new DataBufferGLES30(*this, size, kind);
    FreeMap& free = m_Free[kind];
    // The first entry not smaller than the request is the tightest fit. For 1,000 bytes, a free
    // buffer of 1,999 is taken and one of 2,000 is not. The buffer keeps its own size, so GetSize
    // may exceed the request.
    const FreeMap::iterator found = free.lower_bound(size);
    // A buffer of twice the request or more is left for a larger request.
    if (found == free.end() || static_cast<int64_t>(found->first) >= 2 * static_cast<int64_t>(size))
        return new DataBufferGLES30(*this, size, kind);
    DataBufferGLES30* buffer = found->second;
    free.erase(found);
    return buffer;
}

void DataBufferManagerGLES30::ReleaseBuffer(DataBufferGLES30* buffer)
{
    if (buffer == nullptr)
        return;
    // A buffer of no known kind has no free map to wait in.
    if (!IsValidKind(buffer->GetKind()))
    {
        delete buffer;
        return;
    }
    if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else
        m_Free[buffer->GetKind()].emplace(buffer->GetSize(), buffer);
}

void DataBufferManagerGLES30::OnFrameEnd()
{
    // The counter advances before the pending scan, so buffers whose wait ends with this frame are
    // freed now.
    ++m_Frame;
    m_InsideFrame = false;

    for (size_t i = 0; i < m_Pending.size();)
    {
        DataBufferGLES30* buffer = m_Pending[i];
        if (buffer->IsInUse())
        {
            ++i;
            continue;
        }
        m_Free[buffer->GetKind()].emplace(buffer->GetSize(), buffer);
        // The last entry fills the gap, so i stays put to examine it next; the order of the list
        // does not matter.
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
    }

    if (m_Frame % kAgingPeriod != 0)
        return;
    for (FreeMap& free : m_Free)
    {
        for (FreeMap::iterator it = free.begin(); it != free.end();)
        {
            if (!ShouldAgeOut(m_Frame, *it->second))
            {
                ++it;
                continue;
            }
            delete it->second;
            it = free.erase(it);
        }
    }
}

// Reaches just the pending and free buffers. Those still held by users are in neither container,
// so their holders must call ForgetName on them.
void DataBufferManagerGLES30::ForgetAll()
{
    for (DataBufferGLES30* buffer : m_Pending)
    {
        buffer->ForgetName();
        delete buffer;
    }
    m_Pending.clear();
    for (FreeMap& free : m_Free)
    {
        for (auto& entry : free)
        {
            entry.second->ForgetName();
            delete entry.second;
        }
        free.clear();
    }
}

size_t DataBufferManagerGLES30::GetFreeCount(int kind) const
{
    return IsValidKind(kind) ? m_Free[kind].size() : 0;
}

bool DataBufferManagerGLES30::IsFree(const DataBufferGLES30* buffer) const
{
    if (buffer == nullptr || !IsValidKind(buffer->GetKind()))
        return false;
    // Compares addresses, since several buffers can share one size key.
    for (const auto& entry : m_Free[buffer->GetKind()])
    {
        if (entry.second == buffer)
            return true;
    }
    return false;
}

DataBufferManagerGLES30& GetDataBufferManagerGLES30()
{
    // Lives until the process ends, like the GL buffers it may still hold.
    static DataBufferManagerGLES30* s_Manager = new DataBufferManagerGLES30();
    return *s_Manager;
}
