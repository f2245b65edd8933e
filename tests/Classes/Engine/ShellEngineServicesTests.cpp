#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/ScreenManagerServices.h"
#include "Classes/Engine/ShellEngineServices.h"

#include <gtest/gtest.h>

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
