/*
 * Checks how the capability record is filled for OpenGL ES 2 and 3, mostly from contexts made up
 * in code and at the end from the driver itself. A FakeContext lists extensions, renderer, entry
 * points and integer answers; InitWith installs these as fakes, runs one of the two init functions
 * and returns the record. Queries without a fake answer still reach the driver, so expectations
 * are kept to what the fakes decide. The extension string and the entry point table outlive a
 * single init, and TearDown resets them.
 */
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/support/FakeGLEntryPoints.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
constexpr GLenum kMaxSamplesIMG = 0x9135;
constexpr GLenum kMaxDrawBuffersNV = 0x8824;

// A context described in code: its extension string, renderer, the entry
// points found and the integer queries answered (others go to the driver).
struct FakeContext
{
    std::string extensions;
    // Names none of the GPU families tested below, so a context that leaves it alone gets the
    // flags of an unknown GPU.
    std::string renderer = "Fake Renderer";
    std::set<std::string> entryPoints;
    std::map<GLenum, int> integers;
    // For these names the query returns without touching its output, as GL does for an enum it
    // rejects. The result then shows which value the variable started with.
    std::set<GLenum> integersWritingNothing;
};

FakeContext WithExtensions(const char* extensions)
{
    FakeContext context;
    context.extensions = extensions;
    return context;
}

class GraphicsCapabilitiesGLESTest : public GLESContextTest
{
protected:
    void TearDown() override
    {
        // The init leaves behind the faked extension string and a table of faked entry points,
        // which the next test must not see.
        ForgetGLExtensionString();
        SetActiveGLESEntryPoints(nullptr);
    }

    // The fakes live as long as this call, so the init has to run inside it. The record is
    // returned by value and stays usable afterwards, while a later init can change the global
    // entry point table.
    template <typename Init> static GraphicsCapabilities InitWith(const FakeContext& context, Init init)
    {
        GLCallRecorder recorder;
        recorder.FakeString(GL_EXTENSIONS, context.extensions);
        recorder.FakeString(GL_RENDERER, context.renderer);
        for (const auto& [name, value] : context.integers)
            recorder.FakeInteger(name, value);
        for (GLenum name : context.integersWritingNothing)
            recorder.FakeIntegerWritesNothing(name);
        // Just the functions listed in the context are found, so a test can announce an extension
        // and still withhold its functions.
        FakeGLEntryPoints lookups(context.entryPoints);
        ConsoleRecorder quiet;
        GraphicsCapabilities caps;
        init(caps);
        return caps;
    }

    static GraphicsCapabilities InitGLES20(const FakeContext& context)
    {
        return InitWith(context, &InitGraphicsCapabilitiesGLES20);
    }
    static GraphicsCapabilities InitGLES30(const FakeContext& context)
    {
        return InitWith(context, &InitGraphicsCapabilitiesGLES30);
    }
};
} // namespace

// "GL_OES_texture_npotX" contains the real name as a prefix, so a plain substring search would
// report 2 for it; the expected value is 1. OpenGL ES 3 reaches 2 without an extension.
TEST_F(GraphicsCapabilitiesGLESTest, NpotSupport_NeedsTheWholeExtensionName)
{
    const std::pair<const char*, int> cases[] = {
        {"GL_OES_texture_npotX GL_OES_depth24", 1},
        {"GL_OES_depth24 GL_OES_texture_npot", 2},
        {"GL_ARB_texture_non_power_of_two", 2},
        {"", 1},
    };
    for (const auto& [extensions, npot] : cases)
    {
        SCOPED_TRACE(extensions);
        const GraphicsCapabilities caps = InitGLES20(WithExtensions(extensions));
        EXPECT_EQ(caps.npotTextureSupport, npot);
        EXPECT_EQ(caps.npotRenderTextureSupport, npot);
    }
    EXPECT_EQ(InitGLES30(WithExtensions("")).npotTextureSupport, 2);
}

TEST_F(GraphicsCapabilitiesGLESTest, TextureUnits_AreClampedTo1Through16)
{
    struct Case
    {
        int reported;
        bool writes;
        int expected;
    };
    // Reported counts are held within 1 and 16: 32 becomes 16, 0 and -3 become 1, and 8 stays. In
    // the last case the query writes nothing and the result is 16, so reported is unused there.
    const Case cases[] = {{32, true, 16}, {0, true, 1}, {8, true, 8}, {-3, true, 1}, {0, false, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reported);
        FakeContext context;
        if (c.writes)
            context.integers[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = c.reported;
        else
            context.integersWritingNothing.insert(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
        // Both init functions must apply the same limits, and the three fields checked all follow
        // from the one query.
        for (const GraphicsCapabilities& caps : {InitGLES20(context), InitGLES30(context)})
        {
            EXPECT_EQ(caps.maxTexUnits, c.expected);
            EXPECT_EQ(caps.maxTexCoords, c.expected);
            EXPECT_EQ(caps.maxTexImageUnits, c.expected);
        }
    }
}

TEST_F(GraphicsCapabilitiesGLESTest, Multisampling_PrefersRenderToTextureAndItsQueryEnum)
{
    FakeContext both;
    both.extensions = "GL_IMG_multisampled_render_to_texture GL_APPLE_framebuffer_multisample";
    both.entryPoints = {"glRenderbufferStorageMultisampleAPPLE", "glResolveMultisampleFramebufferAPPLE",
                        "glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG"};
    // The answer is given under the IMG enum alone, so a maxSamples of 4 also shows that this enum
    // was the one queried.
    both.integers[kMaxSamplesIMG] = 4;
    GraphicsCapabilities caps = InitGLES20(both);
    EXPECT_TRUE(caps.hasAppleMultisample);
    EXPECT_TRUE(caps.hasMultisampleRenderToTexture);
    EXPECT_TRUE(caps.hasMultiSample);
    EXPECT_TRUE(caps.hasMultiSampleAutoResolve);
    EXPECT_EQ(caps.maxSamplesQueryEnum, static_cast<int>(kMaxSamplesIMG));
    EXPECT_EQ(caps.maxSamples, 4);
    // Choosing render-to-texture does not drop the APPLE resolve function, which was found as
    // well.
    EXPECT_NE(GetGLES20EntryPoints().resolveMultisampleFramebuffer, nullptr);

    FakeContext ext;
    ext.extensions = "GL_EXT_multisampled_render_to_texture";
    ext.entryPoints = {"glRenderbufferStorageMultisampleEXT", "glFramebufferTexture2DMultisampleEXT"};
    caps = InitGLES20(ext);
    EXPECT_TRUE(caps.hasMultisampleRenderToTexture);
    EXPECT_FALSE(caps.hasAppleMultisample);
    // The EXT extension is queried through GL_MAX_SAMPLES, unlike the IMG one above.
    EXPECT_EQ(caps.maxSamplesQueryEnum, GL_MAX_SAMPLES);
}

TEST_F(GraphicsCapabilitiesGLESTest, Multisampling_WithoutItsFunctions_IsOffAndClearsTheEntries)
{
    FakeContext apple;
    apple.extensions = "GL_APPLE_framebuffer_multisample";
    // The resolve function is withheld. Half a pair is of no use, so the flags stay off,
    // maxSamples is 0 and the storage function that was found is cleared again.
    apple.entryPoints = {"glRenderbufferStorageMultisampleAPPLE"};
    GraphicsCapabilities caps = InitGLES20(apple);
    EXPECT_FALSE(caps.hasAppleMultisample);
    EXPECT_FALSE(caps.hasMultiSample);
    EXPECT_EQ(caps.maxSamples, 0);
    EXPECT_EQ(GetGLES20EntryPoints().renderbufferStorageMultisample, nullptr);

    // A render-to-texture pair that is incomplete drops the APPLE storage entry found before.
    FakeContext mixed;
    mixed.extensions = "GL_APPLE_framebuffer_multisample GL_IMG_multisampled_render_to_texture";
    mixed.entryPoints = {"glRenderbufferStorageMultisampleAPPLE", "glResolveMultisampleFramebufferAPPLE",
                         "glRenderbufferStorageMultisampleIMG"};
    caps = InitGLES20(mixed);
    EXPECT_TRUE(caps.hasAppleMultisample);
    EXPECT_FALSE(caps.hasMultisampleRenderToTexture);
    EXPECT_EQ(GetGLES20EntryPoints().renderbufferStorageMultisample, nullptr);
    EXPECT_EQ(GetGLES20EntryPoints().framebufferTexture2DMultisample, nullptr);
}

// The renderer string selects a GPU family, which in turn sets precision, flushing and stencil
// flags; some of these also depend on extensions.
TEST_F(GraphicsCapabilitiesGLESTest, GpuFamilies_SetTheirDependentFlags)
{
    FakeContext adreno;
    adreno.renderer = "Adreno (TM) 320";
    adreno.extensions = "GL_OES_packed_depth_stencil";
    GraphicsCapabilities caps = InitGLES20(adreno);
    EXPECT_TRUE(caps.isAdreno);
    // Set here together with isAdreno, so code that has to tell the two apart must test isAdreno.
    EXPECT_TRUE(caps.isPowerVR);
    EXPECT_TRUE(caps.useHighpDefaultPrecision);
    EXPECT_TRUE(caps.flushAfterTextureUpload);
    // Adreno keeps render-target stencil only with depth cube maps.
    EXPECT_FALSE(caps.hasRenderTargetStencil);
    EXPECT_TRUE(caps.hasTwoSidedStencil);
    EXPECT_FALSE(caps.hasStencilInDepthTexture);

    // The leading space keeps this name apart from the one before it; joined together they would
    // match neither extension.
    adreno.extensions += " GL_OES_depth_texture_cube_map";
    EXPECT_TRUE(InitGLES20(adreno).hasRenderTargetStencil);

    FakeContext tegra;
    tegra.renderer = "NVIDIA Tegra";
    caps = InitGLES20(tegra);
    EXPECT_TRUE(caps.useHighpDefaultPrecision);
    // Tegra shares the highp default with Adreno but not the flush after texture uploads.
    EXPECT_FALSE(caps.flushAfterTextureUpload);

    caps = InitGLES20(FakeContext{});
    EXPECT_FALSE(caps.useHighpDefaultPrecision);
    EXPECT_TRUE(caps.disableAlphaTestNearZero);
    EXPECT_TRUE(caps.useClientMemoryForDynamicData);

    adreno.extensions = "";
    caps = InitGLES30(adreno);
    // On OpenGL ES 3 an Adreno turns these two off, while the driver context tested further down
    // has both on.
    EXPECT_FALSE(caps.useMapBufferRangeForUpdates);
    EXPECT_FALSE(caps.useUniformBlockBones);
    EXPECT_TRUE(caps.isAdrenoGLES3);
    FakeContext emulator;
    emulator.renderer = "Mali OpenGL ES Emulator";
    EXPECT_TRUE(InitGLES30(emulator).isMaliEmulator);
}

TEST_F(GraphicsCapabilitiesGLESTest, Formats_FollowTheirExtensions)
{
    FakeContext context;
    context.extensions = "GL_IMG_texture_compression_pvrtc GL_EXT_texture_compression_dxt1 "
                         "GL_CHROMIUM_texture_compression_dxt5 GL_ATI_texture_compression_atitc "
                         "GL_EXT_texture_format_BGRA8888";
    GraphicsCapabilities caps = InitGLES20(context);
    // Together the five extensions turn on 30 to 33, 10, 12, 35, 36 and 14. Formats 11 and 34 stay
    // off, because none of the five brings them. The index is streamed out since a failure inside
    // a loop would not tell which format it was.
    for (int format = 30; format <= 33; ++format)
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    EXPECT_TRUE(caps.supportsTextureFormat[10]);
    EXPECT_FALSE(caps.supportsTextureFormat[11]);
    EXPECT_TRUE(caps.supportsTextureFormat[12]);
    EXPECT_TRUE(caps.supportsTextureFormat[35]);
    EXPECT_TRUE(caps.supportsTextureFormat[36]);
    EXPECT_FALSE(caps.supportsTextureFormat[34]);
    EXPECT_TRUE(caps.supportsTextureFormat[14]);
    for (int format : {5, 8, 9})
        EXPECT_FALSE(caps.supportsTextureFormat[format]) << format;
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatR8]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatDepth]);

    // OpenGL ES 3 takes BGRA only from the APPLE extension, keeps 5, 8 and 9, and has ETC and EAC.
    caps = InitGLES30(context);
    EXPECT_FALSE(caps.supportsTextureFormat[14]);
    for (int format : {5, 8, 9, 34, 41, 47})
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    EXPECT_FALSE(caps.supportsTextureFormat[48]);
    context.extensions = "GL_KHR_texture_compression_astc_ldr";
    caps = InitGLES30(context);
    EXPECT_TRUE(caps.supportsTextureFormat[48]);
    EXPECT_TRUE(caps.supportsTextureFormat[59]);
}

TEST_F(GraphicsCapabilitiesGLESTest, GLES30RenderTextureFormats_NeedFloatColorBuffersForFloats)
{
    GraphicsCapabilities caps = InitGLES30(WithExtensions(""));
    // This list and the next cover 0 to 19 without overlap. The float extension then adds 2 and 11
    // to 15, and 10 is off in both cases.
    for (int format : {0, 1, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19})
        EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
    for (int format : {2, 10, 11, 12, 13, 14, 15})
        EXPECT_FALSE(caps.supportsRenderTextureFormat[format]) << format;
    caps = InitGLES30(WithExtensions("GL_EXT_color_buffer_float"));
    for (int format : {2, 11, 12, 13, 14, 15})
        EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);
}

TEST_F(GraphicsCapabilitiesGLESTest, ColorTargets_AreQueriedWhereTheContextHasThem)
{
    FakeContext nv;
    nv.extensions = "GL_NV_draw_buffers GL_NV_fbo_color_attachments";
    nv.entryPoints = {"glDrawBuffersNV"};
    nv.integers[kMaxDrawBuffersNV] = 8;
    // The reported 8 is cut to 4, and the reported 0 below is raised to 1, since one colour target
    // is always there.
    EXPECT_EQ(InitGLES20(nv).maxMRTs, 4);
    nv.integers[kMaxDrawBuffersNV] = 0;
    EXPECT_EQ(InitGLES20(nv).maxMRTs, 1);
    // The extension is still announced but its function is gone, so the reported 3 is ignored and
    // one target remains.
    nv.entryPoints.clear();
    nv.integers[kMaxDrawBuffersNV] = 3;
    const GraphicsCapabilities withoutEntry = InitGLES20(nv);
    EXPECT_FALSE(withoutEntry.hasNVDrawBuffers);
    EXPECT_EQ(withoutEntry.maxMRTs, 1);

    FakeContext gles3;
    gles3.integers[GL_MAX_COLOR_ATTACHMENTS] = 8;
    gles3.integers[GL_MAX_VERTEX_ATTRIBS] = 16;
    GraphicsCapabilities caps = InitGLES30(gles3);
    EXPECT_EQ(caps.maxMRTs, 4);
    // The reported 16 is cut to 11 on OpenGL ES 3.
    EXPECT_EQ(caps.maxVertexAttribs, 11);
    gles3.integers.erase(GL_MAX_COLOR_ATTACHMENTS);
    // The earlier answer is erased first, so the name is not in both sets. With nothing written
    // the count comes out as 0, without the lower bound of 1 seen on OpenGL ES 2.
    gles3.integersWritingNothing.insert(GL_MAX_COLOR_ATTACHMENTS);
    EXPECT_EQ(InitGLES30(gles3).maxMRTs, 0);
}

TEST_F(GraphicsCapabilitiesGLESTest, CapabilityOverride_RunsAfterTheRecordIsFilled)
{
    static int s_Calls = 0;
    // A static keeps its value when the test is repeated in one process, so it is reset here.
    // Being static also lets the lambda count without a capture.
    s_Calls = 0;
    SetGraphicsCapabilitiesOverride([](GraphicsCapabilities& caps) {
        ++s_Calls;
        caps.isAdreno = true;
    });
    GraphicsCapabilities caps;
    ApplyGraphicsCapabilitiesOverride(caps);
    // The override is global and would reach later tests. With it cleared, the next apply does
    // nothing and the count stays at 1.
    SetGraphicsCapabilitiesOverride(nullptr);
    ApplyGraphicsCapabilitiesOverride(caps);
    EXPECT_EQ(s_Calls, 1);
    EXPECT_TRUE(caps.isAdreno);
}

// What the driver's contexts report, as they come (OpenGL ES 3) and forced to OpenGL ES 2.
TEST_F(GraphicsCapabilitiesGLESTest, RealGLES30Context_ReportsTheDriversCapabilities)
{
    SKIP_UNLESS_GLES_API(3);
    GraphicsCapabilities caps;
    {
        ConsoleRecorder quiet;
        InitGraphicsCapabilitiesGLES30(caps);
    }
    EXPECT_EQ(caps.versionString.rfind("OpenGL ES 3", 0), 0u) << caps.versionString;
    // Ties the numbers below to Mesa; another driver may report other limits.
    EXPECT_EQ(caps.driverVersionString.rfind("Mesa ", 0), 0u) << caps.driverVersionString;
    EXPECT_TRUE(caps.isGLES3Context);
    EXPECT_TRUE(caps.hasMultiSample);
    EXPECT_EQ(caps.maxSamples, 4);
    for (int format : {2, 11, 12, 13, 14, 15})
        EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
    EXPECT_EQ(caps.maxTexUnits, 16);
    // The same cut to 11 as with the fake context above.
    EXPECT_EQ(caps.maxVertexAttribs, 11);
    EXPECT_EQ(caps.maxVaryingVectors, 32);
    EXPECT_EQ(caps.maxTextureSize, 16384);
    EXPECT_EQ(caps.maxRenderTextureSize, 16384);
    EXPECT_EQ(caps.maxMRTs, 4);
    EXPECT_EQ(caps.maxUniformBlockSize, 65536);
    // The half-float enum depends on the API, 0x140B here and 0x8D61 in the OpenGL ES 2 test, so
    // users have to take it from the record.
    EXPECT_EQ(caps.halfFloatType, 0x140B);
    EXPECT_TRUE(caps.isPowerVR);
    EXPECT_TRUE(caps.useMapBufferRangeForUpdates);
    EXPECT_TRUE(caps.useUniformBlockBones);
    EXPECT_TRUE(caps.hasKHRDebug);
}

TEST_F(GraphicsCapabilitiesGLESTest, RealGLES20Context_ReportsTheDriversCapabilities)
{
    SKIP_UNLESS_GLES_API(2);
    GraphicsCapabilities caps;
    {
        ConsoleRecorder quiet;
        InitGraphicsCapabilitiesGLES20(caps);
    }
    EXPECT_EQ(caps.versionString.rfind("OpenGL ES 2.0", 0), 0u) << caps.versionString;
    EXPECT_FALSE(caps.isGLES3Context);
    EXPECT_FALSE(caps.hasMultiSample);
    for (int format : {3, 11, 12, 14})
        EXPECT_FALSE(caps.supportsRenderTextureFormat[format]) << format;
    for (int format : {0, 1, 2, 4, 5, 6, 13, 15, 16})
        EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
    EXPECT_EQ(caps.maxMRTs, 4);
    // OpenGL ES 2 does not apply the cut to 11, so 16 comes through.
    EXPECT_EQ(caps.maxVertexAttribs, 16);
    EXPECT_EQ(caps.halfFloatType, 0x8D61);
    EXPECT_TRUE(caps.useClientMemoryForDynamicData);
    EXPECT_TRUE(caps.allowClientIndexArrays);
    EXPECT_TRUE(caps.disableAlphaTestNearZero);
    EXPECT_TRUE(caps.hasRenderTargetStencil);
    EXPECT_TRUE(caps.hasDiscardFramebuffer);
    EXPECT_TRUE(caps.hasMapBufferRange);
    EXPECT_FALSE(caps.hasSRGBReadWrite);
}

TEST_F(GraphicsCapabilitiesGLESTest, GLES30WithoutFloatTargets_KeepsTheBaseHDRFormat)
{
    SKIP_UNLESS_GLES_API(3);
    GLCallRecorder recorder;
    // The extension string is remembered after the first query, so it is dropped here to make the
    // init read the fake one.
    ForgetGLExtensionString();
    recorder.FakeString(GL_EXTENSIONS, "GL_OES_packed_depth_stencil");
    ConsoleRecorder quiet;
    // Creating the device fills the global record that the next line reads. The factory returns a
    // raw pointer, and the unique_ptr takes ownership.
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES30());
    EXPECT_FALSE(GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf]);
    // The default HDR format does not follow the support flag: it stays ARGBHalf though the line
    // above finds that format unsupported. Code about to create such a target has to check the
    // flag itself.
    EXPECT_EQ(device->GetDefaultHDRRTFormat(), kRTFormatARGBHalf);
    EXPECT_EQ(device->GetDefaultRTFormat(), kRTFormatARGB32);
}
