/*
 * Checks how the strings, limits and extensions of a GL context end up in GraphicsCapabilities.
 * The first four tests call text and number helpers directly and need no context. The others share
 * a fixture: a GLCallRecorder fakes the strings and integers that GL gives back, a ConsoleRecorder
 * takes the printed lines, and ReadGLContextInfo then fills the capabilities under test, so the
 * fakes have to be set before that call. The extension flags also depend on the active entry point
 * record, which LoadEntryPoints refills from faked lookups.
 */
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLBuiltinParamNames.h"
#include "Runtime/graphics/gles/GLContextInfo.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/support/FakeGLEntryPoints.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <cstring>

// The prefix is matched strictly: another word, a second space or a missing number gives "n/a",
// and so does a version with nothing after it, even when a trailing space is there. "OpenGL ES-CM
// 1.1 x" shows that a profile suffix on ES is accepted, leaving "x".
TEST(GLContextInfoTests, ParseDriverVersion_TakesWhatFollowsTheVersionNumber)
{
    struct Case
    {
        const char* version;
        const char* driver;
    };
    const Case cases[] = {
        {"OpenGL ES 2.0 IMGSGX543-124.1", "IMGSGX543-124.1"},
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 3.0", "n/a"},
        {"OpenGL ES 3.0 ", "n/a"},
        {"OpenGL ES-CM 1.1 x", "x"},
        {"OpenGL EX 2.0 driver", "n/a"},
        {"OpenGL ES two driver", "n/a"},
        {"WebGL ES 2.0 driver", "n/a"},
        {"OpenGL  ES 2.0 driver", "n/a"},
        {"", "n/a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(ParseDriverVersion(c.version), c.driver);
    }
}

// A memory size that is already a power of two stays as it is: 1024 gives 1024 / 4 = 256, while
// 1025 goes up to 2048 and gives 512. For 1 the expected result is 0, not 0.25, so the fraction is
// dropped although the result is a float.
TEST(GLContextInfoTests, ComputeVideoMemoryMB_IsAQuarterOfTheNextPowerOfTwo)
{
    const std::pair<int, float> cases[] = {{1000, 256.0f}, {1024, 256.0f}, {1025, 512.0f},
                                           {1, 0.0f},      {0, 0.0f},      {3, 1.0f}};
    for (const auto& [memory, video] : cases)
    {
        SCOPED_TRACE(memory);
        EXPECT_FLOAT_EQ(ComputeVideoMemoryMB(memory), video);
    }
}

// The last two arguments are the start index and the number of bytes of the text to match. The
// result is an index into the whole string, not one relative to the start, and -1 means not found:
// from index 1 the first "Adreno" is passed over and the one at 16 is returned.
TEST(GLContextInfoTests, FindInString_FindsTheFirstOccurrenceFromStart)
{
    const std::string s = "Adreno (TM) 320 Adreno";
    EXPECT_EQ(FindInString(s, "Adreno", 0, 6), 0);
    EXPECT_EQ(FindInString(s, "Adreno", 1, 6), 16);
    EXPECT_EQ(FindInString(s, "320", 0, 3), 12);
    EXPECT_EQ(FindInString(s, "Mali", 0, 4), -1);
    // A partial text: only its first length bytes count.
    EXPECT_EQ(FindInString(s, "(TMX", 0, 3), 7);
    // The string has 22 characters, so an empty text is still found at its very end, but not one
    // past it.
    EXPECT_EQ(FindInString(s, "", 22, 0), 22);
    EXPECT_EQ(FindInString(s, "", 23, 0), -1);
    // Only two characters are left from index 20, fewer than the three asked for, so the search
    // must give up without reading past the end.
    EXPECT_EQ(FindInString(s, "ono", 20, 3), -1);
}

// Names are matched whole and with their case: an added "0" or lower-case letters give null. Light
// sources map for the indices 0 to 3 tried here, and index 4 gives null.
TEST(GLContextInfoTests, GetGLBuiltinParamName_MapsTheGLStateUniforms)
{
    struct Case
    {
        const char* glName;
        const char* builtin;
    };
    const Case cases[] = {
        {"gl_ModelViewMatrix", "glstate_matrix_modelview0"},
        {"gl_ModelViewMatrix0", nullptr},
        {"gl_ProjectionMatrix", "glstate_matrix_projection"},
        {"gl_NormalMatrix", "_glesNormalMatrix"},
        {"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp"},
        {"gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0"},
        {"gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0"},
        {"gl_TextureMatrix7", "glstate_matrix_texture7"},
        {"_glesLightSource[0].diffuse", "nexil_LightColor0"},
        {"_glesLightSource[1].position", "nexil_LightPosition1"},
        {"_glesLightSource[2].spotDirection", "nexil_SpotDirection2"},
        {"_glesLightSource[3].atten", "nexil_LightAtten3"},
        {"_glesLightSource[4].atten", nullptr},
        {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
        {"gl_modelviewmatrix", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.glName);
        const char* found = GetGLBuiltinParamName(c.glName);
        // A null builtin in the table means that no mapping may exist. It is checked apart,
        // because EXPECT_STREQ is meant for the rows that have text to compare.
        if (c.builtin == nullptr)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_STREQ(found, c.builtin);
    }
}

// The context information read from faked GL strings; the active entry
// points are the OpenGL ES 2.0 record, filled from faked lookups.
class ReadGLContextInfoTest : public GLESContextTest
{
protected:
    // The extension string is forgotten before and after each test, so that a list faked by one
    // test can't answer for the next.
    void SetUp() override
    {
        GLESContextTest::SetUp();
        ForgetGLExtensionString();
        SetActiveGLESEntryPoints(&GetGLES20EntryPoints());
    }
    void TearDown() override
    {
        ForgetGLExtensionString();
        SetActiveGLESEntryPoints(nullptr);
    }

    // The fake lookups live only for the length of this call; what they found stays in the record.
    // SetUp made that same record the active one, so a later ReadGLContextInfo sees the new
    // contents without another SetActiveGLESEntryPoints.
    void LoadEntryPoints(std::set<std::string> found)
    {
        FakeGLEntryPoints lookups(std::move(found));
        LoadGLES20ExtensionFunctions(GetGLES20EntryPoints());
    }
};

// The isPowerVR flag is expected to be true for all four renderers, Adreno and Mali included, so
// it can't tell one family from another. The llvmpipe row shows that an unlisted renderer sets
// none of the other three family flags.
TEST_F(ReadGLContextInfoTest, Renderer_SetsItsFamilyAndAlwaysPowerVR)
{
    struct Case
    {
        const char* renderer;
        bool mali, adreno, tegra;
    };
    const Case cases[] = {
        {"Adreno (TM) 320", false, true, false},
        {"Mali-400 MP", true, false, false},
        {"NVIDIA Tegra 3", false, false, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.renderer);
        GLCallRecorder recorder;
        recorder.FakeString(GL_RENDERER, c.renderer);
        GraphicsCapabilities caps;
        ConsoleRecorder console;
        ReadGLContextInfo(caps);
        EXPECT_EQ(caps.rendererString, c.renderer);
        EXPECT_EQ(caps.isMali, c.mali);
        EXPECT_EQ(caps.isAdreno, c.adreno);
        EXPECT_EQ(caps.isTegra, c.tegra);
        EXPECT_TRUE(caps.isPowerVR);
        EXPECT_TRUE(caps.clearRenderTargetsOnActivate);
        EXPECT_TRUE(console.contains(std::string("Renderer: ") + c.renderer + "\n"));
    }
}

TEST_F(ReadGLContextInfoTest, Strings_ArePrintedAndStandInWhenGLHasNone)
{
    GLCallRecorder recorder;
    recorder.FakeNullString(GL_RENDERER);
    recorder.FakeString(GL_VENDOR, "Fake Vendor");
    recorder.FakeString(GL_VERSION, "OpenGL ES 2.0 Driver 7");
    recorder.FakeNullString(GL_EXTENSIONS);
    GraphicsCapabilities caps;
    ConsoleRecorder console;
    ReadGLContextInfo(caps);
    EXPECT_EQ(caps.rendererString, "<unknown>");
    EXPECT_EQ(caps.versionString, "OpenGL ES 2.0 Driver 7");
    EXPECT_EQ(caps.fullVersionString, caps.versionString);
    EXPECT_EQ(caps.driverVersionString, "Driver 7");
    // The whole text is compared, which fixes the order of the lines and the padding after the
    // labels. The failure message for the missing extension list ends without a line break.
    EXPECT_EQ(console.text(), "Renderer: <unknown>\nVendor:   Fake Vendor\nVersion:  OpenGL ES 2.0 Driver 7\n"
                              "glGetString(GL_EXTENSIONS) - failure");
}

// Each repeat is 23 characters, so the loop stops at 109 repeats, or 2507 characters. The expected
// lines hold 1023, 1023 and 461 characters. As 1023 is not a multiple of 23, the first break falls
// inside a name: the list is cut by length, not at spaces.
TEST_F(ReadGLContextInfoTest, Extensions_ArePrintedInLinesOfAtMost1023Characters)
{
    std::string extensions;
    while (extensions.size() < 2500)
        extensions += "GL_FAKE_extension_name ";
    GLCallRecorder recorder;
    recorder.FakeString(GL_EXTENSIONS, extensions);
    GraphicsCapabilities caps;
    ConsoleRecorder console;
    ReadGLContextInfo(caps);
    const std::string text = console.text();
    const size_t listStart = text.find("GL_FAKE");
    // Stops the test here when nothing was printed, since substr would throw for npos.
    ASSERT_NE(listStart, std::string::npos);
    const std::string printed = text.substr(listStart);
    EXPECT_EQ(printed, extensions.substr(0, 1023) + "\n" + extensions.substr(1023, 1023) + "\n" +
                           extensions.substr(2046) + "\n");
}

// The two sample limits are faked with different values, 6 and 2, so the result tells which enum
// was queried.
TEST_F(ReadGLContextInfoTest, Limits_AreReadAndSamplesOnlyWithMultisampling)
{
    GLCallRecorder recorder;
    recorder.FakeInteger(GL_MAX_VERTEX_ATTRIBS, 9);
    recorder.FakeInteger(GL_MAX_VARYING_VECTORS, 7);
    recorder.FakeInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 5);
    recorder.FakeInteger(GL_MAX_SAMPLES, 6);
    recorder.FakeInteger(0x9135, 2);
    ConsoleRecorder quiet;
    {
        GraphicsCapabilities caps;
        ReadGLContextInfo(caps);
        EXPECT_EQ(caps.maxVertexAttribs, 9);
        EXPECT_EQ(caps.maxVaryingVectors, 7);
        EXPECT_EQ(caps.maxVertexTextureUnits, 5);
        EXPECT_EQ(caps.maxSamplesQueryEnum, GL_MAX_SAMPLES);
        // Stays 0 although GL would have answered 6, because hasMultiSample was not set before the
        // read.
        EXPECT_EQ(caps.maxSamples, 0);
    }
    {
        GraphicsCapabilities caps;
        caps.hasMultiSample = true;
        // An enum chosen before the read is kept and used for the query, hence 2 and not 6.
        caps.maxSamplesQueryEnum = 0x9135;
        ReadGLContextInfo(caps);
        EXPECT_EQ(caps.maxSamplesQueryEnum, 0x9135);
        EXPECT_EQ(caps.maxSamples, 2);
    }
}

// The extension list stays the same throughout; only the functions that can be found change
// between the three reads. A flag therefore needs more than its name in the list.
TEST_F(ReadGLContextInfoTest, ExtensionFlags_NeedTheExtensionAndItsFunctions)
{
    GLCallRecorder recorder;
    recorder.FakeString(GL_EXTENSIONS, "GL_KHR_debug GL_EXT_debug_marker GL_QCOM_alpha_test");
    ConsoleRecorder quiet;

    LoadEntryPoints({});
    GraphicsCapabilities none;
    ReadGLContextInfo(none);
    EXPECT_FALSE(none.hasKHRDebug);
    EXPECT_FALSE(none.hasDebugMarker);
    EXPECT_FALSE(none.hasAlphaTestQCOM);

    LoadEntryPoints({"glDebugMessageControlKHR", "glDebugMessageCallbackKHR", "glPushGroupMarkerEXT",
                     "glPopGroupMarkerEXT", "glAlphaFuncQCOM"});
    GraphicsCapabilities all;
    ReadGLContextInfo(all);
    EXPECT_TRUE(all.hasKHRDebug);
    EXPECT_TRUE(all.hasDebugMarker);
    EXPECT_TRUE(all.hasAlphaTestQCOM);

    // Only one KHR name: the plain names are not tried, and the pair is incomplete.
    FakeGLEntryPoints lookups({"glDebugMessageControlKHR", "glDebugMessageControl", "glDebugMessageCallback"});
    // Loaded directly instead of through LoadEntryPoints, because the fake has to be still alive
    // to tell what it was asked. The callback found by the previous load must also be overwritten
    // with null here, or the pair would look complete.
    LoadGLES20ExtensionFunctions(GetGLES20EntryPoints());
    EXPECT_FALSE(lookups.WasAsked("glDebugMessageControl"));
    GraphicsCapabilities one;
    ReadGLContextInfo(one);
    EXPECT_FALSE(one.hasKHRDebug);
}

// The opposite case: the functions are found, but the list names none of their extensions, so the
// flags stay false.
TEST_F(ReadGLContextInfoTest, ExtensionFlags_NeedTheExtensionListed)
{
    GLCallRecorder recorder;
    recorder.FakeString(GL_EXTENSIONS, "GL_OES_something_else");
    ConsoleRecorder quiet;
    LoadEntryPoints({"glDebugMessageControlKHR", "glDebugMessageCallbackKHR", "glAlphaFuncQCOM"});
    GraphicsCapabilities caps;
    ReadGLContextInfo(caps);
    EXPECT_FALSE(caps.hasKHRDebug);
    EXPECT_FALSE(caps.hasAlphaTestQCOM);
}
