// Where the player's own screenshots go: the folder a person started it from,
// not the data folder the start-up makes the engine's current folder.
#include "Classes/App/PlayerScreenshots.h"

#include "Classes/Nexil/ScreenshotCapture.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/files/CurrentDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

class PlayerScreenshotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nexil-player-screenshots-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Start = pattern;
        m_Data = m_Start + "/build/Data";
        fs::create_directories(m_Data);
        m_Working = fs::current_path();
        fs::current_path(m_Start);
        // As in main: the engine has no current folder of its own yet when
        // the options are read.
        ResetCurrentDirectory();
    }

    void TearDown() override
    {
        fs::current_path(m_Working);
        ResetCurrentDirectory();
        std::error_code ignored;
        fs::remove_all(m_Start, ignored);
    }

    // Reads the options, then moves the engine into the data folder as the
    // start-up does.
    void Configure(const char* const* arguments, int count)
    {
        StoreCommandLine(count, arguments);
        ConfigurePlayerScreenshots();
        SetCurrentDirectory(m_Data);
    }

    std::string m_Start;
    std::string m_Data;
    fs::path m_Working;
};

TEST_F(PlayerScreenshotsTest, KeyScreenshots_GoToTheStartFolder_AfterThoseAlreadyThere)
{
    static const char* const kArguments[] = {"nexil_player_app"};
    Configure(kArguments, 1);
    std::ofstream(m_Start + "/nexil-screenshot-1.png") << "an earlier one";

    const std::string path = SaveScreenshotOnRequest();

    EXPECT_EQ(path, m_Start + "/nexil-screenshot-2.png");
    EXPECT_EQ(GetPendingScreenshotPath(), path);
}

TEST_F(PlayerScreenshotsTest, LastFrameOption_ARelativeFile_IsInTheStartFolder)
{
    static const char* const kArguments[] = {"nexil_player_app", "-frames", "10", "-screenshot", "shots/last.png"};
    Configure(kArguments, 5);

    PlayerScreenshotsAfterFrame(8, 10);
    EXPECT_FALSE(IsScreenshotPending()) << "only the frame before the last queues the capture";
    PlayerScreenshotsAfterFrame(9, 10);

    EXPECT_EQ(GetPendingScreenshotPath(), m_Start + "/shots/last.png");
}
} // namespace
