#include "Runtime/Player/PlayerState.h"

#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void Record(const std::string& line)
{
    PlayerJournal().push_back(line);
}

class PlayerStateTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        SetPlayerGfxDevice(&device);
        SetIAudio(&audio);
        SetScreenManager(&screen);
    }
    void TearDown() override
    {
        SetScreenManager(nullptr);
        PlayerFixture::TearDown();
    }

    int Count(const std::string& line) const
    {
        int count = 0;
        for (const std::string& entry : PlayerJournal())
            count += entry == line ? 1 : 0;
        return count;
    }

    RecordingDevice device;
    RecordingAudio audio;
    RecordingScreenManager screen;
};
} // namespace

TEST_F(PlayerStateTest, SetPlayerPause_BeforeTheEngineStarted_ChangesNothing)
{
    NewRecordingBehaviour("Player");
    SetPlayerPause(kPlayerPausedByOS);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(PlayerJournal().empty());
}

TEST_F(PlayerStateTest, SetPlayerPause_SendsOneMessagePerChange_PausesAudio_RestartsTiming)
{
    StartEngine();
    NewRecordingBehaviour("Player");
    for (int frame = 0; frame < 3; ++frame)
    {
        AdvanceClock(0.02);
        time->Update();
    }
    PlayerJournal().clear();

    SetPlayerPause(kPlayerPausedByOS);
    SetPlayerPause(kPlayerPausedByOS);
    EXPECT_EQ(GetPlayerPause(), kPlayerPausedByOS);
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"audio SetPause true", "cursorInside false",
                                                         "cursorLock false", "OnApplicationPause true"}));

    PlayerJournal().clear();
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"audio SetPause false", "OnApplicationPause false"}));

    // The frame after the pause steps nominally instead of jumping the paused time.
    const double before = time->GetCurTime();
    AdvanceClock(60.0);
    time->Update();
    EXPECT_NEAR(time->GetCurTime() - before, 0.02, 1e-7);
}

TEST_F(PlayerStateTest, NotifyPlayerQuit_SetsTheRequestAndTellsTheScripts)
{
    NewRecordingBehaviour("Player");
    // Before the player settings exist the quit goes on at once.
    EXPECT_TRUE(NotifyPlayerQuit(false));
    EXPECT_TRUE(PlayerJournal().empty());
    EXPECT_FALSE(input->GetShouldQuit());

    StartEngine();
    SetManagerInSlot(
        ManagerContext::kMasterServerInterface,
        Object::Produce(RecordingNetworkManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_TRUE(NotifyPlayerQuit(false));
    EXPECT_TRUE(input->GetShouldQuit());
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"OnApplicationQuit", "audio StopVideoTextures",
                                                         "OnNetworkShutdown", "showCursor true", "cursorInside false",
                                                         "cursorLock false"}));
}

TEST_F(PlayerStateTest, NotifyPlayerQuit_CancelledByAScript_StopsUnlessForced)
{
    StartEngine();
    NewRecordingBehaviour("Player");
    RecordingBehaviour::OnMessage() = [this](const std::string& line)
    {
        if (line == "OnApplicationQuit")
            input->CancelQuitApplication();
    };

    EXPECT_FALSE(NotifyPlayerQuit(false));
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"OnApplicationQuit"}));

    PlayerJournal().clear();
    EXPECT_TRUE(NotifyPlayerQuit(true));
    EXPECT_EQ(Count("audio StopVideoTextures"), 1);
    EXPECT_EQ(Count("cursorLock false"), 1);
}

TEST_F(PlayerStateTest, RenderEventCallbacks_BracketedByTheDevice_NoneWithoutADevice)
{
    AddRenderEventCallback([](int eventID) { Record("event " + std::to_string(eventID)); });
    InvokeRenderEventCallbacks(7);
    EXPECT_EQ(PlayerJournal(),
              (std::vector<std::string>{"BeforeExternalRendering", "event 7", "AfterExternalRendering"}));

    PlayerJournal().clear();
    SetPlayerGfxDevice(nullptr);
    InvokeRenderEventCallbacks(7);
    EXPECT_TRUE(PlayerJournal().empty());
    ClearRenderEventCallbacks();
}
