/*
 * Checks how DisplayManager and the display entry points keep one connection per platform screen,
 * first for screens that are only registered and then for an external screen beside a started main
 * display. Screens added to the fixture's list before the first DisplayManager::Instance() call
 * are registered by it; later ones arrive through connect and leave through disconnect. A
 * connection starts without window, view or surface, and the first size, buffer or resolution call
 * on an external screen builds them. Results are read from the fixture's shared recorders: the
 * screen manager's update count and requests, the released camera targets and the layers' frame
 * counts.
 */
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Platform/GLView.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Platform/Window.h"
#include "tests/Classes/Nexil/SurfaceTestFixture.h"
#include "tests/Classes/support/ShellTestFixture.h"

using DisplayManagerTest = ShellTest;

TEST_F(DisplayManagerTest, EmptyScreenList_StillGivesExactlyTheMainScreen)
{
    // The platform has a main screen here although its screen list is empty, so the manager must
    // register that screen from outside the list: the count is 1, not 0.
    PlatformScreen* main = screens.setUnlistedMain(320, 480);
    ASSERT_TRUE(screens.screens().empty());
    DisplayManager* manager = DisplayManager::Instance();
    EXPECT_EQ(manager->displayCount(), 1u);
    ASSERT_NE(manager->mainDisplay(), nullptr);
    EXPECT_EQ(manager->mainDisplay()->screen, main);
    EXPECT_EQ(GetDisplayCount(), 1);
}

TEST_F(DisplayManagerTest, Construction_RegistersEveryListedScreenInOrder)
{
    PlatformScreen* main = screens.add(320, 480);
    PlatformScreen* external = screens.add(1920, 1080);
    DisplayManager* manager = DisplayManager::Instance();
    EXPECT_EQ(manager->displayCount(), 2u);
    EXPECT_EQ(manager->mainDisplay(), manager->display(main));
    EXPECT_TRUE(manager->displayAvailable(external));
    EXPECT_TRUE(IsDisplayAvailable(external));
    // This screen was never added to the platform list. Lookup goes by pointer and must miss
    // without creating a connection, so the answers are false and null.
    PlatformScreen stranger;
    EXPECT_FALSE(IsDisplayAvailable(&stranger));
    EXPECT_EQ(manager->display(&stranger), nullptr);
    // Registered only: no window, view or surface yet.
    EXPECT_FALSE(manager->display(external)->view);
    EXPECT_EQ(manager->display(external)->surface.systemFB, 0u);
}

TEST_F(DisplayManagerTest, Initialize_AfterTheInstanceExists_IsReportedAndKeepsIt)
{
    screens.add(320, 480);
    DisplayManager::Initialize();
    DisplayManager* first = DisplayManager::Instance();
    // The recorder starts after the first Initialize and Instance calls, so the message it holds
    // can come only from the second Initialize, which must leave the existing instance in place.
    ConsoleRecorder console;
    DisplayManager::Initialize();
    EXPECT_TRUE(console.contains("[DisplayManager Initialize] called after creating handler")) << console.text();
    EXPECT_EQ(DisplayManager::Instance(), first);
}

TEST_F(DisplayManagerTest, ScreenConnect_AddsADisplayAndUpdatesTheListOnce_WithoutAnySurface)
{
    PlatformScreen* main = screens.add(320, 480);
    DisplayManager* manager = DisplayManager::Instance();
    // Unlike add, connect also announces the screen, so a manager that already exists registers it
    // and refreshes the script's list, once for one screen.
    PlatformScreen* external = screens.connect(640, 480);

    EXPECT_EQ(manager->displayCount(), 2u);
    EXPECT_EQ(ScriptDisplayScreens(), (std::vector<void*>{main, external}));
    EXPECT_EQ(screenManager.displaysUpdatedCount, 1);
    DisplayConnection* connection = manager->display(external);
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(connection->window);
    EXPECT_FALSE(connection->view);
    EXPECT_FALSE(connection->surface.context);
}

TEST_F(DisplayManagerTest, ScreenConnect_OfAKnownScreen_KeepsItsConnection)
{
    PlatformScreen* main = screens.add(320, 480);
    DisplayManager* manager = DisplayManager::Instance();
    DisplayConnection* before = manager->display(main);
    // Posting the notification by hand repeats the connect for a screen that is already
    // registered. The pointer comparison below shows that the connection object itself survives,
    // so pointers handed out earlier stay valid.
    NotificationCenter::defaultCenter().postNotification(kScreenDidConnectNotification, main);
    EXPECT_EQ(manager->displayCount(), 1u);
    EXPECT_EQ(manager->display(main), before);
}

TEST_F(DisplayManagerTest, ScreenDisconnect_NeverBuilt_SkipsTheCameraResetAndRemovesTheDisplay)
{
    PlatformScreen* main = screens.add(320, 480);
    PlatformScreen* external = screens.add(640, 480);
    DisplayManager* manager = DisplayManager::Instance();
    screens.disconnect(external);
    // With no surface built there are no colour and depth handles that a camera could be drawing
    // into, so nothing is released. The built case further down expects exactly one pair.
    EXPECT_TRUE(renderManager.releasedCameraTargets.empty());
    EXPECT_EQ(manager->displayCount(), 1u);
    EXPECT_FALSE(manager->displayAvailable(external));
    EXPECT_EQ(screenManager.displaysUpdatedCount, 1);
    EXPECT_EQ(ScriptDisplayScreens(), std::vector<void*>{main});
}

TEST_F(DisplayManagerTest, ScreenDisconnect_OfTheMainScreen_KeepsTheMainDisplay)
{
    PlatformScreen* main = screens.add(320, 480);
    DisplayManager* manager = DisplayManager::Instance();
    screens.disconnect(main);
    EXPECT_EQ(manager->mainDisplay(), manager->display(main));
    // Without this check the comparison above would also pass if both lookups gave null after the
    // disconnect.
    EXPECT_NE(manager->mainDisplay(), nullptr);
}

TEST_F(DisplayManagerTest, UpdateDisplayList_MarksTheEventAndListsKnownScreensInPlatformOrder)
{
    PlatformScreen* main = screens.add(320, 480);
    PlatformScreen* second = screens.add(640, 480);
    DisplayManager::Instance();
    // Added after the manager was built and without a connect notification, so the platform lists
    // it but no connection exists. The update has to leave it out: three screens are listed and
    // two are reported.
    PlatformScreen* unknown = screens.add(100, 100);
    ShellUpdateDisplayList();
    EXPECT_EQ(screenManager.displaysUpdatedCount, 1);
    EXPECT_EQ(ScriptDisplayScreens(), (std::vector<void*>{main, second}));
    (void)unknown;
}

TEST_F(DisplayManagerTest, UpdateDisplayList_OfAnEmptyScreenList_ListsTheMainScreen)
{
    PlatformScreen* main = screens.setUnlistedMain(320, 480);
    DisplayManager::Instance();
    // The script's list must follow the same fallback as registration: an empty platform list
    // still yields one entry, the main screen.
    ShellUpdateDisplayList();
    EXPECT_EQ(screenManager.displaysUpdatedCount, 1);
    EXPECT_EQ(ScriptDisplayScreens(), std::vector<void*>{main});
}

TEST_F(DisplayManagerTest, EntryPoints_ForAnUnknownScreen_GiveNothingAndChangeNothing)
{
    screens.add(320, 480);
    DisplayManager::Instance();
    PlatformScreen stranger;
    // Starting from 7 makes the zeros below meaningful: they prove that the call wrote both
    // outputs for an unknown screen instead of leaving them as they were.
    int width = 7;
    int height = 7;
    GetDisplayDrawableSize(&stranger, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // These addresses serve only as non-null starting values, so that null afterwards shows the
    // outputs were cleared.
    void* color = &width;
    void* depth = &height;
    GetDisplayRenderBuffers(&stranger, &color, &depth);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(depth, nullptr);
    ConsoleRecorder console;
    SetDisplayRenderingResolution(&stranger, 10, 10);
    EXPECT_EQ(console.text(), "");
    EXPECT_TRUE(screenManager.requests.empty());
    EXPECT_EQ(DisplayManager::Instance()->displayCount(), 1u);
}

// Displays besides a started main display.
class ExternalDisplayTest : public SurfaceTest
{
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        external = screens.connect(40, 30);
        // Connecting has already counted one list update. Clearing the recorders here lets the
        // tests expect exact numbers, such as 1 after a single disconnect.
        screenManager.displaysUpdatedCount = 0;
        screenManager.requests.clear();
    }

    // Looks the connection up on each call, because a disconnect removes it and a stored pointer
    // would then go stale.
    DisplayConnection* externalDisplay() const { return DisplayManager::Instance()->display(external); }

    PlatformScreen* external = nullptr;
};

TEST_F(ExternalDisplayTest, FirstSizeQuery_BuildsAShownWindowAGLViewAndASurfaceWithoutMultisampling)
{
    // Set before the display is built, so the zero sample count checked below shows that the
    // setting of 4 is not applied to an external display.
    settings.antiAliasing = 4;
    int width = 0;
    int height = 0;
    GetDisplayDrawableSize(external, &width, &height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);

    DisplayConnection* connection = externalDisplay();
    ASSERT_TRUE(connection->window);
    EXPECT_FALSE(connection->window->hidden);
    EXPECT_NE(dynamic_cast<GLView*>(connection->view.get()), nullptr);
    const NexilRenderingSurface& surface = connection->surface;
    EXPECT_NE(surface.systemFB, 0u);
    EXPECT_EQ(surface.msaaSamples, 0);
    EXPECT_EQ(surface.msaaFB, 0u);
    EXPECT_EQ(surface.targetFB, 0u);
    // Every display renders with the main display's context.
    EXPECT_EQ(surface.context, mainSurface().context);
    // Building the external surface must leave the shared context current, since later GL calls of
    // the main display go to whatever context is current.
    EXPECT_EQ(GlesContext::currentContext(), mainSurface().context.get());
    // The main display is the device's back buffer again.
    EXPECT_EQ(device.backBuffer.first, mainSurface().nexilColorBuffer);
    EXPECT_EQ(FramebufferStatus(surface.systemFB), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

TEST_F(ExternalDisplayTest, GetDisplayRenderBuffers_FillsOnlyTheOutPointersGiven)
{
    void* color = nullptr;
    void* depth = nullptr;
    // One output is passed per call, and the null one must be skipped rather than written through.
    // The first call also builds the display, so both calls report handles of the same surface.
    GetDisplayRenderBuffers(external, &color, nullptr);
    EXPECT_EQ(color, externalDisplay()->surface.nexilColorBuffer);
    EXPECT_NE(color, nullptr);
    GetDisplayRenderBuffers(external, nullptr, &depth);
    EXPECT_EQ(depth, externalDisplay()->surface.nexilDepthBuffer);
    EXPECT_NE(depth, nullptr);
}

TEST_F(ExternalDisplayTest, RenderingResolution_OnAnExternalScreen_ChangesNothingUntilItsNextPresent)
{
    // The call builds the display at its native 40 by 30 and only notes the request, so targetW
    // still reads 40 until the display is presented.
    SetDisplayRenderingResolution(external, 20, 10);
    DisplayConnection* connection = externalDisplay();
    EXPECT_EQ(connection->surface.targetW, 40u);
    EXPECT_TRUE(screenManager.requests.empty());

    // Presenting picks the request up. As 20 by 10 differs from the 40 by 30 drawable, the surface
    // now needs an off-screen target, and targetFB becomes non-zero.
    DisplayManager::Instance()->presentAllButMain();
    EXPECT_EQ(connection->surface.targetW, 20u);
    EXPECT_EQ(connection->surface.targetH, 10u);
    EXPECT_NE(connection->surface.targetFB, 0u);
    EXPECT_EQ(connection->requestedRenderingSize, (ViewSize{20, 10}));
}

TEST_F(ExternalDisplayTest, RenderingResolution_OnTheMainScreen_GoesToTheScreenManager)
{
    ConsoleRecorder console;
    // For the main screen the size becomes a full-screen request with refresh rate -1 in the
    // screen manager's queue. The surface is not marked for rebuilding by this call.
    SetDisplayRenderingResolution(mainDisplay()->screen, 320, 240);
    EXPECT_EQ(console.text(), "Requesting Resolution: 320x240\n");
    ASSERT_EQ(screenManager.requests.size(), 1u);
    EXPECT_EQ(screenManager.requests[0].width, 320);
    EXPECT_EQ(screenManager.requests[0].height, 240);
    EXPECT_TRUE(screenManager.requests[0].fullScreen);
    EXPECT_EQ(screenManager.requests[0].refreshRate, -1);
    EXPECT_FALSE(mainDisplay()->needRecreateSurface);
}

TEST_F(ExternalDisplayTest, PresentAllButMain_PresentsEveryOtherBuiltDisplay)
{
    int width = 0;
    int height = 0;
    // Called for its side effect of building the external surface, which gives it a layer whose
    // frames can be counted; the sizes are ignored.
    GetDisplayDrawableSize(external, &width, &height);
    // The main display is measured against a baseline, so the checks do not depend on how many
    // frames it had presented before.
    const unsigned mainFrames = mainSurface().layer->presentedFrameCount();
    DisplayManager::Instance()->presentAllButMain();
    EXPECT_EQ(externalDisplay()->surface.layer->presentedFrameCount(), 1u);
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), mainFrames);
    DisplayManager::Instance()->presentAll();
    EXPECT_EQ(externalDisplay()->surface.layer->presentedFrameCount(), 2u);
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), mainFrames + 1);
}

TEST_F(ExternalDisplayTest, ExternalDrawable_ShowsWhatTheEngineDrewIntoIt)
{
    void* color = nullptr;
    void* depth = nullptr;
    GetDisplayRenderBuffers(external, &color, &depth);
    // The entry point hands out untyped pointers, so they are cast back before use. Making them
    // the back buffer directs the clear below into the external display's framebuffer.
    SetBackBufferSurfaces(contextAPI(), static_cast<RenderSurfaceHandle>(color),
                          static_cast<RenderSurfaceHandle>(depth));
    glClearColor(0, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DisplayManager::Instance()->presentAllButMain();
    // Pixel (39, 29) is the far corner of the 40 by 30 drawable, so its colour shows that the
    // drawing reached the full size.
    EXPECT_EQ(ReadPixel(externalDisplay()->surface.systemFB, 39, 29), (Rgba{0, 255, 255, 255}));
}

TEST_F(ExternalDisplayTest, Disconnect_OfABuiltDisplay_ReleasesItsCamerasAndDestroysItsSurface)
{
    int width = 0;
    int height = 0;
    GetDisplayDrawableSize(external, &width, &height);
    // This reference points into the connection and is valid only until the disconnect, so the
    // handles and the renderbuffer name are copied out beforehand.
    const NexilRenderingSurface& surface = externalDisplay()->surface;
    const RenderSurfaceHandle color = surface.nexilColorBuffer;
    const RenderSurfaceHandle depth = surface.nexilDepthBuffer;
    const unsigned drawable = surface.systemColorRB;

    screens.disconnect(external);
    ASSERT_EQ(renderManager.releasedCameraTargets.size(), 1u);
    EXPECT_EQ(renderManager.releasedCameraTargets[0].first, color);
    EXPECT_EQ(renderManager.releasedCameraTargets[0].second, depth);
    EXPECT_FALSE(DisplayManager::Instance()->displayAvailable(external));
    EXPECT_TRUE(color->destroyed);
    EXPECT_TRUE(depth->destroyed);
    EXPECT_EQ(glIsRenderbuffer(drawable), GL_FALSE);
    EXPECT_EQ(screenManager.displaysUpdatedCount, 1);
    EXPECT_EQ(ScriptDisplayScreens(), std::vector<void*>{mainDisplay()->screen});
    // The main display still works on the context they shared.
    bindBackBuffer();
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Had the disconnect torn down the shared context or left another one current, this frame
    // would not reach the main drawable as magenta.
    mainDisplay()->present();
    EXPECT_EQ(ReadPixel(mainSurface().systemFB, 0, 0), (Rgba{255, 0, 255, 255}));
}
