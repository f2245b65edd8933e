/*
 * Holds the default vertex layout, the intrusive ring that links vertex buffers, and the CPU copy
 * of mesh vertex data. BufferVertexData lays the used streams one after another in a single block
 * and records their offsets; mapping and the channel getters then work from those records, so it
 * has to run before them. A buffer takes itself out of its ring when it is destroyed.
 */
#include "Runtime/graphics/device/VBO.h"

#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

static_assert(kVertexChannelCount == kShaderChannelCount, "vertex data keeps one record per shader channel");

namespace
{
constexpr int kBufferAlignment = 16;
constexpr int kCpuCopyAlignment = 32;
// The CPU copy is this much larger than its layout.
constexpr int kCpuCopySlack = 16;

struct DefaultChannel
{
    int bytes;
    int format;
    int dimension;
};

constexpr DefaultChannel kDefaultChannels[kVertexChannelCount] = {
    {12, kChannelFormatFloat, 3}, // vertex
    {12, kChannelFormatFloat, 3}, // normal
    {4, kChannelFormatColor, 1},  // colour
    {8, kChannelFormatFloat, 2},  // texture coordinate 0
    {8, kChannelFormatFloat, 2},  // texture coordinate 1
    {16, kChannelFormatFloat, 4}, // tangent
};

// Rounds up to a multiple of 16: 1212 becomes 1216, while 1200 stays as it is.
int RoundUp16(int value)
{
    return (value + 15) & ~15;
}
} // namespace

int GetDefaultChannelByteSize(int channel)
{
    return kDefaultChannels[channel].bytes;
}

int GetDefaultChannelFormat(int channel)
{
    return kDefaultChannels[channel].format;
}

int GetDefaultChannelDimension(int channel)
{
    return kDefaultChannels[channel].dimension;
}

// Sums the sizes of the channels whose bits are set: mask 11 (bits 0, 1 and 3) gives 12 + 12 + 8 =
// 32.
int GetDefaultVertexStride(uint32_t channelMask)
{
    int stride = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) != 0)
            stride += kDefaultChannels[channel].bytes;
    }
    return stride;
}

// An empty ring is the head pointing at itself, so linking and unlinking need no special case for
// the ends.
VBOList::VBOList()
{
    m_Head.prev = &m_Head;
    m_Head.next = &m_Head;
}

// Detaches the buffers without deleting them. Their links become null, so a buffer that outlives
// the list does not touch the dead head in its own destructor.
VBOList::~VBOList()
{
    while (!IsEmpty())
        UnlinkVBO(*m_Head.next);
}

void VBOList::Link(VBO& vbo)
{
    LinkVBO(m_Head, vbo);
}

int VBOList::Count() const
{
    int count = 0;
    for (const VBOListNode* node = m_Head.next; node != &m_Head; node = node->next)
        ++count;
    return count;
}

// Adds the node at the tail, just before the head. A node that is already linked leaves its old
// place first, so it is never in two rings.
void LinkVBO(VBOListNode& head, VBOListNode& node)
{
    if (node.next != nullptr)
        UnlinkVBO(node);
    node.prev = head.prev;
    node.next = &head;
    head.prev->next = &node;
    head.prev = &node;
}

// A null next marks a node that is in no ring, which makes a second call harmless.
void UnlinkVBO(VBOListNode& node)
{
    if (node.next == nullptr)
        return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = nullptr;
    node.next = nullptr;
}

void* VBO::operator new(size_t size)
{
    return MemAlloc(size, kMemGfxDevice, kBufferAlignment);
}

void VBO::operator delete(void* block)
{
    MemFree(block, kMemGfxDevice);
}

void* DynamicVBO::operator new(size_t size)
{
    return MemAlloc(size, kMemGfxDevice, kBufferAlignment);
}

void DynamicVBO::operator delete(void* block)
{
    MemFree(block, kMemGfxDevice);
}

VBO::VBO() = default;

VBO::~VBO()
{
    UnlinkVBO(*this);
}

bool VBO::HasStreamWithMode(int mode) const
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        if (m_Streams[stream].channelMask != 0 && m_StreamModes[stream] == mode)
            return true;
    }
    return false;
}

BufferedVBO::~BufferedVBO()
{
    UnbufferVertexData();
}

// Streams without channels take no space; each of the others starts on a multiple of 16. For 101
// vertices with strides 12 and 8, the first takes 1212 bytes rounded to 1216, the second starts at
// 1216 and takes 808 rounded to 816. The size is then 2032 and the allocation 2048.
void BufferedVBO::BufferVertexData(const VertexBufferData& data)
{
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));

    // 64-bit arithmetic: a count and a stride from the mesh may not fit an int product.
    int64_t size = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& source = data.streams[stream];
        StreamInfo& copy = m_BufferedStreams[stream];
        copy = StreamInfo();
        if (source.channelMask == 0)
            continue;
        copy.channelMask = source.channelMask;
        copy.stride = source.stride;
        copy.offset = static_cast<uint32_t>(size);
        size += RoundUp16(static_cast<int>(static_cast<int64_t>(data.vertexCount) * source.stride));
    }

    const int allocation = static_cast<int>(size) + kCpuCopySlack;
    // A block of exactly the same size is reused; any other size, larger or smaller, gets a new
    // one.
    if (allocation != m_CpuAllocatedSize || m_CpuData == nullptr)
    {
        UnbufferVertexData();
        m_CpuData = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(allocation), kMemVertexData, kCpuCopyAlignment));
        m_CpuAllocatedSize = allocation;
    }
    m_CpuDataSize = static_cast<int>(size);
    m_VertexCount = data.vertexCount;

    // Without source data the layout and the block still exist, and the block's contents are left
    // as they were.
    if (data.buffer == nullptr)
        return;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& source = data.streams[stream];
        if (source.channelMask == 0)
            continue;
        const int64_t bytes = static_cast<int64_t>(data.vertexCount) * source.stride;
        // Never read past the mesh's block, whatever its stream records say.
        if (static_cast<int64_t>(source.offset) + bytes > data.bufferSize)
            continue;
        std::memcpy(m_CpuData + m_BufferedStreams[stream].offset, data.buffer + source.offset,
                    static_cast<size_t>(bytes));
    }
}

// Leaves the stream records alone, because BufferVertexData calls this after filling them. The
// zeroed fields make a repeated call do nothing.
void BufferedVBO::UnbufferVertexData()
{
    if (m_CpuData != nullptr)
        MemFree(m_CpuData, kMemVertexData);
    m_CpuData = nullptr;
    m_CpuAllocatedSize = 0;
}

// Hands out a pointer straight into the CPU copy, valid only until the block is freed or replaced.
// On false, out is left untouched.
bool BufferedVBO::MapVertexStream(VertexStreamMapping& out, unsigned stream)
{
    if (m_StreamModes[stream] == kStreamModeStatic || m_CpuData == nullptr)
        return false;
    const StreamInfo& copy = m_BufferedStreams[stream];
    out.data = m_CpuData + copy.offset;
    out.channelMask = copy.channelMask;
    out.stride = copy.stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[stream] = true;
    return true;
}

void BufferedVBO::UnmapVertexStream(unsigned stream)
{
    m_StreamMapped[stream] = false;
}

void BufferedVBO::GetChannelDataAndStrides(const uint8_t* data[kVertexChannelCount],
                                           int strides[kVertexChannelCount]) const
{
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        if (!info.IsValid())
        {
            data[channel] = nullptr;
            strides[channel] = 0;
            continue;
        }
        const StreamInfo& stream = m_BufferedStreams[info.stream];
        // Without a CPU copy the pointer is null, yet the stride is still reported.
        data[channel] = m_CpuData == nullptr ? nullptr : m_CpuData + stream.offset + info.offset;
        strides[channel] = stream.stride;
    }
}

void BufferedVBO::GetChannelOffsetsAndStrides(uintptr_t offsets[kVertexChannelCount],
                                              int strides[kVertexChannelCount]) const
{
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        const StreamInfo& stream = m_BufferedStreams[info.stream];
        // Counted from the start of the whole copy: a channel 12 bytes into a stream that starts
        // at 1216 gets 1228.
        offsets[channel] = stream.offset + info.offset;
        strides[channel] = stream.stride;
    }
}
