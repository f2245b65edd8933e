/*
 * Drives the shell's entry points directly and checks what reaches the touch input, the player
 * loop and the graphics device. The base fixture installs the player's services and links a loop
 * for the shell to run; the derived one also makes a recording test device the global one. Each
 * SetUp is undone in reverse order by its TearDown, because the links and the global device
 * pointer refer to members of the fixture.
 */
#include "Classes/App/PlayerShellServices.h"
#include "Classes/Engine/ShellEngineServices.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "tests/Runtime/Player/PlayerFixture.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>
#include <optional>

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
        ShellEngineServices engine;
        engine.playerLoop = &loop;
        link = std::make_unique<ShellEngineLink>(engine);
    }
    void TearDown() override
    {
        // The link goes first, while the services and touch input set up before it are still
        // there.
        link.reset();
        UninstallPlayerShellServices();
        ShutdownTouches();
        PlayerFixture::TearDown();
    }

    // Declared before the link, so it is destroyed after the link that was given its address.
    PlayerShellLoopServices loop;
    std::unique_ptr<ShellEngineLink> link;
};
} // namespace

TEST_F(PlayerShellServicesTest, DisplayTick_ClosesTheInputFrameThenRunsOnePlayerLoop)
{
    NewRecordingBehaviour("Player");
    const uint32_t inputFrame = GetTouchInputFrame();
    // Input comes before the frame, as in a display tick. A second run of the loop would show as a
    // frame count of 2 and repeated journal entries.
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
    // Checked before ShellRunFrame, so the unchanged count speaks for ShellUpdateInput alone.
    EXPECT_EQ(GetTouchInputFrame(), inputFrame);
    ShellRunFrame();
    EXPECT_EQ(time->GetFrameCount(), 1);
}

TEST_F(PlayerShellServicesTest, Uninstall_RestoresTheSeamsThatDoNothing)
{
    // TearDown repeats both of these calls, so uninstalling has to stand being done twice;
    // resetting the empty link does nothing.
    UninstallPlayerShellServices();
    link.reset();
    ShellRunFrame();
    EXPECT_EQ(time->GetFrameCount(), 0);
    EXPECT_FALSE(HasPlayerGfxDevice());
    // With the link gone, the shell is expected to answer 30 by itself.
    EXPECT_EQ(ShellGetTargetFrameRate(), 30);
}

namespace
{
// The engine's device is installed as the global one for the test.
class PlayerShellServicesWithDeviceTest : public PlayerShellServicesTest
{
protected:
    void SetUp() override
    {
        PlayerShellServicesTest::SetUp();
        SetGfxDevice(&device);
        graphicsLink.emplace(&deviceGraphics);
    }
    // The device is a member and dies after TearDown, so the global pointer is cleared here,
    // before it could dangle.
    void TearDown() override
    {
        graphicsLink.reset();
        SetGfxDevice(nullptr);
        PlayerShellServicesTest::TearDown();
    }

    TestGfxDevice device;
    // The settings' graphics answers the player links, from the device.
    DeviceSettingsGraphicsServices deviceGraphics;
    // Optional so that the link begins in SetUp and ends in TearDown instead of lasting as long as
    // the fixture object.
    std::optional<SettingsGraphicsLink> graphicsLink;
};

// At namespace scope because the callback that fills it is a lambda without captures; it outlives
// a test, so the test clears it first.
std::vector<int> s_RenderEvents;
} // namespace

TEST_F(PlayerShellServicesWithDeviceTest, PlayerFrame_IsFramedAndSubmittedOnTheEngineDevice)
{
    StartEngine();
    device.GetFrameStats().drawCalls = 3;
    ShellRunFrame();
    EXPECT_EQ(device.calls, std::vector<std::string>{"PresentFrame"});
    EXPECT_FALSE(device.IsInsideFrame());
    // The device presents at the frame's end, so the loop leaves its statistics to accumulate.
    EXPECT_EQ(device.GetFrameStats().drawCalls, 3);

    // The player's device is driven by hand here: its BeginFrame has to open the frame on the
    // engine's device too, not just in its own state.
    PlayerGfxDevice& player = GetPlayerGfxDevice();
    player.BeginFrame();
    EXPECT_TRUE(device.IsInsideFrame());
    EXPECT_TRUE(player.IsInsideFrame());
    player.EndFrame();
    EXPECT_FALSE(player.IsInsideFrame());
    EXPECT_TRUE(player.IsValidState());
}

TEST_F(PlayerShellServicesWithDeviceTest, RenderEvents_RunThePlayersCallbacksBetweenTheDevicesBrackets)
{
    s_RenderEvents.clear();
    AddRenderEventCallback([](int eventID) { s_RenderEvents.push_back(eventID); });
    device.RunRenderEventCallbacks(7);
    // Cleared before the checks so that the callback is not left registered for later tests.
    ClearRenderEventCallbacks();
    EXPECT_EQ(s_RenderEvents, std::vector<int>{7});
    // The base device forgets its state before and after external rendering.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"InvalidateState", "InvalidateState"}));
}

TEST_F(PlayerShellServicesWithDeviceTest, SettingsGraphicsQueries_AnswerFromTheDevice)
{
    SettingsGraphicsServices& graphics = GetSettingsGraphicsServices();
    EXPECT_TRUE(graphics.hasGraphicsDevice());
    GraphicsCapabilities& caps = GetGraphicsCaps();
    // The capabilities are shared beyond this test, so the flag is put back; a failed EXPECT does
    // not leave the test early, and the restore is still reached.
    const bool saved = caps.hasSRGBReadWrite;
    caps.hasSRGBReadWrite = true;
    EXPECT_TRUE(graphics.supportsSRGBFormats());
    caps.hasSRGBReadWrite = false;
    EXPECT_FALSE(graphics.supportsSRGBFormats());
    caps.hasSRGBReadWrite = saved;

    // The services reference taken above stays in use: its answer has to follow the current global
    // device, not the one present when it was fetched.
    SetGfxDevice(nullptr);
    EXPECT_FALSE(graphics.hasGraphicsDevice());
    // Without a device the stand-in keeps the player going.
    EXPECT_TRUE(GetPlayerGfxDevice().IsValidState());
    EXPECT_TRUE(GetPlayerGfxDevice().HandleInvalidState());
}
