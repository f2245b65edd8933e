/*
 * Checks the OpenGL ES 3.0 render surfaces against a live context, from format tables and creation
 * through binding, discard, resolve, readback, frame start and end, and device loss. The fixture
 * installs a global device and gives it a small back buffer made from the test's own GL objects. A
 * typical test creates surfaces with the fixture's helpers, binds and clears them, then judges the
 * outcome by pixels read back, by recorded GL calls or by log messages. Recorders are made after
 * the setup whose calls must not be counted. Surfaces put on the keep list are destroyed in
 * TearDown, before the device.
 */
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Edge length in pixels of the back buffer and the default for test surfaces, so valid pixel
// coordinates run from 0 to 7.
constexpr int kSize = 8;

// The OpenGL ES 3.0 device as the global device, with a platform back buffer
// of its own (an 8 x 8 RGBA8 + depth-stencil framebuffer) registered through
// the back-buffer functions, as the shell does.
class RenderSurfaceGLES30Test : public GLESContextTest
{
protected:
    void SetUp() override
    {
        // A skip raised in the base class only returns from the base function, so this one has to
        // test for it and leave before it touches GL.
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        SKIP_UNLESS_GLES_API(3);
        // The capabilities are global and some tests overwrite them, for example maxSamples. This
        // copy is taken before the device is created and is put back in TearDown.
        m_SavedCaps = GetGraphicsCaps();
        m_Device.reset(static_cast<GfxDeviceGLES30*>(GLESTestContext::CreateDevice()));
        SetGfxDevice(m_Device.get());

        glGenRenderbuffers(2, m_BackRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
        glGenFramebuffers(1, &m_BackFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_BackRenderbuffers[1]);

        // The records wrap renderbuffers that already exist instead of allocating storage, which
        // is why TearDown has to detach the names again.
        m_BackColor =
            CreateBackBufferColorSurfaceGLES3(nullptr, 0, m_BackRenderbuffers[0], kSize, kSize, true, 1, true);
        m_BackDepth =
            CreateBackBufferDepthSurfaceGLES3(nullptr, 0, m_BackRenderbuffers[1], kSize, kSize, true, 1, true);
        // Ties the two records to the framebuffer name made above, so binding this pair selects
        // m_BackFramebuffer. The destroy test looks for exactly that name in the recorded calls.
        RegisterFramebufferGLES3(m_BackColor, m_BackDepth, m_BackFramebuffer);
        SetBackBufferSurfacesGLES3(m_BackColor, m_BackDepth);
        device().SetViewport(0, 0, kSize, kSize);
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp. Without a device none of the objects below
        // were created, so there is nothing to undo.
        if (!m_Device)
            return;
        // The loop variable is a reference because DestroyRenderSurface sets the handle to null.
        // Entries a test has already destroyed are null by now and are ignored.
        for (RenderSurfaceHandle& surface : m_Surfaces)
            device().DestroyRenderSurface(surface);
        // The wrapped names stay the test's: forget them before the records go.
        static_cast<RenderBufferGLES30*>(static_cast<RenderSurfaceGLES30*>(m_BackColor))->renderbuffer = 0;
        static_cast<RenderBufferGLES30*>(static_cast<RenderSurfaceGLES30*>(m_BackDepth))->renderbuffer = 0;
        DestroyBackBufferSurfaceGLES3(m_BackColor);
        DestroyBackBufferSurfaceGLES3(m_BackDepth);
        // Unbinds the framebuffer before its name is deleted. The renderbuffers are deleted here
        // exactly once, since the surface records no longer carry their names.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_BackFramebuffer);
        glDeleteRenderbuffers(2, m_BackRenderbuffers);
        // The global pointer is cleared while the device still exists, so it is not left pointing
        // at a destroyed object.
        SetGfxDevice(nullptr);
        m_Device.reset();
        GetGraphicsCaps() = m_SavedCaps;
        ForgetGLExtensionString();
        // glGetError returns one recorded error per call, so it is repeated until none is left.
        // Otherwise an old error could fail the glGetError check of a later test.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    GfxDeviceGLES30& device() { return *m_Device; }

    // Stores a copy of the handle for TearDown and returns the same value. The caller's variable
    // and the list entry are separate: destroying through one does not null the other.
    RenderSurfaceHandle Keep(RenderSurfaceHandle surface)
    {
        m_Surfaces.push_back(surface);
        return surface;
    }
    // Returns the list entry itself, indexed by order of creation. A test that destroys a surface
    // early must go through this reference, so that the entry becomes null and TearDown does not
    // destroy it twice. A later Keep may reallocate the vector and invalidate the reference.
    RenderSurfaceHandle& Kept(size_t index) { return m_Surfaces[index]; }

    // Passes a fresh texture ID each time, but the device decides the kind: with 4 samples the
    // result is a renderbuffer, not a texture. Size 0 is accepted and serves to provoke an
    // incomplete framebuffer.
    RenderSurfaceHandle ColorTexture(int format = kRTFormatARGB32, int size = kSize, int samples = 1)
    {
        return Keep(device().CreateRenderColorSurface(device().CreateTextureID(), size, size, samples, 1, kTexDim2D,
                                                      format, 0));
    }
    // Texture ID 0 asks for a renderbuffer. Tests that count FramebufferTexture2D calls rely on
    // this, because such a depth buffer adds none.
    RenderSurfaceHandle DepthBuffer(int size = kSize)
    {
        return Keep(device().CreateRenderDepthSurface(0, size, size, 1, kTexDim2D, kDepthFormat24, 0));
    }

    // Binds one colour target plus depth. The face matters for cube surfaces, where the default of
    // -1 ends up as the first face.
    void Bind(RenderSurfaceHandle color, RenderSurfaceHandle depth, int face = -1)
    {
        device().SetRenderTargets(1, &color, depth, 0, face);
    }
    void BindBackBuffer() { Bind(m_BackColor, m_BackDepth); }

    void ClearTo(float r, float g, float b, float a = 1.0f)
    {
        const float color[4] = {r, g, b, a};
        device().Clear(kGfxClearAll, color, 1.0f, 0);
    }

    // Reads one pixel of the currently bound target, so the surface of interest must be bound
    // first. A failed capture is reported without stopping the test and leaves all four bytes 0,
    // which matches no expected colour here, as those all have alpha 255.
    std::array<uint8_t, 4> Pixel(int x, int y)
    {
        std::array<uint8_t, 4> rgba{};
        EXPECT_TRUE(device().CaptureScreenshot(x, y, 1, 1, rgba.data()));
        return rgba;
    }

    std::unique_ptr<GfxDeviceGLES30> m_Device;
    GraphicsCapabilities m_SavedCaps;
    GLuint m_BackRenderbuffers[2] = {0, 0};
    GLuint m_BackFramebuffer = 0;
    RenderSurfaceHandle m_BackColor = nullptr;
    RenderSurfaceHandle m_BackDepth = nullptr;
    std::vector<RenderSurfaceHandle> m_Surfaces;
};

using Rgba = std::array<uint8_t, 4>;

// Needs neither the fixture nor a device: the functions under test map plain values to plain
// values.
TEST(RenderSurfaceFormatsGLES30, InternalFormatTables)
{
    struct ColorCase
    {
        int format;
        uint32_t flags;
        GLenum expected;
    };
    // The flags can override the format: RGB565 alone gives GL_RGB565, but with the sRGB flag it
    // gives GL_SRGB8_ALPHA8. A depth format has no colour equivalent and gives 0, and the default
    // HDR format maps to plain GL_RGBA8.
    const ColorCase colors[] = {
        {kRTFormatARGB32, 0, GL_RGBA8},
        {kRTFormatDepth, 0, 0},
        {kRTFormatARGBHalf, 0, GL_RGBA16F},
        {kRTFormatRGB565, 0, GL_RGB565},
        {kRTFormatDefaultHDR, 0, GL_RGBA8},
        {kRTFormatRGB111110Float, 0, GL_R11F_G11F_B10F},
        {kRTFormatRInt, 0, GL_R32I},
        {20, 0, GL_RGBA8},
        {kRTFormatRGB565, kSurfaceCreateSRGB, GL_SRGB8_ALPHA8},
    };
    for (const ColorCase& c : colors)
        EXPECT_EQ(GetColorInternalFormatGLES30(c.format, c.flags), c.expected) << "format " << c.format;

    // The second argument asks for depth without stencil. With false, even the 16-bit format
    // becomes GL_DEPTH24_STENCIL8, and no depth at all still leaves a stencil format. With true,
    // 16 and 24 bits keep their own sizes, and no depth gives 0.
    EXPECT_EQ(GetDepthInternalFormatGLES30(kDepthFormatNone, false), static_cast<GLenum>(GL_STENCIL_INDEX8));
    EXPECT_EQ(GetDepthInternalFormatGLES30(kDepthFormat16, false), static_cast<GLenum>(GL_DEPTH24_STENCIL8));
    EXPECT_EQ(GetDepthInternalFormatGLES30(kDepthFormat24, true), static_cast<GLenum>(GL_DEPTH_COMPONENT24));
    EXPECT_EQ(GetDepthInternalFormatGLES30(kDepthFormat16, true), static_cast<GLenum>(GL_DEPTH_COMPONENT16));
    EXPECT_EQ(GetDepthInternalFormatGLES30(kDepthFormatNone, true), 0u);

    struct PairCase
    {
        GLenum internal;
        GLenum format;
        GLenum type;
    };
    const PairCase pairs[] = {
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_RG16F, GL_RG, GL_HALF_FLOAT},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
        {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {0x1234, 0, 0},
    };
    for (const PairCase& p : pairs)
    {
        // Both outputs start at 1, a value no row expects. The row for the unknown format 0x1234
        // therefore passes only if the function really writes 0 to both.
        GLenum format = 1;
        GLenum type = 1;
        GetFormatAndTypeGLES30(p.internal, format, type);
        EXPECT_EQ(format, p.format) << std::hex << p.internal;
        EXPECT_EQ(type, p.type) << std::hex << p.internal;
    }
    EXPECT_STREQ(GetFramebufferStatusText(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT), "INCOMPLETE_ATTACHMENT");
    EXPECT_STREQ(GetFramebufferStatusText(GL_FRAMEBUFFER_UNSUPPORTED), "UNSUPPORTED");
    EXPECT_STREQ(GetFramebufferStatusText(0x1234), "unknown error");
}

TEST_F(RenderSurfaceGLES30Test, CreationPicksTheSurfaceKindAndClampsSamples)
{
    // Fixes the limit so that the expected clamping does not depend on the machine: a request for
    // 16 samples becomes 4, and a request for 0 becomes 1.
    GetGraphicsCaps().maxSamples = 4;
    struct Case
    {
        bool withTexture;
        int samples;
        int dimension;
        uint32_t flags;
        int kind; // -1: no surface
        int expectedSamples;
    };
    // More than one sample forces a renderbuffer even when a texture ID is supplied, a 3D
    // dimension is refused with a null handle, and the never-used flag gives a placeholder despite
    // the texture ID.
    const Case cases[] = {
        {true, 1, kTexDim2D, 0, RenderSurfaceGLES30::kTexture2D, 1},
        {true, 1, kTexDimCube, 0, RenderSurfaceGLES30::kTextureCube, 1},
        {true, 4, kTexDim2D, 0, RenderSurfaceGLES30::kRenderbuffer, 4},
        {false, 0, kTexDim2D, 0, RenderSurfaceGLES30::kRenderbuffer, 1},
        {false, 16, kTexDim2D, 0, RenderSurfaceGLES30::kRenderbuffer, 4},
        {false, 1, kTexDimCube, 0, RenderSurfaceGLES30::kRenderbufferCube, 1},
        {true, 1, kTexDim3D, 0, -1, 0},
        {true, 1, kTexDim2D, kSurfaceCreateNeverUsed, RenderSurfaceGLES30::kPlaceholder, 1},
    };
    for (const Case& c : cases)
    {
        const int id = c.withTexture ? device().CreateTextureID() : 0;
        RenderSurfaceHandle handle =
            device().CreateRenderColorSurface(id, kSize, kSize, c.samples, 1, c.dimension, kRTFormatARGB32, c.flags);
        if (c.kind < 0)
        {
            EXPECT_EQ(handle, nullptr);
            continue;
        }
        ASSERT_NE(handle, nullptr);
        auto* surface = static_cast<RenderSurfaceGLES30*>(handle);
        EXPECT_EQ(surface->kind, c.kind) << "samples " << c.samples << " dimension " << c.dimension;
        EXPECT_EQ(surface->samples, c.expectedSamples);
        EXPECT_TRUE(surface->colorSurface);
        // Holds for the placeholder row too: the never-used flag steers the choice of kind but
        // does not appear in the surface's flags.
        EXPECT_EQ(surface->flags, 0u);
        device().DestroyRenderSurface(handle);
        EXPECT_EQ(handle, nullptr);
    }

    // Depth: format 0 is a placeholder; a shadow map is a compared depth texture.
    RenderSurfaceHandle none = Keep(device().CreateRenderDepthSurface(0, kSize, kSize, 1, kTexDim2D, 0, 0));
    EXPECT_EQ(static_cast<RenderSurfaceGLES30*>(none)->kind, RenderSurfaceGLES30::kPlaceholder);
    RenderSurfaceHandle shadow = Keep(device().CreateRenderDepthSurface(
        device().CreateTextureID(), kSize, kSize, 1, kTexDim2D, kDepthFormat24, kSurfaceCreateShadowmap));
    auto* shadowSurface = static_cast<RenderSurfaceGLES30*>(shadow);
    EXPECT_EQ(shadowSurface->kind, RenderSurfaceGLES30::kTexture2D);
    EXPECT_EQ(shadowSurface->internalFormat, static_cast<GLenum>(GL_DEPTH_COMPONENT24));
    GLint compareMode = 0;
    // glGetTexParameteriv reads from the texture bound to the target, so the shadow map is bound
    // first. The surface holds an engine texture ID, which the registry turns into the GL name.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(FindRegisteredNativeTexture(shadow->textureID)));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compareMode);
    EXPECT_EQ(compareMode, GL_COMPARE_REF_TO_TEXTURE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderSurfaceGLES30Test, RendersIntoATextureAndCountsOnlyRealChanges)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    // Zeroed so that only the binds made by this test are counted.
    device().GetFrameStats().renderTargetChanges = 0;

    GLCallRecorder recorder;
    Bind(color, depth);
    Bind(color, depth);
    // The second, identical Bind must be recognised as no change, so two calls count as one.
    EXPECT_EQ(device().GetFrameStats().renderTargetChanges, 1);
    EXPECT_EQ(recorder.Count("GenFramebuffers"), 1);
    EXPECT_EQ(recorder.Count("BindFramebuffer"), 3); // build (bind, restore), then bind once
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(device().GetActiveRenderDepthSurface(), depth);

    ClearTo(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(Pixel(3, 3), (Rgba{255, 0, 0, 255}));

    BindBackBuffer();
    EXPECT_EQ(device().GetFrameStats().renderTargetChanges, 2);
    // The back buffer is reported as a null colour surface, not as m_BackColor. The destroy and
    // device-loss tests use the same sign to see that the device is back on it.
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), nullptr);
    ClearTo(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Pixel(0, 0), (Rgba{0, 0, 255, 255}));

    // Coming back uses the cached framebuffer: the texture kept its red.
    recorder.Clear();
    Bind(color, depth);
    EXPECT_EQ(recorder.Count("GenFramebuffers"), 0);
    EXPECT_EQ(Pixel(7, 7), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderSurfaceGLES30Test, PlaceholderColourAttachesOnlyTheDepth)
{
    RenderSurfaceHandle placeholder = Keep(
        device().CreateRenderColorSurface(0, kSize, kSize, 1, 1, kTexDim2D, kRTFormatARGB32, kSurfaceCreateNeverUsed));
    RenderSurfaceHandle depth = Keep(
        device().CreateRenderDepthSurface(device().CreateTextureID(), kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0));
    GLCallRecorder recorder;
    Bind(placeholder, depth);
    const std::vector<std::string> attaches = recorder.CallsOf("FramebufferTexture2D");
    ASSERT_EQ(attaches.size(), 1u);
    // The recorder writes enum values as decimal numbers, hence the search for the number as text.
    EXPECT_NE(attaches[0].find(std::to_string(GL_DEPTH_STENCIL_ATTACHMENT)), std::string::npos) << attaches[0];
    EXPECT_EQ(recorder.Count("FramebufferRenderbuffer"), 0);
    // Starts at -1 because GL_NONE is 0: if the query failed and wrote nothing, the check below
    // would not pass by accident.
    GLint type = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    EXPECT_EQ(type, GL_NONE);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

TEST_F(RenderSurfaceGLES30Test, CubeFacesAreClamped)
{
    RenderSurfaceHandle cube = Keep(device().CreateRenderColorSurface(device().CreateTextureID(), kSize, kSize, 1, 1,
                                                                      kTexDimCube, kRTFormatARGB32, 0));
    RenderSurfaceHandle depth = DepthBuffer();
    // GL orders the cube faces +X, -X, +Y, -Y, +Z, -Z as 0 to 5. So -1 is raised to 0 (+X), 2
    // stays +Y, and 7 is lowered to 5 (-Z). The rows must end on different faces, since a
    // framebuffer already in the cache would be bound without a new attach call.
    const struct
    {
        int face;
        GLenum target;
    } cases[] = {
        {-1, GL_TEXTURE_CUBE_MAP_POSITIVE_X}, {2, GL_TEXTURE_CUBE_MAP_POSITIVE_Y}, {7, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z}};
    for (const auto& c : cases)
    {
        GLCallRecorder recorder;
        Bind(cube, depth, c.face);
        const std::vector<std::string> attaches = recorder.CallsOf("FramebufferTexture2D");
        ASSERT_EQ(attaches.size(), 1u) << "face " << c.face;
        EXPECT_EQ(attaches[0], GLCall("FramebufferTexture2D", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, c.target,
                                      static_cast<GLuint>(FindRegisteredNativeTexture(cube->textureID)), 0));
    }
    ClearTo(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(Pixel(1, 1), (Rgba{0, 255, 0, 255}));
}

TEST_F(RenderSurfaceGLES30Test, DiscardIsImmediateOnTheCurrentFramebufferAndDeferredElsewhere)
{
    // Creation order matters here: a becomes Kept(0) and b becomes Kept(1).
    RenderSurfaceHandle a = ColorTexture();
    RenderSurfaceHandle b = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(a, depth);

    GLCallRecorder recorder;
    // Surface a is attached to the bound framebuffer, so the invalidate is issued at once and
    // nothing stays pending. The recorder writes the attachment array as "ptr", and the 1 before
    // it is the number of attachments.
    device().DiscardContents(Kept(0));
    EXPECT_EQ(recorder.CallsOf("InvalidateFramebuffer"),
              std::vector<std::string>{GLCall("InvalidateFramebuffer", GL_FRAMEBUFFER, 1, "ptr")});
    EXPECT_EQ(static_cast<RenderSurfaceGLES30*>(a)->invalidatePending, 0u);

    // The depth is also in the current framebuffer; b is not.
    recorder.Clear();
    device().DiscardContents(Kept(1));
    EXPECT_EQ(recorder.Count("InvalidateFramebuffer"), 0);
    EXPECT_EQ(static_cast<RenderSurfaceGLES30*>(b)->invalidatePending, 1u);

    // GL can only invalidate attachments of a bound framebuffer, so the discard of b waits in
    // invalidatePending until this bind carries it out and clears the mark.
    Bind(b, depth);
    EXPECT_EQ(recorder.Count("InvalidateFramebuffer"), 1);
    EXPECT_EQ(static_cast<RenderSurfaceGLES30*>(b)->invalidatePending, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Invalidated contents are undefined, so the surface is cleared before a pixel is compared.
    ClearTo(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(Pixel(0, 0), (Rgba{255, 255, 0, 255}));
}

TEST_F(RenderSurfaceGLES30Test, DestroyingTheCurrentSurfaceBindsTheBackBufferFirst)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(color, depth);
    const size_t before = device().GetFramebufferCache().GetFramebufferCount();

    GLCallRecorder recorder;
    device().DestroyRenderSurface(Kept(0));
    EXPECT_EQ(Kept(0), nullptr);
    const std::vector<std::string> calls = recorder.Calls();
    // The size of the list stands for "not found". The loop keeps the first match of each call,
    // and the two ASSERT_LT checks make sure both were found before their order is compared.
    size_t bindBack = calls.size();
    size_t deleteFramebuffer = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
    {
        if (calls[i] == GLCall("BindFramebuffer", GL_FRAMEBUFFER, m_BackFramebuffer) && bindBack == calls.size())
            bindBack = i;
        if (calls[i].rfind("DeleteFramebuffers", 0) == 0 && deleteFramebuffer == calls.size())
            deleteFramebuffer = i;
    }
    ASSERT_LT(bindBack, calls.size());
    ASSERT_LT(deleteFramebuffer, calls.size());
    // Deleting a bound framebuffer makes GL fall back to framebuffer 0, which is not the back
    // buffer here. The device therefore has to bind m_BackFramebuffer before it deletes.
    EXPECT_LT(bindBack, deleteFramebuffer);
    EXPECT_EQ(device().GetFramebufferCache().GetFramebufferCount(), before - 1);
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), nullptr);

    // A null handle is ignored.
    RenderSurfaceHandle null = nullptr;
    device().DestroyRenderSurface(null);
    ClearTo(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(Pixel(2, 2), (Rgba{0, 255, 255, 255}));
}

TEST_F(RenderSurfaceGLES30Test, MultisampledColourResolvesIntoATexture)
{
    GetGraphicsCaps().maxSamples = 4;
    RenderSurfaceHandle msaa = ColorTexture(kRTFormatARGB32, kSize, 4);
    ASSERT_EQ(static_cast<RenderSurfaceGLES30*>(msaa)->kind, RenderSurfaceGLES30::kRenderbuffer);
    // The depth has 4 samples like the colour, because a framebuffer whose attachments differ in
    // sample count is incomplete.
    RenderSurfaceHandle msaaDepth =
        Keep(device().CreateRenderDepthSurface(0, kSize, kSize, 4, kTexDim2D, kDepthFormat24, 0));
    RenderSurfaceHandle resolved = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();

    Bind(msaa, msaaDepth);
    ClearTo(0.0f, 0.0f, 1.0f);
    // A screenshot of a multi-sampled target goes through a scratch copy.
    EXPECT_EQ(Pixel(4, 4), (Rgba{0, 0, 255, 255}));

    // The resolved texture is only the destination here, so it has to be bound before Pixel can
    // read it.
    device().ResolveColorSurface(msaa, resolved);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Bind(resolved, depth);
    EXPECT_EQ(Pixel(5, 6), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderSurfaceGLES30Test, IncompleteFramebufferIsReportedAndCached)
{
    // A texture of zero width and height is not a valid attachment, which gives the
    // INCOMPLETE_ATTACHMENT status.
    RenderSurfaceHandle empty = ColorTexture(kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = DepthBuffer();
    LogCapture log;
    Bind(empty, depth);
    EXPECT_EQ(log.CountOf("Framebuffer is not complete: INCOMPLETE_ATTACHMENT"), 1);
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), empty);
    // Binding the same target twice in a row would be skipped as no change. Going through the back
    // buffer makes the second bind a real one, and the message count still stays at 1 because the
    // framebuffer is found in the cache.
    BindBackBuffer();
    Bind(empty, depth);
    EXPECT_EQ(log.CountContaining("Framebuffer is not complete"), 1);
}

TEST_F(RenderSurfaceGLES30Test, ScreenshotOfAFloatTargetIsRefused)
{
    RenderSurfaceHandle half = ColorTexture(kRTFormatARGBHalf);
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(half, depth);
    LogCapture log;
    GLCallRecorder recorder;
    uint8_t pixels[4] = {};
    // The refusal has to come before any read, so the recorder must see no ReadPixels call.
    EXPECT_FALSE(device().CaptureScreenshot(0, 0, 1, 1, pixels));
    EXPECT_EQ(log.CountOf("Active FBO is not compatible with screenshots"), 1);
    EXPECT_EQ(recorder.Count("ReadPixels"), 0);
}

TEST_F(RenderSurfaceGLES30Test, ReadbackImageInPlaceThroughABufferOrNotAtAll)
{
    BindBackBuffer();
    ClearTo(1.0f, 0.0f, 1.0f);

    // Tightly packed RGBA32 at destX 0: read straight into the image rows.
    std::vector<uint8_t> tight(4 * 4 * 4, 7);
    // A row is 16 bytes, 4 pixels of 4 bytes, with no padding. The filler value 7 shows which
    // bytes were written: 2 rows starting at row 1 cover bytes 16 to 47, so row 0 and row 3 (from
    // byte 48) keep it.
    ImageRef tightImage(4, 4, 16, RGBA32, tight.data());
    {
        GLCallRecorder recorder;
        EXPECT_TRUE(device().ReadbackImage(tightImage, 0, 0, 4, 2, 0, 1));
        ASSERT_EQ(recorder.Count("ReadPixels"), 1);
    }
    EXPECT_EQ(tight[0], 7); // row 0 untouched
    EXPECT_EQ((Rgba{tight[16], tight[17], tight[18], tight[19]}), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(tight[3 * 16], 7); // row 3 untouched

    // At destX 1 through the temporary buffer; column 0 stays.
    std::vector<uint8_t> offset(4 * 4 * 4, 7);
    ImageRef offsetImage(4, 4, 16, RGBA32, offset.data());
    // Two pixels from column 1 fill bytes 4 to 11 of the row. Byte 0 (column 0) and byte 12
    // (column 3) must keep the filler.
    EXPECT_TRUE(device().ReadbackImage(offsetImage, 0, 0, 2, 2, 1, 0));
    EXPECT_EQ(offset[0], 7);
    EXPECT_EQ((Rgba{offset[4], offset[5], offset[6], offset[7]}), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(offset[12], 7);

    // A rectangle that does not fit the image reads nothing.
    const struct
    {
        int width, height, destX, destY;
    } misfits[] = {{4, 4, 1, 0}, {4, 5, 0, 0}, {2, 2, -1, 0}, {0, 2, 0, 0}};
    for (const auto& m : misfits)
    {
        GLCallRecorder recorder;
        EXPECT_FALSE(device().ReadbackImage(offsetImage, 0, 0, m.width, m.height, m.destX, m.destY));
        EXPECT_EQ(recorder.Count("ReadPixels"), 0);
    }
}

TEST_F(RenderSurfaceGLES30Test, GrabCopiesTheFrameIntoATexture)
{
    RenderSurfaceHandle source = ColorTexture();
    RenderSurfaceHandle target = ColorTexture(kRTFormatARGB32, 4);
    RenderSurfaceHandle depth = DepthBuffer();
    RenderSurfaceHandle smallDepth = DepthBuffer(4);

    // From the back buffer, single-sampled: the direct texture copy.
    BindBackBuffer();
    ClearTo(0.0f, 1.0f, 0.0f);
    {
        GLCallRecorder recorder;
        // Fills the whole 4 x 4 target with green, the background against which the smaller second
        // grab shows.
        device().GrabIntoRenderTexture(target, nullptr, 2, 2, 4, 4);
        EXPECT_EQ(recorder.Count("CopyTexSubImage2D"), 1);
    }
    // From a render texture with an offset: through a scratch copy.
    Bind(source, depth);
    ClearTo(1.0f, 0.0f, 0.0f);
    {
        GLCallRecorder recorder;
        // Takes only 2 x 2 red pixels and places them at the target's origin. So (0, 0) turns red
        // while (3, 3) keeps the green of the first grab. The two blits are the one into the
        // scratch copy and the one out of it.
        device().GrabIntoRenderTexture(target, nullptr, 1, 1, 2, 2);
        EXPECT_EQ(recorder.Count("BlitFramebuffer"), 2);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Bind(target, smallDepth);
    EXPECT_EQ(Pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(3, 3), (Rgba{0, 255, 0, 255}));

    // A multi-sampled destination is refused.
    GetGraphicsCaps().maxSamples = 4;
    RenderSurfaceHandle msaa = ColorTexture(kRTFormatARGB32, kSize, 4);
    LogCapture log;
    GLCallRecorder recorder;
    device().GrabIntoRenderTexture(msaa, nullptr, 0, 0, 2, 2);
    EXPECT_EQ(log.CountOf("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported"), 1);
    EXPECT_EQ(recorder.Count("BlitFramebuffer") + recorder.Count("CopyTexSubImage2D"), 0);
}

TEST_F(RenderSurfaceGLES30Test, ResolveDepthIntoTextureCopiesTheDepth)
{
    RenderSurfaceHandle color = ColorTexture();
    // Made with the same depth format as the source buffer, since a GL depth blit requires
    // matching formats. GL also allows only GL_NEAREST for depth, as the expected call shows.
    RenderSurfaceHandle depthTexture = Keep(
        device().CreateRenderDepthSurface(device().CreateTextureID(), kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0));
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(color, depth);
    GLCallRecorder recorder;
    device().ResolveDepthIntoTexture(color, depthTexture);
    EXPECT_EQ(recorder.CallsOf("BlitFramebuffer"),
              std::vector<std::string>{
                  GLCall("BlitFramebuffer", 0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST)});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The copy must leave the caller's render target active.
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), color);
}

TEST_F(RenderSurfaceGLES30Test, BeginFrameClearsOnlyWhenAskedAndKeepsTheScissor)
{
    GetGraphicsCaps().clearRenderTargetsOnActivate = false;
    {
        GLCallRecorder recorder;
        device().BeginFrame();
        EXPECT_TRUE(device().IsInsideFrame());
        EXPECT_TRUE(recorder.Calls().empty());
        device().EndFrame();
    }

    GetGraphicsCaps().clearRenderTargetsOnActivate = true;
    // Set before the recorder starts, so its own GL calls stay out of the list compared below.
    device().SetScissorRect(0, 0, 2, 2);
    GLCallRecorder recorder;
    device().BeginFrame();
    // The order is part of the check. glClear is limited by the scissor, so the test is switched
    // off first and restored last. Left on, the 2 x 2 rectangle would keep pixel (7, 7) from being
    // cleared. The viewport is put back before the scissor.
    const std::vector<std::string> expected = {
        GLCall("Disable", GL_SCISSOR_TEST),
        GLCall("Viewport", 0, 0, 4096, 4096),
        GLCall("ClearColor", 0.0f, 0.0f, 0.0f, 1.0f),
        GLCall("ClearStencil", 0),
        GLCall("ClearDepthf", 1.0f),
        GLCall("Clear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT),
        GLCall("Viewport", 0, 0, kSize, kSize),
        GLCall("Enable", GL_SCISSOR_TEST),
    };
    EXPECT_EQ(recorder.Calls(), expected);
    EXPECT_TRUE(device().IsScissorEnabled());
    device().DisableScissor();
    EXPECT_EQ(Pixel(7, 7), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderSurfaceGLES30Test, EndFrameDropsTheBackBufferDepthOnly)
{
    device().BeginFrame();
    {
        GLCallRecorder recorder;
        device().EndFrame();
        EXPECT_EQ(recorder.CallsOf("InvalidateFramebuffer"),
                  std::vector<std::string>{GLCall("InvalidateFramebuffer", GL_FRAMEBUFFER, 1, "ptr")});
        EXPECT_FALSE(device().IsInsideFrame());
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    // With a render texture bound at the end of the frame, its depth must survive, so no
    // invalidate is expected.
    Bind(color, depth);
    device().BeginFrame();
    GLCallRecorder recorder;
    device().EndFrame();
    EXPECT_EQ(recorder.Count("InvalidateFramebuffer"), 0);
}

// Lives at namespace scope so that the hooks can be lambdas without captures. It outlasts the
// test, which therefore clears it first.
std::vector<std::string> gReloadOrder;

TEST_F(RenderSurfaceGLES30Test, DeviceLossDropsFramebuffersWithoutDeletingAndReloads)
{
    gReloadOrder.clear();
    GpuResourceReloadHooks hooks;
    hooks.reloadAllTextures = [] { gReloadOrder.push_back("textures"); };
    hooks.reloadAllShaders = [] { gReloadOrder.push_back("shaders"); };
    hooks.releaseAllRenderTextures = [] { gReloadOrder.push_back("render textures"); };
    // A named local, so the link exists until the test ends and covers the release below.
    const GpuResourceReloadLink reloadLink(hooks);

    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(color, depth);
    ASSERT_GT(device().GetFramebufferCache().GetFramebufferCount(), 0u);
    {
        GLCallRecorder recorder;
        // After a loss the old GL names mean nothing, and deleting them could hit new objects with
        // the same numbers. The cache must therefore forget its framebuffers without any delete
        // call, and only afterwards is its count 0.
        device().ReleaseResourcesOnLoss();
        EXPECT_EQ(recorder.Count("DeleteFramebuffers"), 0);
        EXPECT_EQ(recorder.Count("DeleteRenderbuffers"), 0);
    }
    EXPECT_EQ(gReloadOrder, (std::vector<std::string>{"textures", "shaders", "render textures"}));
    EXPECT_EQ(device().GetFramebufferCache().GetFramebufferCount(), 0u);
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), nullptr);

    // The same surfaces get a new framebuffer and render again.
    GLCallRecorder recorder;
    // The test calls only the device's loss handler and the GL context stays alive, so the
    // surfaces still have their storage. Just the framebuffer that joins them has to be built
    // again.
    Bind(color, depth);
    EXPECT_EQ(recorder.Count("GenFramebuffers"), 1);
    ClearTo(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(Pixel(0, 0), (Rgba{255, 255, 255, 255}));
}
} // namespace
