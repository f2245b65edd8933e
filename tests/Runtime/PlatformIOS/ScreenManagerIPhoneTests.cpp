/*
 * Tests how the screen manager turns surface sizes, orientations and resolution requests into the
 * size it reports, and how its sleep time-out drives the idle timer. UpdateSurfaceSize is the step
 * that applies a stored request, so the tests call it as a view layout would. The idle timer,
 * window size, console and DPI hooks are plain function pointers held globally; recorders at file
 * scope receive the calls, and the hooks are taken out again afterwards.
 */
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/foundation/logging/Logging.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Keeps the calls in order and with duplicates, so a test can count them as well as see the last
// value.
std::vector<bool> s_IdleApplied;

void RecordIdleTimer(bool disabled)
{
    s_IdleApplied.push_back(disabled);
}

// What the window-size listener heard, as the render manager's window.
struct RecordingRenderManager
{
    std::vector<float> rect;
    int calls = 0;
};
// The listener uses this without a null check, so it has to be set before the listener is
// installed.
RecordingRenderManager* s_Render = nullptr;

void RecordWindowSize(int width, int height)
{
    s_Render->rect = {0.0f, 0.0f, float(width), float(height)};
    ++s_Render->calls;
}

class ScreenManagerIPhoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_IdleApplied.clear();
        SetIdleTimerApplyFunction(&RecordIdleTimer);
        SetIdleTimerDisabled(false);
        SetScreenManager(&screen);
    }
    void TearDown() override
    {
        // The manager is a member of the fixture, so the global pointer to it is cleared before it
        // is destroyed.
        SetScreenManager(nullptr);
        SetIdleTimerDisabled(false);
        SetIdleTimerApplyFunction(nullptr);
        // The listener goes first and its target after, so no call can meet a null or dead
        // recorder.
        SetWindowSizeListener(nullptr);
        s_Render = nullptr;
    }

    ScreenManagerIPhone screen;
};
} // namespace

TEST_F(ScreenManagerIPhoneTest, StartsWithoutSurfaceOrRequest)
{
    const IOSScreenState& state = screen.GetState();
    // A side of -1 stands for no request, while the size 0 means that no surface has been reported
    // yet.
    EXPECT_EQ(state.requestedWidth, -1);
    EXPECT_EQ(state.requestedHeight, -1);
    EXPECT_EQ(screen.GetWidth(), 0);
    EXPECT_EQ(screen.GetScreenOrientation(), 0);
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
}

TEST_F(ScreenManagerIPhoneTest, SurfaceShape_CorrectsTheViewsOrientation)
{
    // Orientations 1 and 2 belong to tall surfaces and 3 and 4 to wide ones. If shape and
    // orientation disagree, the shape wins: 1024x768 with 1 becomes 3, and 768x1024 with 3 becomes
    // 2. A square surface and orientation 0 leave the value as it is.
    const struct
    {
        int width;
        int height;
        int viewOrientation;
        int actual;
    } cases[] = {{1024, 768, 1, 3}, {1024, 768, 2, 4}, {768, 1024, 3, 2}, {768, 1024, 4, 1},
                 {768, 1024, 1, 1}, {1024, 768, 3, 3}, {500, 500, 2, 2},  {1024, 768, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.viewOrientation);
        screen.UpdateSurfaceSize(c.width, c.height, c.viewOrientation);
        EXPECT_EQ(screen.GetScreenOrientation(), c.actual);
        EXPECT_EQ(screen.GetWidth(), c.width);
        EXPECT_EQ(screen.GetHeight(), c.height);
    }
}

TEST_F(ScreenManagerIPhoneTest, ResolutionRequest_IsMatchedToTheOrientationAndAppliedAtTheNextUpdate)
{
    screen.UpdateSurfaceSize(1024, 768, 3);
    screen.RequestOrientation(kAutoRotationOrientation);
    // Under automatic rotation the current orientation decides. It is 3, a wide one, so 640x960 is
    // stored as 960x640.
    screen.RequestResolution(640, 960, true, 0);
    EXPECT_EQ(screen.GetState().requestedWidth, 960);
    EXPECT_EQ(screen.GetState().requestedHeight, 640);
    // Not applied before the view lays out again.
    EXPECT_EQ(screen.GetWidth(), 1024);

    screen.UpdateSurfaceSize(1024, 768, 3);
    EXPECT_EQ(screen.GetWidth(), 960);
    EXPECT_EQ(screen.GetHeight(), 640);
    // The request changes the reported size only; the true surface size is kept beside it.
    EXPECT_EQ(screen.GetState().surfaceWidth, 1024);

    // Turning to portrait turns the request too.
    screen.UpdateSurfaceSize(768, 1024, 1);
    EXPECT_EQ(screen.GetWidth(), 640);
    EXPECT_EQ(screen.GetHeight(), 960);
}

TEST_F(ScreenManagerIPhoneTest, ResolutionRequest_UsesTheRequestedOrientationUnlessAutomatic)
{
    screen.UpdateSurfaceSize(1024, 768, 3);
    // An explicit orientation outweighs the current one: the surface is wide, but the request for
    // 1 turns 960x640 into 640x960.
    screen.RequestOrientation(1);
    screen.RequestResolution(960, 640, true, 0);
    EXPECT_EQ(screen.GetState().requestedWidth, 640);
    EXPECT_EQ(screen.GetState().requestedHeight, 960);
    screen.RequestOrientation(4);
    // Asking for orientation 4 turns the stored request at once, without a new surface update.
    EXPECT_EQ(screen.GetState().requestedWidth, 960);
    EXPECT_EQ(screen.GetState().requestedHeight, 640);
    EXPECT_EQ(screen.GetRequestedOrientation(), 4);
}

TEST_F(ScreenManagerIPhoneTest, RequestWithASideBelowOne_IsStoredAsGivenAndIgnoredBySide)
{
    screen.RequestOrientation(3);
    // With a side below one the pair is not swapped, even though 0x700 is not wide as orientation
    // 3 would want. At the update each side is judged alone: width 0 is ignored and stays 1024,
    // while height 700 applies.
    screen.RequestResolution(0, 700, false, 0);
    EXPECT_EQ(screen.GetState().requestedWidth, 0);
    EXPECT_EQ(screen.GetState().requestedHeight, 700);
    EXPECT_FALSE(screen.GetRequestedFullScreen());
    screen.UpdateSurfaceSize(1024, 768, 3);
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_EQ(screen.GetHeight(), 700);
}

TEST_F(ScreenManagerIPhoneTest, SetSurfaceSize_SetsTheCurrentSizeAndTheRenderWindow)
{
    RecordingRenderManager render;
    s_Render = &render;
    SetWindowSizeListener(&RecordWindowSize);
    screen.SetSurfaceSize(320, 480);
    EXPECT_EQ(screen.GetWidth(), 320);
    EXPECT_EQ(screen.GetHeight(), 480);
    EXPECT_EQ(render.rect, (std::vector<float>{0.0f, 0.0f, 320.0f, 480.0f}));
    EXPECT_TRUE(screen.SetResolutionImmediate(1, 1, true, 0));
}

TEST_F(ScreenManagerIPhoneTest, SleepTimeout_MinusOneDisablesTheIdleTimer)
{
    // Only -1 disables the timer and reads back as -1. Any other value, -2 included, enables it
    // and reads back as 15, so a time-out of 30 is not remembered.
    const struct
    {
        int set;
        int read;
        bool disabled;
    } cases[] = {{-1, -1, true}, {0, 15, false}, {-1, -1, true}, {30, 15, false}, {-2, 15, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.set);
        // SetUp and the case before also reach the recorder, so it is emptied to count this call
        // alone.
        s_IdleApplied.clear();
        screen.SetSleepTimeout(c.set);
        EXPECT_EQ(screen.GetSleepTimeout(), c.read);
        // The timer is applied on every call, even when the state does not change, as with 30
        // followed by -2.
        ASSERT_EQ(s_IdleApplied.size(), 1u);
        EXPECT_EQ(s_IdleApplied[0], c.disabled);
    }
}

// The sleep time-out over the system's own screen saver (SDL's, on its
// offscreen video driver): "never sleep" keeps the screen awake, any other
// time-out gives the screen saver back.
TEST_F(ScreenManagerIPhoneTest, SleepTimeout_ReachesTheSystemsScreenSaver)
{
    SetIdleTimerApplyFunction(nullptr);
    // The last argument 0 keeps a video driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Starts with the screen saver on, so the first case has to switch it off.
    SDL_EnableScreenSaver();
    const struct
    {
        int set;
        bool screenSaver;
    } cases[] = {{-1, false}, {30, true}, {-1, false}, {0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.set);
        screen.SetSleepTimeout(c.set);
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, c.screenSaver);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ScreenManagerIPhoneTest, SetScreenOrientation_OnlyPrintsAWarning)
{
    screen.UpdateSurfaceSize(1024, 768, 3);
    // Static, because the hook below has to be a lambda without captures to convert to a function
    // pointer. It is cleared since it outlives the test body.
    static std::vector<std::string> s_Lines;
    s_Lines.clear();
    SetConsoleHook(
        [](int, const char* format, va_list args)
        {
            char buffer[256];
            vsnprintf(buffer, sizeof(buffer), format, args);
            s_Lines.emplace_back(buffer);
            return 0;
        });
    screen.SetScreenOrientation(1);
    // Removed before the assertions, so a failing one cannot leave the hook installed.
    SetConsoleHook(nullptr);
    ASSERT_EQ(s_Lines.size(), 1u);
    EXPECT_EQ(s_Lines[0], "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    // The orientation is still the one from the surface update, not the 1 that was passed.
    EXPECT_EQ(screen.GetScreenOrientation(), 3);
}

TEST_F(ScreenManagerIPhoneTest, DPI_ComesFromTheDeviceQuery)
{
    SetScreenDPIQuery([] { return 326.0f; });
    EXPECT_EQ(screen.GetDPI(), 326);
    SetScreenDPIQuery(nullptr);
}
