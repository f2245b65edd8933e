/*
 * Checks what vertex buffers do on the CPU side, without a GL context: default channel layouts,
 * the aligned copy of the source data, stream mapping, and membership in a buffer list. A stub
 * buffer passes its vertex updates on to the base class, and a two-stream source supplies the
 * sizes and offsets that the expected numbers follow from. The last test goes through a recording
 * device to cover the base device's own buffer functions.
 */
#include "Runtime/graphics/device/VBO.h"

#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// A buffered vertex buffer without GL: what the base classes do on their own.
class CpuOnlyVBO final : public BufferedVBO
{
public:
    // The one override that does any work: it hands the data to the base's copy routine, so the
    // tests reach that routine through the public update call.
    void UpdateVertexData(const VertexBufferData& data) override { BufferVertexData(data); }
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, int, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, const uint16_t*, uint32_t, int, uint32_t, uint32_t, uint32_t) override
    {
    }
    bool IsVertexBufferLost() const override { return false; }
    void DeleteBuffers() override {}
};

// Two streams over 10 vertices: positions (stride 12) and normal + uv (stride 20).
struct TwoStreamData
{
    // The buffer pointer in data refers to this vector, so the struct must outlive each use of
    // data and must not be copied: the copy would still point at the original's bytes.
    std::vector<uint8_t> bytes;
    VertexBufferData data;

    TwoStreamData()
    {
        // 120 bytes of positions, then 200 bytes of normals and uvs with no gap between them, 320
        // in all.
        bytes.resize(10 * 12 + 10 * 20);
        // Stepping by 7 modulo 256 repeats only after 256 bytes, so a copy taken from an offset
        // that is off by less than that fails the comparison.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        data.channels[kShaderChannelNormal] = ChannelInfo{1, 0, kChannelFormatFloat, 3};
        // The uv starts after the normal's three floats, at byte 12; its own two floats bring the
        // stride to 20.
        data.channels[kShaderChannelTexCoord0] = ChannelInfo{1, 12, kChannelFormatFloat, 2};
        data.streams[0] = StreamInfo{1u << kShaderChannelVertex, 0, 12, 0, 0};
        data.streams[1] = StreamInfo{(1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0), 120, 20, 0, 0};
        data.buffer = bytes.data();
        data.bufferSize = static_cast<int>(bytes.size());
        data.vertexCount = 10;
    }
};

TEST(VertexFormatTest, DefaultLayout_GivesEachChannelItsSizeFormatAndDimension)
{
    struct Row
    {
        int channel, bytes, format, dimension;
    };
    const Row rows[] = {
        {kShaderChannelVertex, 12, kChannelFormatFloat, 3},   {kShaderChannelNormal, 12, kChannelFormatFloat, 3},
        {kShaderChannelColor, 4, kChannelFormatColor, 1},     {kShaderChannelTexCoord0, 8, kChannelFormatFloat, 2},
        {kShaderChannelTexCoord1, 8, kChannelFormatFloat, 2}, {kShaderChannelTangent, 16, kChannelFormatFloat, 4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.channel);
        EXPECT_EQ(GetDefaultChannelByteSize(row.channel), row.bytes);
        EXPECT_EQ(GetDefaultChannelFormat(row.channel), row.format);
        EXPECT_EQ(GetDefaultChannelDimension(row.channel), row.dimension);
    }
    EXPECT_EQ(GetDefaultVertexStride((1u << kShaderChannelVertex) | (1u << kShaderChannelColor)), 16);
    // The mask takes in the six channels of the table: 12 + 12 + 4 + 8 + 8 + 16 = 60.
    EXPECT_EQ(GetDefaultVertexStride(0x3F), 60);
}

TEST(BufferedVBOTest, BufferVertexData_LaysStreamsOutOnSixteenByteBoundaries)
{
    TwoStreamData source;
    CpuOnlyVBO vbo;
    vbo.UpdateVertexData(source.data);

    EXPECT_EQ(vbo.GetBufferedStream(0).offset, 0u);
    // Positions end at byte 120, which rounds up to 128, the next multiple of 16.
    EXPECT_EQ(vbo.GetBufferedStream(1).offset, 128u);
    // The second stream ends at 128 + 200 = 328, rounded up to 336. The allocation is 16 bytes
    // larger than that, 352.
    EXPECT_EQ(vbo.GetCpuDataSize(), 336);
    EXPECT_EQ(vbo.GetCpuAllocatedSize(), 352);
    EXPECT_EQ(vbo.GetRuntimeMemorySize(), 352);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(vbo.GetCpuData()) % 32, 0u);
    EXPECT_EQ(std::memcmp(vbo.GetCpuData(), source.bytes.data(), 120), 0);
    // The streams are compared one by one because the copy has 8 bytes of padding after the
    // positions that the source lacks.
    EXPECT_EQ(std::memcmp(vbo.GetCpuData() + 128, source.bytes.data() + 120, 200), 0);

    const uint8_t* pointers[kVertexChannelCount];
    int strides[kVertexChannelCount];
    vbo.GetChannelDataAndStrides(pointers, strides);
    // Start of the second stream in the copy plus the uv's offset within a vertex. A channel the
    // data does not have gets a null pointer and stride 0.
    EXPECT_EQ(pointers[kShaderChannelTexCoord0], vbo.GetCpuData() + 128 + 12);
    EXPECT_EQ(strides[kShaderChannelTexCoord0], 20);
    EXPECT_EQ(pointers[kShaderChannelColor], nullptr);
    EXPECT_EQ(strides[kShaderChannelColor], 0);

    // The same layout counted from the start of the buffer instead of as addresses: 128 + 0 for
    // the normal, 128 + 12 for the uv.
    uintptr_t offsets[kVertexChannelCount];
    vbo.GetChannelOffsetsAndStrides(offsets, strides);
    EXPECT_EQ(offsets[kShaderChannelNormal], 128u);
    EXPECT_EQ(offsets[kShaderChannelTexCoord0], 140u);
}

TEST(BufferedVBOTest, BufferVertexData_WithoutChannels_KeepsOnlyTheSlack)
{
    VertexBufferData empty;
    // Fifty vertices without a channel have a stride of zero, so the data size is 0 and only the
    // 16 extra bytes are allocated.
    empty.vertexCount = 50;
    CpuOnlyVBO vbo;
    vbo.UpdateVertexData(empty);
    EXPECT_EQ(vbo.GetCpuDataSize(), 0);
    EXPECT_EQ(vbo.GetCpuAllocatedSize(), 16);
}

TEST(BufferedVBOTest, BufferVertexData_StreamBeyondTheBlock_IsNotRead)
{
    TwoStreamData source;
    // The second stream's records claim more bytes than the block holds.
    source.data.bufferSize = 200;
    CpuOnlyVBO vbo;
    vbo.UpdateVertexData(source.data);
    // Stream 1 needs the bytes from 120 up to 320 but the block ends at 200. Its space is still
    // laid out from the vertex count, while only the positions, which fit, are compared.
    EXPECT_EQ(vbo.GetCpuDataSize(), 336);
    EXPECT_EQ(std::memcmp(vbo.GetCpuData(), source.bytes.data(), 120), 0);
}

TEST(BufferedVBOTest, UnbufferVertexData_FreesTheCopyButKeepsItsSize)
{
    TwoStreamData source;
    CpuOnlyVBO vbo;
    vbo.UpdateVertexData(source.data);
    vbo.UnloadSourceVertices();
    EXPECT_EQ(vbo.GetCpuData(), nullptr);
    EXPECT_EQ(vbo.GetCpuAllocatedSize(), 0);
    // The size and the vertex count describe the layout rather than the memory, so they outlive
    // the copy.
    EXPECT_EQ(vbo.GetCpuDataSize(), 336);
    EXPECT_EQ(vbo.GetVertexCount(), 10);
}

TEST(BufferedVBOTest, MapVertexStream_NeedsANonStaticStreamAndACopy)
{
    TwoStreamData source;
    CpuOnlyVBO vbo;
    vbo.UpdateVertexData(source.data);
    VertexStreamMapping mapping;
    // The stream's mode has not been changed yet, and in that state mapping is refused even though
    // the copy exists.
    EXPECT_FALSE(vbo.MapVertexStream(mapping, 1));
    EXPECT_FALSE(vbo.IsVertexStreamMapped(1));

    vbo.SetVertexStreamMode(1, kStreamModeDynamic);
    ASSERT_TRUE(vbo.MapVertexStream(mapping, 1));
    EXPECT_TRUE(vbo.IsVertexStreamMapped(1));
    // The mapping points straight into the CPU copy, at the stream's aligned offset, so writes
    // through it change the copy itself.
    EXPECT_EQ(mapping.data, vbo.GetCpuData() + 128);
    EXPECT_EQ(mapping.stride, 20);
    EXPECT_EQ(mapping.vertexCount, 10);
    EXPECT_EQ(mapping.channelMask, source.data.streams[1].channelMask);
    vbo.UnmapVertexStream(1);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(1));

    // The stream is still dynamic here, so the missing copy alone makes the next mapping fail.
    vbo.UnloadSourceVertices();
    EXPECT_FALSE(vbo.MapVertexStream(mapping, 1));
}

TEST(VBOListTest, Buffers_LeaveTheListWhenDestroyed_AndTheListLetsGoOfTheRest)
{
    // Held by pointer so that the test can destroy the list while a buffer is still linked to it.
    auto list = std::make_unique<VBOList>();
    auto first = std::make_unique<CpuOnlyVBO>();
    auto second = std::make_unique<CpuOnlyVBO>();
    list->Link(*first);
    list->Link(*second);
    // Linking again moves a buffer to the end, it is not listed twice.
    list->Link(*first);
    EXPECT_EQ(list->Count(), 2);
    std::vector<VBO*> order;
    list->ForEach([&](VBO& vbo) { order.push_back(&vbo); });
    EXPECT_EQ(order, (std::vector<VBO*>{second.get(), first.get()}));

    // The buffer has to unlink itself as it is destroyed, or the list would keep a dangling
    // pointer.
    second.reset();
    EXPECT_EQ(list->Count(), 1);
    // The list does not own its buffers: destroying it clears their links, and first stays alive
    // until its own pointer frees it.
    list.reset();
    EXPECT_FALSE(first->IsLinked());
}

TEST(VBOListTest, BaseDevice_HasNoBuffersAndRefusesChunks)
{
    TestGfxDevice device;
    EXPECT_EQ(device.CreateVBO(), nullptr);
    // Null has to be accepted; there is nothing to check afterwards except that the call returns.
    device.DeleteVBO(nullptr);
    // Both start non-null, so the checks below prove that a refused GetChunk writes null to its
    // outputs.
    void* vertices = &device;
    void* indices = &device;
    EXPECT_FALSE(device.GetDynamicVBO().GetChunk(1, 4, 6, kDrawIndexedTriangles, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);

    // DeleteVBO unlinks and destroys a buffer the device listed.
    CpuOnlyVBO* vbo = new CpuOnlyVBO();
    device.GetVBOList().Link(*vbo);
    // Takes over ownership, which is why the buffer comes from a plain new; the pointer must not
    // be used after this call.
    device.DeleteVBO(vbo);
    EXPECT_TRUE(device.GetVBOList().IsEmpty());
}
} // namespace
