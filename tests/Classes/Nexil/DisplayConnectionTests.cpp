#include "Classes/App/NexilAppController.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Platform/Window.h"
#include "tests/Classes/Nexil/SurfaceTestFixture.h"

namespace
{
constexpr unsigned kAll =
    kSurfaceRebuildDrawable | kSurfaceRebuildTarget | kSurfaceRebuildDepth | kSurfaceRebuildHandles;

std::string Steps(unsigned rebuilt)
{
    std::string text;
    if (rebuilt & kSurfaceRebuildDrawable)
        text += "drawable ";
    if (rebuilt & kSurfaceRebuildTarget)
        text += "target ";
    if (rebuilt & kSurfaceRebuildDepth)
        text += "depth ";
    if (rebuilt & kSurfaceRebuildHandles)
        text += "handles";
    return text;
}

// The framebuffer the engine renders into.
GLuint RenderingFramebuffer(const NexilRenderingSurface& surface)
{
    return surface.msaaFB != 0 ? surface.msaaFB : (surface.targetFB != 0 ? surface.targetFB : surface.systemFB);
}
} // namespace

TEST_F(SurfaceTest, RecreateSurface_RebuildsOnlyWhatTheChangeNeeds)
{
    struct Case
    {
        const char* name;
        RenderingSurfaceParams start;
        RenderingSurfaceParams change;
        unsigned expected;
    };
    const Case cases[] = {
        {"nothing changed", Params(0, -1, -1), Params(0, -1, -1), 0},
        {"nothing changed, explicit drawable size", Params(0, -1, -1), Params(0, 64, 48), 0},
        {"depth only", Params(0, -1, -1), Params(0, -1, -1, true, false),
         kSurfaceRebuildDepth | kSurfaceRebuildHandles},
        {"depth only, with a target", Params(0, 32, 24), Params(0, 32, 24, true, false),
         kSurfaceRebuildDepth | kSurfaceRebuildHandles},
        {"colour, with a target", Params(0, 32, 24), Params(0, 32, 24, false, true),
         kSurfaceRebuildDrawable | kSurfaceRebuildTarget | kSurfaceRebuildHandles},
        // Without a target the depth buffer belongs to the drawable and goes with it.
        {"colour, without a target", Params(0, -1, -1), Params(0, -1, -1, false, true), kAll},
        {"rendering size", Params(0, -1, -1), Params(0, 32, 24),
         kSurfaceRebuildTarget | kSurfaceRebuildDepth | kSurfaceRebuildHandles},
        {"back to the drawable size", Params(0, 32, 24), Params(0, 0, 0),
         kSurfaceRebuildTarget | kSurfaceRebuildDepth | kSurfaceRebuildHandles},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rebuild(c.start);
        const unsigned depthBefore = mainSurface().depthRB;
        const unsigned rebuilt = rebuild(c.change);
        EXPECT_EQ(Steps(rebuilt), Steps(c.expected));
        const NexilRenderingSurface& surface = mainSurface();
        if ((rebuilt & kSurfaceRebuildDepth) == 0)
        {
            EXPECT_EQ(surface.depthRB, depthBefore);
        }
        // Whatever was rebuilt, the depth buffer hangs on the framebuffer that renders.
        EXPECT_EQ(AttachmentName(RenderingFramebuffer(surface), GL_DEPTH_ATTACHMENT),
                  static_cast<GLint>(surface.depthRB));
        EXPECT_EQ(FramebufferStatus(RenderingFramebuffer(surface)), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        EXPECT_EQ(device.framebufferOf(surface.nexilColorBuffer, surface.nexilDepthBuffer),
                  RenderingFramebuffer(surface));
    }
}

TEST_F(SurfaceTest, RecreateSurface_MultisampleChange_RebuildsOnlyWhereMultisamplingExists)
{
    rebuild(Params(0, -1, -1));
    const unsigned rebuilt = rebuild(Params(4, -1, -1));
    if (usesEs3())
        EXPECT_EQ(Steps(rebuilt), Steps(kSurfaceRebuildTarget | kSurfaceRebuildDepth | kSurfaceRebuildHandles));
    else
        EXPECT_EQ(Steps(rebuilt), "");
}

TEST_F(SurfaceTest, RecreateSurface_AfterTheLayerGrew_RebuildsEverythingAtTheNewSize)
{
    mainDisplay()->view->setBounds(MakeViewRect(0, 0, 80, 40));
    const unsigned rebuilt = rebuild(Params(0, -1, -1));
    EXPECT_EQ(Steps(rebuilt), Steps(kAll));
    const NexilRenderingSurface& surface = mainSurface();
    EXPECT_EQ(surface.systemW, 80u);
    EXPECT_EQ(surface.systemH, 40u);
    EXPECT_EQ(surface.targetW, 80u);
    EXPECT_EQ(RenderbufferParameter(surface.systemColorRB, GL_RENDERBUFFER_WIDTH), 80);
    EXPECT_EQ(RenderbufferParameter(surface.depthRB, GL_RENDERBUFFER_HEIGHT), 40);
}

TEST_F(SurfaceTest, RecreateSurface_UsesTheScreensScaleForTheDrawableSize)
{
    PlatformScreen* screen = mainDisplay()->screen;
    screen->scale = 2.0f;
    mainDisplay()->view->setContentScaleFactor(2.0f);
    rebuild(Params(0, -1, -1));
    EXPECT_EQ(mainSurface().systemW, 128u);
    EXPECT_EQ(mainSurface().systemH, 96u);
    EXPECT_EQ(RenderbufferParameter(mainSurface().systemColorRB, GL_RENDERBUFFER_WIDTH), 128);
}

TEST_F(SurfaceTest, RequestedResolution_IsAppliedOnlyAfterTheNextPresent)
{
    DisplayConnection* display = mainDisplay();
    display->requestRenderingResolution(ViewSize{32.0f, 16.0f});
    EXPECT_EQ(mainSurface().targetW, 64u);
    EXPECT_TRUE(display->needRecreateSurface);
    display->present();
    EXPECT_FALSE(display->needRecreateSurface);
    EXPECT_EQ(mainSurface().targetW, 32u);
    EXPECT_EQ(mainSurface().targetH, 16u);
    EXPECT_EQ(display->requestedRenderingSize, (ViewSize{32.0f, 16.0f}));
    // The surface's own formats and sampling are kept.
    EXPECT_TRUE(mainSurface().use32bitColor);
    EXPECT_TRUE(mainSurface().use24bitDepth);

    display->requestRenderingResolution(ViewSize{-1.0f, 0.0f});
    display->present();
    EXPECT_EQ(mainSurface().targetW, 64u);
    EXPECT_EQ(mainSurface().targetH, 48u);
    EXPECT_EQ(display->requestedRenderingSize, (ViewSize{64.0f, 48.0f}));
}

TEST_F(SurfaceTest, Connection_TakesThePreferredModeAndFullOverscan)
{
    PlatformScreen screen;
    screen.bounds = MakeViewRect(0, 0, 100, 50);
    screen.currentMode = ScreenMode{{100, 50}};
    screen.preferredMode = ScreenMode{{200, 100}};
    screen.answersOverscanCompensation = true;
    DisplayConnection connection(&screen);
    EXPECT_EQ(screen.currentMode->size, (ViewSize{200, 100}));
    EXPECT_EQ(screen.overscanCompensation, 2);
    EXPECT_EQ(connection.screenSize, (ViewSize{200, 100}));
    EXPECT_EQ(connection.requestedRenderingSize, (ViewSize{-1, -1}));
    EXPECT_FALSE(connection.needRecreateSurface);
    EXPECT_FALSE(connection.view);

    PlatformScreen bare;
    DisplayConnection bareConnection(&bare);
    EXPECT_EQ(bareConnection.screenSize, (ViewSize{0, 0}));
    EXPECT_EQ(bare.overscanCompensation, 0);
}

TEST_F(SurfaceTest, CreateView_ForAnotherScreen_MakesAGLViewOrAPlainViewAtTheNativeScale)
{
    PlatformScreen* external = screens.add(40, 30, 2.0f);
    external->nativeScale = 3.0f;
    DisplayConnection rendering(external);
    rendering.createView(true);
    ASSERT_TRUE(rendering.view);
    EXPECT_NE(dynamic_cast<GLView*>(rendering.view.get()), nullptr);
    EXPECT_EQ(rendering.view->contentScaleFactor(), 3.0f);
    EXPECT_EQ(rendering.screenSize, (ViewSize{120, 90}));
    EXPECT_EQ(rendering.window->screen(), external);
    EXPECT_FALSE(rendering.window->hidden);
    EXPECT_EQ(rendering.view->superview(), rendering.window.get());

    DisplayConnection plain(external);
    plain.createView(false, false);
    EXPECT_EQ(dynamic_cast<GLView*>(plain.view.get()), nullptr);
    EXPECT_EQ(plain.view->superview(), nullptr);
    EXPECT_TRUE(plain.window->hidden);

    rendering.shouldShowWindow(false);
    EXPECT_TRUE(rendering.window->hidden);
    EXPECT_EQ(rendering.window->screen(), nullptr);
    rendering.shouldShowWindow(true);
    EXPECT_FALSE(rendering.window->hidden);
    EXPECT_EQ(rendering.window->screen(), external);
}

TEST_F(SurfaceTest, CreateView_ForTheMainScreenWithoutAnEngineView_IsReported)
{
    SetAppController(nullptr);
    DisplayConnection connection(GetScreenSource().mainScreen());
    ConsoleRecorder console;
    connection.createView(true);
    EXPECT_TRUE(console.contains("You MUST use NexilView subclass as nexil view")) << console.text();
    EXPECT_FALSE(connection.view);
}
