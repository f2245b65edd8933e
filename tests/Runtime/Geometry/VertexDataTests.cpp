/*
 * Checks how vertex data is arranged in memory and what survives when that arrangement changes.
 * Layout tests compare strides and offsets with fixed numbers; the others fill channels through
 * stride iterators or raw bytes, then resize, copy, save and load, or transform, and read the
 * values back. Pointers, strides and offsets are fetched again after each Resize, because a new
 * layout moves the channels. FillPositions and ExpectPositions are a pair that follows the
 * positions through these changes. Channels are chosen by bit masks, where bit n stands for
 * channel n.
 */
#include "Runtime/Geometry/VertexData.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// One layout and the numbers expected for it. The offsets count from the start of a vertex within
// its stream, while stream1Offset counts from the start of the data.
struct LayoutCase
{
    const char* name;
    const VertexStreamsLayout* streams;
    uint32_t vertexCount;
    int stride0;
    int stride1;
    uint32_t stream1Offset;
    uint32_t dataSize;
    uint8_t offsets[kVertexChannelCount];
    uint8_t channelStreams[kVertexChannelCount];
};

TEST(VertexDataLayout, StreamsPackChannelsAndStartOnSixteenBytes)
{
    // The single stream adds up 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes per vertex. Skinning splits
    // them into 40 and 20. With 3 vertices stream 0 ends at 3 * 40 = 120, so stream 1 moves up to
    // 128, the next multiple of 16, and the data ends at 128 + 3 * 20 = 188.
    const LayoutCase cases[] = {
        {"single stream", &kVertexStreamsLayoutSingle, 10, 60, 0, 0, 600, {0, 12, 24, 28, 36, 44}, {0, 0, 0, 0, 0, 0}},
        {"skinning", &kVertexStreamsLayoutSkinning, 10, 40, 20, 400, 600, {0, 12, 0, 4, 12, 24}, {0, 0, 1, 1, 1, 0}},
        {"skinning, 3 vertices",
         &kVertexStreamsLayoutSkinning,
         3,
         40,
         20,
         128,
         188,
         {0, 12, 0, 4, 12, 24},
         {0, 0, 1, 1, 1, 0}},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData data;
        data.UpdateLayout(kAllShaderChannelsMask, c.vertexCount, *c.streams, kVertexChannelsLayoutFull);
        EXPECT_EQ(data.GetStream(0).stride, c.stride0);
        EXPECT_EQ(data.GetStream(1).stride, c.stride1);
        EXPECT_EQ(data.GetStream(0).offset, 0u);
        EXPECT_EQ(data.GetStream(1).offset, c.stream1Offset);
        EXPECT_EQ(data.GetDataSize(), c.dataSize);
        EXPECT_EQ(data.GetVertexSize(), c.stride0 + c.stride1);
        EXPECT_EQ(data.GetChannelMask(), kAllShaderChannelsMask);
        for (int ch = 0; ch < kVertexChannelCount; ++ch)
        {
            EXPECT_EQ(data.GetChannel(ch).offset, c.offsets[ch]) << "channel " << ch;
            EXPECT_EQ(data.GetChannel(ch).stream, c.channelStreams[ch]) << "channel " << ch;
        }
        // UpdateLayout only works out the arrangement; no memory has been allocated.
        EXPECT_EQ(data.GetDataPtr(), nullptr);
    }
}

TEST(VertexDataLayout, AbsentChannelsAreZeroAndHaveNoIterator)
{
    VertexData data;
    data.Resize(4, 0x01 | 0x08, kVertexStreamsLayoutSingle, kVertexChannelsLayoutHalf);
    // Positions take 12 bytes and the first texture coordinates 4, as two half floats.
    EXPECT_EQ(data.GetStream(0).stride, 12 + 4);
    const ChannelInfo& normal = data.GetChannel(kShaderChannelNormal);
    // The combined bits are zero only if each of the four fields is zero.
    EXPECT_EQ(normal.stream | normal.offset | normal.format | normal.dimension, 0);
    EXPECT_EQ(data.MakeStrideIterator<float>(kShaderChannelNormal).pointer, nullptr);
    EXPECT_EQ(data.GetChannelEnd(kShaderChannelNormal), nullptr);
    StrideIterator<uint8_t> uv = data.MakeStrideIterator<uint8_t>(kShaderChannelTexCoord0);
    ASSERT_NE(uv.pointer, nullptr);
    // The end lies one stride per vertex behind the channel's own first byte, not at the end of
    // the data. That is what lets a loop compare an iterator with it by inequality.
    EXPECT_EQ(data.GetChannelEnd(kShaderChannelTexCoord0), uv.pointer + 4 * 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32, 0u);
    EXPECT_TRUE(data.ConformsToChannelsLayout(kVertexChannelsLayoutHalf));
    EXPECT_FALSE(data.ConformsToChannelsLayout(kVertexChannelsLayoutFull));
    EXPECT_TRUE(data.ConformsToStreamsLayout(kVertexStreamsLayoutSingle));
    EXPECT_FALSE(data.ConformsToStreamsLayout(kVertexStreamsLayoutSkinning));
}

// Gives each vertex a position that can be told apart, such as (3, 3.5, -3) for vertex 3. The
// iterator yields the first float, and the address of that float leads to the other two.
void FillPositions(VertexData& data)
{
    int i = 0;
    for (StrideIterator<float> it = data.MakeStrideIterator<float>(kShaderChannelVertex);
         it != data.GetChannelEnd(kShaderChannelVertex); ++it, ++i)
    {
        (&*it)[0] = float(i);
        (&*it)[1] = float(i) + 0.5f;
        (&*it)[2] = -float(i);
    }
}

// Expects positions stored as three floats and at least count vertices.
void ExpectPositions(const VertexData& data, int count)
{
    StrideIterator<float> it = data.MakeStrideIterator<float>(kShaderChannelVertex);
    for (int i = 0; i < count; ++i, ++it)
    {
        EXPECT_EQ((&*it)[0], float(i));
        EXPECT_EQ((&*it)[1], float(i) + 0.5f);
        EXPECT_EQ((&*it)[2], -float(i));
    }
}

TEST(VertexDataResize, KeepsSharedVerticesInPlaceAndAcrossLayouts)
{
    VertexData data;
    data.Resize(8, 0x01 | 0x04, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    FillPositions(data);
    // Same channels and layout, only more vertices. Just the first eight are compared, since the
    // twelve new ones were never filled.
    data.Resize(20, 0x01 | 0x04, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    EXPECT_EQ(data.GetVertexCount(), 20u);
    ExpectPositions(data, 8);

    // Moving to the skinning layout with a new channel copies the positions
    // into the new block.
    data.Resize(5, 0x01 | 0x04 | 0x02, kVertexStreamsLayoutSkinning, kVertexChannelsLayoutFull);
    // The colours have moved to stream 1, while the positions share stream 0 with the new normals
    // and so have a new stride.
    EXPECT_EQ(data.GetStream(1).channelMask, 0x04u);
    ExpectPositions(data, 5);
}

TEST(VertexDataConversion, HalfToFloat)
{
    struct Case
    {
        uint16_t half;
        float value;
    };
    // These cover a normal number, a negative one, infinity, the smallest and the largest
    // subnormal (1 and 1023 times 2 to the power -24) and a rounded third. For 0x3555 the exponent
    // bits are 13 and the fraction 341, so the value is (1 + 341 / 1024) / 4 = 0.333251953125.
    const Case cases[] = {{0x3C00, 1.0f},
                          {0xC000, -2.0f},
                          {0x7C00, std::numeric_limits<float>::infinity()},
                          {0x0001, std::ldexp(1.0f, -24)},
                          {0x03FF, std::ldexp(1023.0f, -24)},
                          {0x3555, 0.333251953125f}};
    for (const Case& c : cases)
        EXPECT_EQ(HalfToFloat(c.half), c.value) << std::hex << c.half;
    float negativeZero = HalfToFloat(0x8000);
    EXPECT_EQ(negativeZero, 0.0f);
    // Minus zero compares equal to zero, so the sign needs a check of its own. In the same way
    // NaN, unequal even to itself, needs isnan.
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
}

TEST(VertexDataConversion, CompactLayoutsWidenToFullPrecision)
{
    VertexData data;
    data.Resize(2, 0x01 | 0x02 | 0x08, kVertexStreamsLayoutSingle, kVertexChannelsLayoutByteNormals);
    uint8_t* normals = data.MakeStrideIterator<uint8_t>(kShaderChannelNormal).pointer;
    int stride = data.GetStream(0).stride;
    // The ends of the byte range: 0 must widen to -1 and 255 to 1. The fourth byte is not compared
    // below.
    const uint8_t bytes[2][4] = {{0, 255, 0, 255}, {255, 0, 255, 0}};
    std::memcpy(normals, bytes[0], 4);
    std::memcpy(normals + stride, bytes[1], 4);
    uint16_t* uv = data.MakeStrideIterator<uint16_t>(kShaderChannelTexCoord0).pointer;
    uv[0] = 0x3C00;
    uv[1] = 0xC000;

    // The vertex count stays the same; the change of layout alone makes Resize convert the values.
    data.Resize(2, 0x01 | 0x02 | 0x08, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    const float* n = data.MakeStrideIterator<float>(kShaderChannelNormal).pointer;
    int fullStride = data.GetStream(0).stride;
    EXPECT_EQ(n[0], -1.0f);
    EXPECT_EQ(n[1], 1.0f);
    EXPECT_EQ(n[2], -1.0f);
    // The stride counts bytes, so the step to the next vertex goes through a byte pointer.
    const float* n1 = reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(n) + fullStride);
    EXPECT_EQ(n1[0], 1.0f);
    EXPECT_EQ(n1[1], -1.0f);
    const float* t = data.MakeStrideIterator<float>(kShaderChannelTexCoord0).pointer;
    EXPECT_EQ(t[0], 1.0f);
    EXPECT_EQ(t[1], -2.0f);
}

TEST(VertexDataConversion, NarrowingLogsAndLeavesTheChannelAlone)
{
    VertexData source;
    source.Resize(3, 0x01 | 0x02, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    FillPositions(source);
    VertexData dest;
    dest.Resize(3, 0x01 | 0x02, kVertexStreamsLayoutSingle, kVertexChannelsLayoutHalf);
    uint8_t* normals = dest.MakeStrideIterator<uint8_t>(kShaderChannelNormal).pointer;
    // A marker pattern that would show any write to the first eight bytes of the normals.
    std::memset(normals, 0xAB, 8);

    LogCapture log;
    // Asks for both channels: the positions have the same format on both sides and are copied, the
    // normals would have to go from float to half and are refused.
    dest.CopyChannelsFrom(3, 0x01 | 0x02, source);
    // Logged once for the channel, not once for each of the three vertices.
    EXPECT_EQ(log.CountOf("Unsupported conversion of vertex formats"), 1);
    ExpectPositions(dest, 3);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(normals[i], 0xAB);
}

TEST(VertexDataRecord, RoundTripsAndRecomputesTheLayout)
{
    VertexData data;
    data.Resize(6, 0x01 | 0x04 | 0x08, kVertexStreamsLayoutSkinning, kVertexChannelsLayoutFull);
    FillPositions(data);
    std::vector<uint8_t> bytes;
    data.WriteBinary(bytes);
    EXPECT_EQ(bytes.size() % 4, 0u);
    // The fixed part is 92 bytes: channel mask, vertex count and channel count, six channels of 4
    // bytes, stream count, four streams of 12 bytes and the data size. The data follows, rounded
    // up to a multiple of 4, so 189 bytes would take 192.
    EXPECT_EQ(bytes.size(), 4 + 4 + 4 + 24 + 4 + 48 + 4 + ((data.GetDataSize() + 3) & ~3u));

    // Offsets and strides in the record are not trusted.
    bytes[12 + 4 * kShaderChannelTexCoord0 + 1] = 200;
    // The stream records start at 12 + 24 + 4; 12 more leads to stream 1 and the last 4 past its
    // first field. ReadBinary must still arrive at the layout that the original data has.
    bytes[12 + 24 + 4 + 12 + 4] = 0xF0;
    VertexData read;
    size_t consumed = 0;
    ASSERT_TRUE(read.ReadBinary(bytes.data(), bytes.size(), &consumed));
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(read.GetStream(1).offset, data.GetStream(1).offset);
    EXPECT_EQ(read.GetChannel(kShaderChannelTexCoord0).offset, data.GetChannel(kShaderChannelTexCoord0).offset);
    EXPECT_EQ(read.GetDataSize(), data.GetDataSize());
    ExpectPositions(read, 6);
}

// Writes a record by hand, in the order that WriteBinary uses.
std::vector<uint8_t> RecordWithoutStreams(uint32_t channels, uint32_t vertexCount, uint32_t dataSize)
{
    std::vector<uint8_t> bytes;
    auto u32 = [&](uint32_t v)
    {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
    };
    u32(channels);
    u32(vertexCount);
    u32(6);
    // Zero bytes for the six channel records and, below, the four stream records: the channel mask
    // alone says what the data holds.
    bytes.insert(bytes.end(), 24, 0);
    u32(4);
    bytes.insert(bytes.end(), 48, 0);
    u32(dataSize);
    bytes.insert(bytes.end(), dataSize, 0x11);
    return bytes;
}

TEST(VertexDataRecord, StreamsOfNoChannelsReadAsOneFullPrecisionStream)
{
    // Five vertices with 12 bytes of position and 4 of colour need exactly 80 bytes.
    std::vector<uint8_t> bytes = RecordWithoutStreams(0x01 | 0x04, 5, 80);
    VertexData read;
    ASSERT_TRUE(read.ReadBinary(bytes.data(), bytes.size()));
    EXPECT_EQ(read.GetStream(0).channelMask, 0x05u);
    EXPECT_EQ(read.GetStream(0).stride, 16);
    EXPECT_EQ(read.GetChannel(kShaderChannelColor).format, kChannelFormatColor);
    EXPECT_EQ(read.GetChannel(kShaderChannelColor).offset, 12);
}

TEST(VertexDataRecord, RefusesRecordsThatWouldReadPastTheBlock)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Four positions of 12 bytes fill the 48 exactly. The other records are this one with a single
    // thing wrong, so each refusal has one cause.
    std::vector<uint8_t> good = RecordWithoutStreams(0x01, 4, 48);
    std::vector<uint8_t> shortBlock = RecordWithoutStreams(0x01, 4, 47);
    // 0x40000000 * 12 is three times 2 to the power 32, which becomes 0 in 32 bits and would seem
    // to fit into any block.
    std::vector<uint8_t> hugeCount = RecordWithoutStreams(0x01, 0x40000000, 48);
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> tooManyChannels = good;
    // Bytes 8 and 9 belong to the channel count, behind the mask and the vertex count.
    tooManyChannels[8] = 0xFF;
    tooManyChannels[9] = 0xFF;
    std::vector<uint8_t> sizeBeyondFile = good;
    sizeBeyondFile[12 + 24 + 4 + 48] = 0xFF;

    // A stream record naming a channel whose format is unknown.
    VertexData wide;
    wide.Resize(2, 0x01, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    std::vector<uint8_t> badFormat;
    wide.WriteBinary(badFormat);
    // A channel record starts at byte 12 and holds its format in byte 2 and its dimension in byte
    // 3.
    badFormat[12 + 2] = 7;
    std::vector<uint8_t> badDimension;
    wide.WriteBinary(badDimension);
    badDimension[12 + 3] = 200;

    const Case cases[] = {{"data block smaller than the layout", shortBlock},
                          {"vertex count beyond the block", hugeCount},
                          {"record cut short", cut},
                          {"channel count beyond the record", tooManyChannels},
                          {"data size beyond the record", sizeBeyondFile},
                          {"unknown format", badFormat},
                          {"dimension above four", badDimension}};
    VertexData check;
    // The unchanged record has to be read first, or the refusals below would prove nothing.
    ASSERT_TRUE(check.ReadBinary(good.data(), good.size()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData read;
        EXPECT_FALSE(read.ReadBinary(c.bytes.data(), c.bytes.size()));
        // A refused record must not leave a block behind, not even a partly filled one.
        EXPECT_EQ(read.GetDataPtr(), nullptr);
    }
}

TEST(VertexDataTransform, UniformScaleScalesPositionsAndKeepsNormalLength)
{
    VertexData data;
    // Position, normal, colour and tangent, 12 + 12 + 4 + 16 = 44 bytes per vertex, which gives
    // the offsets 24 and 28 used below.
    data.Resize(2, 0x01 | 0x02 | 0x04 | 0x20, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    int stride = data.GetStream(0).stride;
    uint8_t* base = data.GetDataPtr();
    const float vertex0[3 + 3] = {1, 2, 3, 0, 0.6f, 0.8f};
    const float vertex1[3 + 3] = {-1, 0, 4, 1, 0, 0};
    std::memcpy(base, vertex0, sizeof(vertex0));
    std::memcpy(base + stride, vertex1, sizeof(vertex1));
    const uint8_t color[4] = {1, 2, 3, 4};
    std::memcpy(base + 24, color, 4);
    const float tangent[4] = {0, 1, 0, -1};
    std::memcpy(base + 28, tangent, 16);

    Matrix4x4f m;
    // Starts from all zeros, so the result is a scale by 2 and a shift of 10 along x.
    std::memset(&m, 0, sizeof(m));
    m.Get(0, 0) = 2;
    m.Get(1, 1) = 2;
    m.Get(2, 2) = 2;
    m.Get(3, 3) = 1;
    m.Get(0, 3) = 10;

    // Channels 3 and 4 are absent, so their iterators carry a null pointer and add nothing to the
    // output.
    auto iterator = [&](int channel)
    {
        StrideIterator<const void> it;
        StrideIterator<uint8_t> raw = data.MakeStrideIterator<uint8_t>(channel);
        it.pointer = raw.pointer;
        it.stride = raw.stride;
        return it;
    };
    // Room for two packed vertices and one extra byte, which must still be 0xEE at the end if
    // nothing was written past them.
    std::vector<uint8_t> out(2 * (12 + 12 + 4 + 16) + 1, 0xEE);
    TransformVertices(iterator(0), iterator(1), iterator(2), iterator(3), iterator(4), iterator(5), out.data(), m, 2,
                      true);
    float v[11];
    std::memcpy(v, out.data(), 24);
    // The position is scaled and shifted: 1 * 2 + 10 = 12, then 2 * 2 and 3 * 2. The normal below
    // must neither shift nor double, so 0.6 stays 0.6 and does not become 1.2.
    EXPECT_FLOAT_EQ(v[0], 12);
    EXPECT_FLOAT_EQ(v[1], 4);
    EXPECT_FLOAT_EQ(v[2], 6);
    EXPECT_FLOAT_EQ(v[3], 0);
    EXPECT_FLOAT_EQ(v[4], 0.6f);
    EXPECT_FLOAT_EQ(v[5], 0.8f);
    EXPECT_EQ(std::memcmp(out.data() + 24, color, 4), 0);
    float t[4];
    std::memcpy(t, out.data() + 28, 16);
    EXPECT_FLOAT_EQ(t[1], 1.0f);
    // The fourth tangent value is a sign and passes through without being scaled.
    EXPECT_EQ(t[3], -1.0f);
    float p1[3];
    // Vertex 1 follows directly at byte 44: -1 * 2 + 10 = 8 and 4 * 2 = 8.
    std::memcpy(p1, out.data() + 44, 12);
    EXPECT_FLOAT_EQ(p1[0], 8);
    EXPECT_FLOAT_EQ(p1[2], 8);
    EXPECT_EQ(out.back(), 0xEE);
}
} // namespace
