#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/skinning/SkinMeshInfo.h"
#include "Runtime/graphics/device/BatchIndices.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
// A vertex buffer that keeps what a custom-indexed draw was handed, and a
// mappable stream 0 of plain memory.
class BatchRecordingVBO final : public VBO
{
public:
    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, int, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t minVertex, uint32_t vertexEnd, uint32_t vertexTotal) override
    {
        // Copied, so that a test can still compare the indices after the draw call has returned.
        drawnIndices.assign(indices, indices + indexCount);
        drawnTopology = topology;
        drawnMinVertex = minVertex;
        drawnVertexEnd = vertexEnd;
        drawnVertexTotal = vertexTotal;
    }
    bool MapVertexStream(VertexStreamMapping& out, unsigned stream) override
    {
        // A refusal leaves before the counters and the mapped flag are touched, so maps and unmaps
        // count real mappings only.
        if (!mappable)
            return false;
        out.data = stream0.data();
        // This inherited flag is what the skinning test later queries through
        // IsVertexStreamMapped.
        m_StreamMapped[stream] = true;
        ++maps;
        return true;
    }
    void UnmapVertexStream(unsigned stream) override
    {
        m_StreamMapped[stream] = false;
        ++unmaps;
    }
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }

    std::vector<uint16_t> drawnIndices;
    int drawnTopology = -1;
    uint32_t drawnMinVertex = 0;
    uint32_t drawnVertexEnd = 0;
    uint32_t drawnVertexTotal = 0;
    // The skinning test writes nine floats, 36 bytes, so 4096 leaves ample room.
    std::vector<uint8_t> stream0 = std::vector<uint8_t>(4096);
    bool mappable = true;
    int maps = 0;
    int unmaps = 0;
};

// A dynamic buffer whose chunks are plain memory, kept for inspection.
class BatchRecordingDynamicVBO final : public DynamicVBO
{
public:
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode, void** outVertices,
                  void** outIndices) override
    {
        mask = channelMask;
        mode = renderMode;
        // Both vectors are sized afresh for each chunk, so nothing from an earlier batch can be
        // mistaken for new output.
        vertices.assign(static_cast<size_t>(maxVertices) * GetDefaultVertexStride(channelMask), 0);
        // Filling with 0xFFFF lets an index that was never written stand out from a real index 0.
        indices.assign(maxIndices, 0xFFFF);
        *outVertices = vertices.data();
        *outIndices = indices.data();
        return true;
    }
    // Only the counts are noted. The vectors keep their full size, so a test has to cut them to
    // the released count itself when a chunk is not full.
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override
    {
        releasedVertices = actualVertices;
        releasedIndices = actualIndices;
    }
    void DrawChunk(const ChannelAssigns&) override { ++draws; }

    uint32_t mask = 0;
    int mode = -1;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    uint32_t releasedVertices = 0;
    uint32_t releasedIndices = 0;
    int draws = 0;
};

// Records immediate-mode calls, so that the base's shapes can be checked.
class BatchingTestDevice final : public TestGfxDevice
{
public:
    // Hands the recording buffer to the base class, whose dynamic batching then writes into memory
    // the tests can read.
    DynamicVBO& GetDynamicVBO() override { return dynamic; }
    void ImmediateBegin(int mode) override
    {
        begins.push_back(mode);
        // The vertices cover the latest shape only, while begins and ends add up over the whole
        // test.
        vertices.clear();
    }
    void ImmediateVertex(float x, float y, float z) override { vertices.push_back({x, y, z}); }
    void ImmediateEnd() override { ++ends; }

    BatchRecordingDynamicVBO dynamic;
    std::vector<int> begins;
    std::vector<std::array<float, 3>> vertices;
    int ends = 0;
};

class GfxDeviceBatchingTest : public ::testing::Test
{
protected:
    BatchingTestDevice device;
    ChannelAssigns channels;
    Matrix4x4f identity = Matrix4x4f().SetIdentity();
};

TEST(BatchIndicesTest, PrimitiveCountsOfEveryTopology)
{
    struct Case
    {
        int topology;
        int indices;
        int primitives;
    };
    // Quads count as two triangles each, and indices that complete no primitive are dropped: 6
    // quad indices hold one full quad, hence 2, and 5 line indices give 2 lines. A strip of 6
    // gives 6 - 2 = 4. Topology 9 is not a known one and counts as 0.
    const Case cases[] = {
        {kPrimitiveTriangles, 9, 3}, {kPrimitiveTriangleStrip, 6, 4}, {kPrimitiveQuads, 8, 4},  {kPrimitiveQuads, 6, 2},
        {kPrimitiveLines, 5, 2},     {kPrimitiveLineStrip, 4, 3},     {kPrimitivePoints, 7, 7}, {9, 12, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetBatchPrimitiveCount(c.topology, c.indices), c.primitives) << c.topology << "/" << c.indices;
}

TEST(BatchIndicesTest, AppendedStripsJoinWithTwoDegeneratesAndPadOddCounts_ListsAddJustTheirIndices)
{
    // Joining strips repeats the last old index and the first new one, and an odd strip repeats
    // its own last index. So 3 indices after 4 take 2 + 3 + 1 = 6 places. The padding keeps the
    // total even, so the next strip starts on an even position and its triangles keep their
    // facing.
    const uint16_t existing[] = {7, 8, 9, 10};
    const uint16_t three[] = {20, 21, 22};
    const uint16_t four[] = {30, 31, 32, 33};
    const struct
    {
        const char* name;
        int existingCount;
        const uint16_t* source;
        int count;
        bool strip;
        std::vector<uint16_t> expected;
    } cases[] = {
        {"strip of 3 after 4", 4, three, 3, true, {7, 8, 9, 10, 10, 20, 20, 21, 22, 22}},
        {"strip of 4 after 4", 4, four, 4, true, {7, 8, 9, 10, 10, 30, 30, 31, 32, 33}},
        {"first strip of 3", 0, three, 3, true, {20, 21, 22, 22}},
        {"list of 3 after 4", 4, three, 3, false, {7, 8, 9, 10, 20, 21, 22}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        uint16_t buffer[16] = {};
        std::copy(existing, existing + c.existingCount, buffer);
        int count = c.existingCount;
        // The count is updated in place, from the number of indices already there to the new
        // total.
        AppendIndicesStitched(buffer, count, c.source, c.count, c.strip);
        ASSERT_EQ(count, int(c.expected.size()));
        EXPECT_EQ(std::vector<uint16_t>(buffer, buffer + count), c.expected);
        // The size predicted beforehand must match what was really written, because a capacity
        // check relying on it would otherwise let a batch overrun its buffer.
        EXPECT_EQ(GetAppendedIndexCount(c.count, c.existingCount == 0, c.strip), count - c.existingCount);
    }
}

TEST(BatchIndicesTest, CopiedIndicesMoveToTheBatchsVertexBase)
{
    // The source indices start 4 bytes into their buffers.
    const uint16_t fromZero[] = {99, 99, 0, 1, 2};
    const uint16_t fromFirst[] = {99, 99, 10, 11, 12};
    // Each index becomes index - first vertex + batch count. With first vertex 10 and 200 vertices
    // in the batch, 0 turns into 0 - 10 + 200 = 190. In an empty batch 10 turns into 0.
    const struct
    {
        const char* name;
        const uint16_t* source;
        uint32_t batchCount;
        bool strip;
        std::vector<uint16_t> expected;
    } cases[] = {
        {"list into a batch of 200 from vertex 10", fromZero, 200, false, {190, 191, 192}},
        {"strip into a batch of 200 from vertex 10", fromZero, 200, true, {5, 190, 190, 191, 192, 192}},
        {"strip into an empty batch", fromFirst, 0, true, {0, 1, 2, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The index before the destination ends the batch's previous strip.
        uint16_t buffer[16] = {5};
        // The 4 is a byte offset and skips the two 99s. Writing starts at buffer + 1 because
        // joining a strip reads the index just before the destination, here 5. With an empty batch
        // there is nothing to join, so that index is not used.
        const int written = CopyIndicesWithOffset(buffer + 1, c.source, 4, 3, 10, c.batchCount, c.strip);
        EXPECT_EQ(std::vector<uint16_t>(buffer + 1, buffer + 1 + written), c.expected);
    }
}

TEST_F(GfxDeviceBatchingTest, StaticStripsJoinWithDegeneratesAndKeepTheirWinding)
{
    const uint16_t indices[] = {0, 1, 2, 3, 4, 5, 6};
    BatchRecordingVBO vbo;
    EXPECT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangleStrip));
    // The arguments are first vertex, vertex count, indices, byte offset and index count. The
    // second mesh starts 4 indices in, which is 8 bytes.
    EXPECT_EQ(device.StaticBatchMesh(10, 5, indices, 0, 4), 1);
    EXPECT_EQ(device.StaticBatchMesh(2, 4, indices, 4 * sizeof(uint16_t), 3), 2);
    device.EndStaticBatching(vbo, identity, 0);

    // Static indices are not rebased. The first strip is even and needs no padding; then come the
    // joint 3, 4 and the odd second strip with its last index repeated, 4 + 2 + 3 + 1 = 10.
    EXPECT_EQ(vbo.drawnIndices, (std::vector<uint16_t>{0, 1, 2, 3, 3, 4, 4, 5, 6, 6}));
    EXPECT_EQ(vbo.drawnTopology, kPrimitiveTriangleStrip);
    // The vertex range spans both meshes, from min(10, 2) = 2 to max(10 + 5, 2 + 4) = 15. The
    // total is the plain sum 5 + 4 = 9, without the gap between them.
    EXPECT_EQ(vbo.drawnMinVertex, 2u);
    EXPECT_EQ(vbo.drawnVertexEnd, 15u);
    EXPECT_EQ(vbo.drawnVertexTotal, 9u);
    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.batchedDrawCalls, 1);
    EXPECT_EQ(stats.batchedMeshes, 2);
    // Counted from the joined strip, 10 - 2 = 8, so the degenerate triangles are included.
    EXPECT_EQ(stats.batchedTriangles, 8);
    EXPECT_EQ(stats.batchedVertices, 9);
}

TEST_F(GfxDeviceBatchingTest, StaticBatchRefusesAMeshBeyondItsIndexCapacity)
{
    const int capacity = GetStaticBatchIndexCapacity();
    EXPECT_EQ(capacity, 49152);
    std::vector<uint16_t> indices(static_cast<size_t>(capacity), 0);
    BatchRecordingVBO vbo;
    LogCapture log;
    device.BeginStaticBatching(channels, kPrimitiveTriangleStrip);
    // Exactly full with its odd-count repeat: 49,151 + 1.
    EXPECT_EQ(device.StaticBatchMesh(0, 3, indices.data(), 0, capacity - 1), 1);
    // Even a single index no longer fits. The refused mesh leaves the count at 1 and the indices
    // already gathered intact, so the batch can still be drawn.
    EXPECT_EQ(device.StaticBatchMesh(0, 3, indices.data(), 0, 1), 1);
    EXPECT_EQ(log.CountContaining("Static batch is full"), 1);
    device.EndStaticBatching(vbo, identity, 0);
    EXPECT_EQ(vbo.drawnIndices.size(), static_cast<size_t>(capacity));
}

TEST_F(GfxDeviceBatchingTest, DynamicQuadsBecomeTrianglesAndVerticesGoToWorldSpace)
{
    // Four positions (stream 0, 12 bytes) and colours (stream 1, 4 bytes).
    struct Source
    {
        float positions[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        uint8_t colors[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    } source;
    VertexBufferData data;
    // A channel entry names its stream, its offset in the vertex, its format and its dimension.
    // Channels 0 and 2 correspond to the bits of the mask 0x5 passed to the batch below.
    data.channels[0] = {0, 0, kChannelFormatFloat, 3};
    data.channels[2] = {1, 0, kChannelFormatColor, 1};
    data.streams[0] = {0x1, 0, 12, 0, 0};
    // Both streams are found from one base pointer. The colours follow 4 * 12 = 48 bytes of
    // positions, and offsetof keeps that right if the struct changes.
    data.streams[1] = {0x4, static_cast<uint32_t>(offsetof(Source, colors)), 4, 0, 0};
    data.buffer = reinterpret_cast<const uint8_t*>(&source);
    data.vertexCount = 4;
    Matrix4x4f move = identity;
    // Element 12 is the x translation.
    move[12] = 10.0f;

    const uint16_t quad[] = {0, 1, 2, 3};
    // The limits are 8 vertices and 8 source indices. Each quad of 4 indices becomes 6, so the
    // chunk has to be requested with 8 / 4 * 6 = 12.
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x5, 8, 8, kPrimitiveQuads));
    EXPECT_EQ(device.dynamic.mode, kDrawIndexedQuads);
    EXPECT_EQ(device.dynamic.indices.size(), 12u);
    EXPECT_EQ(device.DynamicBatchMesh(move, data, 0, 4, quad, 0, 4), 1);
    // The second mesh's indices are rebased onto the vertices written so far.
    EXPECT_EQ(device.DynamicBatchMesh(identity, data, 0, 4, quad, 0, 4), 2);
    // Ending the batch gives the chunk back with the counts really used and then draws it, once
    // for both meshes.
    device.EndDynamicBatching(0);

    // A quad a, b, c, d is split into a, b, c and a, c, d. The second mesh is shifted by the 4
    // vertices before it.
    EXPECT_EQ(std::vector<uint16_t>(device.dynamic.indices.begin(), device.dynamic.indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(device.dynamic.releasedVertices, 8u);
    EXPECT_EQ(device.dynamic.releasedIndices, 12u);
    EXPECT_EQ(device.dynamic.draws, 1);
    // 16-byte vertices: the position moved by the matrix, then the colour as it was.
    float position[3];
    // Vertex 2 of the moved mesh is the corner (1, 1, 0), so x is 1 + 10 = 11. Its colour starts
    // after the 12 position bytes, and 9 is the first byte of the third source colour.
    std::memcpy(position, device.dynamic.vertices.data() + 16 * 2, sizeof(position));
    EXPECT_EQ(position[0], 11.0f);
    EXPECT_EQ(position[1], 1.0f);
    EXPECT_EQ(device.dynamic.vertices[16 * 2 + 12], 9);
    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.batchedDrawCalls, 1);
    EXPECT_EQ(stats.batchedMeshes, 2);
    EXPECT_EQ(stats.batchedTriangles, 4);
    EXPECT_EQ(stats.batchedVertices, 8);
}

TEST_F(GfxDeviceBatchingTest, DynamicStripsRebaseAndAMeshPastTheLimitsIsRefused)
{
    const uint16_t strip[] = {0, 1, 2};
    VertexBufferData data;
    data.channels[0] = {0, 0, kChannelFormatFloat, 3};
    data.streams[0] = {0x1, 0, 12, 0, 0};
    std::vector<float> positions(9, 0.0f);
    data.buffer = reinterpret_cast<const uint8_t*>(positions.data());
    // Room for 6 vertices means that two meshes of 3 fill the chunk, and the third is refused for
    // its vertices.
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x1, 6, 12, kPrimitiveTriangleStrip));
    EXPECT_EQ(device.dynamic.mode, kDrawIndexedTriangleStrip);
    EXPECT_EQ(device.DynamicBatchMesh(identity, data, 0, 3, strip, 0, 3), 1);
    EXPECT_EQ(device.DynamicBatchMesh(identity, data, 0, 3, strip, 0, 3), 2);
    LogCapture log;
    EXPECT_EQ(device.DynamicBatchMesh(identity, data, 0, 3, strip, 0, 3), 2);
    EXPECT_EQ(log.CountContaining("Dynamic batch is full"), 1);
    device.EndDynamicBatching(0);
    // The first strip takes 3 + 1 places and the second 2 + 3 + 1, which makes 10. The join is 2,
    // 3, where 3 is the second mesh's index 0 after rebasing. Only the written part is compared,
    // as the chunk may be larger.
    EXPECT_EQ(std::vector<uint16_t>(device.dynamic.indices.begin(), device.dynamic.indices.begin() + 10),
              (std::vector<uint16_t>{0, 1, 2, 2, 2, 3, 3, 4, 5, 5}));
    EXPECT_EQ(device.dynamic.releasedIndices, 10u);
}

namespace
{
// A unit quad sprite: four 20-byte vertices (position, uv) and two triangles.
SpriteRenderData MakeBatchTestSprite()
{
    // Each record is x, y, z, u, v. The uv equals the xy of the corner, which makes a mixed-up
    // vertex easy to spot.
    const float records[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
    SpriteRenderData sprite;
    sprite.vertices.resize(sizeof(records));
    std::memcpy(sprite.vertices.data(), records, sizeof(records));
    sprite.indices = {0, 1, 2, 0, 2, 3};
    return sprite;
}
} // namespace

TEST_F(GfxDeviceBatchingTest, DynamicSpritesRebaseIndicesAndWriteEveryChannelOfTheChunkLayout)
{
    // Byte offsets of the channels inside one chunk vertex, with -1 for a channel the mask leaves
    // out. A normal sits between position and colour and pushes the later channels back by 12
    // bytes, so colour moves from 12 to 24. A tangent comes after the uv, at 16 + 8 = 24 or 28 + 8
    // = 36.
    struct Case
    {
        uint32_t mask;
        int colorOffset;
        int uvOffset;
        int normalOffset;
        int tangentOffset;
    };
    // Position, colour and uv always; the normal and tangent where the mask takes them.
    const Case cases[] = {
        {0x0D, 12, 16, -1, -1}, {0x0F, 24, 28, 12, -1}, {0x2F, 24, 28, 12, 36}, {0x2D, 12, 16, -1, 24}};
    const SpriteRenderData sprite = MakeBatchTestSprite();
    Matrix4x4f move = identity;
    move[12] = 10.0f;
    const uint32_t color = 0x11223344u;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        // One device serves all the masks, and without the reset the mesh count would keep growing
        // from 2 to 4 and beyond.
        device.ResetFrameStats();
        ASSERT_TRUE(device.BeginDynamicBatching(channels, c.mask, 8, 12, kPrimitiveTriangles));
        // Only the matrix differs between the two sprites, so a difference in their positions can
        // come only from the transform.
        EXPECT_EQ(device.DynamicBatchSprite(identity, sprite, 4, sprite.indices.data(), 6, color), 1);
        EXPECT_EQ(device.DynamicBatchSprite(move, sprite, 4, sprite.indices.data(), 6, color), 2);
        device.EndDynamicBatching(0);

        // The two sprites fill all 12 places, so the whole vector can be compared.
        EXPECT_EQ(device.dynamic.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
        EXPECT_EQ(device.dynamic.releasedVertices, 8u);
        const int stride = static_cast<int>(GetDefaultVertexStride(c.mask));
        // Vertex 6 is the second sprite's (1, 1) corner, moved by 10 on x.
        const uint8_t* vertex = device.dynamic.vertices.data() + 6 * stride;
        float position[3];
        // The chunk is raw bytes, and copying out avoids reading floats through a pointer of the
        // wrong type.
        std::memcpy(position, vertex, sizeof(position));
        EXPECT_EQ(position[0], 11.0f);
        EXPECT_EQ(position[1], 1.0f);
        uint32_t writtenColor = 0;
        std::memcpy(&writtenColor, vertex + c.colorOffset, 4);
        // The packed colour has four different bytes and must arrive unchanged, so a swap in byte
        // order would show.
        EXPECT_EQ(writtenColor, color);
        float uv[2];
        std::memcpy(uv, vertex + c.uvOffset, sizeof(uv));
        EXPECT_EQ(uv[0], 1.0f);
        EXPECT_EQ(uv[1], 1.0f);
        if (c.normalOffset >= 0)
        {
            float normal[3];
            std::memcpy(normal, vertex + c.normalOffset, sizeof(normal));
            // The sprite's records hold no normal or tangent, so the batch has to supply them: a
            // normal with z = -1, and a tangent along x with w = -1.
            EXPECT_EQ(normal[2], -1.0f);
        }
        if (c.tangentOffset >= 0)
        {
            float tangent[4];
            std::memcpy(tangent, vertex + c.tangentOffset, sizeof(tangent));
            EXPECT_EQ(tangent[0], 1.0f);
            EXPECT_EQ(tangent[3], -1.0f);
        }
        EXPECT_EQ(device.GetFrameStats().batchedMeshes, 2);
    }
}

TEST_F(GfxDeviceBatchingTest, DynamicSpriteBeyondTheChunkOrItsOwnVerticesIsRefused)
{
    const SpriteRenderData sprite = MakeBatchTestSprite();
    // The chunk takes 6 vertices and 12 indices, so two sprites would fit by their indices, 6 + 6,
    // but not by their vertices, 4 + 4.
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x0D, 6, 12, kPrimitiveTriangles));
    LogCapture log;
    // More vertices than the sprite holds, then more than the chunk takes.
    EXPECT_EQ(device.DynamicBatchSprite(identity, sprite, 5, sprite.indices.data(), 6, 0), 0);
    EXPECT_EQ(device.DynamicBatchSprite(identity, sprite, 4, sprite.indices.data(), 6, 0), 1);
    EXPECT_EQ(device.DynamicBatchSprite(identity, sprite, 4, sprite.indices.data(), 6, 0), 1);
    EXPECT_EQ(log.CountContaining("Dynamic batch is full"), 2);
    device.EndDynamicBatching(0);
    // Refused sprites leave no trace in the released counts, which cover the one accepted sprite.
    EXPECT_EQ(device.dynamic.releasedVertices, 4u);
    EXPECT_EQ(device.dynamic.releasedIndices, 6u);
}

TEST_F(GfxDeviceBatchingTest, AddBatchingStatsCountsOneDrawOfTheGivenMeshes)
{
    // The order is triangles, vertices, meshes. However many meshes are given, the call adds a
    // single draw.
    device.AddBatchingStats(100, 300, 4);
    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.batchedDrawCalls, 1);
    EXPECT_EQ(stats.batchedMeshes, 4);
    EXPECT_EQ(stats.batchedTriangles, 100);
    EXPECT_EQ(stats.batchedVertices, 300);
}

TEST_F(GfxDeviceBatchingTest, ImmediateShapesEmitTheCubeAndTheDodecahedron)
{
    // The arguments are the centre, the size and the kind of shape. The size is half an edge: the
    // cube around (1, 2, 3) with 0.5 starts at (1.5, 1.5, 2.5). Six faces of 4 vertices make 24.
    device.ImmediateShape(1.0f, 2.0f, 3.0f, 0.5f, 0);
    ASSERT_EQ(device.begins, (std::vector<int>{kPrimitiveQuads}));
    ASSERT_EQ(device.vertices.size(), 24u);
    // The first face is z - s, starting at (+, -, -).
    EXPECT_EQ(device.vertices[0], (std::array<float, 3>{1.5f, 1.5f, 2.5f}));
    EXPECT_EQ(device.vertices[23], (std::array<float, 3>{1.5f, 2.5f, 3.5f}));

    device.ImmediateShape(0.0f, 0.0f, 0.0f, 1.0f, 1);
    EXPECT_EQ(device.begins.back(), kPrimitiveTriangles);
    // Twelve pentagons, each cut into 3 triangles of 3 vertices, make 12 * 3 * 3 = 108.
    ASSERT_EQ(device.vertices.size(), 108u);
    // Every vertex lies on the circumscribed sphere of radius 1.258408.
    for (const auto& v : device.vertices)
        EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1.258408f, 0.002f);
    // The first triangle is (16, 11, 5).
    EXPECT_NEAR(device.vertices[0][0], 0.607f * 1.258408f, 1e-5f);
    EXPECT_NEAR(device.vertices[1][1], 0.577f * 1.258408f, 1e-5f);
    EXPECT_EQ(device.ends, 2);

    LogCapture log;
    device.ImmediateShape(0.0f, 0.0f, 0.0f, 1.0f, 2);
    // An unknown kind is reported before anything begins, so begins and ends stay balanced at 2.
    EXPECT_EQ(log.CountOf("Unknown ImmediateShape"), 1);
    EXPECT_EQ(device.begins.size(), 2u);
    EXPECT_EQ(device.ends, 2);
}

// A palette of translations and a one-bone skin stream of positions.
struct CpuSkinCase
{
    alignas(16) Matrix4x4f palette[2];
    float source[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // One bone index for each vertex, with no weights, goes with bonesPerVertex = 1: the first
    // vertex follows bone 0 and the others follow bone 1.
    int32_t bones[3] = {0, 1, 1};
    int released = 0;

    // Bone 0 adds 5 to x and bone 1 takes 2 from y. The sources therefore become (6, 0, 0), (0,
    // -1, 0) and (0, -2, 1), the nine floats the test expects.
    CpuSkinCase()
    {
        palette[0].SetIdentity();
        palette[0][12] = 5.0f;
        palette[1].SetIdentity();
        palette[1][13] = -2.0f;
    }
    // The info only points into this object, so the object has to outlive EndSkinning. Every info
    // made here shares the one released counter.
    SkinMeshInfo Info()
    {
        SkinMeshInfo info;
        info.inVertices = reinterpret_cast<const uint8_t*>(source);
        info.vertexCount = 3;
        info.channelSet = kSkinPosition;
        info.bonesPerVertex = 1;
        info.influences = bones;
        info.palette = palette;
        info.ownedData = &released;
        // The callback captures nothing and reaches the counter through the ownedData pointer it
        // is handed.
        info.release = [](void* counter) { ++*static_cast<int*>(counter); };
        return info;
    }
};

TEST_F(GfxDeviceBatchingTest, CpuSkinningWritesIntoTheMappedStreamAndReleasesEveryInfo)
{
    CpuSkinCase skin;
    BatchRecordingVBO target;
    BatchRecordingVBO refused;
    // A target that cannot be mapped makes SkinMesh return false, and its info must be released
    // all the same.
    refused.mappable = false;
    // One job more than announced: the batch still finishes every job.
    device.BeginSkinning(1);
    EXPECT_TRUE(device.SkinMesh(skin.Info(), &target));
    EXPECT_FALSE(device.SkinMesh(skin.Info(), &refused));
    // Exactly one of the two infos has been released by now; EndSkinning brings the count to 3,
    // once for each SkinMesh call.
    EXPECT_EQ(skin.released, 1);
    std::vector<float> direct(9, 0.0f);
    SkinMeshInfo untargeted = skin.Info();
    // Without a target buffer the result goes straight to this memory, so no stream is mapped for
    // the job.
    untargeted.outVertices = direct.data();
    EXPECT_TRUE(device.SkinMesh(untargeted, nullptr));
    // The output may be read only after this call, which finishes the jobs and leaves the target
    // stream unmapped.
    device.EndSkinning();

    EXPECT_EQ(skin.released, 3);
    EXPECT_EQ(target.maps, 1);
    EXPECT_EQ(target.unmaps, 1);
    EXPECT_FALSE(target.IsVertexStreamMapped(0));
    float skinned[9];
    std::memcpy(skinned, target.stream0.data(), sizeof(skinned));
    // The mapped stream and the direct output must hold the same result, as both jobs skin the
    // same source.
    EXPECT_EQ(std::vector<float>(skinned, skinned + 9), (std::vector<float>{6, 0, 0, 0, -1, 0, 0, -2, 1}));
    EXPECT_EQ(direct, (std::vector<float>{6, 0, 0, 0, -1, 0, 0, -2, 1}));
}
} // namespace
