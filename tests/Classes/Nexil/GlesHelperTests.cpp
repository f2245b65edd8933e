/*
 * Tests how a rendering surface is put together from drawable, off-screen target, multisample and
 * depth buffers, and what present does with them. A typical test rebuilds the main surface with a
 * sample count and rendering size, inspects the GL objects and engine handles, draws through the
 * bound back buffer, presents and reads pixels back. The path of a frame depends on the buffers
 * that exist: multisampled contents are resolved first, a separate target is then copied to the
 * drawable, and with neither the engine draws into the drawable directly. Tests that need
 * multisample buffers skip themselves on OpenGL ES 2.
 */
#include "tests/Classes/Nexil/SurfaceTestFixture.h"

#include <vector>

namespace
{
constexpr GLenum kRGBA8 = 0x8058;
constexpr GLenum kRGB565 = 0x8D62;
constexpr GLenum kDepth16 = 0x81A5;
constexpr GLenum kDepth24 = 0x81A6;
constexpr GLenum kDepth24Stencil8 = 0x88F0;

// Pixels of the framebuffer whose red is neither off nor full: edges blended by multisampling.
int PartlyCoveredPixels(GLuint framebuffer, int width, int height)
{
    // Four bytes per pixel, so a 64 by 48 frame takes 12288. Widening the first factor makes the
    // whole product a size_t.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int partial = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // The margins of 8 at both ends keep small rounding differences from counting as edges. A
        // pixel half covered by full red reads about 128 and is counted.
        if (pixels[i] > 8 && pixels[i] < 247)
            ++partial;
    }
    return partial;
}

// A triangle over the lower-left half of the target, red on black.
void DrawDiagonal(GLuint framebuffer, int width, int height)
{
    TestDrawer drawer;
    // A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(drawer.ok());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The corners (-1, -1), (1, -1) and (-1, 1) make the long edge run across the target's
    // diagonal, where it cuts through pixels. On a 64 by 48 target, (1, 1) lies well inside the
    // red and (62, 46) well outside.
    drawer.drawTriangle({-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f}, 1.0f, 0.0f, 0.0f);
}
} // namespace

TEST_F(SurfaceTest, FirstSurface_AtTheDrawableSize_RendersStraightIntoTheDrawable)
{
    const NexilRenderingSurface& surface = mainSurface();
    EXPECT_EQ(surface.systemW, 64u);
    EXPECT_EQ(surface.systemH, 48u);
    EXPECT_EQ(surface.targetW, 64u);
    EXPECT_EQ(surface.targetH, 48u);
    EXPECT_NE(surface.systemFB, 0u);
    // The rendering size equals the drawable's, so no separate framebuffer, texture or multisample
    // buffer is needed, and their names stay 0.
    EXPECT_EQ(surface.targetFB, 0u);
    EXPECT_EQ(surface.targetColorRT, 0u);
    EXPECT_EQ(surface.msaaFB, 0u);
    EXPECT_EQ(FramebufferStatus(surface.systemFB), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(AttachmentName(surface.systemFB, GL_DEPTH_ATTACHMENT), static_cast<GLint>(surface.depthRB));

    // The engine draws into the drawable's own framebuffer; no copy handles exist.
    ASSERT_NE(surface.nexilColorBuffer, nullptr);
    EXPECT_EQ(surface.nexilColorBuffer->renderbuffer, surface.systemColorRB);
    EXPECT_EQ(surface.nexilColorBuffer->texture, 0u);
    EXPECT_EQ(surface.nexilDepthBuffer->renderbuffer, surface.depthRB);
    // The device pairs a colour and a depth handle with one GL framebuffer. This shows that
    // binding the engine's pair leads to the drawable itself.
    EXPECT_EQ(device.framebufferOf(surface.nexilColorBuffer, surface.nexilDepthBuffer), surface.systemFB);
    EXPECT_EQ(surface.systemColorBuffer, nullptr);
    EXPECT_EQ(surface.systemDepthBuffer, nullptr);
}

TEST_F(SurfaceTest, Formats_FollowColourDepthAndPackedDepthStencil)
{
    struct Case
    {
        bool use32;
        bool use24;
        bool packed;
        GLenum color;
        GLenum depth;
        bool stencilAttached;
    };
    // Packed support matters only when 24-bit depth is asked for: with it the buffer also carries
    // stencil, without it the format is plain 24-bit depth. A 16-bit request stays 16-bit and has
    // no stencil even when packing is available. Colour follows its own flag.
    const Case cases[] = {
        {true, true, true, kRGBA8, kDepth24Stencil8, true},
        {true, true, false, kRGBA8, kDepth24, false},
        {false, false, true, kRGB565, kDepth16, false},
        {false, true, true, kRGB565, kDepth24Stencil8, true},
    };
    // The sizes run from 16 to 19. None matches the 64 by 48 drawable, so every case gets the
    // off-screen framebuffer that the checks below inspect.
    int size = 16;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "32-bit " << c.use32 << " 24-bit " << c.use24 << " packed " << c.packed);
        // Must be set before the rebuild, since the depth format is chosen while the surface is
        // being built.
        GetGlesCapabilities().supportsPackedDepthStencil = c.packed;
        // A new target size each time, so that the depth buffer is made anew.
        rebuild(Params(0, size, size, c.use32, c.use24));
        ++size;
        const NexilRenderingSurface& surface = mainSurface();
        EXPECT_EQ(surface.colorFormat, c.color);
        EXPECT_EQ(surface.depthFormat, c.depth);
        EXPECT_EQ(RenderbufferParameter(surface.systemColorRB, GL_RENDERBUFFER_INTERNAL_FORMAT),
                  static_cast<GLint>(c.color));
        EXPECT_EQ(RenderbufferParameter(surface.depthRB, GL_RENDERBUFFER_INTERNAL_FORMAT), static_cast<GLint>(c.depth));
        EXPECT_EQ(AttachmentName(surface.targetFB, GL_DEPTH_ATTACHMENT), static_cast<GLint>(surface.depthRB));
        EXPECT_EQ(AttachmentName(surface.targetFB, GL_STENCIL_ATTACHMENT),
                  c.stencilAttached ? static_cast<GLint>(surface.depthRB) : 0);
        EXPECT_EQ(FramebufferStatus(surface.targetFB), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
}

TEST_F(SurfaceTest, SmallerRenderingSize_BuildsAnOffscreenTarget_AndPresentCopiesItToTheDrawable)
{
    rebuild(Params(0, 32, 24));
    const NexilRenderingSurface& surface = mainSurface();
    ASSERT_NE(surface.targetFB, 0u);
    ASSERT_NE(surface.targetColorRT, 0u);
    EXPECT_EQ(glIsTexture(surface.targetColorRT), GL_TRUE);
    EXPECT_EQ(FramebufferStatus(surface.targetFB), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(AttachmentName(surface.targetFB, GL_COLOR_ATTACHMENT0), static_cast<GLint>(surface.targetColorRT));
    // Depth serves the framebuffer the engine draws into, so it takes the target's width of 32 and
    // not the drawable's 64.
    EXPECT_EQ(RenderbufferParameter(surface.depthRB, GL_RENDERBUFFER_WIDTH), 32);

    // The engine renders into the target texture; the drawable gets handles of its own.
    EXPECT_EQ(surface.nexilColorBuffer->texture, surface.targetColorRT);
    EXPECT_EQ(surface.nexilColorBuffer->width, 32);
    EXPECT_EQ(device.framebufferOf(surface.nexilColorBuffer, surface.nexilDepthBuffer), surface.targetFB);
    ASSERT_NE(surface.systemColorBuffer, nullptr);
    ASSERT_NE(surface.systemDepthBuffer, nullptr);
    EXPECT_EQ(surface.systemColorBuffer->renderbuffer, surface.systemColorRB);
    EXPECT_EQ(surface.systemColorBuffer->width, 64);
    EXPECT_EQ(surface.systemColorBuffer->samples, 1);
    // The drawable only receives a copy, so its depth handle has no renderbuffer behind it. The
    // handle still exists because the device looks framebuffers up by a colour and depth pair.
    EXPECT_EQ(surface.systemDepthBuffer->renderbuffer, 0u);
    EXPECT_EQ(device.framebufferOf(surface.systemColorBuffer, surface.systemDepthBuffer), surface.systemFB);

    bindBackBuffer();
    glViewport(0, 0, 32, 24);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const unsigned presentedBefore = surface.layer->presentedFrameCount();
    mainDisplay()->present();

    ASSERT_EQ(device.blits.size(), 1u);
    EXPECT_EQ(device.blits[0].texture, surface.targetColorRT);
    EXPECT_EQ(device.blits[0].targetWidth, 32);
    EXPECT_EQ(device.blits[0].systemWidth, 64);
    EXPECT_EQ(device.blits[0].systemHeight, 48);
    EXPECT_EQ(surface.layer->presentedFrameCount(), presentedBefore + 1);
    EXPECT_EQ(ReadPixel(surface.systemFB, 0, 0), (Rgba{255, 0, 0, 255}));
    // Opposite corners prove that the copy is stretched over the whole drawable. An unscaled 32 by
    // 24 copy would end at column 31 and row 23 and leave this pixel untouched.
    EXPECT_EQ(ReadPixel(surface.systemFB, 63, 47), (Rgba{255, 0, 0, 255}));
}

TEST_F(SurfaceTest, NoTargetAndNoMultisampling_PresentSkipsTheCopy)
{
    bindBackBuffer();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mainDisplay()->present();
    // The frame was drawn into the drawable's own framebuffer, so there is nothing to resolve or
    // copy; the pixel and the frame count below show that it still gets presented.
    EXPECT_TRUE(device.blits.empty());
    EXPECT_EQ(ReadPixel(mainSurface().systemFB, 10, 10), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 1u);
}

TEST_F(SurfaceTest, Multisampling_OnEs3_ResolvesSmoothEdgesIntoTheDrawable)
{
    if (!usesEs3())
        GTEST_SKIP() << "multisample buffers need OpenGL ES 3 here";
    // Width and height of -1 keep the drawable's size, so this surface has multisample buffers but
    // no separate target.
    rebuild(Params(4, -1, -1));
    const NexilRenderingSurface& surface = mainSurface();
    ASSERT_NE(surface.msaaFB, 0u);
    EXPECT_EQ(surface.msaaSamples, 4);
    EXPECT_EQ(surface.targetFB, 0u);
    // GL may allocate more samples than requested, so the buffers are checked for at least 4,
    // while the surface's own count keeps the requested 4.
    EXPECT_GE(RenderbufferParameter(surface.msaaColorRB, GL_RENDERBUFFER_SAMPLES), 4);
    // A framebuffer is complete only if its attachments agree in sample count, so depth has to be
    // multisampled along with colour.
    EXPECT_GE(RenderbufferParameter(surface.depthRB, GL_RENDERBUFFER_SAMPLES), 4);
    EXPECT_EQ(AttachmentName(surface.msaaFB, GL_DEPTH_ATTACHMENT), static_cast<GLint>(surface.depthRB));
    EXPECT_EQ(FramebufferStatus(surface.msaaFB), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(surface.nexilColorBuffer->renderbuffer, surface.msaaColorRB);
    EXPECT_EQ(surface.nexilColorBuffer->samples, 4);
    EXPECT_EQ(device.framebufferOf(surface.nexilColorBuffer, surface.nexilDepthBuffer), surface.msaaFB);
    ASSERT_NE(surface.systemColorBuffer, nullptr);

    bindBackBuffer();
    DrawDiagonal(surface.msaaFB, kWidth, kHeight);
    mainDisplay()->present();
    // Partly red pixels can appear in the single-sample drawable only if present averaged the
    // samples along the edge; before that they exist just in the multisample buffer.
    EXPECT_GT(PartlyCoveredPixels(surface.systemFB, kWidth, kHeight), 0);
    EXPECT_EQ(ReadPixel(surface.systemFB, 1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(surface.systemFB, 62, 46), (Rgba{0, 0, 0, 255}));
}

TEST_F(SurfaceTest, Multisampling_WithATarget_ResolvesIntoTheTargetThenCopies)
{
    if (!usesEs3())
        GTEST_SKIP() << "multisample buffers need OpenGL ES 3 here";
    rebuild(Params(4, 32, 24));
    const NexilRenderingSurface& surface = mainSurface();
    ASSERT_NE(surface.msaaFB, 0u);
    ASSERT_NE(surface.targetFB, 0u);
    bindBackBuffer();
    glViewport(0, 0, 32, 24);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mainDisplay()->present();
    EXPECT_EQ(device.blits.size(), 1u);
    // The two reads follow the frame's two steps. Green in the target shows the resolve, and green
    // at (40, 40) in the drawable, outside the 32 by 24 area, shows the scaled copy after it.
    EXPECT_EQ(ReadPixel(surface.targetFB, 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(ReadPixel(surface.systemFB, 40, 40), (Rgba{0, 255, 0, 255}));
}

TEST_F(SurfaceTest, Multisampling_OnEs2_IsNeverMadeWhateverIsAsked)
{
    if (usesEs3())
        GTEST_SKIP() << "runs on OpenGL ES 2";
    EXPECT_FALSE(GetGlesCapabilities().supportsMSAA);
    // Asks for 4 samples on purpose: without multisample support the request has to end as 0
    // samples and a surface that draws straight into the drawable.
    rebuild(Params(4, -1, -1));
    const NexilRenderingSurface& surface = mainSurface();
    EXPECT_EQ(surface.msaaFB, 0u);
    EXPECT_EQ(surface.msaaColorRB, 0u);
    EXPECT_EQ(surface.msaaSamples, 0);
    EXPECT_EQ(surface.nexilColorBuffer->samples, 0);

    bindBackBuffer();
    DrawDiagonal(surface.systemFB, kWidth, kHeight);
    mainDisplay()->present();
    // With one sample a pixel is either red or black, so the triangle that gives blended edges on
    // ES 3 must give none here.
    EXPECT_EQ(PartlyCoveredPixels(surface.systemFB, kWidth, kHeight), 0);
}

TEST_F(SurfaceTest, PendingScreenshot_IsTakenFromTheResolvedFramebuffer)
{
    rebuild(Params(0, 32, 24));
    screenshot.pending = true;
    bindBackBuffer();
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mainDisplay()->present();
    ASSERT_EQ(screenshot.captures.size(), 1u);
    // The capture must read the 32 by 24 target that holds the finished frame, not the drawable it
    // is copied to afterwards.
    EXPECT_EQ(screenshot.captures[0].first, static_cast<GLint>(mainSurface().targetFB));
    EXPECT_EQ(screenshot.captures[0].second, (Rgba{255, 255, 0, 255}));

    // With this flag off the surface takes no capture at present, so the number of captures stays
    // at 1.
    mainSurface().allowScreenshot = false;
    mainDisplay()->present();
    EXPECT_EQ(screenshot.captures.size(), 1u);
}

TEST_F(SurfaceTest, Present_WithDiscards_ReportsNoGLError)
{
    EXPECT_TRUE(GetGlesCapabilities().supportsDiscardFramebuffer);
    // The list covers drawing straight into the drawable, a separate target, and a target with
    // multisampling. On ES 2 the third builds the same kind of surface as the second, because no
    // multisample buffers are made there.
    for (const RenderingSurfaceParams& params : {Params(0, -1, -1), Params(0, 32, 24), Params(4, 32, 24)})
    {
        SCOPED_TRACE(params.renderW);
        rebuild(params);
        ConsoleRecorder console;
        mainDisplay()->present();
        // GL errors are reported by printing them, so an empty console means that present raised
        // none that it checked for.
        EXPECT_EQ(console.text(), "");
    }
}

TEST_F(SurfaceTest, TooManySamples_PrintsTheGLErrorAndTheSurfaceIsStillBuilt)
{
    if (!usesEs3())
        GTEST_SKIP() << "multisample buffers need OpenGL ES 3 here";
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maximum);
    ConsoleRecorder console;
    // Four times the limit makes GL refuse the storage with GL_INVALID_OPERATION, which is 0x0502.
    // With a limit of 4, for example, 16 samples are requested. The framebuffer names are
    // generated separately from the storage, so they are non-zero even so.
    rebuild(Params(maximum * 4, -1, -1));
    EXPECT_TRUE(console.contains("OpenGLES error 0x0502 in Classes/Nexil/GlesHelper:")) << console.text();
    EXPECT_NE(mainSurface().systemFB, 0u);
    EXPECT_NE(mainSurface().msaaFB, 0u);
}

TEST_F(SurfaceTest, ReportGLError_PrintsTheErrorTheSourceAndTheLine)
{
    ConsoleRecorder console;
    ReportGLError("Classes/Nexil/Somewhere", 12);
    EXPECT_EQ(console.text(), "");
    // 0x1234 is no texture target, so GL records GL_INVALID_ENUM, 0x0500, and keeps it until it is
    // fetched. The earlier report found no error pending and printed nothing.
    glBindTexture(0x1234, 0);
    ReportGLError("Classes/Nexil/Somewhere", 12);
    EXPECT_EQ(console.text(), "OpenGLES error 0x0500 in Classes/Nexil/Somewhere:12\n");
}

TEST_F(SurfaceTest, TargetWithoutDrawableHandles_IsReportedAndPresentGoesOn)
{
    // A device that hands out no handles leaves an off-screen target without drawable handles.
    ShellEngineServices noHandles = fakeEngine();
    noHandles.graphicsDevice = nullptr;
    // Has to be in place before the rebuild, which asks the device for the handles.
    const ShellEngineLink link(noHandles);
    rebuild(Params(0, 32, 24));
    ASSERT_NE(mainSurface().targetColorRT, 0u);
    ASSERT_EQ(mainSurface().systemColorBuffer, nullptr);
    ConsoleRecorder console;
    mainDisplay()->present();
    // The printed text is the condition that failed. The missing handles cost the copy, but the
    // frame is still presented, as the count of 1 shows.
    EXPECT_TRUE(console.contains("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0"))
        << console.text();
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 1u);
}

TEST_F(SurfaceTest, CreateGLContext_WithAShareContext_TakesItsApiAndShareGroup)
{
    GlesContext* main = mainSurface().context.get();
    std::unique_ptr<GlesContext> shared = CreateGLContext(main);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->API(), main->API());
    // Contexts in one share group can use each other's textures and renderbuffers, which is what
    // lets another context work with the main display's objects.
    EXPECT_EQ(shared->sharegroup(), main->sharegroup());
}

TEST_F(SurfaceTest, CreateGLContext_WithGlesGraphicsOne_MakesOnlyApi2)
{
    settings.glesGraphics = 1;
    std::unique_ptr<GlesContext> context = CreateGLContext(nullptr);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->API(), 2);
    settings.glesGraphics = 2;
    context = CreateGLContext(nullptr);
    ASSERT_TRUE(context);
    // Setting 2 allows API 3, unless the run itself is forced to ES 2; setting 1 above gives API 2
    // in either run.
    EXPECT_EQ(context->API(), RunsWithEs2Override() ? 2 : 3);
}

TEST_F(SurfaceTest, DestroyOperations_DeleteTheObjectsAndZeroTheirNames)
{
    // On ES 3 the surface gets 4 samples, so that the multisample names are non-zero beforehand
    // too and their reset to 0 is really tested.
    rebuild(Params(usesEs3() ? 4 : 0, 32, 24));
    NexilRenderingSurface& surface = mainSurface();
    // The names are copied first because the destroy calls set the surface's fields to 0, after
    // which GL could no longer be asked about the old objects.
    const unsigned texture = surface.targetColorRT;
    const unsigned depth = surface.depthRB;
    const unsigned drawable = surface.systemColorRB;
    DestroyDrawableBuffers(&surface);
    DestroyTargetBuffers(&surface);
    DestroyDepthBuffer(&surface);
    DestroyEngineSurfaceHandles(&surface);
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    EXPECT_EQ(glIsRenderbuffer(depth), GL_FALSE);
    EXPECT_EQ(glIsRenderbuffer(drawable), GL_FALSE);
    for (unsigned name : {surface.systemFB, surface.systemColorRB, surface.targetFB, surface.targetColorRT,
                          surface.msaaFB, surface.msaaColorRB, surface.depthRB})
        EXPECT_EQ(name, 0u);
    EXPECT_EQ(surface.nexilColorBuffer, nullptr);
    // Counts handles on the device's side, so a handle that the surface forgot without destroying
    // would show up here.
    EXPECT_EQ(device.liveSurfaceCount(), 0u);
}
