#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/ScreenManagerServices.h"
#include "Classes/Engine/ShellEngineServices.h"
#include "tests/Classes/support/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CountingLoop final : public PlayerLoopServices
{
public:
    explicit CountingLoop(int rate) : m_Rate(rate) {}
    int targetFrameRate() override { return m_Rate; }

private:
    int m_Rate;
};
} // namespace

TEST(ShellEngineLinkTest, LinkedServicesAnswer_AndANullEntryOrNoLinkAnswersWithTheDefaults)
{
    EXPECT_EQ(GetPlayerLoopServices().targetFrameRate(), -1);
    CountingLoop loop(45);
    ShellEngineServices services;
    services.playerLoop = &loop;
    {
        const ShellEngineLink link(services);
        EXPECT_EQ(&GetPlayerLoopServices(), &loop);
        EXPECT_EQ(GetPlayerLoopServices().targetFrameRate(), 45);
        // Left null: an engine without a screen manager.
        EXPECT_EQ(GetScreenManagerServices().requestedOrientation(), 0);
    }
    EXPECT_EQ(GetPlayerLoopServices().targetFrameRate(), -1);
    EXPECT_EQ(GetShellEngineServices().playerLoop, nullptr);
}

TEST(ShellEngineLinkTest, ALaterLinkAnswersUntilItGoes_ThenTheEarlierOneAgain)
{
    CountingLoop player(60);
    CountingLoop standIn(20);
    ShellEngineServices playerServices;
    playerServices.playerLoop = &player;
    const ShellEngineLink playerLink(playerServices);
    {
        ShellEngineServices testServices = GetShellEngineServices();
        testServices.playerLoop = &standIn;
        const ShellEngineLink testLink(testServices);
        EXPECT_EQ(GetPlayerLoopServices().targetFrameRate(), 20);
    }
    EXPECT_EQ(GetPlayerLoopServices().targetFrameRate(), 60);
}

TEST(ShellEngineLinkTest, AnEarlierLinkEndingFirst_LeavesTheShellOnItsDefaults)
{
    CountingLoop first(50);
    CountingLoop second(40);
    ShellEngineServices firstServices;
    firstServices.playerLoop = &first;
    ShellEngineServices secondServices;
    secondServices.playerLoop = &second;
    auto earlier = std::make_unique<ShellEngineLink>(firstServices);
    auto later = std::make_unique<ShellEngineLink>(secondServices);
    ConsoleRecorder console;
    earlier.reset();
    // The later link's services may belong to what just ended: none answers.
    EXPECT_EQ(GetPlayerLoopServices().targetFrameRate(), -1);
    EXPECT_TRUE(console.contains("A shell engine link ended before a later one")) << console.text();
    ConsoleRecorder afterwards;
    later.reset();
    EXPECT_EQ(GetPlayerLoopServices().targetFrameRate(), -1);
    EXPECT_EQ(afterwards.text(), "");
}
