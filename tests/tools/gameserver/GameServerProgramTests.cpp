// The game server program as scripts/run-player.sh runs it (mono on
// nexil-game-server.exe): a bad command line is a usage error, never a read
// past the arguments; the state file is replaced whole, so that a kill
// between its write and its rename (through the preloaded kill-at-rename
// library) leaves the old file or the new one, never part of either; and
// SIGTERM ends the program with its state written.
#include "tests/support/ChildProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One run of the program.
class ServerRun : public ChildProgram
{
public:
    explicit ServerRun(const std::string& name) : ChildProgram("game-server-" + name) {}

    bool Start(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment = {})
    {
        std::vector<std::string> words = {NEXIL_MONO, std::string(NEXIL_MANAGED_FOLDER) + "/nexil-game-server.exe"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        environment["MONO_PATH"] = NEXIL_MANAGED_FOLDER;
        return ChildProgram::Start(words, environment);
    }

    // Waits at most that long for the line that says the server listens.
    bool WaitForAddress(std::chrono::milliseconds timeout)
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until)
        {
            if (Output().rfind("Game server: http://127.0.0.1:", 0) == 0)
                return true;
            if (WaitForEnd(0ms))
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    bool Killed() const { return KilledBy(SIGKILL); }
};

constexpr auto kRunTime = 30s;
// A whole state of an earlier run (any text: the file is written over with
// the starting state, never read), longer than the new one, so that a new
// state written over it in place would leave its end behind.
const std::string kOldState = "{\"lastLogin\":null,\"accounts\":[{\"account\":\"old\",\"name\":\"" +
                              std::string(4000, 'x') + "\"}]}";

std::map<std::string, std::string> KillAtTheStateRename(const char* when)
{
    return {{"LD_PRELOAD", NEXIL_KILL_AT_RENAME_LIBRARY},
            {"NEXIL_KILL_AT_RENAME", "/state.json"},
            {"NEXIL_KILL_AT_RENAME_WHEN", when}};
}

// The state file a run from the starting state writes, unkilled: what the
// killed runs are held against.
std::string StartingState()
{
    ServerRun run("reference");
    const fs::path state = run.Folder() / "state.json";
    if (!run.Start({"-start", "new-guest", "-state", state.string()}) || !run.WaitForAddress(kRunTime))
        return "the reference run did not start: " + run.Described();
    run.Signal(SIGTERM);
    run.WaitForEnd(kRunTime);
    return ReadWholeFile(state);
}
} // namespace

TEST(GameServerProgram, ACommandLineWithAMissingOrBadValue_IsAUsageError)
{
    const std::vector<std::vector<std::string>> lines = {
        {"-state"}, {"-parent"}, {"-parent", "x"}, {"-parent", "-1"}, {"-state", "s.json", "-parent"}, {"-other"}};
    for (const std::vector<std::string>& line : lines)
    {
        std::string shown;
        for (const std::string& word : line)
            shown += word + " ";
        SCOPED_TRACE(shown);
        ServerRun run("usage");
        ASSERT_TRUE(run.Start(line));
        ASSERT_TRUE(run.WaitForEnd(kRunTime));
        EXPECT_TRUE(run.Exited(2)) << run.Described();
        EXPECT_NE(run.Errors().find("usage: nexil-game-server.exe [-start <state>] [-state <file>] [-parent <pid>]"), std::string::npos)
            << run.Described();
        EXPECT_EQ(run.Output(), "");
    }
}

TEST(GameServerProgram, KilledBetweenTheStateWriteAndItsRename_LeavesTheOldFileWhole)
{
    const std::string starting = StartingState();
    ASSERT_EQ(starting.rfind("{\"lastLogin\":", 0), 0u) << starting;
    ServerRun run("kill-before");
    const fs::path state = run.Folder() / "state.json";
    WriteWholeFile(state, kOldState);
    ASSERT_TRUE(run.Start({"-start", "new-guest", "-state", state.string()}, KillAtTheStateRename("before")));
    ASSERT_TRUE(run.WaitForEnd(kRunTime));
    ASSERT_TRUE(run.Killed()) << run.Described();
    EXPECT_EQ(ReadWholeFile(state), kOldState);
    // The new state was whole beside it when the kill came.
    EXPECT_EQ(ReadWholeFile(run.Folder() / "state.json.tmp"), starting);
}

TEST(GameServerProgram, KilledJustAfterTheRename_LeavesTheNewFileWhole)
{
    const std::string starting = StartingState();
    ServerRun run("kill-after");
    const fs::path state = run.Folder() / "state.json";
    WriteWholeFile(state, kOldState);
    ASSERT_TRUE(run.Start({"-start", "new-guest", "-state", state.string()}, KillAtTheStateRename("after")));
    ASSERT_TRUE(run.WaitForEnd(kRunTime));
    ASSERT_TRUE(run.Killed()) << run.Described();
    EXPECT_EQ(ReadWholeFile(state), starting);
    EXPECT_FALSE(fs::exists(run.Folder() / "state.json.tmp"));
}

// The state it ends with is read back by the next start, whole.
TEST(GameServerProgram, EndedBySigterm_ExitsCleanly_WithItsStateWhole)
{
    const std::string starting = StartingState();
    ServerRun run("sigterm");
    const fs::path state = run.Folder() / "state.json";
    ASSERT_TRUE(run.Start({"-start", "new-guest", "-state", state.string()}));
    ASSERT_TRUE(run.WaitForAddress(kRunTime)) << run.Described();
    EXPECT_EQ(ReadWholeFile(state), starting) << "written before the address is printed";
    run.Signal(SIGTERM);
    ASSERT_TRUE(run.WaitForEnd(kRunTime));
    EXPECT_TRUE(run.Exited(0)) << run.Described();
    EXPECT_EQ(ReadWholeFile(state), starting);
    EXPECT_FALSE(fs::exists(run.Folder() / "state.json.tmp"));

    ServerRun again("sigterm-again");
    ASSERT_TRUE(again.Start({"-state", state.string()}));
    ASSERT_TRUE(again.WaitForAddress(kRunTime)) << again.Described();
    again.Signal(SIGTERM);
    ASSERT_TRUE(again.WaitForEnd(kRunTime));
    EXPECT_TRUE(again.Exited(0)) << again.Described();
    EXPECT_EQ(ReadWholeFile(state), starting);
}
