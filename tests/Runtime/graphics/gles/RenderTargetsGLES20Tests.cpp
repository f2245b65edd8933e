/*
 * Runs the OpenGL ES 2.0 render-target code on a GLES test context and checks it from two sides:
 * the pixels read back and the GL calls seen by a recorder. The fixture makes a device global,
 * hands it a back buffer built from plain GL objects and takes both down after each test. Binding
 * targets just marks them as pending; a clear, a readback or a state call then makes the GL
 * framebuffer bind, so most checks depend on what was called last. Some tests also change the
 * global capabilities, which teardown restores.
 */
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/RenderTargetsGLES20.h"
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
// Side of the back buffer and of the surfaces the tests create. Pixels are read as far as (5, 5)
// and a 4 x 4 viewport has to differ from the full one, so a smaller value must stay above 5.
constexpr int kSize = 8;
using Rgba = std::array<uint8_t, 4>;

// The OpenGL ES 2.0 device as the global device, with the platform's back
// buffer (an 8 x 8 RGBA + depth framebuffer of the test) handed over through
// the back-buffer functions, as the shell does.
class RenderTargetsGLES20Test : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip in the base class returns here with m_Device still null, which is how TearDown
        // knows there is nothing to undo.
        if (IsSkipped())
            return;
        SKIP_UNLESS_GLES_API(2);
        // Copied before the device is created, so whatever its creation writes to the global
        // capabilities is undone as well.
        m_SavedCaps = GetGraphicsCaps();
        m_Device.reset(static_cast<GfxDeviceGLES20*>(GLESTestContext::CreateDevice()));
        SetGfxDevice(m_Device.get());

        // Index 0 holds colour and index 1 depth. The colour buffer has four bits per channel,
        // which still gives exact results here because the tests clear to 0 and 1 alone: they read
        // back as 0 and 255.
        glGenRenderbuffers(2, m_BackRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kSize, kSize);
        glGenFramebuffers(1, &m_BackFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_BackRenderbuffers[1]);

        // The surfaces wrap renderbuffers that already exist; the fixture keeps the GL names and
        // deletes them itself.
        m_BackColor =
            CreateBackBufferColorSurfaceGLES2(nullptr, 0, m_BackRenderbuffers[0], kSize, kSize, true, 1, true);
        m_BackDepth =
            CreateBackBufferDepthSurfaceGLES2(nullptr, 0, m_BackRenderbuffers[1], kSize, kSize, true, 1, true);
        // Ties this colour and depth pair to the framebuffer made above, so binding the pair ends
        // up on m_BackFramebuffer. Tests compare the GL binding with that name.
        RegisterFramebufferGLES2(m_BackColor, m_BackDepth, m_BackFramebuffer);
        SetBackBufferSurfacesGLES2(m_BackColor, m_BackDepth);
        device().SetViewport(0, 0, kSize, kSize);
        device().DisableScissor();
        device().SetScissorRect(0, 0, kSize, kSize);
        device().DisableScissor();
    }

    void TearDown() override
    {
        // Without a device the capabilities were never saved either, so going on would overwrite
        // the global ones with a default-built copy.
        if (!m_Device)
            return;
        // Surfaces a test has already destroyed through Kept() are null in this list, and
        // destroying a null handle does nothing.
        for (RenderSurfaceHandle& surface : m_Surfaces)
            device().DestroyRenderSurface(surface);
        DestroyBackBufferSurfaceGLES2(m_BackColor);
        DestroyBackBufferSurfaceGLES2(m_BackDepth);
        ForgetFramebuffersGLES2();
        // Unbound first, then the names generated in SetUp are deleted while the device is still
        // there.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_BackFramebuffer);
        glDeleteRenderbuffers(2, m_BackRenderbuffers);
        SetGfxDevice(nullptr);
        m_Device.reset();
        GetGraphicsCaps() = m_SavedCaps;
        ForgetGLExtensionString();
        // GL can hold more than one error flag and glGetError returns one per call. A flag left
        // over would fail the error check of a later test.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    GfxDeviceGLES20& device() { return *m_Device; }

    // Hands the surface to the fixture, which destroys it in TearDown. The caller gets a copy of
    // the handle, which does not become null when the entry in the list does.
    RenderSurfaceHandle Keep(RenderSurfaceHandle surface)
    {
        m_Surfaces.push_back(surface);
        return surface;
    }
    // Index in order of creation: after making a, b and depth, Kept(0) is a and Kept(1) is b.
    // Destroy through this reference and not through a local copy, or the list keeps a dead handle
    // that TearDown destroys again. A later Keep() may move the list, so don't hold on to the
    // reference.
    RenderSurfaceHandle& Kept(size_t index) { return m_Surfaces[index]; }

    RenderSurfaceHandle ColorTexture(int format = kRTFormatARGB32, int dimension = kTexDim2D)
    {
        return Keep(
            device().CreateRenderColorSurface(device().CreateTextureID(), kSize, kSize, 1, 1, dimension, format, 0));
    }
    RenderSurfaceHandle DepthBuffer()
    {
        return Keep(device().CreateRenderDepthSurface(0, kSize, kSize, 1, kTexDim2D, kDepthFormat16, 0));
    }

    // Sets one colour target at mip level 0. GL sees no framebuffer bind until something uses the
    // target; face -1 means that no cube face was chosen.
    void Bind(RenderSurfaceHandle color, RenderSurfaceHandle depth, int face = -1)
    {
        device().SetRenderTargets(1, &color, depth, 0, face);
    }
    void BindBackBuffer() { Bind(device().GetBackBufferColorSurface(), device().GetBackBufferDepthSurface()); }

    // Stands in for a draw: clearing forces the pending targets to bind. Alpha is fixed at 1, so
    // expected pixels end in 255.
    void ClearTo(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        device().Clear(kGfxClearAll, color, 1.0f, 0);
    }

    // Reads one pixel of the current target into a 1 x 1 image laid over the returned array. Like
    // a clear, this applies pending target work first. A failed readback fails the test and
    // returns zeros.
    Rgba Pixel(int x, int y)
    {
        Rgba rgba{};
        ImageRef image(1, 1, 4, RGBA32, rgba.data());
        EXPECT_TRUE(device().ReadbackImage(image, x, y, 1, 1, 0, 0));
        return rgba;
    }

    // Asks GL itself and not the device, so the check does not rest on the device's own records.
    GLuint BoundFramebuffer()
    {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return static_cast<GLuint>(bound);
    }

    std::unique_ptr<GfxDeviceGLES20> m_Device;
    GraphicsCapabilities m_SavedCaps;
    GLuint m_BackRenderbuffers[2] = {0, 0};
    GLuint m_BackFramebuffer = 0;
    RenderSurfaceHandle m_BackColor = nullptr;
    RenderSurfaceHandle m_BackDepth = nullptr;
    std::vector<RenderSurfaceHandle> m_Surfaces;
};

// Separates three things that are easily mixed up: the targets set, the changes counted and the
// framebuffers GL really binds.
TEST_F(RenderTargetsGLES20Test, TargetsBindLazilyAndOnlyTheLastOneBinds)
{
    RenderSurfaceHandle a = ColorTexture();
    RenderSurfaceHandle b = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(a, depth);
    ClearTo(1.0f, 0.0f, 0.0f);
    // The first clear has built and bound a's framebuffer; the count restarts here so that the
    // numbers below cover the later calls alone.
    device().GetFrameStats().renderTargetChanges = 0;

    {
        // The same setup again: nothing bound, nothing counted.
        GLCallRecorder recorder;
        Bind(a, depth);
        ClearTo(1.0f, 0.0f, 0.0f);
        EXPECT_EQ(recorder.Count("BindFramebuffer"), 0);
        EXPECT_EQ(device().GetFrameStats().renderTargetChanges, 0);
    }

    // A, B, A before anything is drawn binds A once (B's framebuffer is never built).
    GLCallRecorder recorder;
    Bind(b, depth);
    Bind(a, depth);
    EXPECT_EQ(recorder.Count("BindFramebuffer"), 0);
    // One colour target is set, yet asking for index 3 answers with it too, and with the pending
    // one although nothing is bound yet.
    EXPECT_EQ(device().GetActiveRenderColorSurface(3), a);
    ClearTo(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(recorder.Count("BindFramebuffer"), 1);
    EXPECT_EQ(recorder.Count("GenFramebuffers"), 0);
    // Going to b and back to a counts as two changes, while GL saw a single bind and no new
    // framebuffer: a's was found again.
    EXPECT_EQ(device().GetFrameStats().renderTargetChanges, 2);
    EXPECT_EQ(Pixel(3, 3), (Rgba{0, 255, 0, 255}));

    // The viewport is stored while the targets wait, and sent when they bind.
    recorder.Clear();
    BindBackBuffer();
    device().SetViewport(0, 0, 4, 4);
    EXPECT_EQ(recorder.Count("Viewport"), 0);
    ClearTo(0.0f, 0.0f, 1.0f);
    // Comparing the whole list also proves that the viewport is sent once, with the stored 4 x 4
    // size.
    EXPECT_EQ(recorder.CallsOf("Viewport"), std::vector<std::string>{GLCall("Viewport", 0, 0, 4, 4)});
    EXPECT_EQ(BoundFramebuffer(), m_BackFramebuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTargetsGLES20Test, AttachmentsOfTheBuiltFramebuffers)
{
    RenderSurfaceHandle cube = ColorTexture(kRTFormatARGB32, kTexDimCube);
    RenderSurfaceHandle depth = DepthBuffer();
    const GLuint cubeName = static_cast<GLuint>(FindRegisteredNativeTexture(cube->textureID));
    // Face numbers are held to 0 to 5: -1 becomes the first face, 9 becomes the last, and 3 is the
    // fourth in GL's order +X, -X, +Y, -Y, +Z, -Z.
    const struct
    {
        int face;
        GLenum target;
    } faces[] = {
        {-1, GL_TEXTURE_CUBE_MAP_POSITIVE_X}, {3, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y}, {9, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z}};
    for (const auto& f : faces)
    {
        // A new recorder per face, so each list holds the attach call of that face alone. The call
        // also shows that a face gets a framebuffer of its own.
        GLCallRecorder recorder;
        Bind(cube, depth, f.face);
        ClearTo(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(recorder.CallsOf("FramebufferTexture2D"),
                  std::vector<std::string>{
                      GLCall("FramebufferTexture2D", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, f.target, cubeName, 0)})
            << "face " << f.face;
    }

    // The device's own setups use the empty depth record: renderbuffer 0 on
    // depth and stencil.
    RenderSurfaceHandle color = ColorTexture();
    GLCallRecorder recorder;
    RenderTargetSetupGLES2 setup;
    setup.color[0] = color;
    // The setup stores a pointer to this record, so it has to outlive the call below. In GL,
    // attaching renderbuffer 0 means leaving the attachment point empty.
    RenderDepthSurfaceGLES2 empty;
    setup.depth = &empty;
    setup.colorCount = 1;
    FramebufferForSetupGLES2(setup);
    const std::vector<std::string> expected = {
        GLCall("FramebufferRenderbuffer", GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0),
        GLCall("FramebufferRenderbuffer", GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0),
    };
    EXPECT_EQ(recorder.CallsOf("FramebufferRenderbuffer"), expected);
}

TEST_F(RenderTargetsGLES20Test, DestroyingThePendingSurfaceSwitchesToTheBackBufferWithAnError)
{
    RenderSurfaceHandle a = ColorTexture();
    RenderSurfaceHandle b = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(a, depth);
    ClearTo(1.0f, 0.0f, 0.0f);
    // Counted after the clear, since the framebuffer for a and depth does not exist before it.
    const size_t framebuffers = GetFramebufferCountGLES2();

    LogCapture log;
    device().DestroyRenderSurface(Kept(0));
    EXPECT_EQ(Kept(0), nullptr);
    EXPECT_EQ(log.CountOf("RenderTexture warning: Destroying active render texture. Switching to main context."), 1);
    EXPECT_EQ(GetFramebufferCountGLES2(), framebuffers - 1);
    // The switch to the back buffer reaches GL at once, with no clear or draw in between.
    EXPECT_EQ(BoundFramebuffer(), m_BackFramebuffer);
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), device().GetBackBufferColorSurface());

    // Only applied (a new target is pending): silent.
    Bind(b, depth);
    ClearTo(0.0f, 1.0f, 0.0f);
    RenderSurfaceHandle c = ColorTexture();
    Bind(c, depth);
    log.Clear();
    // GL still has b's framebuffer bound at this point, but the device already points to c, so b
    // is no longer the active target and c must stay so.
    device().DestroyRenderSurface(Kept(1));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{});
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), c);

    // Back-buffer surfaces and null handles survive.
    RenderSurfaceHandle back = device().GetBackBufferColorSurface();
    // The handle is passed by reference and would become null for an ordinary surface; here it
    // comes back unchanged.
    device().DestroyRenderSurface(back);
    EXPECT_EQ(back, device().GetBackBufferColorSurface());
    RenderSurfaceHandle null = nullptr;
    device().DestroyRenderSurface(null);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTargetsGLES20Test, DiscardsAndClearsWaitForTheTargetChange)
{
    GetGraphicsCaps().clearRenderTargetsOnActivate = true;
    RenderSurfaceHandle a = ColorTexture();
    RenderSurfaceHandle b = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(a, depth);
    ClearTo(1.0f, 0.0f, 0.0f);

    // Not the current target: no discard, but a clear when it is next bound.
    device().DiscardContents(Kept(1));
    EXPECT_FALSE(b->shouldDiscard);
    EXPECT_TRUE(b->shouldClear);
    device().DiscardContents(Kept(0));
    // The current target is marked for discard only where the context can discard, so the expected
    // value is taken from the capability.
    EXPECT_EQ(a->shouldDiscard, GetGraphicsCaps().hasDiscardFramebuffer);

    Bind(b, depth);
    EXPECT_FALSE(a->shouldDiscard); // done on leaving
    GLCallRecorder recorder;
    // Setting a blend state is enough to apply the waiting target change. The test itself clears
    // nothing here, so the one Clear recorded is the device's own.
    device().SetBlendState(nullptr, 0.0f);
    EXPECT_EQ(recorder.Count("Clear"), 1); // b's pending clear, to opaque black
    EXPECT_FALSE(b->shouldClear);
    EXPECT_EQ(Pixel(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderTargetsGLES20Test, FrameBeginClearsTheBackBufferAtTheFirstDraw)
{
    GetGraphicsCaps().clearRenderTargetsOnActivate = true;
    BindBackBuffer();
    // Yellow first, so that black below can come only from the clear of the new frame.
    ClearTo(1.0f, 1.0f, 0.0f);
    device().BeginFrame();
    // Started after BeginFrame: the Clear it counts is issued by the readback, which is the first
    // use of the target in this frame.
    GLCallRecorder recorder;
    EXPECT_EQ(Pixel(1, 1), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(recorder.Count("Clear"), 1);
    device().EndFrame();
}

TEST_F(RenderTargetsGLES20Test, CreationFollowsTheCapabilities)
{
    EXPECT_EQ(device().CreateRenderColorSurface(device().CreateTextureID(), kSize, kSize, 1, 1, kTexDim2D,
                                                kRTFormatARGBFloat, 0),
              nullptr); // not renderable on this context
    // The helper asks for 1 sample, and the surface ends up with 0.
    GetGraphicsCaps().maxSamples = 0;
    RenderSurfaceHandle plain = ColorTexture();
    EXPECT_EQ(plain->samples, 0);
    RenderSurfaceHandle depthOnly = ColorTexture(kRTFormatDepth);
    ASSERT_NE(depthOnly, nullptr);
    // A depth-format surface is created through the colour path, but has no colour renderbuffer
    // behind it.
    EXPECT_EQ(static_cast<RenderColorSurfaceGLES2*>(depthOnly)->buffer, 0u);
    // Has to come last: from here on creating a surface returns null, for colour and depth alike.
    GetGraphicsCaps().hasRenderToTexture = false;
    EXPECT_EQ(device().CreateRenderColorSurface(0, kSize, kSize, 1, 1, kTexDim2D, kRTFormatARGB32, 0), nullptr);
    EXPECT_EQ(device().CreateRenderDepthSurface(0, kSize, kSize, 1, kTexDim2D, kDepthFormat16, 0), nullptr);
}

TEST_F(RenderTargetsGLES20Test, ReadbackAndGrab)
{
    RenderSurfaceHandle source = ColorTexture();
    RenderSurfaceHandle target = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(source, depth);
    ClearTo(0.0f, 0.0f, 1.0f);

    // At destX 1 through the temporary buffer; column 0 stays.
    std::vector<uint8_t> pixels(4 * 2 * 4, 7);
    ImageRef image(4, 2, 16, RGBA32, pixels.data());
    // Writes columns 1 and 2. In the first row that is bytes 4 to 11, so byte 0 keeps its 7 and
    // bytes 4 to 7 hold the first blue pixel.
    EXPECT_TRUE(device().ReadbackImage(image, 0, 0, 2, 2, 1, 0));
    EXPECT_EQ(pixels[0], 7);
    EXPECT_EQ((Rgba{pixels[4], pixels[5], pixels[6], pixels[7]}), (Rgba{0, 0, 255, 255}));
    // Out of the image, or a format that cannot be read: false, nothing read.
    GLCallRecorder recorder;
    // Four columns starting at column 1 would need five, and the image has four.
    EXPECT_FALSE(device().ReadbackImage(image, 0, 0, 4, 2, 1, 0));
    std::vector<uint8_t> floats(16 * 4);
    // The size fits (four pixels of 16 bytes make a 64-byte row), which leaves the format as the
    // reason for the refusal.
    ImageRef floatImage(4, 1, 64, Float128, floats.data());
    EXPECT_FALSE(device().ReadbackImage(floatImage, 0, 0, 1, 1, 0, 0));
    EXPECT_EQ(recorder.Count("ReadPixels"), 0);

    // Copies from the bound source into target, which has not been bound or cleared; the blue read
    // below can come only from this copy.
    device().GrabIntoRenderTexture(target, nullptr, 0, 0, kSize, kSize);
    EXPECT_EQ(recorder.Count("CopyTexSubImage2D"), 1);
    Bind(target, depth);
    EXPECT_EQ(Pixel(5, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTargetsGLES20Test, ResolveWarnsAboutWhatItCannotResolve)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    LogCapture log;
    device().ResolveColorSurface(depth, color);
    device().ResolveColorSurface(color, color); // no renderbuffer to resolve from
    EXPECT_EQ(log.CountOf("RenderTexture: Resolving non-color surfaces."), 1);
    EXPECT_EQ(log.CountOf("RenderTexture: Resolving NULL buffers."), 1);
}

// The reload hooks are lambdas without captures, so they record into a variable outside the test.
// It is cleared at the start because it outlives a single run.
std::vector<std::string> gReloads;

TEST_F(RenderTargetsGLES20Test, DeviceLossForgetsFramebuffersWithoutDeletingThem)
{
    gReloads.clear();
    GpuResourceReloadHooks hooks;
    hooks.reloadAllTextures = [] { gReloads.push_back("textures"); };
    hooks.reloadAllShaders = [] { gReloads.push_back("shaders"); };
    hooks.releaseAllRenderTextures = [] { gReloads.push_back("render textures"); };
    const GpuResourceReloadLink reloadLink(hooks);
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthBuffer();
    Bind(color, depth);
    ClearTo(1.0f, 0.0f, 0.0f);
    {
        GLCallRecorder recorder;
        device().ReleaseResourcesOnLoss();
        // After a real loss the old names mean nothing to the new context, and deleting them could
        // hit objects created since.
        EXPECT_EQ(recorder.Count("DeleteFramebuffers"), 0);
    }
    EXPECT_EQ(gReloads, (std::vector<std::string>{"textures", "shaders", "render textures"}));
    EXPECT_EQ(GetFramebufferCountGLES2(), 1u); // the default setup alone
    GLCallRecorder recorder;
    // The same surfaces are bound again. The test context was not really lost, so their textures
    // still work and just the framebuffer has to be rebuilt.
    Bind(color, depth);
    ClearTo(0.0f, 1.0f, 0.0f);
    // The setup's framebuffer and the device's two spare ones are made again.
    EXPECT_EQ(recorder.Count("GenFramebuffers"), 3);
    // Three names were generated but the count goes from 1 to 2, so the spare ones are not part of
    // it.
    EXPECT_EQ(GetFramebufferCountGLES2(), 2u);
    EXPECT_EQ(Pixel(2, 2), (Rgba{0, 255, 0, 255}));
}
} // namespace
