/*
 * Sends the shell's screen calls through a linked ScreenManagerShellServices to a real
 * ScreenManagerIPhone and checks the answers on both sides. The fixture registers that manager
 * globally, and the test later unregisters it with the link still in place.
 */
#include "Classes/App/ScreenManagerShellServices.h"

#include "Classes/Engine/ScreenManagerServices.h"
#include "Classes/Engine/ShellEngineServices.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

namespace
{
void IgnoreIdleTimer(bool) {}

class ScreenManagerShellServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetIdleTimerApplyFunction(&IgnoreIdleTimer);
        SetIdleTimerDisabled(false);
        SetScreenManager(&screen);
    }
    void TearDown() override
    {
        // The manager is a member of the fixture, so it is unregistered before it is destroyed.
        SetScreenManager(nullptr);
        SetIdleTimerDisabled(false);
        SetIdleTimerApplyFunction(nullptr);
    }

    ScreenManagerIPhone screen;
};
} // namespace

TEST_F(ScreenManagerShellServicesTest, ShellServices_ReachTheScreenManager)
{
    ScreenManagerShellServices services;
    ShellEngineServices engine;
    // The services and the engine are declared before the link, so they outlive it.
    engine.screenManager = &services;
    const ShellEngineLink link(engine);
    ScreenManagerServices& shell = GetScreenManagerServices();
    shell.updateSurfaceSize(1024, 768, 1);
    int width = 0;
    int height = 0;
    shell.getSurfaceSize(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(screen.GetScreenOrientation(), 3);

    // With auto rotation, the 640 x 960 request reads back as 960 x 640, landscape like the
    // surface.
    screen.RequestOrientation(kAutoRotationOrientation);
    shell.requestResolution(640, 960, true, 0);
    shell.getRequestedSize(&width, &height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 640);

    screen.RequestOrientation(2);
    EXPECT_EQ(shell.requestedOrientation(), 2);
    // The mask 0x1 | 0x4 is 5, and the queries take mask bits: 1 and 4 are in it, 2 and 8 are not.
    screen.SetAllowedOrientations(0x1 | 0x4);
    EXPECT_TRUE(shell.isOrientationAllowed(1));
    EXPECT_FALSE(shell.isOrientationAllowed(2));
    EXPECT_TRUE(shell.isOrientationAllowed(4));
    EXPECT_FALSE(shell.isOrientationAllowed(8));

    // Without a screen manager the shell's defaults answer.
    SetScreenManager(nullptr);
    shell.getRequestedSize(&width, &height);
    EXPECT_EQ(width, -1);
    EXPECT_FALSE(shell.isOrientationAllowed(1));
}
