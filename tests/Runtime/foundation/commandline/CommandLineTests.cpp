#include "Runtime/foundation/commandline/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The stored vector is kept, not copied, so each test's arguments live in the
// fixture for as long as the test runs.
class CommandLineTest : public ::testing::Test
{
protected:
    void Store(std::vector<const char*> arguments)
    {
        m_Arguments = std::move(arguments);
        StoreCommandLine(static_cast<int>(m_Arguments.size()), m_Arguments.data());
    }
    void TearDown() override { StoreCommandLine(0, nullptr); }

    std::vector<const char*> m_Arguments;
};

TEST_F(CommandLineTest, FindsSwitchesAndTheirValuesWithoutCase)
{
    Store({"player", "-BatchMode", "-logFile", "out.txt", "-nographics"});
    EXPECT_TRUE(HasCommandLineSwitch("batchmode"));
    EXPECT_FALSE(IsInteractiveSession());
    EXPECT_EQ(GetCommandLineValues("logFile"), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(GetCommandLineValues("LOGFILE"), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(GetFirstCommandLineValue("logfile"), "out.txt");
    EXPECT_TRUE(HasCommandLineSwitch("nographics"));
    EXPECT_TRUE(GetCommandLineValues("nographics").empty());
    EXPECT_EQ(GetFirstCommandLineValue("nographics"), "");
    EXPECT_FALSE(HasCommandLineSwitch("logfile out.txt"));
    EXPECT_FALSE(HasCommandLineSwitch("graphics"));
}

TEST_F(CommandLineTest, ValuesRunToTheNextDashArgumentAfterTheFirstMatch)
{
    Store({"player", "-files", "a", "b", "-x", "c", "-files", "d"});
    EXPECT_EQ(GetCommandLineValues("files"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetCommandLineValues("x"), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(GetCommandLineValues("missing").empty());
    EXPECT_EQ(GetFirstCommandLineValue("missing"), "");
}

TEST_F(CommandLineTest, IsInteractiveUnlessBatchModeOrAutomated)
{
    Store({"player"});
    EXPECT_TRUE(IsInteractiveSession());
    Store({"player", "-AUTOMATED"});
    EXPECT_FALSE(IsInteractiveSession());
    Store({"player", "-batchmode"});
    EXPECT_FALSE(IsInteractiveSession());
    // Without the dash it is a value, not a switch.
    Store({"player", "batchmode"});
    EXPECT_TRUE(IsInteractiveSession());
}

TEST_F(CommandLineTest, AnswersFalseOrEmptyWithNothingStored)
{
    StoreCommandLine(0, nullptr);
    EXPECT_FALSE(HasCommandLineSwitch("batchmode"));
    EXPECT_TRUE(GetCommandLineValues("logFile").empty());
    EXPECT_TRUE(IsInteractiveSession());
}
} // namespace
