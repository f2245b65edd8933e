/*
 * Uploads small meshes to vertex buffer objects, draws them into an offscreen colour target and
 * checks pixels, frame counters, recorded GL calls and where the data is kept. The fixture builds
 * a device, a target and a program for each test that is not skipped, and a test can rebuild them
 * with changed capabilities. Data goes from a mesh through Upload to DrawAll, and the centre pixel
 * then tells which data was drawn. Tests that depend on one API's buffer class skip themselves on
 * the other. Capabilities, the extension string and the ES 3 buffer manager are shared beyond one
 * test, so teardown resets them.
 */
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/GLES2VBO.h"
#include "Runtime/graphics/gles/GLES3VBO.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/gles/VertexBufferTestSupport.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What a test changes in the capabilities before its device is built.
struct CapsChange
{
    // While this is false the three values below are ignored, so a default-constructed CapsChange
    // means "leave the context's capabilities alone".
    bool set = false;
    bool clientMemoryForDynamicData = false;
    bool clientIndexArrays = false;
    bool bufferObjectsForDynamicData = false;
};
// ApplyCapsChange receives nothing but the capabilities, so the wanted change reaches it through
// this variable. It has to be filled before the device is created.
CapsChange s_CapsChange;

void ApplyCapsChange(GraphicsCapabilities& caps)
{
    if (!s_CapsChange.set)
        return;
    caps.useClientMemoryForDynamicData = s_CapsChange.clientMemoryForDynamicData;
    caps.allowClientIndexArrays = s_CapsChange.clientIndexArrays;
    caps.dynamicVBOUsesBufferObjects = s_CapsChange.bufferObjectsForDynamicData;
}

// A device of the context's API drawing into a small colour target with a
// pass-through program.
class GLESVBOTest : public GLESContextTest
{
protected:
    // A skip in the base SetUp returns from that function alone, so it must be checked here before
    // a device is made.
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        MakeDevice();
    }

    // Buffers are deleted through the device, so they go first and the device goes after the
    // program and target. This also runs after a skipped SetUp: the buffer list is then empty and
    // the null device is not touched.
    void TearDown() override
    {
        DeleteBuffers();
        m_Program.reset();
        m_Target.reset();
        m_Device.reset();
        s_CapsChange = CapsChange();
        SetGraphicsCapabilitiesOverride(nullptr);
        ForgetGLExtensionString();
        GetDataBufferManagerGLES30().ForgetAll();
    }

    // Can be called again in the middle of a test, and then replaces the device, target and
    // program. Buffers uploaded earlier are deleted with the old device, so pointers to them are
    // dead afterwards. The assertion at the end leaves this function only; the calling test goes
    // on.
    void MakeDevice(const CapsChange* change = nullptr)
    {
        DeleteBuffers();
        m_Device.reset();
        s_CapsChange = change != nullptr ? *change : CapsChange();
        SetGraphicsCapabilitiesOverride(&ApplyCapsChange);
        ConsoleRecorder quiet;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        UseIdentityTransforms(*m_Device);
        // The old target unbinds its framebuffer when it goes: before the new one is bound.
        m_Program.reset();
        m_Target.reset();
        // The reset above cannot be folded into this assignment: make_unique would build the new
        // target first, and the old one would be destroyed after it.
        m_Target = std::make_unique<ColorTarget>();
        m_Program = std::make_unique<ColorProgram>();
        ASSERT_TRUE(m_Program->IsValid());
    }

    // Sets the stream and index modes before sending data, so that the data is placed according to
    // them. The result belongs to the fixture and is deleted by DeleteBuffers. The mesh must
    // outlive the draws, because a buffer object may go on reading the mesh's own index array.
    VBO* Upload(ColorMesh& mesh, int streamMode = kStreamModeStatic, bool indicesDynamic = false)
    {
        VBO* vbo = m_Device->CreateVBO();
        m_Buffers.push_back(vbo);
        vbo->SetVertexStreamMode(0, streamMode);
        vbo->SetIndicesDynamic(indicesDynamic);
        mesh.Refresh();
        vbo->UpdateVertexData(mesh.vertexData);
        vbo->UpdateIndexData(mesh.indexData);
        return vbo;
    }

    // Draws the whole index list from its start. The counts are taken from the mesh's vectors, so
    // a mesh changed after Upload has to be sent again before it is drawn.
    void DrawAll(VBO& vbo, const ColorMesh& mesh, int topology)
    {
        vbo.DrawVBO(PositionAndColorChannels(), 0, static_cast<uint32_t>(mesh.indices.size()), topology, 0,
                    static_cast<uint32_t>(mesh.vertices.size()));
    }

    // The list is emptied after the deletes, which makes a second call, such as the one in
    // TearDown, do nothing.
    void DeleteBuffers()
    {
        for (VBO* vbo : m_Buffers)
            m_Device->DeleteVBO(vbo);
        m_Buffers.clear();
    }

    // The counters belong to the current device, so a reference to them must not be kept across
    // MakeDevice.
    GfxDeviceStats& stats() { return m_Device->GetFrameStats(); }

    // Declared first and therefore destroyed last, after the target and the program.
    std::unique_ptr<GfxDeviceGLES> m_Device;
    std::unique_ptr<ColorTarget> m_Target;
    std::unique_ptr<ColorProgram> m_Program;
    // Raw pointers that must be given back through DeleteVBO; clearing the vector by itself
    // releases nothing.
    std::vector<VBO*> m_Buffers;
};

struct DrawCase
{
    const char* name;
    int streamMode;
    // Selects both the mesh's index layout and the topology passed to the draw, which have to
    // agree.
    bool asQuad;
};

// The full-screen mesh has four vertices, with six indices as triangles or four as a quad. A quad
// is turned into two triangles, so both forms must count 2 triangles and 4 vertices.
TEST_F(GLESVBOTest, DrawVBO_DrawsTheMeshOnEveryPath)
{
    const DrawCase cases[] = {
        {"static triangles", kStreamModeStatic, false}, {"dynamic triangles", kStreamModeDynamic, false},
        {"kept triangles", kStreamModeKeepCPU, false},  {"static quad", kStreamModeStatic, true},
        {"dynamic quad", kStreamModeDynamic, true},
    };
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the clear, green left by the previous case would let a draw that does nothing
        // pass.
        m_Target->Clear();
        stats().ResetCounters();
        ColorMesh mesh = MakeFullScreenMesh(kGreen, c.asQuad);
        VBO* vbo = Upload(mesh, c.streamMode);
        DrawAll(*vbo, mesh, c.asQuad ? kPrimitiveQuads : kPrimitiveTriangles);
        EXPECT_EQ(m_Target->Centre(), kGreen);
        // A second pixel away from the centre shows that the mesh covers more than the middle.
        EXPECT_EQ(m_Target->Pixel(1, 14), kGreen);
        EXPECT_EQ(stats().drawCalls, 1);
        EXPECT_EQ(stats().triangles, 2);
        EXPECT_EQ(stats().vertices, 4);
        EXPECT_EQ(GetCurrentGLESStateCache()->vertexColorFlag, true);
        // This holds for the quad cases too, because their indices are converted before the draw
        // reaches GL.
        EXPECT_EQ(GetCurrentGLESStateCache()->topology, int(kPrimitiveTriangles));
    }
}

// Eight quad indices are two quads; each becomes 2 triangles of 3 indices, so one call carries 2 *
// 6 = 12 indices and 4 triangles are counted.
TEST_F(GLESVBOTest, TwoQuads_DrawAsOneCallOfTwelveIndices)
{
    CapsChange rings;
    // Only the switch is raised. The other three members keep their false defaults, and
    // ApplyCapsChange writes those into the capabilities.
    rings.set = true;
    const CapsChange* devices[] = {nullptr, &rings};
    for (const CapsChange* change : devices)
    {
        SCOPED_TRACE(change == nullptr ? "as the context comes" : "dynamic data in GL buffers");
        MakeDevice(change);
        ColorMesh mesh = MakeFullScreenMesh(kBlue, true);
        mesh.indices = {0, 1, 2, 3, 0, 1, 2, 3};
        VBO* vbo = Upload(mesh);
        stats().ResetCounters();
        // Started after the upload, so it holds the calls of the draw alone.
        GLCallRecorder recorder;
        DrawAll(*vbo, mesh, kPrimitiveQuads);
        const std::vector<std::string> draws = recorder.CallsOf("DrawElements");
        ASSERT_EQ(draws.size(), 1u);
        // glDrawElements has a fourth argument, the index pointer or offset, which depends on
        // where the indices live. The expected text has the first three arguments and is cut short
        // before its end, and rfind from position 0 compares just the beginning of the recorded
        // call.
        EXPECT_EQ(draws[0].rfind(GLCall("DrawElements", GL_TRIANGLES, 12, GL_UNSIGNED_SHORT).substr(0, 24), 0), 0u)
            << draws[0];
        EXPECT_EQ(stats().triangles, 4);
        EXPECT_EQ(m_Target->Centre(), kBlue);
    }
}

TEST_F(GLESVBOTest, InvalidChannelFormat_IsReportedAndTheDrawGoesOn)
{
    SKIP_UNLESS_GLES_API(2);
    ColorMesh mesh = MakeFullScreenMesh(kGreen, false);
    // Position and colour keep their valid formats, so the draw still has what the program needs.
    mesh.vertexData.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 0, 7, 2};
    VBO* vbo = Upload(mesh);
    // Capturing starts after the upload, so the one message counted comes from the draw.
    LogCapture log;
    DrawAll(*vbo, mesh, kPrimitiveTriangles);
    EXPECT_EQ(log.CountOf("Vertex channel has invalid type for GLES"), 1);
    EXPECT_EQ(stats().drawCalls, 1);
}

struct ClientMemoryCase
{
    int vertexCount;
    int stride;
    bool inClientMemory;
};

TEST_F(GLESVBOTest, GLES2_SmallDynamicVertexData_StaysInClientMemory)
{
    SKIP_UNLESS_GLES_API(2);
    // The sizes below decide nothing unless the context allows client memory for dynamic data.
    ASSERT_TRUE(GetGraphicsCaps().useClientMemoryForDynamicData);
    // 800 bytes stay; 1,100 bytes (1,104 laid out) get three GL buffers.
    const ClientMemoryCase cases[] = {{50, 16, true}, {55, 20, false}};
    for (const ClientMemoryCase& c : cases)
    {
        SCOPED_TRACE(c.vertexCount * c.stride);
        ColorMesh mesh = MakeMeshOfSize(c.vertexCount, c.stride);
        GLES2VBO* vbo = static_cast<GLES2VBO*>(Upload(mesh, kStreamModeDynamic));
        EXPECT_EQ(vbo->IsVertexDataInGL(), !c.inClientMemory);
        // The buffer object holds a copy of its own rather than pointing at the mesh's vertices,
        // whichever side of the limit the size is on.
        EXPECT_EQ(vbo->IsUsingSourceVertices(), false);
        EXPECT_EQ(vbo->GetCpuData() != nullptr, true);
        // Buffer names exist in both cases, so a non-zero name does not tell where the vertex data
        // is. IsVertexDataInGL does.
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_NE(vbo->GetVertexBufferName(slot), 0u);
    }
}

struct IndexCase
{
    int indexCount;
    bool inClientMemory;
};

// The limit includes its own value: 512 indices of 2 bytes are 1,024 bytes and stay, 513 are 1,026
// bytes and get a buffer.
TEST_F(GLESVBOTest, GLES2_SmallDynamicIndexData_StaysInClientMemory)
{
    SKIP_UNLESS_GLES_API(2);
    const IndexCase cases[] = {{512, true}, {513, false}};
    for (const IndexCase& c : cases)
    {
        SCOPED_TRACE(c.indexCount * 2);
        ColorMesh mesh = MakeFullScreenMesh(kRed, false);
        // These indices are not drawn; their number is what matters.
        mesh.indices.assign(static_cast<size_t>(c.indexCount), 0);
        GLES2VBO* vbo = static_cast<GLES2VBO*>(Upload(mesh, kStreamModeStatic, true));
        // Unlike the vertex slots, the index buffer has no name while its data is in client
        // memory.
        EXPECT_EQ(vbo->GetIndexBufferName() == 0, c.inClientMemory);
        EXPECT_EQ(vbo->IsIndexDataInGL(), !c.inClientMemory);
        // Quads are converted from the mesh's array, so the mesh always keeps it.
        EXPECT_TRUE(vbo->IsUsingSourceIndices());
    }
    // Static indices always get a buffer.
    ColorMesh mesh = MakeFullScreenMesh(kRed, false);
    EXPECT_NE(static_cast<GLES2VBO*>(Upload(mesh))->GetIndexBufferName(), 0u);
}

TEST_F(GLESVBOTest, GLES2_MarkBuffersLost_MakesTheMeshResendItsData)
{
    SKIP_UNLESS_GLES_API(2);
    ColorMesh mesh = MakeFullScreenMesh(kGreen, false);
    GLES2VBO* vbo = static_cast<GLES2VBO*>(Upload(mesh));
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    // The device passes the loss on to the buffer objects it created, here for vertices and
    // indices alike.
    m_Device->ReleaseResourcesOnLoss();
    EXPECT_TRUE(vbo->IsVertexBufferLost());
    EXPECT_TRUE(vbo->IsIndexBufferLost());
    // Drawing it before the mesh sends its data again draws nothing (and reads nothing).
    stats().ResetCounters();
    DrawAll(*vbo, mesh, kPrimitiveTriangles);
    EXPECT_EQ(stats().drawCalls, 0);

    // Small dynamic data in client memory counts as lost too: its copy is gone.
    ColorMesh small = MakeMeshOfSize(10, 16);
    GLES2VBO* client = static_cast<GLES2VBO*>(Upload(small, kStreamModeDynamic));
    ASSERT_FALSE(client->IsVertexDataInGL());
    client->MarkBuffersLost();
    EXPECT_TRUE(client->IsVertexBufferLost());
    EXPECT_EQ(client->GetCpuData(), nullptr);

    // A new colour proves that the pixels come from the data sent after the loss.
    mesh.vertices[0].color = mesh.vertices[1].color = mesh.vertices[2].color = mesh.vertices[3].color = kBlue;
    mesh.Refresh();
    vbo->UpdateVertexData(mesh.vertexData);
    vbo->UpdateIndexData(mesh.indexData);
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    DrawAll(*vbo, mesh, kPrimitiveTriangles);
    EXPECT_EQ(m_Target->Centre(), kBlue);
}

// The upload is red and the two rounds write green and then blue, so a draw that missed the mapped
// data, or reused the first round's, shows the wrong colour.
TEST_F(GLESVBOTest, MappedDynamicStream_DrawsWhatWasWritten)
{
    ColorMesh mesh = MakeFullScreenMesh(kRed, false);
    VBO* vbo = Upload(mesh, kStreamModeDynamic);
    for (uint32_t color : {kGreen, kBlue})
    {
        SCOPED_TRACE(color);
        VertexStreamMapping mapping;
        ASSERT_TRUE(vbo->MapVertexStream(mapping, 0));
        EXPECT_TRUE(vbo->IsVertexStreamMapped(0));
        ASSERT_EQ(mapping.vertexCount, 4);
        ASSERT_EQ(mapping.stride, 16);
        for (int i = 0; i < 4; ++i)
        {
            ColorVertex vertex = mesh.vertices[static_cast<size_t>(i)];
            vertex.color = color;
            // Vertices are placed by the reported stride: with 16 bytes, vertex 3 starts at byte
            // 48.
            std::memcpy(mapping.data + i * mapping.stride, &vertex, sizeof(vertex));
        }
        // The stream has to be unmapped before the draw.
        vbo->UnmapVertexStream(0);
        EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
        DrawAll(*vbo, mesh, kPrimitiveTriangles);
        EXPECT_EQ(m_Target->Centre(), color);
    }
}

TEST_F(GLESVBOTest, GLES3_NinthChannelAssignment_DrawsWithoutAVertexArray)
{
    SKIP_UNLESS_GLES_API(3);
    ColorMesh mesh = MakeFullScreenMesh(kGreen, false);
    GLES3VBO* vbo = static_cast<GLES3VBO*>(Upload(mesh));
    // Eight assignments that differ only in an unused extra binding.
    for (int variant = 0; variant < GLES3VBO::kVertexArrayCacheSize; ++variant)
    {
        // Variants 0 to 3 bind colour to one of four texture coordinates, and 4 to 7 repeat them
        // with one more vertex binding. Variant 5, for example, has colour on texture coordinate 1
        // and the vertex channel on 4, so the eight assignments are all different.
        ChannelAssigns channels = PositionAndColorChannels();
        channels.Bind(kShaderChannelColor, kVertexCompTexCoord0 + variant % 4);
        if (variant >= 4)
            channels.Bind(kShaderChannelVertex, kVertexCompTexCoord0 + 4);
        vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    }
    EXPECT_EQ(vbo->GetVertexArrayCount(), 8);

    // A repeat is served from the cache.
    {
        // The same assignment as variant 0. The enclosing block ends this recorder before the next
        // one starts.
        GLCallRecorder recorder;
        ChannelAssigns first = PositionAndColorChannels();
        first.Bind(kShaderChannelColor, kVertexCompTexCoord0);
        vbo->DrawVBO(first, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(recorder.Count("GenVertexArrays"), 0);
        EXPECT_EQ(recorder.Count("BindVertexArray"), 2);
    }
    // The draws so far were green as well, so the target is cleared to make the ninth one visible.
    m_Target->Clear();
    GLCallRecorder recorder;
    vbo->DrawVBO(PositionAndColorChannels(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(recorder.Count("GenVertexArrays"), 0);
    EXPECT_EQ(recorder.Count("BindVertexArray"), 0);
    // With the cache full, position and colour are set up directly for this draw. No entry is
    // thrown out for it, so the count stays at 8.
    EXPECT_GE(recorder.Count("VertexAttribPointer"), 2);
    EXPECT_EQ(m_Target->Centre(), kGreen);
    EXPECT_EQ(vbo->GetVertexArrayCount(), 8);

    // New data empties the cache.
    vbo->UpdateVertexData(mesh.vertexData);
    EXPECT_EQ(vbo->GetVertexArrayCount(), 0);
}

TEST_F(GLESVBOTest, GLES3_BuffersComeFromThePoolAndGoBackToIt)
{
    SKIP_UNLESS_GLES_API(3);
    ColorMesh mesh = MakeFullScreenMesh(kGreen, false);
    GLES3VBO* vbo = static_cast<GLES3VBO*>(Upload(mesh));
    // Four vertices of 16 bytes and six indices of 2 bytes.
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), 64 + 12);
    EXPECT_FALSE(vbo->IsUsingSourceVertices());
    EXPECT_TRUE(vbo->IsUsingSourceIndices());
    // Kept beyond DeleteVBO, where it is just handed to the manager's IsFree and no longer
    // dereferenced.
    const DataBufferGLES30* stream = vbo->GetStreamBuffer(0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetKind(), int(kDataBufferStaticVertex));
    EXPECT_EQ(vbo->GetIndexBuffer()->GetKind(), int(kDataBufferStaticIndex));

    m_Device->BeginFrame();
    DrawAll(*vbo, mesh, kPrimitiveTriangles);
    EXPECT_EQ(stream->GetUseFrame(), GetDataBufferManagerGLES30().GetFrame());
    m_Device->DeleteVBO(vbo);
    // The buffer was deleted by hand, so it must leave the list or TearDown would delete it again.
    m_Buffers.clear();
    // Drawn in this device frame: the buffer waits before anyone may take it.
    EXPECT_FALSE(GetDataBufferManagerGLES30().IsFree(stream));
    m_Device->EndFrame();
    m_Device->EndFrame();
    EXPECT_TRUE(GetDataBufferManagerGLES30().IsFree(stream));
}

// A second context replaces the one the buffers were made in, as after a
// real loss: the device's loss path must bring every mesh back.
TEST_F(GLESVBOTest, ContextLoss_MeshesDrawTheSameInTheNewContext)
{
    ColorMesh mesh = MakeFullScreenMesh(kGreen, false);
    ColorMesh quad = MakeFullScreenMesh(kBlue, true);
    VBO* vbo = Upload(mesh);
    VBO* quads = Upload(quad, kStreamModeDynamic);
    DrawAll(*vbo, mesh, kPrimitiveTriangles);
    ASSERT_EQ(m_Target->Centre(), kGreen);
    // These GL objects belong to the old context, so they are released while it is still current.
    m_Program.reset();
    m_Target.reset();

    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> fresh = platform.createContext(GLESTestContext::API(), nullptr);
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(GlesContext::setCurrentContext(fresh.get()));
    {
        m_Device->ReleaseResourcesOnLoss();
        // Plays the part of a mesh's owner: the data is sent again only when the buffer object
        // reports a loss.
        if (vbo->IsVertexBufferLost() || vbo->IsIndexBufferLost())
        {
            vbo->UpdateVertexData(mesh.vertexData);
            vbo->UpdateIndexData(mesh.indexData);
        }
        if (quads->IsVertexBufferLost() || quads->IsIndexBufferLost())
        {
            quads->UpdateVertexData(quad.vertexData);
            quads->UpdateIndexData(quad.indexData);
        }
        // Made inside the block so that both are destroyed while the new context is still current.
        ColorTarget target;
        ColorProgram program;
        ASSERT_TRUE(program.IsValid());
        DrawAll(*vbo, mesh, kPrimitiveTriangles);
        EXPECT_EQ(target.Centre(), kGreen);
        target.Clear();
        DrawAll(*quads, quad, kPrimitiveQuads);
        EXPECT_EQ(target.Centre(), kBlue);
        // Using a name from the old context could leave a GL error behind even where the pixels
        // look right.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The buffers and the device now hold objects of the new context, so they go before it
        // does. TearDown then finds an empty list and a null device.
        DeleteBuffers();
        m_Device.reset();
        GetDataBufferManagerGLES30().ForgetAll();
    }
    fresh.reset();
    // Later tests share this context, so it is made current again.
    ASSERT_TRUE(GLESTestContext::MakeCurrent());
}
} // namespace
