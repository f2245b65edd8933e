/*
 * Draws small chunks of coloured quads through the device's dynamic vertex buffer on a live OpenGL
 * ES context and judges the result by recorded GL calls, frame counters and the pixel at the
 * centre of a colour target. The fixture builds device, target and program in that order. A test
 * that wants another memory layout hands a row of capabilities to MakeDevice, which stores it in
 * file-level state that a capabilities callback reads during device creation. Chunks go through
 * GetChunk, ReleaseChunk and DrawChunk in that order. Tests bound to one API version skip on the
 * other.
 */
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/DynamicGLES2VBO.h"
#include "Runtime/graphics/gles/DynamicGLES3VBO.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"
#include "Runtime/graphics/gles/QuadIndices.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/gles/VertexBufferTestSupport.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Position and colour make a 16-byte vertex in these tests: 100 vertices reserve 1,600 bytes on
// OpenGL ES 3.0. The sizes expected below rest on this.
constexpr uint32_t kPositionColorMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);

// Where an OpenGL ES 2.0 device keeps its chunks, by its capabilities.
struct Placement
{
    // Used as the trace label of a failing row; it has no effect on the capabilities.
    const char* name;
    bool clientMemory;
    bool clientIndexArrays;
    bool bufferObjects;
    bool mapBuffer;
};
// Held at file level because the override is a plain function pointer and carries no argument of
// its own. The initial value is not applied while s_ChangeCaps is false.
Placement s_Placement{"as the context comes", true, true, false, true};
bool s_ChangeCaps = false;

// Runs as the capabilities override while a device is being created. With s_ChangeCaps false it
// leaves the capabilities as detected, so the same callback serves both kinds of device.
void ApplyPlacement(GraphicsCapabilities& caps)
{
    if (!s_ChangeCaps)
        return;
    caps.useClientMemoryForDynamicData = s_Placement.clientMemory;
    caps.allowClientIndexArrays = s_Placement.clientIndexArrays;
    caps.dynamicVBOUsesBufferObjects = s_Placement.bufferObjects;
    caps.hasMapBuffer = s_Placement.mapBuffer;
}

class DynamicVBOTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        // A skip in the base SetUp returns only from that function, hence the check of IsSkipped
        // before a device is made. TearDown still runs after a skip, and its resets accept the
        // empty pointers.
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        MakeDevice(nullptr);
    }

    void TearDown() override
    {
        // The program and the target hold GL objects, so they go before the device. The flag, the
        // override, the extension string and the buffer manager live outside the fixture and would
        // otherwise carry over into the next test.
        m_Program.reset();
        m_Target.reset();
        m_Device.reset();
        s_ChangeCaps = false;
        SetGraphicsCapabilitiesOverride(nullptr);
        ForgetGLExtensionString();
        GetDataBufferManagerGLES30().ForgetAll();
    }

    // Replaces the device and everything drawn with it; null keeps the context's own capabilities.
    // References taken from dynamic() before the call belong to the destroyed device. A failed
    // assertion here returns only from this function, not from the calling test.
    void MakeDevice(const Placement* placement)
    {
        // Passing the new device straight to reset would create it before the old one is
        // destroyed; emptying the pointer first keeps the two from existing together.
        m_Device.reset();
        // The flag and the row must be in place before CreateDevice, because the override reads
        // them at that point.
        s_ChangeCaps = placement != nullptr;
        if (placement != nullptr)
            s_Placement = *placement;
        SetGraphicsCapabilitiesOverride(&ApplyPlacement);
        ConsoleRecorder quiet;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        UseIdentityTransforms(*m_Device);
        // The old target unbinds its framebuffer when it goes: before the new one is bound.
        m_Program.reset();
        m_Target.reset();
        m_Target = std::make_unique<ColorTarget>();
        m_Program = std::make_unique<ColorProgram>();
        ASSERT_TRUE(m_Program->IsValid());
    }

    DynamicVBO& dynamic() { return m_Device->GetDynamicVBO(); }
    GfxDeviceStats& stats() { return m_Device->GetFrameStats(); }

    // One chunk of `quads` full-target quads in the given mode; indexed modes
    // get the two triangles of each quad.
    void DrawQuads(int quads, int mode, uint32_t color)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        // Every quad takes four vertices, and six indices outside kDrawQuads: two indexed quads
        // reserve 8 vertices and 12 indices. In kDrawQuads no indices are asked for, and the
        // buffer supplies them from its shared quad pattern.
        const uint32_t vertexCount = static_cast<uint32_t>(quads * 4);
        const uint32_t indexCount = mode == kDrawQuads ? 0 : static_cast<uint32_t>(quads * 6);
        ASSERT_TRUE(dynamic().GetChunk(kPositionColorMask, vertexCount, indexCount, mode, &vertices, &indices));
        WriteQuadChunkVertices(vertices, quads, color);
        if (indexCount != 0)
        {
            ASSERT_NE(indices, nullptr);
            uint16_t* out = static_cast<uint16_t*>(indices);
            for (int quad = 0; quad < quads; ++quad)
            {
                // The second quad starts at vertex 4, so its six indices are 4, 5, 6, 4, 6, 7.
                const uint16_t v = static_cast<uint16_t>(quad * 4);
                const uint16_t pattern[6] = {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)};
                std::memcpy(out + quad * 6, pattern, sizeof(pattern));
            }
        }
        // The counts given on release are the ones drawn. They may be lower than those reserved,
        // but here the whole chunk is used.
        dynamic().ReleaseChunk(vertexCount, indexCount);
        dynamic().DrawChunk(PositionAndColorChannels());
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    std::unique_ptr<ColorTarget> m_Target;
    std::unique_ptr<ColorProgram> m_Program;
};

TEST_F(DynamicVBOTest, GetChunk_ReservesWholeBlocksOfTheDefaultLayout)
{
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic().GetChunk(kPositionColorMask, 100, 0, kDrawTriangleStrip, &vertices, &indices));
    EXPECT_TRUE(dynamic().IsChunkOpen());
    EXPECT_NE(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);
    // 100 vertices of 16 bytes are 1,600 bytes. OpenGL ES 2.0 rounds that up to two blocks of
    // 1,024, while OpenGL ES 3.0 reserves the exact size.
    if (GLESTestContext::API() == 2)
        EXPECT_EQ(static_cast<DynamicGLES2VBO&>(dynamic()).GetReservedVertexBytes(), 2048);
    else
        EXPECT_EQ(static_cast<DynamicGLES3VBO&>(dynamic()).GetReservedVertexBytes(), 1600);
    dynamic().ReleaseChunk(0, 0);
    EXPECT_FALSE(dynamic().IsChunkOpen());

    // An empty request still gets memory (eight vertices' worth on OpenGL ES 2.0).
    ASSERT_TRUE(dynamic().GetChunk(kPositionColorMask, 0, 0, kDrawTriangleStrip, &vertices, &indices));
    EXPECT_NE(vertices, nullptr);
    if (GLESTestContext::API() == 2)
    {
        // Eight vertices are 128 bytes, which round up to one block of 1,024.
        EXPECT_EQ(static_cast<DynamicGLES2VBO&>(dynamic()).GetReservedVertexBytes(), 1024);
    }
    dynamic().ReleaseChunk(0, 0);
}

TEST_F(DynamicVBOTest, QuadChunk_DrawsSixIndicesAQuad)
{
    stats().ResetCounters();
    GLCallRecorder recorder;
    DrawQuads(3, kDrawQuads, kGreen);
    const std::vector<std::string> draws = recorder.CallsOf("DrawElements");
    ASSERT_EQ(draws.size(), 1u);
    // Searching backwards from position 0 matches only a prefix. The prefix reads GL_TRIANGLES, 3
    // x 6 = 18 indices and GL_UNSIGNED_SHORT; the index pointer or offset that follows depends on
    // the placement and is left out.
    EXPECT_EQ(draws[0].rfind("DrawElements(4, 18, 5123", 0), 0u) << draws[0];
    EXPECT_EQ(stats().drawCalls, 1);
    EXPECT_EQ(stats().triangles, 6);
    EXPECT_EQ(stats().vertices, 12);
    EXPECT_EQ(m_Target->Centre(), kGreen);
    EXPECT_TRUE(GetCurrentGLESStateCache()->vertexColorFlag);
}

TEST_F(DynamicVBOTest, ChunkWithoutIndices_DrawsOnlyInTheModesThatNeedNone)
{
    struct Row
    {
        int mode;
        bool draws;
    };
    // Each row reserves six indices but releases the chunk with none used. The two indexed modes
    // must then draw nothing, while the strip and the plain quads need no indices from the caller.
    const Row rows[] = {
        {kDrawIndexedTriangles, false}, {kDrawIndexedLines, false}, {kDrawTriangleStrip, true}, {kDrawQuads, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mode);
        m_Target->Clear();
        stats().ResetCounters();
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic().GetChunk(kPositionColorMask, 4, 6, row.mode, &vertices, &indices));
        WriteQuadChunkVertices(vertices, 1, kRed);
        if (row.mode == kDrawTriangleStrip)
        {
            // As a strip: bottom left, bottom right, top left, top right.
            ColorVertex* strip = static_cast<ColorVertex*>(vertices);
            // The helper writes corners around the quad, with top right before top left. A strip
            // needs them in zigzag order, otherwise its two triangles would not cover the whole
            // quad.
            std::swap(strip[2], strip[3]);
        }
        GLCallRecorder recorder;
        dynamic().ReleaseChunk(4, 0);
        dynamic().DrawChunk(PositionAndColorChannels());
        // The strip goes out through DrawArrays and the quads through DrawElements, so the sum of
        // both counts is compared. The target was cleared to black, which is what a refused draw
        // leaves at the centre.
        EXPECT_EQ(recorder.Count("DrawElements") + recorder.Count("DrawArrays"), row.draws ? 1 : 0);
        EXPECT_EQ(stats().drawCalls, row.draws ? 1 : 0);
        EXPECT_EQ(m_Target->Centre(), row.draws ? kRed : kBlack);
    }
    // No vertices draw nothing in any mode.
    void* vertices = nullptr;
    ASSERT_TRUE(dynamic().GetChunk(kPositionColorMask, 4, 0, kDrawTriangleStrip, &vertices, nullptr));
    dynamic().ReleaseChunk(0, 0);
    GLCallRecorder recorder;
    dynamic().DrawChunk(PositionAndColorChannels());
    EXPECT_EQ(recorder.Count("DrawArrays"), 0);
}

TEST_F(DynamicVBOTest, QuadChunk_BeyondTheSharedQuadIndices_IsRefused)
{
    void* vertices = nullptr;
    // One vertex over the limit is refused before a chunk is opened: the output pointer stays null
    // and no ReleaseChunk is due. The request at the exact limit that follows shows that the
    // refusal leaves the buffer usable.
    EXPECT_FALSE(dynamic().GetChunk(kPositionColorMask, kMaxQuadChunkVertices + 1, 0, kDrawQuads, &vertices, nullptr));
    EXPECT_EQ(vertices, nullptr);
    EXPECT_FALSE(dynamic().IsChunkOpen());
    ASSERT_TRUE(dynamic().GetChunk(kPositionColorMask, kMaxQuadChunkVertices, 0, kDrawQuads, &vertices, nullptr));
    // The last quad of the shared indices draws.
    WriteQuadChunkVertices(vertices, static_cast<int>(kMaxQuadChunkQuads), kBlue);
    stats().ResetCounters();
    dynamic().ReleaseChunk(kMaxQuadChunkVertices, 0);
    dynamic().DrawChunk(PositionAndColorChannels());
    EXPECT_EQ(stats().triangles, int(kMaxQuadChunkQuads * 2));
    EXPECT_EQ(m_Target->Centre(), kBlue);
}

TEST(QuadIndicesTest, Patterns_CoverEachQuadWithTwoTriangles)
{
    uint16_t chunk[12];
    FillQuadChunkIndices(chunk, 2);
    // Each triangle here ends on the quad's first vertex. 1, 2, 0 and 2, 3, 0 are rotations of the
    // 0, 1, 2 and 0, 2, 3 that the conversion below writes, so both forms cover the same triangles
    // with the same winding.
    const uint16_t expectedChunk[12] = {1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4};
    EXPECT_EQ(std::memcmp(chunk, expectedChunk, sizeof(chunk)), 0);

    const uint16_t quads[8] = {10, 11, 12, 13, 20, 21, 22, 23};
    uint16_t triangles[12];
    ConvertQuadIndicesToTriangles(quads, 2, triangles);
    const uint16_t expectedTriangles[12] = {10, 11, 12, 10, 12, 13, 20, 21, 22, 20, 22, 23};
    EXPECT_EQ(std::memcmp(triangles, expectedTriangles, sizeof(triangles)), 0);

    std::vector<uint16_t> all(kMaxQuadChunkQuads * 6);
    FillQuadChunkIndices(all.data(), kMaxQuadChunkQuads);
    // 196,560 bytes are 98,280 indices, or 16,380 quads with 65,520 vertices. The last quad covers
    // vertices 65,516 to 65,519, so its indices still fit in 16 bits.
    EXPECT_EQ(all.size() * sizeof(uint16_t), 196560u);
    EXPECT_EQ(all.back(), 65516);
    EXPECT_EQ(all[all.size() - 2], 65519);
}

// The OpenGL ES 2.0 placements: the context's own (client memory, no rings),
// rings of GL buffers, and one mapped ring with and without map support.
TEST_F(DynamicVBOTest, GLES2_EveryPlacement_DrawsTheChunks)
{
    SKIP_UNLESS_GLES_API(2);
    const Placement placements[] = {
        {"client memory", true, true, false, true},   {"client vertices, GL indices", true, false, false, true},
        {"rings", false, false, false, true},         {"mapped ring", false, false, true, true},
        {"orphaned ring", false, false, true, false},
    };
    for (const Placement& placement : placements)
    {
        SCOPED_TRACE(placement.name);
        MakeDevice(&placement);
        DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(dynamic());
        // Rings are absent only when both vertices and indices may stay in client memory. The
        // second row keeps its vertices there and still needs a ring for the indices.
        EXPECT_EQ(buffer.HasRings(), !(placement.clientMemory && placement.clientIndexArrays));
        // A different colour for each mode, after a clear, keeps an earlier draw from passing for
        // the current one.
        for (const auto& draw : {std::make_pair(kDrawIndexedTriangles, kRed), std::make_pair(kDrawQuads, kGreen),
                                 std::make_pair(kDrawIndexedQuads, kBlue)})
        {
            SCOPED_TRACE(draw.first);
            m_Target->Clear();
            DrawQuads(2, draw.first, draw.second);
            EXPECT_EQ(m_Target->Centre(), draw.second);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(DynamicVBOTest, GLES2_RingChoice_FollowsTheSizeOfTheWrite)
{
    SKIP_UNLESS_GLES_API(2);
    const Placement rings{"rings", false, false, false, true};
    MakeDevice(&rings);
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(dynamic());
    ASSERT_NE(buffer.GetLargeVertexRing(), nullptr);
    EXPECT_EQ(buffer.GetSmallVertexRing()->GetBufferCount(), 32);
    // 2 x 8,096 = 16,192 is neither below 10,000 nor at least 32,768 / 2.
    EXPECT_EQ(buffer.SelectRing(GL_ARRAY_BUFFER, 10000), buffer.GetSmallVertexRing());
    // One byte more than twice the small buffer size: 16,192 is below 16,193, so the write moves
    // to the large ring.
    EXPECT_EQ(buffer.SelectRing(GL_ARRAY_BUFFER, 16193), buffer.GetLargeVertexRing());
    // 2 x 4,096 = 8,192 is at least 16,384 / 2: indices always take the large ring.
    EXPECT_NE(buffer.SelectRing(GL_ELEMENT_ARRAY_BUFFER, 100), buffer.GetSmallIndexRing());

    const Placement mapped{"mapped ring", false, false, true, true};
    MakeDevice(&mapped);
    DynamicGLES2VBO& single = static_cast<DynamicGLES2VBO&>(dynamic());
    EXPECT_EQ(single.GetLargeVertexRing(), nullptr);
    EXPECT_TRUE(single.GetSmallVertexRing()->IsMapped());
    // With a single ring there is no size rule to apply, so even 100,000 bytes stay on it.
    EXPECT_EQ(single.SelectRing(GL_ARRAY_BUFFER, 100000), single.GetSmallVertexRing());
}

TEST_F(DynamicVBOTest, GLES3_ChunkPlacement_FollowsItsSize)
{
    SKIP_UNLESS_GLES_API(3);
    DynamicGLES3VBO& buffer = static_cast<DynamicGLES3VBO&>(dynamic());
    struct Row
    {
        int quads;
        bool mapped;
    };
    // 16-byte vertices: 15 quads (960 bytes) stay in client memory, 16 are mapped.
    const Row rows[] = {{1, false}, {15, false}, {16, true}, {200, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.quads);
        m_Target->Clear();
        void* vertices = nullptr;
        ASSERT_TRUE(buffer.GetChunk(kPositionColorMask, static_cast<uint32_t>(row.quads * 4), 0, kDrawQuads, &vertices,
                                    nullptr));
        // A buffer is attached only to a mapped chunk, and only until the draw: after DrawChunk
        // the pointer is null for both kinds.
        EXPECT_EQ(buffer.GetChunkVertexBuffer() != nullptr, row.mapped);
        WriteQuadChunkVertices(vertices, row.quads, kGreen);
        buffer.ReleaseChunk(static_cast<uint32_t>(row.quads * 4), 0);
        buffer.DrawChunk(PositionAndColorChannels());
        EXPECT_EQ(m_Target->Centre(), kGreen);
        EXPECT_EQ(buffer.GetChunkVertexBuffer(), nullptr);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DynamicVBOTest, GLES3_QuadIndexBuffer_StaysOwnedUntilTheBuffersAreReleased)
{
    SKIP_UNLESS_GLES_API(3);
    DynamicGLES3VBO& buffer = static_cast<DynamicGLES3VBO&>(dynamic());
    DrawQuads(4, kDrawQuads, kRed);
    const DataBufferGLES30* quads = buffer.GetQuadIndexBuffer();
    ASSERT_NE(quads, nullptr);
    EXPECT_FALSE(GetDataBufferManagerGLES30().IsFree(quads));
    for (int frame = 0; frame < 3; ++frame)
        m_Device->EndFrame();
    // Fewer quads reuse it unchanged; it never went back to the pool.
    {
        GLCallRecorder recorder;
        // Two quads are 128 bytes of vertices, which stay in client memory, and their indices are
        // the first 12 of the 24 already uploaded. Neither part has a reason to call BufferData.
        DrawQuads(2, kDrawQuads, kBlue);
        EXPECT_EQ(recorder.Count("BufferData"), 0);
    }
    EXPECT_EQ(buffer.GetQuadIndexBuffer(), quads);
    EXPECT_FALSE(GetDataBufferManagerGLES30().IsFree(quads));
    EXPECT_EQ(m_Target->Centre(), kBlue);

    {
        GLCallRecorder loss;
        // The buffer is forgotten without a delete call. After a real loss the GL names are gone
        // with the context, and deleting them could hit objects of a new one.
        m_Device->ReleaseResourcesOnLoss();
        EXPECT_EQ(buffer.GetQuadIndexBuffer(), nullptr);
        EXPECT_EQ(loss.Count("DeleteBuffers"), 0);
    }
    DrawQuads(2, kDrawQuads, kGreen);
    EXPECT_EQ(m_Target->Centre(), kGreen);
}

TEST_F(DynamicVBOTest, AfterReleasingItsBuffers_TheDynamicBufferStillDraws)
{
    DrawQuads(2, kDrawIndexedTriangles, kRed);
    // The test's context itself stays alive, so the fixture's target and program remain usable and
    // only the device's own buffers have to be built again.
    m_Device->ReleaseResourcesOnLoss();
    for (int mode : {int(kDrawIndexedTriangles), int(kDrawQuads)})
    {
        SCOPED_TRACE(mode);
        m_Target->Clear();
        DrawQuads(2, mode, kBlue);
        EXPECT_EQ(m_Target->Centre(), kBlue);
    }
}
} // namespace
