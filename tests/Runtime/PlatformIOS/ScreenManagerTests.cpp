/*
 * Pins down how the screen manager base class queues, applies and reports screen state, and how
 * the global instance is made and dropped. A recording subclass answers the platform slots with a
 * log of call strings, so a test compares the calls and their arguments without a real display.
 * The base class tests build their own manager on the stack, while the last test goes through the
 * global instance and needs it to be absent at the start. The orientation hook and the blit
 * texture factory are set through free functions, so they outlast the manager a test creates.
 */
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The base with its platform slots recorded.
class RecordingScreenManager : public ScreenManager
{
public:
    std::vector<std::string> calls;
    // What GetShowCursor reports. SetShowCursor records its argument but does not write this, so a
    // test can tell the getter's value from the argument.
    bool showCursor = true;

    // Keeps the full-screen flag up to date but leaves the requested and current sizes alone, so a
    // change in those comes from the base class.
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        calls.push_back("SetResolutionImmediate(" + std::to_string(width) + ", " + std::to_string(height) + ", " +
                        (fullScreen ? "true" : "false") + ", " + std::to_string(refreshRate) + ")");
        m_IsFullscreen = fullScreen;
        return true;
    }
    bool GetShowCursor() const override { return showCursor; }
    void SetShowCursor(bool show) override
    {
        calls.push_back(std::string("SetShowCursor(") + (show ? "true)" : "false)"));
    }
    void SetLockCursor(bool lock) override
    {
        calls.push_back(std::string("SetLockCursor(") + (lock ? "true)" : "false)"));
    }
};

// Needs static storage because the hook that counts here is a lambda without captures.
int s_Reevaluations = 0;

TEST(ScreenManagerBase, StartsWithNoRequestsAndNoAllowedOrientation)
{
    ScreenManager screen;
    // A request of -1 means nothing is pending. Zero could not serve for that, since 0 x 0 is a
    // size the next test expects to be passed on.
    EXPECT_EQ(screen.GetRequestedWidth(), -1);
    EXPECT_EQ(screen.GetRequestedHeight(), -1);
    EXPECT_EQ(screen.GetRequestedFullscreenMode(), -1);
    EXPECT_EQ(screen.GetRequestedRefreshRate(), -1);
    EXPECT_EQ(screen.GetAllowedOrientations(), 0);
    EXPECT_EQ(screen.GetScreenOrientation(), 1);
    EXPECT_EQ(screen.GetRequestedOrientation(), 0);
    EXPECT_TRUE(screen.GetAllowCursorLock());
    EXPECT_FALSE(screen.GetCursorInWindow());
    EXPECT_FALSE(screen.GetIsFullscreen());
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    EXPECT_EQ(screen.GetDPI(), 0);
    EXPECT_TRUE(screen.GetResolutions().empty());
    EXPECT_FALSE(screen.ApplyRequestedResolution());
}

TEST(ScreenManagerBase, ApplyRequestedResolution_AppliesASizeOnlyWithBothSides)
{
    const struct
    {
        int width, height;
        bool fullScreen;
        std::vector<std::string> calls;
        // What is still requested after the apply; -1 means that side was consumed.
        int pendingWidth, pendingHeight;
    } cases[] = {
        {640, 480, true, {"SetResolutionImmediate(640, 480, true, 30)"}, -1, -1},
        {640, 480, false, {"SetResolutionImmediate(640, 480, false, 30)"}, -1, -1},
        // Only the full-screen part applies; the sides stay pending.
        {-1, 480, true, {"SetResolutionImmediate(0, 0, true, 0)"}, -1, 480},
        {-1, 480, false, {}, -1, 480},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " " << c.fullScreen);
        RecordingScreenManager screen;
        screen.RequestResolution(c.width, c.height, c.fullScreen, 30);
        // The last case also returns true, although no platform call results: the windowed request
        // is consumed and the manager is already windowed.
        EXPECT_TRUE(screen.ApplyRequestedResolution());
        EXPECT_EQ(screen.calls, c.calls);
        EXPECT_EQ(screen.GetRequestedWidth(), c.pendingWidth);
        EXPECT_EQ(screen.GetRequestedHeight(), c.pendingHeight);
        EXPECT_EQ(screen.GetRequestedFullscreenMode(), -1);
        // A lone height of 480 may still be pending here, but one side without the other does not
        // count as something to apply.
        EXPECT_FALSE(screen.ApplyRequestedResolution()) << "nothing is left to apply";
    }
}

TEST(ScreenManagerBase, SetCurrentSize_RoundsToWholePixels)
{
    ScreenManager screen;
    // Rounds to nearest: 479.6 goes up to 480 and 320.2 down to 320. Truncation would give 479.
    screen.SetCurrentSize(479.6f, 320.2f);
    EXPECT_EQ(screen.GetWidth(), 480);
    EXPECT_EQ(screen.GetHeight(), 320);
    const ScreenManager::Resolution current = screen.GetCurrentResolution();
    EXPECT_EQ(current.width, 480);
    EXPECT_EQ(current.height, 320);
    EXPECT_EQ(current.refreshRate, 0);
}

TEST(ScreenManagerBase, SetAllowedOrientation_ChangesOneBitAndAsksThePlatformAgain)
{
    s_Reevaluations = 0;
    SetOrientationReevaluation([] { ++s_Reevaluations; });
    ScreenManager screen;
    screen.SetAllowedOrientations(0xF);
    // Clearing one bit: 0xF without 0x4 is 0xB.
    screen.SetAllowedOrientation(0x4, false);
    EXPECT_EQ(screen.GetAllowedOrientations(), 0xB);
    screen.SetAllowedOrientation(0x4, true);
    EXPECT_EQ(screen.GetAllowedOrientations(), 0xF);
    // The two single-bit calls make up the count, so setting the whole mask did not run the hook.
    EXPECT_EQ(s_Reevaluations, 2);
    // The hook would otherwise stay set and keep counting for managers in later tests.
    SetOrientationReevaluation(nullptr);
}

TEST(ScreenManagerBase, Settings_BecomeAllowedOrientationsAndARequest)
{
    ScreenManager screen;
    // Portrait, upside down, landscape right, landscape left.
    const bool allowed[4] = {false, true, true, false};
    screen.InitAllowedOrientations(allowed);
    // Entries 1 and 2 give 0xA. Shifting 1 by the index would give 0x6, so the landscape entries
    // do not follow the bit order.
    EXPECT_EQ(screen.GetAllowedOrientations(), 0x2 | 0x8);

    // Settings 0 and 1 map to the next number, but 2 and 3 swap and become 4 and 3.
    const int expected[] = {1, 2, 4, 3};
    for (int setting = 0; setting < 4; ++setting)
    {
        screen.SetOrientationFromSettings(setting);
        EXPECT_EQ(screen.GetRequestedOrientation(), expected[setting]) << setting;
    }
    screen.SetOrientationFromSettings(4);
    // The 3 is left over from setting 3, the last one the loop applied.
    EXPECT_EQ(screen.GetRequestedOrientation(), 3) << "other settings change nothing";
}

TEST(ScreenManagerBase, Cursor_LockIsDroppedWhenNotAllowed_WindowFlagReappliesTheCursor)
{
    RecordingScreenManager screen;
    screen.SetAllowCursorLock(true);
    EXPECT_TRUE(screen.calls.empty());
    screen.SetAllowCursorLock(false);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"SetLockCursor(false)"});
    EXPECT_FALSE(screen.GetAllowCursorLock());

    screen.calls.clear();
    screen.showCursor = false;
    // The getter answers false while the argument is true, so the recorded false shows that the
    // cursor state is reapplied, not the window flag.
    screen.SetCursorInWindow(true);
    EXPECT_TRUE(screen.GetCursorInWindow());
    EXPECT_EQ(screen.calls, std::vector<std::string>{"SetShowCursor(false)"});
}

TEST(ScreenManagerBase, SetIsFullscreenImmediate_OnlyWhenItChanges)
{
    RecordingScreenManager screen;
    screen.SetCurrentSize(320.0f, 200.0f);
    screen.SetIsFullscreenImmediate(false);
    EXPECT_TRUE(screen.calls.empty());
    screen.SetIsFullscreenImmediate(true);
    // The switch keeps the current size of 320 x 200 and passes 0 as the refresh rate.
    EXPECT_EQ(screen.calls, std::vector<std::string>{"SetResolutionImmediate(320, 200, true, 0)"});
}

TEST(ScreenManagerBase, LowerResBlitTexture_IsNullWithoutAFactory)
{
    SetLowerResBlitTextureFactory(nullptr);
    ScreenManager screen;
    EXPECT_EQ(screen.GetLowerResBlitTexture(), nullptr);
}

TEST(ScreenManagerInstance, InitAndRelease_MakeAndDropThePlatformsManager)
{
    // InitScreenManager is tested from the empty state, so no earlier test may leave an instance
    // behind.
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    ScreenManager* screen = InitScreenManager();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<ScreenManagerIPhone*>(screen), nullptr);
    EXPECT_EQ(GetScreenManagerPtr(), screen);
    EXPECT_EQ(&GetScreenManager(), screen);
    ReleaseScreenManager();
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    // A second release with no instance left has to be a no-op.
    ReleaseScreenManager();
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
}
} // namespace
