// The game's writers of files that must survive, killed (SIGKILL, through the
// preloaded kill-at-rename library) between the write beside their file and
// the rename over it, and just after the rename: what is left is the old
// file whole or the new one whole, never a torn one and never none.
#include "tests/support/ChildProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kRunTime = 30s;
const std::string kOld(4000, 'o');
const std::string kNew = "the new value";

struct Kill
{
    const char* when;
    const std::string* expected;
};

// Runs the writer, killed at the rename onto the file whose path ends so.
void RunKilled(ChildProgram& run, const std::vector<std::string>& arguments, const std::string& suffix,
               const char* when)
{
    std::vector<std::string> words = {NEXIL_MONO, NEXIL_FILE_WRITER};
    words.insert(words.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(run.Start(words, {{"LD_PRELOAD", NEXIL_KILL_AT_RENAME_LIBRARY},
                                  {"NEXIL_KILL_AT_RENAME", suffix},
                                  {"NEXIL_KILL_AT_RENAME_WHEN", when}}));
    ASSERT_TRUE(run.WaitForEnd(kRunTime));
    ASSERT_TRUE(run.KilledBy(SIGKILL)) << run.Described();
}
} // namespace

TEST(FileWriterKills, TheCredentialFile_IsTheOldValueOrTheNewOne_Whole)
{
    for (const Kill& kill : {Kill{"before", &kOld}, Kill{"after", &kNew}})
    {
        SCOPED_TRACE(kill.when);
        ChildProgram run(std::string("credential-") + kill.when);
        const fs::path folder = run.Folder() / "credentials";
        fs::create_directories(folder);
        WriteWholeFile(folder / "session", kOld);
        RunKilled(run, {"credential", folder.string(), "session", kNew}, "/credentials/session", kill.when);
        ASSERT_TRUE(fs::exists(folder / "session")) << "the key kept a value";
        EXPECT_EQ(ReadWholeFile(folder / "session"), *kill.expected);
    }
}

TEST(FileWriterKills, AReplacedFile_IsTheOldOneOrTheNewOne_Whole)
{
    for (const Kill& kill : {Kill{"before", &kOld}, Kill{"after", &kNew}})
    {
        SCOPED_TRACE(kill.when);
        ChildProgram run(std::string("replace-") + kill.when);
        const fs::path path = run.Folder() / "notices.txt";
        WriteWholeFile(path, kOld);
        RunKilled(run, {"replace", path.string(), kNew}, "/notices.txt", kill.when);
        EXPECT_EQ(ReadWholeFile(path), *kill.expected);
    }
}

TEST(FileWriterKills, UnkilledWrites_LeaveOnlyTheNewFile)
{
    ChildProgram run("unkilled");
    const fs::path folder = run.Folder() / "credentials";
    fs::create_directories(folder);
    WriteWholeFile(folder / "session", kOld);
    ASSERT_TRUE(run.Start({NEXIL_MONO, NEXIL_FILE_WRITER, "credential", folder.string(), "session", kNew}));
    ASSERT_TRUE(run.WaitForEnd(kRunTime));
    EXPECT_TRUE(run.Exited(0)) << run.Described();
    EXPECT_EQ(ReadWholeFile(folder / "session"), kNew);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"session"});
}
