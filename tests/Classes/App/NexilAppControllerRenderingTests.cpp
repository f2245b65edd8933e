#include "Classes/App/NexilAppController.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/DisplayLink.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/OrientationHelpers.h"
#include "tests/Classes/Nexil/SurfaceTestFixture.h"
#include "tests/Classes/support/RecordingRenderDelegate.h"

#include <numbers>

// The interval is 60 divided by the rate in whole numbers: 45 gives 1, 25 gives 2 and 7 gives 8. A
// rate of 0 or -1 gives the same 2 as a rate of 30, and 120 is held to 60, as 60 / 120 would
// otherwise give an interval of 0.
TEST(FrameIntervalTests, AtCreation_IsSixtyOverTheClampedRate)
{
    const std::pair<int, int> cases[] = {{60, 1}, {30, 2}, {-1, 2}, {0, 2}, {120, 1},
                                         {45, 1}, {25, 2}, {7, 8},  {1, 60}};
    for (const auto& [rate, interval] : cases)
    {
        SCOPED_TRACE(rate);
        EXPECT_EQ(FrameIntervalForTargetFrameRate(rate), interval);
    }
}

// Differs from the rule at creation for rates below one: 0 gives 1 here, not 2. A rate of 61 also
// gives 1, although 60 / 61 is 0 in whole numbers.
TEST(FrameIntervalTests, AfterAChange_ARateBelowOneMeansEveryFrame)
{
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {61, 1}, {60, 1}, {30, 2}, {45, 1}, {7, 8}, {1, 60}};
    for (const auto& [rate, interval] : cases)
    {
        SCOPED_TRACE(rate);
        EXPECT_EQ(FrameIntervalForFramerateChange(rate), interval);
    }
}

using AppControllerTest = SurfaceTest;

// The rate is set before the link is created, since creation reads it from the loop. Repeated
// creation on one controller must take the new rate and not keep the earlier link's interval.
TEST_F(AppControllerTest, CreateDisplayLink_TakesTheScriptsTargetFrameRate_AndFollowsItsChanges)
{
    const std::pair<int, int> cases[] = {{60, 1}, {30, 2}, {-1, 2}, {120, 1}, {45, 1}, {25, 2}, {7, 8}};
    for (const auto& [rate, interval] : cases)
    {
        SCOPED_TRACE(rate);
        loop.frameRate = rate;
        controller->createDisplayLink();
        ASSERT_TRUE(controller->displayLink);
        EXPECT_EQ(controller->displayLink->frameInterval(), interval);
    }
    // The last link made above runs at interval 8, from a rate of 7, so a change that was ignored
    // would show up here. The rate of 20 then gives 60 / 20 = 3.
    ShellFramerateChanged(0);
    EXPECT_EQ(controller->displayLink->frameInterval(), 1);
    ShellFramerateChanged(20);
    EXPECT_EQ(controller->displayLink->frameInterval(), 3);
    ShellFramerateChanged(61);
    EXPECT_EQ(controller->displayLink->frameInterval(), 1);
}

TEST_F(AppControllerTest, Tick_RunsInputThenOneFrame_WhichPresentsTheMainDisplay)
{
    // The loop presents nothing by itself, so the frame callback has to call the shell's present,
    // after drawing a colour the test can recognise.
    loop.onRunFrame = []
    {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ShellPresentFrame();
    };
    controller->createDisplayLink();
    ASSERT_TRUE(controller->displayLink->poll());
    EXPECT_EQ(loop.calls, (std::vector<std::string>{"updateInput", "runFrame"}));
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 1u);
    // Green at the middle of the 64x48 surface shows that the drawn image reached the system
    // framebuffer. The device's back buffer is nevertheless the nexil pair, which is where the
    // engine draws.
    EXPECT_EQ(ReadPixel(mainSurface().systemFB, 32, 24), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(device.backBuffer.first, mainSurface().nexilColorBuffer);
    EXPECT_EQ(device.backBuffer.second, mainSurface().nexilDepthBuffer);
}

// The result of the poll is not checked, only that neither input nor a frame ran. The direct
// present afterwards shows that presenting obeys the flag too, not just the tick.
TEST_F(AppControllerTest, Tick_WhileResignedActive_DoesNothing)
{
    GetShellState().didResignActive = true;
    controller->createDisplayLink();
    controller->displayLink->poll();
    EXPECT_TRUE(loop.calls.empty());
    ShellPresentFrame();
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 0u);
}

TEST_F(AppControllerTest, Tick_PresentsTheOtherDisplaysAfterTheFrame)
{
    PlatformScreen* external = screens.connect(40, 30);
    int width = 0;
    int height = 0;
    GetDisplayDrawableSize(external, &width, &height);
    // No display link is needed for this: the tick's handler is called directly, and no frame
    // callback is set, so the loop's frame presents nothing.
    controller->repaintDisplayLink();
    EXPECT_EQ(DisplayManager::Instance()->display(external)->surface.layer->presentedFrameCount(), 1u);
    // The main display is presented by the frame itself, which did not present here.
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 0u);
}

// The count goes from 0 to 1, not to 2, once the flag is cleared: a suppressed present is dropped,
// not kept for later.
TEST_F(AppControllerTest, Present_WhileSuppressed_DoesNothing)
{
    GetShellState().suppressPresent = true;
    ShellPresent(nullptr);
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 0u);
    GetShellState().suppressPresent = false;
    ShellPresent(nullptr);
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 1u);
}

TEST_F(AppControllerTest, GfxInited_SetsTheCapabilitiesFromTheApiOrTheExtensions)
{
    // Held by reference, so the checks after the second callback read the updated values. The
    // first checks see what the fixture's own start of the graphics had set.
    const GlesCapabilities& caps = GetGlesCapabilities();
    EXPECT_TRUE(GetShellState().graphicsInited);
    EXPECT_TRUE(caps.supportsDiscardFramebuffer);
    EXPECT_TRUE(caps.supportsPackedDepthStencil);
    // Mesa has no vendor multisample extension: only OpenGL ES 3 multisamples.
    EXPECT_EQ(caps.supportsMSAA, usesEs3());

    // With both extension names hidden, an OpenGL ES 3 context must still report the two features
    // because the API itself has them, while an OpenGL ES 2 context must lose them.
    device.hiddenExtensions = {"GL_OES_packed_depth_stencil", "GL_EXT_discard_framebuffer"};
    controller->callbackGfxInited();
    EXPECT_EQ(caps.supportsPackedDepthStencil, usesEs3());
    EXPECT_EQ(caps.supportsDiscardFramebuffer, usesEs3());
}

TEST_F(AppControllerTest, GfxInited_TellsTheRenderDelegateAndSetsTheViewport)
{
    auto delegate = std::make_shared<RecordingRenderDelegate>();
    controller->renderDelegate = delegate;
    // Sets a viewport that is wrong on purpose, so the 64x48 read back below can only come from
    // the callback.
    glViewport(0, 0, 1, 1);
    controller->callbackGfxInited();
    EXPECT_EQ(delegate->mainDisplaySurface, &mainSurface());
    ASSERT_FALSE(delegate->calls.empty());
    EXPECT_EQ(delegate->calls[0], "mainDisplayInited");
    EXPECT_TRUE(mainSurface().allowScreenshot);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 48);
}

// The delegate records the call made before a rebuild, so an empty list means none was begun,
// either by the direct request or by a whole repaint.
TEST_F(AppControllerTest, RecreateIfNeeded_WithNothingChanged_RebuildsNothing)
{
    auto delegate = std::make_shared<RecordingRenderDelegate>(kRenderPluginOnBeforeMainDisplaySurfaceRecreate);
    controller->renderDelegate = delegate;
    controller->nexilView->recreateGLESSurfaceIfNeeded();
    controller->repaint();
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(AppControllerTest, RecreateIfNeeded_FollowsTheRequestedSizeAndTheQualitysAntiAliasing)
{
    auto delegate = std::make_shared<RecordingRenderDelegate>(kRenderPluginOnBeforeMainDisplaySurfaceRecreate);
    controller->renderDelegate = delegate;
    screenManager.requestedWidth = 32;
    screenManager.requestedHeight = 24;
    controller->nexilView->recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(delegate->calls.size(), 1u);
    EXPECT_EQ(mainSurface().targetW, 32u);
    ASSERT_FALSE(screenManager.recreatedSizes.empty());
    EXPECT_EQ(screenManager.recreatedSizes.back(), (std::pair<int, int>{32, 24}));

    // Without multisampling the quality's anti-aliasing is not compared, and nothing is made for it.
    settings.antiAliasing = 8;
    // On OpenGL ES 3 the 8 samples asked for end as 4 on the surface. The call after this one must
    // not take that lasting difference for a new change, or the surface would be rebuilt at each
    // check.
    controller->nexilView->recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(delegate->calls.size(), usesEs3() ? 2u : 1u);
    EXPECT_EQ(mainSurface().msaaSamples, usesEs3() ? 4 : 0);
    controller->nexilView->recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(delegate->calls.size(), usesEs3() ? 2u : 1u);
}

// Exactly one frame runs during the rebuild, with presenting suppressed, and the device is
// finished once. The flag must be down again afterwards, or later frames would not be shown.
TEST_F(AppControllerTest, RecreateSurface_WhileTheEngineRuns_RendersASuppressedFrameAndWaits)
{
    GetShellState().engineStarted = true;
    std::vector<bool> suppressedDuringFrames;
    loop.onRunFrame = [&] { suppressedDuringFrames.push_back(GetShellState().suppressPresent); };
    controller->nexilView->recreateGLESSurface();
    EXPECT_EQ(suppressedDuringFrames, std::vector<bool>{true});
    EXPECT_EQ(device.finishCount, 1);
    EXPECT_FALSE(GetShellState().suppressPresent);
}

// The request is used up even though nothing is built: the flag falls and the delegate hears
// neither of its two calls.
TEST_F(AppControllerTest, RecreateSurface_BeforeGraphicsAreUp_OnlyClearsTheRecreateFlag)
{
    GetShellState().graphicsInited = false;
    auto delegate = std::make_shared<RecordingRenderDelegate>();
    controller->renderDelegate = delegate;
    controller->nexilView->recreateView = true;
    controller->nexilView->recreateGLESSurface();
    EXPECT_FALSE(controller->nexilView->recreateView);
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(AppControllerTest, RenderDelegate_MayChangeTheParametersBeforeTheRebuild)
{
    auto delegate = std::make_shared<RecordingRenderDelegate>();
    // Runs between the request and the rebuild and edits the parameters in place, so the target
    // becomes 16x12 instead of the surface's usual 64x48.
    delegate->changeParams = [](RenderingSurfaceParams& params)
    {
        params.renderW = 16;
        params.renderH = 12;
    };
    controller->renderDelegate = delegate;
    controller->nexilView->recreateGLESSurface();
    EXPECT_EQ(mainSurface().targetW, 16u);
    EXPECT_EQ(mainSurface().targetH, 12u);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"before", "after"}));
}

// Starts from a finished view hierarchy in portrait. The delegate and the observers are attached
// last, so what they record comes from the test's own ticks and not from building the hierarchy.
class OrientationTickTest : public AppControllerTest
{
protected:
    void SetUp() override
    {
        AppControllerTest::SetUp();
        controller->createViewHierarchy();
        controller->nexilView->curOrientation = kEngineOrientationPortrait;
        delegate = std::make_shared<RecordingRenderDelegate>(kRenderPluginOnOrientationChange);
        controller->renderDelegate = delegate;
        observe(kNexilViewWillRotate);
        observe(kNexilViewDidRotate);
    }

    std::shared_ptr<RecordingRenderDelegate> delegate;
};

// Neither a request for the orientation the view already has nor one for auto-rotation may start a
// turn, which would show in the keyboard log, the notifications or swapped bounds.
TEST_F(OrientationTickTest, RequestedOrientationOfTheView_DoesNotReorient)
{
    for (int requested :
         {static_cast<int>(kEngineOrientationPortrait), static_cast<int>(kEngineOrientationAutoRotation)})
    {
        SCOPED_TRACE(requested);
        screenManager.requested = requested;
        controller->repaint();
        EXPECT_TRUE(keyboardLog.empty());
        EXPECT_TRUE(notifications.empty());
        EXPECT_EQ(controller->nexilView->bounds().size, (ViewSize{64, 48}));
    }
}

TEST_F(OrientationTickTest, NewRequestedOrientation_TurnsTheViewAndRebuildsTheSurfaceOnTheTick)
{
    screenManager.requested = kEngineOrientationLandscapeRight;
    controller->repaint();

    NexilView& view = *controller->nexilView;
    EXPECT_EQ(view.curOrientation, 3);
    EXPECT_EQ(view.bounds().size, (ViewSize{48, 64}));
    // The compared entry is off the matrix diagonal, where a rotation keeps its sine, so its sign
    // tells a quarter turn one way from one the other way. The tolerance allows for rounding.
    const AffineTransform quarterTurn = AffineTransform::Rotation(std::numbers::pi / 2.0);
    EXPECT_NEAR(view.transform().b, quarterTurn.b, 1e-12);
    // The flag is down again because the turn and the rebuild happen within the same tick. The
    // surface's 64x48 therefore already reads 48x64 below.
    EXPECT_FALSE(view.recreateView);
    EXPECT_EQ(mainSurface().systemW, 48u);
    EXPECT_EQ(mainSurface().systemH, 64u);
    EXPECT_EQ(RenderbufferParameter(mainSurface().systemColorRB, GL_RENDERBUFFER_HEIGHT), 64);
    EXPECT_EQ(screenManager.surfaceWidth, 48);
    EXPECT_EQ(screenManager.reportedOrientations.back(), 3);
    EXPECT_EQ(keyboardLog, (std::vector<std::string>{"startReorientation", "finishReorientation"}));
    EXPECT_EQ(notifications, (std::vector<std::string>{kNexilViewWillRotate, kNexilViewDidRotate}));
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"orientation 3"});
    EXPECT_EQ(SharedApplication().statusBarOrientation, 3);

    // The next tick finds the view turned already.
    keyboardLog.clear();
    controller->repaint();
    EXPECT_TRUE(keyboardLog.empty());
}

// A half turn keeps width and height, so the bounds stay 64x48 and only the orientation values
// show it. The finish count is a lower bound, as the number of finishes is not fixed here.
TEST_F(OrientationTickTest, OrientNexil_WhileTheEngineRuns_FinishesRenderingFirst)
{
    GetShellState().engineStarted = true;
    controller->orientNexil(kEngineOrientationPortraitUpsideDown);
    EXPECT_GE(device.finishCount, 1);
    EXPECT_EQ(controller->nexilView->bounds().size, (ViewSize{64, 48}));
    EXPECT_EQ(controller->nexilView->curOrientation, 2);
    EXPECT_EQ(SharedApplication().statusBarOrientation, 2);
}

TEST_F(ShellTest, CreateGfxDevice_RequestsTheTargetSizeAndMakesTheDeviceOfTheContextsApi)
{
    // The settings come before the start, which reads them, and the recorder before it too, so
    // that it catches the resolution message.
    settings.renderingWidth = 64;
    settings.renderingHeight = 48;
    ConsoleRecorder console;
    ASSERT_TRUE(StartMainDisplay());
    EXPECT_TRUE(console.contains("Requesting Resolution: 64x48\n")) << console.text();
    ASSERT_EQ(screenManager.requests.size(), 1u);
    EXPECT_EQ(screenManager.requests[0].refreshRate, -1);
    ASSERT_EQ(renderManager.windowRects.size(), 1u);
    EXPECT_EQ(renderManager.windowRects[0], (std::vector<float>{0, 0, 64, 48}));
    EXPECT_EQ(device.devicesCreated, std::vector<int>{RunsWithEs2Override() ? 2 : 3});
    EXPECT_EQ(GlesContext::currentContext(), mainSurface().context.get());
}

// The setting wins whether or not the run has the OpenGL ES 2 override, so the expected device is
// a plain 2. Multisampling is then reported as missing.
TEST_F(ShellTest, CreateGfxDevice_WithGlesGraphicsOne_MakesAnOpenGLES2Device)
{
    settings.glesGraphics = 1;
    ASSERT_TRUE(StartMainDisplay());
    EXPECT_EQ(device.devicesCreated, std::vector<int>{2});
    EXPECT_EQ(contextAPI(), 2);
    EXPECT_FALSE(GetGlesCapabilities().supportsMSAA);
}
