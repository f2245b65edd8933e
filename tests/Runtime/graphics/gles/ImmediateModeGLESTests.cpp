/*
 * Feeds vertices to the device's immediate mode and checks the draws it sends, the frame counters
 * it keeps and, in the last test, the pixels it produces. ImmediateBegin picks the primitive type,
 * ImmediateVertex adds a copy of the current vertex to the held batch, and ImmediateEnd or a full
 * batch draws it. A GLCallRecorder placed around the calls under test yields strings that are
 * compared with ones built by GLCall. Colour, normal and texture coordinates stay in the device's
 * current vertex, so they must be set before the vertices that carry them.
 */
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESDeviceProgramTest.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Positions as given, colours from the vertices.
const std::string kImmediateColorProgram = "varying vec4 immediateColor;\n"
                                           "#ifdef VERTEX\n"
                                           "attribute vec4 _glesVertex;\n"
                                           "attribute vec4 _glesColor;\n"
                                           "void main() { gl_Position = _glesVertex; immediateColor = _glesColor; }\n"
                                           "#endif\n"
                                           "#ifdef FRAGMENT\n"
                                           "void main() { gl_FragColor = immediateColor; }\n"
                                           "#endif\n";

// Immediate mode on the real device, drawn with a program of vertex colours.
class ImmediateModeTest : public GLESDeviceProgramTest
{
protected:
    ImmediateModeTest() : GLESDeviceProgramTest("Test/Immediate") {}

    // The program declares no uniforms, so no sheet goes with it.
    void UseColorProgram() { UseProgramWithSheet(kImmediateColorProgram, nullptr); }

    // All the vertices coincide at the origin, so this suits tests that look at counts and calls,
    // not at pixels.
    void Vertices(int count)
    {
        for (int i = 0; i < count; ++i)
            device().ImmediateVertex(0.0f, 0.0f, 0.0f);
    }
};

// A batch that has reached its limit stays unsent until one more vertex arrives. That vertex is
// left out of the draw and begins the next batch.
TEST_F(ImmediateModeTest, LongBatchesFlushBeforeTheVertexThatWouldPassTheLimit)
{
    struct Case
    {
        int mode;
        // Vertices that can be held without a draw; one more sends exactly this many.
        int flushedAt;
        // Serves as the expected call, as the trace label and as the source of the function name.
        std::string draw;
        int primitives;
    };
    // Triangles: 2046 / 3 = 682. Quads: 2044 / 4 = 511 quads, each drawn as two triangles with six
    // indices, so 3066 indices and 1022 triangles. Strip: each vertex after the first two adds a
    // triangle, so 2044 - 2 = 2042.
    const Case cases[] = {
        {kPrimitiveTriangles, 2046, GLCall("DrawArrays", GL_TRIANGLES, 0, 2046), 682},
        {kPrimitiveQuads, 2044, GLCall("DrawElements", GL_TRIANGLES, 3066, GL_UNSIGNED_SHORT, static_cast<const void*>(nullptr)), 1022},
        {kPrimitiveTriangleStrip, 2044, GLCall("DrawArrays", GL_TRIANGLE_STRIP, 0, 2044), 2042},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.draw);
        device().GetFrameStats().ResetCounters();
        device().ImmediateBegin(c.mode);
        Vertices(c.flushedAt);
        EXPECT_EQ(device().GetFrameStats().drawCalls, 0);
        // Created after the batch is filled, so it sees just the calls that the extra vertex
        // causes.
        GLCallRecorder recorder;
        Vertices(1);
        // The text before the bracket selects the function, for example DrawArrays, so a second
        // draw of that kind would fail the comparison too.
        EXPECT_EQ(recorder.CallsOf(c.draw.substr(0, c.draw.find('('))), std::vector<std::string>{c.draw});
        const GfxDeviceStats& stats = device().GetFrameStats();
        EXPECT_EQ(stats.drawCalls, 1);
        // Counts vertices and not indices: a full quad batch gives 2044 here, not 3066.
        EXPECT_EQ(stats.vertices, c.flushedAt);
        EXPECT_EQ(stats.primitives, c.primitives);
        EXPECT_EQ(device().GetImmediateState().vertices.size(), 1u);
        // Drops the vertex still held. If it stayed, the next case would flush one vertex early
        // and find a draw call where it expects none.
        device().ImmediateBegin(c.mode);
    }
}

// The counters are not reset between the blocks, so each expected number of draw calls includes
// those of the blocks before it.
TEST_F(ImmediateModeTest, SmallBatchesDrawWhatTheyHoldAndEmptyOnesNothing)
{
    {
        // Six quad vertices: one quad of six indices, the trailing pair dropped, three primitives counted.
        GLCallRecorder recorder;
        device().ImmediateBegin(kPrimitiveQuads);
        Vertices(6);
        device().ImmediateEnd();
        EXPECT_EQ(recorder.CallsOf("DrawElements"),
                  std::vector<std::string>{GLCall("DrawElements", GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, static_cast<const void*>(nullptr))});
        EXPECT_EQ(device().GetFrameStats().primitives, 3);
        EXPECT_EQ(device().GetFrameStats().drawCalls, 1);
    }
    {
        GLCallRecorder recorder;
        device().ImmediateBegin(kPrimitiveTriangles);
        device().ImmediateEnd();
        // An empty batch makes no GL call of any kind, not merely no draw.
        EXPECT_TRUE(recorder.Calls().empty());
        EXPECT_EQ(device().GetFrameStats().drawCalls, 1);
    }
    {
        // A lone line vertex draws nothing visible but is a draw call.
        GLCallRecorder recorder;
        device().ImmediateBegin(kPrimitiveLines);
        Vertices(1);
        device().ImmediateEnd();
        EXPECT_EQ(recorder.CallsOf("DrawArrays"), std::vector<std::string>{GLCall("DrawArrays", GL_LINES, 0, 1)});
        // One draw from the quads and one from this line; the empty batch added none.
        EXPECT_EQ(device().GetFrameStats().drawCalls, 2);
        EXPECT_TRUE(device().GetImmediateState().vertices.empty());
    }
}

TEST_F(ImmediateModeTest, CurrentVertexTakesClampedColoursAndValidTexCoords)
{
    // 1.5 is clamped to 1 and becomes 255, -0.2 is clamped to 0, and 0.5 * 255 = 127.5 loses its
    // fraction and becomes 127.
    device().ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    // Points into the live state, so the check after SetColor reads the new bytes through the same
    // pointer.
    const uint8_t* color = device().GetImmediateState().current.color;
    EXPECT_EQ(std::vector<int>(color, color + 4), (std::vector<int>{255, 0, 127, 255}));

    // Unit 7 is the last one accepted; unit 8 is refused with a message.
    device().ImmediateTexCoord(7, 1.0f, 2.0f, 3.0f);
    LogCapture log;
    device().ImmediateTexCoord(8, 9.0f, 9.0f, 9.0f);
    EXPECT_EQ(log.CountOf("Invalid unit for texcoord"), 1);
    const auto& coords = device().GetImmediateState().current.texCoords;
    EXPECT_EQ(coords[7][1], 2.0f);
    EXPECT_EQ(coords[8][0], 0.0f);

    // The fixed-function colour is the immediate colour too.
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    device().SetColor(blue);
    EXPECT_EQ(std::vector<int>(color, color + 4), (std::vector<int>{0, 0, 255, 255}));

    // Added vertices copy the current one.
    device().ImmediateBegin(kPrimitiveTriangles);
    // Set after ImmediateBegin, whereas the colour and texture coordinates were set before it. The
    // vertex gets them all, so beginning a batch keeps the current values.
    device().ImmediateNormal(0.0f, 1.0f, 0.0f);
    device().ImmediateVertex(1.0f, 2.0f, 3.0f);
    const ImmediateVertexRecord& added = device().GetImmediateState().vertices.at(0);
    EXPECT_EQ(added.position[2], 3.0f);
    EXPECT_EQ(added.normal[1], 1.0f);
    EXPECT_EQ(added.color[2], 255);
    EXPECT_EQ(added.texCoords[7][2], 3.0f);
}

TEST_F(ImmediateModeTest, QuadsDrawTheirColoursAndTheStateResetDropsTheQuadIndices)
{
    MakeTarget();
    UseColorProgram();
    // Earlier draws without a framebuffer leave their error behind.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // Both quads go into one batch. Red covers the left half at full height, green the lower right
    // quarter.
    device().ImmediateBegin(kPrimitiveQuads);
    device().ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
    device().ImmediateVertex(-1.0f, -1.0f, 0.0f);
    device().ImmediateVertex(0.0f, -1.0f, 0.0f);
    device().ImmediateVertex(0.0f, 1.0f, 0.0f);
    device().ImmediateVertex(-1.0f, 1.0f, 0.0f);
    // Changes the current vertex alone; the four red vertices already hold their own copies.
    device().ImmediateColor(0.0f, 1.0f, 0.0f, 1.0f);
    device().ImmediateVertex(0.0f, -1.0f, 0.0f);
    device().ImmediateVertex(1.0f, -1.0f, 0.0f);
    device().ImmediateVertex(1.0f, 0.0f, 0.0f);
    device().ImmediateVertex(0.0f, 0.0f, 0.0f);
    device().ImmediateEnd();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_EQ(PixelAt(1, 1), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(2, 6), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(6, 1), (std::vector<int>{0, 255, 0, 255}));
    // No quad covers the upper right quarter, so the target's opaque black must still be there.
    EXPECT_EQ(PixelAt(6, 6), (std::vector<int>{0, 0, 0, 255}));

    // A reference, so the checks after the reset see the state as the reset left it.
    const ImmediateModeState& state = device().GetImmediateState();
    // The quad indices may sit in either of two holders, and the test accepts whichever one the
    // device filled.
    EXPECT_TRUE(state.quadIndexBufferGLES2 != 0 || state.quadIndexBufferGLES3 != nullptr);
    device().InvalidateState();
    EXPECT_EQ(state.quadIndexBufferGLES2, 0u);
    EXPECT_EQ(state.quadIndexBufferGLES3, nullptr);
    // Green was the last colour set, so a zero here shows that the reset clears the current vertex
    // too.
    EXPECT_EQ(state.current.color[1], 0);
}
} // namespace
