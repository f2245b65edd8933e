/*
 * Lays out, allocates, converts and serialises a mesh's vertex block, and writes transformed
 * copies of vertices. UpdateLayout derives the offsets, strides and data size; Resize and
 * SetStoredLayout call it before a block of that size is allocated. Channel data then moves
 * through CopyChannels, which works from two sets of descriptors and needs no VertexData object.
 * WriteBinary and ReadBinary carry the same record in opposite directions, and reading rebuilds
 * the layout instead of taking the stored offsets. The transform functions at the end stand apart
 * from the class and work on plain pointers and strides.
 */
#include "Runtime/Geometry/VertexData.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/WriteSpriteVertices.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace
{
constexpr int kVertexBlockAlignment = 32;
// Added only when memory is requested. m_DataSize leaves it out, so WriteBinary does not store it.
constexpr uint32_t kVertexBlockSlack = 16;

constexpr VertexChannelsLayout::Channel Element(ChannelFormat format, int dimension)
{
    return {format, static_cast<uint8_t>(dimension)};
}
} // namespace

// With all six channels in one stream a vertex takes 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes. A colour
// is one component of four bytes, hence dimension 1.
const VertexChannelsLayout kVertexChannelsLayoutFull = {
    {Element(kChannelFormatFloat, 3), Element(kChannelFormatFloat, 3), Element(kChannelFormatColor, 1),
     Element(kChannelFormatFloat, 2), Element(kChannelFormatFloat, 2), Element(kChannelFormatFloat, 4)}};
// Positions stay full floats. The half normal has four components, which makes it 8 bytes, and a
// full vertex takes 12 + 8 + 4 + 4 + 4 + 8 = 40 bytes.
const VertexChannelsLayout kVertexChannelsLayoutHalf = {
    {Element(kChannelFormatFloat, 3), Element(kChannelFormatHalf, 4), Element(kChannelFormatColor, 1),
     Element(kChannelFormatHalf, 2), Element(kChannelFormatHalf, 2), Element(kChannelFormatHalf, 4)}};
// Normal and tangent shrink to 4 bytes each, so a vertex with all channels takes 12 + 4 + 4 + 4 +
// 4 + 4 = 32 bytes.
const VertexChannelsLayout kVertexChannelsLayoutByteNormals = {
    {Element(kChannelFormatFloat, 3), Element(kChannelFormatByte, 4), Element(kChannelFormatColor, 1),
     Element(kChannelFormatHalf, 2), Element(kChannelFormatHalf, 2), Element(kChannelFormatByte, 4)}};
const VertexStreamsLayout kVertexStreamsLayoutSingle = {{kAllShaderChannelsMask, 0, 0, 0}};
// 0x23 is bits 0, 1 and 5: position, normal and tangent share stream 0. 0x1C is bits 2, 3 and 4:
// colour and both texture coordinates go to stream 1. In the full float formats the strides are 40
// and 20.
const VertexStreamsLayout kVertexStreamsLayoutSkinning = {{0x23, 0x1C, 0, 0}};

int GetVertexFormatSize(int format)
{
    static const int kSizes[kChannelFormatCount] = {4, 2, 4, 1};
    // The range check matters because SetStoredLayout runs UpdateLayout on formats taken from a
    // record before it validates them.
    return format >= 0 && format < kChannelFormatCount ? kSizes[format] : 0;
}

// Widens by shifting the ten mantissa bits up to the float's 23 and rebiasing the exponent from 15
// to 127. The sign is set aside first and put back last, so each case works on a positive
// magnitude.
float HalfToFloat(uint16_t half)
{
    uint32_t magnitude = half & 0x7FFFu;
    uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    uint32_t bits;
    // Zero has no leading one to normalise. Handling it here keeps the sign, so 0x8000 becomes
    // negative zero.
    if (magnitude == 0)
    {
        bits = sign;
    }
    else
    {
        uint32_t exponent = (half >> 10) & 0x1Fu;
        uint32_t shifted = magnitude << 13;
        if (exponent == 0x1F)
        {
            // Infinity and NaN need the float exponent 255, and 31 + 224 gives it: 0x7C00 shifts
            // to 0x0F800000 and ends as 0x7F800000. The mantissa bits of a NaN are kept.
            bits = shifted + 0x70000000u;
        }
        else if (exponent != 0)
        {
            // Adds 112, the difference of the two biases, to the exponent. For 0x3C00 the shifted
            // value 0x07800000 becomes 0x3F800000, which is 1.0.
            bits = shifted + 0x38000000u;
        }
        else
        {
            // A subnormal half: place the mantissa under exponent -14 and take
            // the implicit one away again.
            uint32_t biased = shifted + 0x38800000u;
            // The subtraction lets the float unit normalise the result. The smallest half, 0x0001,
            // becomes 2^-14 * (1 + 2^-10) and leaves 2^-24 once 2^-14 is taken away.
            float value;
            std::memcpy(&value, &biased, sizeof(value));
            value -= 0.000061035156f;
            std::memcpy(&bits, &value, sizeof(bits));
        }
        bits |= sign;
    }
    float result;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

// Each channel is walked on its own with its own strides, so the two sides may split their
// channels over streams differently. The caller must pass a count that both blocks hold and a mask
// of channels that both have.
void CopyChannels(uint32_t vertexCount, uint32_t channels, const ChannelInfo* sourceChannels,
                  const StreamInfo* sourceStreams, const uint8_t* sourceData, const StreamInfo* destStreams,
                  const ChannelInfo* destChannels, uint8_t* destData)
{
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        if ((channels & (1u << c)) == 0)
            continue;
        const ChannelInfo& src = sourceChannels[c];
        const ChannelInfo& dst = destChannels[c];
        const StreamInfo& srcStream = sourceStreams[src.stream];
        const StreamInfo& dstStream = destStreams[dst.stream];
        const uint8_t* in = sourceData + srcStream.offset + src.offset;
        uint8_t* out = destData + dstStream.offset + dst.offset;
        int inStride = srcStream.stride;
        int outStride = dstStream.stride;

        if (src.format == dst.format)
        {
            size_t bytes = static_cast<size_t>(GetVertexFormatSize(src.format)) * src.dimension;
            for (uint32_t i = 0; i < vertexCount; ++i, in += inStride, out += outStride)
                std::memcpy(out, in, bytes);
        }
        else if ((src.format == kChannelFormatHalf || src.format == kChannelFormatByte) &&
                 dst.format == kChannelFormatFloat)
        {
            // Only components present on both sides are converted. Four half components going to a
            // three-float channel lose the fourth; two going to three leave the third at 0.
            int shared = src.dimension < dst.dimension ? src.dimension : dst.dimension;
            bool half = src.format == kChannelFormatHalf;
            for (uint32_t i = 0; i < vertexCount; ++i, in += inStride, out += outStride)
            {
                float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                for (int k = 0; k < shared && k < 4; ++k)
                {
                    if (half)
                    {
                        uint16_t h;
                        std::memcpy(&h, in + 2 * k, sizeof(h));
                        values[k] = HalfToFloat(h);
                    }
                    else
                    {
                        // Maps the byte range 0 to 255 onto -1 to 1: 0 gives -1 and 255 gives 1.
                        values[k] = in[k] / 255.0f * 2.0f - 1.0f;
                    }
                }
                int written = dst.dimension < 4 ? dst.dimension : 4;
                std::memcpy(out, values, sizeof(float) * written);
            }
        }
        else
        {
            // Logged once for the channel, not per vertex, and the loop goes on with the next
            // channel.
            ErrorString("Unsupported conversion of vertex formats");
        }
    }
}

VertexData::~VertexData()
{
    Deallocate();
}

// Places channels stream by stream, and inside a stream in channel order. m_CurrentChannels starts
// at zero and collects what has been placed, so a requested channel that no stream mask names is
// dropped. Since m_Data and its contents stay as they were, a caller must afterwards reallocate or
// move the data to match.
void VertexData::UpdateLayout(uint32_t channels, uint32_t vertexCount, const VertexStreamsLayout& streams,
                              const VertexChannelsLayout& channelsLayout)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint64_t runningSize = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        // Clears dividerOp and frequency too, so these do not survive a new layout.
        stream = StreamInfo();
        uint32_t mask = channels & streams.channelMasks[s] & kAllShaderChannelsMask;
        // A channel already placed in an earlier stream stays there.
        mask &= ~m_CurrentChannels;
        stream.channelMask = mask;
        if (mask == 0)
            continue;
        m_CurrentChannels |= mask;
        int stride = 0;
        for (int c = 0; c < kVertexChannelCount; ++c)
        {
            if ((mask & (1u << c)) == 0)
                continue;
            ChannelInfo& info = m_Channels[c];
            info.stream = static_cast<uint8_t>(s);
            // The stride so far is this channel's offset: with full position and normal ahead of
            // it, a colour starts at byte 24.
            info.offset = static_cast<uint8_t>(stride);
            info.format = channelsLayout.channels[c].format;
            info.dimension = channelsLayout.channels[c].dimension;
            stride += GetVertexFormatSize(info.format) * info.dimension;
        }
        stream.stride = static_cast<uint8_t>(stride);
        // Each stream starts on a multiple of 16. Three full vertices in the skinning layout fill
        // 3 * 40 = 120 bytes, so stream 1 starts at 128 and the data ends at 128 + 60 = 188; the
        // last stream gets no padding.
        uint64_t offset = (runningSize + 15) & ~uint64_t(15);
        stream.offset = static_cast<uint32_t>(offset);
        m_VertexSize += stream.stride;
        runningSize = offset + uint64_t(vertexCount) * stream.stride;
    }
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        // Channels left out must not keep an old place: HasChannel tests the dimension, and Resize
        // compares these records byte by byte.
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo();
    }
    // The sum is kept in 64 bits so that it cannot wrap, and the limit leaves room for the slack
    // within 32 bits.
    m_DataSize = runningSize > 0xFFFFFFFFu - kVertexBlockSlack ? 0xFFFFFFFFu - kVertexBlockSlack
                                                               : static_cast<uint32_t>(runningSize);
}

// Overwrites m_Data without freeing it. Resize therefore holds the old pointer itself, and
// SetStoredLayout releases the block before AllocateStoredData comes here.
void VertexData::AllocateBlock(uint32_t dataSize)
{
    m_Data =
        static_cast<uint8_t*>(MemAlloc(size_t(dataSize) + kVertexBlockSlack, kMemVertexData, kVertexBlockAlignment));
}

// Vertices and channels that the old block did not have are not filled in here; the caller must
// write them.
void VertexData::Resize(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout& streams,
                        const VertexChannelsLayout& channelsLayout)
{
    // The old descriptors are saved first because UpdateLayout overwrites them, and without them
    // the old block could no longer be read.
    ChannelInfo oldChannels[kVertexChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    uint32_t oldCurrent = m_CurrentChannels;
    uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_Data;

    UpdateLayout(channels, vertexCount, streams, channelsLayout);

    // With equal descriptors every element keeps its offset, so reallocating is enough. A single
    // stream stays at offset 0 whatever the count, but a second stream usually moves: going from 3
    // to 4 full skinning vertices shifts it from 128 to 160, which needs the copy below. Neither
    // record has padding bytes, so memcmp compares only fields.
    if (oldData != nullptr && std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
        std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0)
    {
        m_Data = static_cast<uint8_t*>(
            MemRealloc(oldData, size_t(m_DataSize) + kVertexBlockSlack, kVertexBlockAlignment, kMemVertexData));
        return;
    }

    AllocateBlock(m_DataSize);
    if (oldData != nullptr)
    {
        uint32_t count = vertexCount < oldCount ? vertexCount : oldCount;
        CopyChannels(count, oldCurrent & m_CurrentChannels, oldChannels, oldStreams, oldData, m_Streams, m_Channels,
                     m_Data);
        // Freed only now, since CopyChannels reads from it.
        MemFree(oldData, kMemVertexData);
    }
}

bool VertexData::ConformsToStreamsLayout(const VertexStreamsLayout& streams) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        // A subset is enough: a stream may hold fewer channels than the layout allows, but none
        // that it assigns elsewhere. Data without channels conforms to every layout.
        if ((m_Streams[s].channelMask & ~streams.channelMasks[s]) != 0)
            return false;
    }
    return true;
}

bool VertexData::ConformsToChannelsLayout(const VertexChannelsLayout& channelsLayout) const
{
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        if (m_Channels[c].dimension == 0)
            continue;
        if (m_Channels[c].format != channelsLayout.channels[c].format ||
            m_Channels[c].dimension != channelsLayout.channels[c].dimension)
            return false;
    }
    return true;
}

VertexStreamsLayout VertexData::GetStreamsLayout() const
{
    VertexStreamsLayout layout;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        layout.channelMasks[s] = m_Streams[s].channelMask;
    return layout;
}

// Absent channels come out with dimension 0. Using the result to add such a channel would give it
// no bytes.
VertexChannelsLayout VertexData::GetChannelsLayout() const
{
    VertexChannelsLayout layout;
    for (int c = 0; c < kVertexChannelCount; ++c)
        layout.channels[c] = {m_Channels[c].format, m_Channels[c].dimension};
    return layout;
}

// This is where an iterator from MakeStrideIterator stands after m_VertexCount steps, so it serves
// as the end of a loop. It is for comparing, not for reading.
void* VertexData::GetChannelEnd(int channel) const
{
    StrideIterator<uint8_t> it = MakeStrideIterator<uint8_t>(channel);
    if (it.pointer == nullptr)
        return nullptr;
    return it.pointer + size_t(m_VertexCount) * it.stride;
}

// Descriptors and block must change hands together, as the offsets mean something only for their
// own block.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// Only the block goes; descriptors, counts and m_DataSize stay. The null pointer makes a second
// call harmless and makes MakeStrideIterator return null.
void VertexData::Deallocate()
{
    if (m_Data != nullptr)
        MemFree(m_Data, kMemVertexData);
    m_Data = nullptr;
}

// Keeps this object's layout and converts into it. The count is cut to what both sides hold, and
// channels missing on either side are skipped.
void VertexData::CopyChannelsFrom(uint32_t vertexCount, uint32_t channels, const VertexData& source)
{
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    uint32_t count = vertexCount;
    if (count > m_VertexCount)
        count = m_VertexCount;
    if (count > source.m_VertexCount)
        count = source.m_VertexCount;
    CopyChannels(count, channels & m_CurrentChannels & source.m_CurrentChannels, source.m_Channels, source.m_Streams,
                 source.m_Data, m_Streams, m_Channels, m_Data);
}

namespace
{
// Stores the machine's own byte order, which ByteReader copies back unchanged.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

struct ByteReader
{
    const uint8_t* bytes;
    size_t size;
    size_t position = 0;

    bool Read(void* destination, size_t count)
    {
        // position never passes size, so the subtraction cannot wrap, as adding a huge count to
        // position could. A failed read moves nothing.
        if (count > size - position)
            return false;
        std::memcpy(destination, bytes + position, count);
        position += count;
        return true;
    }
};
} // namespace

// The fields ahead of the data take 92 bytes: 12 for the first three numbers, 24 for the channels,
// 4 + 48 for the streams and 4 for the data size. Without a block the size is written as 0.
void VertexData::WriteBinary(std::vector<uint8_t>& out) const
{
    PutU32(out, m_CurrentChannels);
    PutU32(out, m_VertexCount);
    PutU32(out, kVertexChannelCount);
    for (const ChannelInfo& channel : m_Channels)
    {
        out.push_back(channel.stream);
        out.push_back(channel.offset);
        out.push_back(channel.format);
        out.push_back(channel.dimension);
    }
    PutU32(out, kMaxVertexStreams);
    for (const StreamInfo& stream : m_Streams)
    {
        PutU32(out, stream.channelMask);
        PutU32(out, stream.offset);
        out.push_back(stream.stride);
        out.push_back(stream.dividerOp);
        uint8_t frequency[2];
        std::memcpy(frequency, &stream.frequency, 2);
        out.insert(out.end(), frequency, frequency + 2);
    }
    uint32_t size = m_Data != nullptr ? m_DataSize : 0;
    PutU32(out, size);
    if (size != 0)
        out.insert(out.end(), m_Data, m_Data + size);
    // Padding counts from the start of out, while ReadBinary counts from its own first byte. The
    // two agree when the record begins at a multiple of 4 in out.
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// The stream masks decide which channels exist; currentChannels counts only when they are all
// empty or there are not four streams, and the single-stream float layout is then used. Stored
// offsets and strides are ignored and computed afresh.
bool VertexData::SetStoredLayout(uint32_t currentChannels, uint32_t vertexCount, const ChannelInfo* channels,
                                 size_t channelCount, const StreamInfo* streams, size_t streamCount)
{
    Deallocate();
    if (channelCount == kVertexChannelCount)
        std::memcpy(m_Channels, channels, sizeof(m_Channels));
    VertexStreamsLayout layout = {};
    uint32_t streamChannels = 0;
    if (streamCount == kMaxVertexStreams)
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            layout.channelMasks[s] = streams[s].channelMask;
            streamChannels |= streams[s].channelMask;
        }
    if (streamChannels != 0)
    {
        // A separate copy is needed, as UpdateLayout rewrites m_Channels while it reads the
        // formats.
        VertexChannelsLayout formats = GetChannelsLayout();
        UpdateLayout(streamChannels, vertexCount, layout, formats);
    }
    else
    {
        UpdateLayout(currentChannels, vertexCount, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    }

    // Formats and dimensions come from the record: an unknown format or more
    // than four components would let an element reach past its stream's
    // stride (which is one byte wide).
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        if ((m_CurrentChannels & (1u << c)) == 0)
            continue;
        // Within these limits a channel takes at most 16 bytes, so six in one stream make 96 and
        // fit the one-byte stride.
        if (m_Channels[c].format >= kChannelFormatCount || m_Channels[c].dimension > 4)
        {
            // The swap resets every descriptor and count at once. The block was already released
            // above, so the temporary has nothing to free.
            VertexData empty;
            Swap(empty);
            return false;
        }
    }
    return true;
}

uint8_t* VertexData::AllocateStoredData(uint32_t dataSize)
{
    // The layout was recomputed from the record: a data block smaller than
    // it would leave the channel iterators walking past the block.
    if (dataSize < m_DataSize)
    {
        Deallocate();
        return nullptr;
    }
    // The stored size may exceed what the layout needs; the larger one is kept, and WriteBinary
    // writes that many bytes again.
    m_DataSize = dataSize;
    AllocateBlock(dataSize);
    return m_Data;
}

bool VertexData::ReadBinary(const uint8_t* bytes, size_t size, size_t* consumed)
{
    ByteReader reader{bytes, size};
    // The old block goes before anything is parsed, so a failed read leaves no old vertices
    // behind. Descriptors may already have changed by then.
    Deallocate();
    uint32_t current = 0;
    uint32_t vertexCount = 0;
    int32_t channelCount = 0;
    if (!reader.Read(&current, 4) || !reader.Read(&vertexCount, 4) || !reader.Read(&channelCount, 4))
        return false;
    // The count is checked against the bytes left, at 4 per channel record, before the vector is
    // sized, so a bad count cannot cause a huge allocation.
    if (channelCount < 0 || size_t(channelCount) > (size - reader.position) / 4)
        return false;
    std::vector<ChannelInfo> readChannels(static_cast<size_t>(channelCount));
    for (ChannelInfo& channel : readChannels)
    {
        uint8_t record[4];
        if (!reader.Read(record, 4))
            return false;
        channel = {record[0], record[1], record[2], record[3]};
    }
    int32_t streamCount = 0;
    if (!reader.Read(&streamCount, 4) || streamCount < 0 || size_t(streamCount) > (size - reader.position) / 12)
        return false;
    std::vector<StreamInfo> readStreams(static_cast<size_t>(streamCount));
    for (StreamInfo& stream : readStreams)
    {
        // These results need no check: the test above made sure that 12 bytes remain for each
        // stream.
        reader.Read(&stream.channelMask, 4);
        reader.Read(&stream.offset, 4);
        reader.Read(&stream.stride, 1);
        reader.Read(&stream.dividerOp, 1);
        reader.Read(&stream.frequency, 2);
    }
    if (!SetStoredLayout(current, vertexCount, readChannels.data(), readChannels.size(), readStreams.data(),
                         readStreams.size()))
        return false;

    uint32_t dataSize = 0;
    if (!reader.Read(&dataSize, 4))
        return false;
    if (dataSize > size - reader.position)
        return false;
    // A stored size of 0 passes only if the recomputed layout needs no bytes either.
    uint8_t* block = AllocateStoredData(dataSize);
    if (block == nullptr)
        return false;
    reader.Read(block, dataSize);
    // Stops at the end of the input, so a last record whose padding was cut off is still accepted.
    while (reader.position % 4 != 0 && reader.position < size)
        ++reader.position;
    if (consumed != nullptr)
        *consumed = reader.position;
    return true;
}

namespace
{
// Leaves out the translation column, as directions have no place. With a uniform scale of 2, (0,
// 0, 1) becomes (0, 0, 2) and the division brings back length 1. in and out must not overlap,
// because each row reads all of in.
void TransformDirection(const Matrix4x4f& m, float scale, const float* in, float* out)
{
    for (int row = 0; row < 3; ++row)
        out[row] = (m.Get(row, 0) * in[0] + m.Get(row, 1) * in[1] + m.Get(row, 2) * in[2]) / scale;
}

const uint8_t* Advance(const StrideIterator<const void>& it, int vertex)
{
    return static_cast<const uint8_t*>(it.pointer) + size_t(vertex) * it.stride;
}
} // namespace

// Element sizes are fixed and no format is checked, so the sources must hold the full float
// formats. Position, colour and the first texture coordinates alone give 12 + 4 + 8 = 24 bytes per
// vertex; an absent channel takes no room.
void TransformVertices(const StrideIterator<const void>& position, const StrideIterator<const void>& normal,
                       const StrideIterator<const void>& color, const StrideIterator<const void>& texCoord0,
                       const StrideIterator<const void>& texCoord1, const StrideIterator<const void>& tangent,
                       uint8_t* destination, const Matrix4x4f& matrix, int vertexCount, bool forceGeneralPath)
{
    // Only the general loop exists; the flag lets callers insist on it once
    // faster routines are chosen here.
    (void)forceGeneralPath;
    float length = std::sqrt(matrix.Get(0, 0) * matrix.Get(0, 0) + matrix.Get(1, 0) * matrix.Get(1, 0) +
                             matrix.Get(2, 0) * matrix.Get(2, 0));
    // A first column of almost no length would blow up the division, so such a matrix leaves
    // directions undivided.
    float scale = length > 1e-6f ? length : 1.0f;
    uint8_t* out = destination;
    for (int i = 0; i < vertexCount; ++i)
    {
        if (position.pointer != nullptr)
        {
            float p[3];
            std::memcpy(p, Advance(position, i), sizeof(p));
            float r[3];
            for (int row = 0; row < 3; ++row)
                r[row] = matrix.Get(row, 0) * p[0] + matrix.Get(row, 1) * p[1] + matrix.Get(row, 2) * p[2] +
                         matrix.Get(row, 3);
            std::memcpy(out, r, sizeof(r));
            out += sizeof(r);
        }
        if (normal.pointer != nullptr)
        {
            float n[3];
            float r[3];
            std::memcpy(n, Advance(normal, i), sizeof(n));
            TransformDirection(matrix, scale, n, r);
            std::memcpy(out, r, sizeof(r));
            out += sizeof(r);
        }
        if (color.pointer != nullptr)
        {
            std::memcpy(out, Advance(color, i), 4);
            out += 4;
        }
        if (texCoord0.pointer != nullptr)
        {
            std::memcpy(out, Advance(texCoord0, i), 8);
            out += 8;
        }
        if (texCoord1.pointer != nullptr)
        {
            std::memcpy(out, Advance(texCoord1, i), 8);
            out += 8;
        }
        if (tangent.pointer != nullptr)
        {
            float t[4];
            float r[3];
            std::memcpy(t, Advance(tangent, i), sizeof(t));
            TransformDirection(matrix, scale, t, r);
            std::memcpy(out, r, sizeof(r));
            // The fourth tangent component is no direction and passes through untransformed.
            std::memcpy(out + 12, &t[3], 4);
            out += 16;
        }
    }
}

int TransformVerticesStrided(uint8_t* destination, const Matrix4x4f& matrix, size_t byteLength, const uint8_t* source,
                             int stride, bool hasNormals, bool hasTangents, uint32_t color)
{
    // Also keeps the division below from dividing by zero.
    if (stride <= 0 || source == nullptr)
        return 0;
    // A trailing part of a vertex is dropped: 100 bytes at a stride of 24 give 4 vertices, and end
    // then lies 96 bytes in, a whole number of strides from source.
    const size_t vertexCount = byteLength / size_t(stride);
    const uint8_t* end = source + vertexCount * size_t(stride);
    if (stride != kSpriteInputStride)
    {
        // Other strides carry the texture coordinates right after the position.
        WriteSpriteVerticesScalar(source, end, source + 12, matrix, destination, stride, color);
        return int(vertexCount);
    }
    // The sprite stride has three writers. Tangents are written only together with normals;
    // hasTangents alone falls through to the plain one.
    if (hasNormals && hasTangents)
        WriteSpriteVerticesNormalTangent(source, end, matrix, destination, color);
    else if (hasNormals)
        WriteSpriteVerticesNormal(source, end, matrix, destination, color);
    else
        WriteSpriteVertices(source, end, matrix, destination, color);
    return int(vertexCount);
}
