#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class Matrix4x4f;

// The plain records of a mesh's vertex layout, as the mesh hands them to its
// vertex buffer. A vertex is split over up to four streams; each of the six
// shader channels lives in one stream at a byte offset inside that stream's
// vertex.
// The channels are the shader channels in their order: vertex, normal,
// colour, texture coordinates 0 and 1, tangent.
constexpr int kVertexChannelCount = 6;
constexpr int kMaxVertexStreams = 4;

// One channel's place: its stream (0 to 3), its byte offset inside the
// stream's vertex, its format code and its component count (0: absent).
struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    bool IsValid() const { return dimension != 0; }
};

// One stream: bit c of channelMask is set when channel c lives in it; its
// byte offset in the data block and its bytes per vertex. dividerOp and
// frequency are the mesh's; the graphics device does not read them.
struct StreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
    uint16_t frequency = 0;
};

// What a vertex buffer receives with new vertex data. buffer may be null (the
// buffer then only lays out storage); it holds bufferSize bytes.
struct VertexBufferData
{
    ChannelInfo channels[kVertexChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* buffer = nullptr;
    int bufferSize = 0;
    int vertexCount = 0;
};

// 16-bit indices. A vertex buffer may keep the pointer for as long as the
// mesh keeps its index array (the buffer says whether it reads it).
struct IndexBufferData
{
    const uint16_t* indices = nullptr;
    int count = 0;
    // Bit (1 << topology) for every topology the mesh's submeshes use.
    uint32_t hasTopologies = 0;
};

// Channel c is bit (1 << c) of a channel mask.
constexpr uint32_t kAllShaderChannelsMask = 0x3F;

// Element formats of a channel; one component of each is
// GetVertexFormatSize bytes.
enum ChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatHalf = 1,
    // Four unsigned bytes, normalised: one packed 32-bit colour.
    kChannelFormatColor = 2,
    kChannelFormatByte = 3,
};
constexpr int kChannelFormatCount = 4;

// 4, 2, 4, 1; 0 for an unknown format, so a bad record never makes a
// channel larger than the data it was laid out for.
int GetVertexFormatSize(int format);

// How a mesh wants each channel stored.
struct VertexChannelsLayout
{
    struct Channel
    {
        uint8_t format;
        uint8_t dimension;
    };
    Channel channels[kVertexChannelCount];
};

// Which channels each stream holds.
struct VertexStreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

extern const VertexChannelsLayout kVertexChannelsLayoutFull;
extern const VertexChannelsLayout kVertexChannelsLayoutHalf;
extern const VertexChannelsLayout kVertexChannelsLayoutByteNormals;
extern const VertexStreamsLayout kVertexStreamsLayoutSingle;
extern const VertexStreamsLayout kVertexStreamsLayoutSkinning;

// A channel walked as a pointer and the byte step between vertices.
template <typename T> struct StrideIterator
{
    T* pointer = nullptr;
    int stride = 0;

    std::add_lvalue_reference_t<T> operator*() const { return *pointer; }
    StrideIterator& operator++()
    {
        pointer = reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(pointer) + stride);
        return *this;
    }
    bool operator!=(const void* end) const { return static_cast<const void*>(pointer) != end; }
};

// The vertex storage of a mesh: channel and stream descriptors and one data
// block that the streams share. The block is 32-byte aligned and carries 16
// spare bytes so that vector loads at the end of a channel stay inside it.
class VertexData
{
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Recomputes the descriptors, vertex size, current channels and data
    // size for the given channels; touches no data.
    void UpdateLayout(uint32_t channels, uint32_t vertexCount, const VertexStreamsLayout& streams,
                      const VertexChannelsLayout& channelsLayout);
    // Applies a new layout and sizes the block, keeping the vertices and
    // channels both layouts share.
    void Resize(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout& streams,
                const VertexChannelsLayout& channelsLayout);

    bool ConformsToStreamsLayout(const VertexStreamsLayout& streams) const;
    bool ConformsToChannelsLayout(const VertexChannelsLayout& channelsLayout) const;
    VertexStreamsLayout GetStreamsLayout() const;
    VertexChannelsLayout GetChannelsLayout() const;

    // The channel's element of vertex 0 and its stream's stride; a null
    // pointer when the channel is absent.
    template <typename T = void> StrideIterator<T> MakeStrideIterator(int channel) const
    {
        StrideIterator<T> it;
        if (!HasChannel(channel) || m_Data == nullptr)
            return it;
        const ChannelInfo& info = m_Channels[channel];
        it.pointer = reinterpret_cast<T*>(m_Data + m_Streams[info.stream].offset + info.offset);
        it.stride = m_Streams[info.stream].stride;
        return it;
    }
    // One past the channel's last element; null when absent.
    void* GetChannelEnd(int channel) const;

    bool HasChannel(int channel) const
    {
        return channel >= 0 && channel < kVertexChannelCount && (m_CurrentChannels & (1u << channel)) != 0 &&
               m_Channels[channel].dimension != 0;
    }

    void Swap(VertexData& other);
    void Deallocate();

    // Copies or converts the channels in the mask from another vertex data
    // for vertexCount vertices (both must hold that many).
    void CopyChannelsFrom(uint32_t vertexCount, uint32_t channels, const VertexData& source);

    // The stored record: current channels, vertex count, the channel and
    // stream arrays, then the data block, padded to a multiple of 4.
    // ReadBinary recomputes the layout from what it reads and refuses (false,
    // this data left empty of a block) a record that is cut short or whose
    // data block is smaller than the recomputed layout needs.
    void WriteBinary(std::vector<uint8_t>& out) const;
    bool ReadBinary(const uint8_t* bytes, size_t size, size_t* consumed = nullptr);
    // The two steps of reading, for readers that take the record's fields
    // one by one: the layout from the stored records (six channel records
    // replace the current ones, four stream records give the streams; false,
    // and this data emptied, for an unknown format or more than four
    // components), then the block for the stored data size (null, and no
    // block, when it is smaller than the layout needs).
    bool SetStoredLayout(uint32_t currentChannels, uint32_t vertexCount, const ChannelInfo* channels,
                         size_t channelCount, const StreamInfo* streams, size_t streamCount);
    uint8_t* AllocateStoredData(uint32_t dataSize);

    const ChannelInfo* GetChannels() const { return m_Channels; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    int GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() const { return m_Data; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }

private:
    void AllocateBlock(uint32_t dataSize);

    ChannelInfo m_Channels[kVertexChannelCount] = {};
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    int m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

// Copies or converts channels vertex by vertex between two layouts. Same
// formats are copied; half and byte widen to float; any other pair logs
// "Unsupported conversion of vertex formats" and leaves that channel of the
// destination unwritten.
void CopyChannels(uint32_t vertexCount, uint32_t channels, const ChannelInfo* sourceChannels,
                  const StreamInfo* sourceStreams, const uint8_t* sourceData, const StreamInfo* destStreams,
                  const ChannelInfo* destChannels, uint8_t* destData);

float HalfToFloat(uint16_t half);

// Writes transformed vertices interleaved and tightly packed in channel
// order, skipping channels whose iterator pointer is null: the position by
// the whole matrix, normal and tangent xyz by its 3x3 part divided by the
// length of its first column, the rest copied.
void TransformVertices(const StrideIterator<const void>& position, const StrideIterator<const void>& normal,
                       const StrideIterator<const void>& color, const StrideIterator<const void>& texCoord0,
                       const StrideIterator<const void>& texCoord1, const StrideIterator<const void>& tangent,
                       uint8_t* destination, const Matrix4x4f& matrix, int vertexCount, bool forceGeneralPath);

// Transforms interleaved sprite-style vertices (a position, then what the
// stride holds after it) from source to source + byteLength in one call into
// destination: the position, the normal when hasNormals, the colour word,
// the first texture coordinates and, with both flags, the tangent; the
// destination record is the default interleaved layout of those channels.
// Returns the vertices written.
int TransformVerticesStrided(uint8_t* destination, const Matrix4x4f& matrix, size_t byteLength, const uint8_t* source,
                             int stride, bool hasNormals, bool hasTangents, uint32_t color);
