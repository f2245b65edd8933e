/*
 * Drives the shell's free functions against the objects the fixture holds, such as settings, loop,
 * screenManager and device. A test sets fields there, calls an entry point, then compares the
 * return value or what the object recorded. Table rows share one fixture object, so each row
 * writes the fields it depends on before the call. The last test resets the links to see what the
 * functions answer on their own.
 */
#include "Classes/Engine/GraphicsDeviceServices.h"
#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "tests/Classes/support/ShellTestFixture.h"

using ShellEntryPointsTest = ShellTest;

TEST_F(ShellEntryPointsTest, GetMSAASamples_TakesTheQualitysAntiAliasingOrTheDefault_ClampedToFour)
{
    struct Case
    {
        std::optional<int> quality;
        int defaultSamples;
        int expected;
    };
    // An empty quality takes the default, capped as well: 9 gives 4. A quality that is present
    // wins even when negative, so -2 with a default of 3 gives 0, not 3.
    const Case cases[] = {
        {std::nullopt, 0, 0}, {std::nullopt, 3, 3}, {std::nullopt, 9, 4}, {2, 0, 2}, {4, 0, 4}, {8, 0, 4}, {-2, 3, 0}};
    for (const Case& c : cases)
    {
        // The -100 is only a label for an empty quality; no row uses it as a real value.
        SCOPED_TRACE(testing::Message() << c.quality.value_or(-100) << " / " << c.defaultSamples);
        settings.antiAliasing = c.quality;
        EXPECT_EQ(ShellGetMSAASamples(c.defaultSamples), c.expected);
    }
}

TEST_F(ShellEntryPointsTest, GetTargetFrameRate_CountsZeroOrLessAsThirtyAndCapsAtSixty)
{
    // Thirty stands in for rates of zero or less and is no lower bound: 1 stays 1.
    const std::pair<int, int> cases[] = {{-1, 30}, {0, 30}, {1, 1}, {45, 45}, {60, 60}, {120, 60}};
    for (const auto& [rate, expected] : cases)
    {
        SCOPED_TRACE(rate);
        loop.frameRate = rate;
        EXPECT_EQ(ShellGetTargetFrameRate(), expected);
    }
}

TEST_F(ShellEntryPointsTest, GetRenderingResolution_IsTheRequestedSizeWhenSetElseTheViewsSize)
{
    screenManager.surfaceWidth = 1024;
    screenManager.surfaceHeight = 768;
    // A request counts only when both sides are positive. {640, 0} is dropped whole and gives
    // 1024x768, not a mix such as 640x768.
    const std::pair<int, int> requests[] = {{-1, -1}, {0, 0}, {640, 0}, {640, 960}};
    const std::pair<int, int> expected[] = {{1024, 768}, {1024, 768}, {1024, 768}, {640, 960}};
    for (size_t i = 0; i < std::size(requests); ++i)
    {
        SCOPED_TRACE(i);
        screenManager.requestedWidth = requests[i].first;
        screenManager.requestedHeight = requests[i].second;
        int width = 0;
        int height = 0;
        ShellGetRenderingResolution(&width, &height);
        EXPECT_EQ(std::make_pair(width, height), expected[i]);
        // The system resolution ignores the request: it stays 1024x768 even in the last row, where
        // rendering uses 640x960.
        ShellGetSystemResolution(&width, &height);
        EXPECT_EQ(std::make_pair(width, height), (std::pair<int, int>{1024, 768}));
    }
}

TEST_F(ShellEntryPointsTest, IsGraphicsApiAllowed_AllowsApi3OnlyForGlesGraphicsAboveOneOrBest)
{
    struct Case
    {
        int glesGraphics;
        bool api3;
    };
    // -1 allows API 3 just as 2 and 3 do, so the rule is not a plain "greater than one"
    // comparison.
    for (const Case& c : {Case{-1, true}, Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}})
    {
        SCOPED_TRACE(c.glesGraphics);
        settings.glesGraphics = c.glesGraphics;
        EXPECT_TRUE(IsGraphicsApiAllowed(2));
        EXPECT_EQ(IsGraphicsApiAllowed(3), c.api3);
        EXPECT_FALSE(IsGraphicsApiAllowed(1));
        EXPECT_FALSE(IsGraphicsApiAllowed(4));
    }
}

TEST_F(ShellEntryPointsTest, EngineSurfaces_GoToTheOpenGLES2DeviceForApis1And2AndToTheOtherOtherwise)
{
    // 0 and 4 are included to pin the fallback: a number other than 1 or 2 goes to the GLES3
    // device and is not refused.
    for (int api : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE(api);
        const GfxDeviceKind expected = (api == 1 || api == 2) ? kGfxDeviceGLES2 : kGfxDeviceGLES3;
        EXPECT_EQ(GfxDeviceForAPI(api), expected);
        // Color gets texture 5 and depth gets renderbuffer 6, so swapped arguments would show up
        // in the checks below.
        RenderSurfaceHandle color = CreateEngineColorSurface(api, nullptr, 5, 0, 8, 4, true, 1, 1);
        RenderSurfaceHandle depth = CreateEngineDepthSurface(api, nullptr, 0, 6, 8, 4, false, 1, 1);
        ASSERT_NE(color, nullptr);
        EXPECT_EQ(color->device, expected);
        EXPECT_EQ(color->texture, 5u);
        EXPECT_EQ(depth->device, expected);
        EXPECT_EQ(depth->renderbuffer, 6u);
        EXPECT_FALSE(depth->wideFormat);
        DestroyEngineColorSurface(api, color);
        DestroyEngineDepthSurface(api, depth);
        // The handles are read after they were destroyed, which relies on the fixture's device
        // flagging them and keeping their memory.
        EXPECT_TRUE(color->destroyed);
        EXPECT_TRUE(depth->destroyed);
    }
}

TEST_F(ShellEntryPointsTest, RequestResolution_PrintsItAndAsksForFullScreenAtTheCurrentRate)
{
    // The recorder has to exist before the requests, since it captures what they print.
    ConsoleRecorder console;
    ShellRequestResolution(960, 640);
    ShellRequestResolution(-1, 0);
    // The sizes are printed as unsigned 32-bit numbers, so -1 appears as 4294967295 (2^32 - 1).
    // That request is still passed on, hence the two entries expected below.
    EXPECT_EQ(console.text(), "Requesting Resolution: 960x640\nRequesting Resolution: 4294967295x0\n");
    ASSERT_EQ(screenManager.requests.size(), 2u);
    EXPECT_EQ(screenManager.requests[0].width, 960);
    EXPECT_TRUE(screenManager.requests[0].fullScreen);
    EXPECT_EQ(screenManager.requests[0].refreshRate, -1);
}

TEST_F(ShellEntryPointsTest, SmallEntryPoints_ForwardToTheirServices)
{
    // These values differ from the ones the default services give in the last test, so a function
    // that returned its default would fail here.
    settings.use32 = false;
    settings.use24 = false;
    settings.osAutorotation = false;
    settings.resolutionSetting = 6;
    settings.accelerometer = 30;
    screenManager.requested = 5;
    screenManager.allowedOrientationBits = 4;
    EXPECT_FALSE(ShellUse32BitColor());
    EXPECT_FALSE(ShellUse24BitDepth());
    EXPECT_FALSE(ShellUseOSAutorotation());
    EXPECT_EQ(ShellGetTargetResolutionSetting(), 6);
    EXPECT_EQ(ShellGetAccelerometerFrequency(), 30);
    EXPECT_EQ(ShellGetRequestedOrientation(), 5);
    // The argument is a mask, not an index: 4 & 4 is non-zero, while 4 & 2 is zero.
    EXPECT_TRUE(IsOrientationAllowed(4));
    EXPECT_FALSE(IsOrientationAllowed(2));

    ShellBannerWasClicked();
    ShellBannerWasLoaded();
    ShellInterstitialWasLoaded();
    EXPECT_EQ(screenManager.events, (std::vector<std::string>{"bannerClicked", "bannerLoaded", "interstitialLoaded"}));

    // The size change updates the stored surface size and reports orientation 3. The recreation
    // after it is only logged as {5, 6}, so surfaceWidth is still 10.
    ShellOnViewSizeChanged(10, 20, 3);
    ShellOnSurfaceRecreated(5, 6);
    EXPECT_EQ(screenManager.surfaceWidth, 10);
    EXPECT_EQ(screenManager.reportedOrientations, std::vector<int>{3});
    EXPECT_EQ(screenManager.recreatedSizes, (std::vector<std::pair<int, int>>{{5, 6}}));

    screenshot.pending = true;
    EXPECT_TRUE(ShellIsScreenshotPending());
    ShellFinishRendering();
    EXPECT_EQ(device.finishCount, 1);
    ShellUpdateInput();
    ShellRunFrame();
    EXPECT_EQ(loop.calls, (std::vector<std::string>{"updateInput", "runFrame"}));
}

TEST_F(ShellEntryPointsTest, DefaultServices_AnswerAsAPlayerWithoutSettingsOrSubsystems)
{
    engineLink.reset();
    splashLink.reset();
    keyboardLink.reset();
    screenshotServicesLink.reset();
    ResetShell();
    EXPECT_TRUE(ShellUse32BitColor());
    EXPECT_TRUE(ShellUse24BitDepth());
    EXPECT_TRUE(ShellUseOSAutorotation());
    EXPECT_EQ(ShellGetTargetResolutionSetting(), 0);
    EXPECT_EQ(ShellGetAccelerometerFrequency(), 60);
    // The player settings' default targetGlesGraphics of 1 keeps to OpenGL ES 2.
    EXPECT_FALSE(IsGraphicsApiAllowed(3));
    // Thirty is also what a frame rate of zero or less yields.
    EXPECT_EQ(ShellGetTargetFrameRate(), 30);
    // With no quality level to ask, the caller's default of 2 comes back, being below the cap of
    // four.
    EXPECT_EQ(ShellGetMSAASamples(2), 2);
    EXPECT_EQ(ShellGetRequestedOrientation(), 0);
    EXPECT_FALSE(ShellIsScreenshotPending());
    EXPECT_FALSE(ShellHasGLExtension("GL_OES_packed_depth_stencil"));
    EXPECT_EQ(CreateEngineColorSurface(3, nullptr, 1, 0, 1, 1, true, 1, 1), nullptr);
    // Starting from 1 proves that the function writes both zeros itself.
    int width = 1;
    int height = 1;
    ShellGetRenderingResolution(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}
