/*
 * Drives the shell's entry points against a player loop and checks how far the input frame and the
 * frame count move. Installing the player services connects entry points such as ShellUpdateInput
 * and ShellRunFrame to the touch input and the loop; uninstalling them turns a frame into a call
 * without effect.
 */
#include "Runtime/PlatformIOS/PlayerShellServices.h"

#include "Classes/Engine/ShellEntryPoints.h"
#include "Runtime/PlatformIOS/TouchInput.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace
{
class PlayerShellServicesTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        InitTouches();
        InstallPlayerShellServices();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the services are disconnected before the touch
        // input they use shuts down.
        UninstallPlayerShellServices();
        ShutdownTouches();
        PlayerFixture::TearDown();
    }
};
} // namespace

TEST_F(PlayerShellServicesTest, DisplayTick_ClosesTheInputFrameThenRunsOnePlayerLoop)
{
    NewRecordingBehaviour("Player");
    const uint32_t inputFrame = GetTouchInputFrame();
    ShellUpdateInput();
    ShellRunFrame();
    EXPECT_EQ(GetTouchInputFrame(), inputFrame + 1);
    EXPECT_EQ(time->GetFrameCount(), 1);
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
    EXPECT_TRUE(HasPlayerGfxDevice());
}

TEST_F(PlayerShellServicesTest, WhilePaused_InputIsNotProcessed_ButAPausedFrameStillRuns)
{
    StartEngine();
    SetPlayerPause(kPlayerPausedByOS);
    const uint32_t inputFrame = GetTouchInputFrame();
    ShellUpdateInput();
    EXPECT_EQ(GetTouchInputFrame(), inputFrame);
    ShellRunFrame();
    EXPECT_EQ(time->GetFrameCount(), 1);
}

TEST_F(PlayerShellServicesTest, Uninstall_RestoresTheSeamsThatDoNothing)
{
    // TearDown uninstalls again after this test, so a second uninstall has to be harmless.
    UninstallPlayerShellServices();
    ShellRunFrame();
    EXPECT_EQ(time->GetFrameCount(), 0);
    EXPECT_FALSE(HasPlayerGfxDevice());
    // With nothing installed the entry point still answers, with a rate of 30.
    EXPECT_EQ(ShellGetTargetFrameRate(), 30);
}
