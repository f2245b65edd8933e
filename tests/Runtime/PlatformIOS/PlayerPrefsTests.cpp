/*
 * Exercises the player preferences from the typed getters and setters down to the bytes on disk.
 * The fixture gives each of its tests a temporary folder and installs a UserDefaults store on a
 * file in it as the standard store, which the static PlayerPrefs calls then reach. Opening a
 * second store on the same path stands for a restart, so what it reads is what the last successful
 * save wrote. The save tests break in between writing the temporary file and renaming it, through
 * a process-wide hook or a killed child process. That hook and the standard store pointer are
 * global state, so they have to be reset before the objects and tests behind them end.
 */
#include "Runtime/PlatformIOS/PlayerPrefs.h"

#include "Runtime/PlatformIOS/UserDefaults.h"
#include "Runtime/foundation/preferences/Preferences.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// A file that cannot be opened gives an empty string, the same as an empty file, so callers
// compare with known content or decode the result.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Directory order is unspecified, so the tests compare either the count or a list of one name. A
// missing folder throws.
std::vector<std::string> FileNamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// What a save's replace step saw of the two files when the test failed it there.
struct ReplaceStepSight
{
    // Counted so that a test can tell that the hook really ran, and ran once; the strings alone
    // could be left over or empty.
    int calls = 0;
    std::string temporaryPath;
    std::string atThePath;
    std::string atTheTemporaryPath;
};
// The hook is a plain function pointer and cannot carry context, so its findings go here. The
// value outlives a test and has to be reset before each use.
ReplaceStepSight s_ReplaceStep;

// Reads both files at the moment of the call, because the save removes the temporary one after a
// failure. Returning false makes Synchronize take the replace step as failed.
bool FailTheReplaceStep(const std::string& temporaryPath, const std::string& path)
{
    ++s_ReplaceStep.calls;
    s_ReplaceStep.temporaryPath = temporaryPath;
    s_ReplaceStep.atThePath = ReadFile(path);
    s_ReplaceStep.atTheTemporaryPath = ReadFile(temporaryPath);
    return false;
}

// The hook of a save killed between its two steps: the new file is whole
// beside the old one, and the process dies before the rename.
bool KillAtTheReplaceStep(const std::string&, const std::string&)
{
    // SIGKILL cannot be caught, so no destructor, buffer flush or clean-up of the store runs. The
    // return below only satisfies the hook's signature.
    raise(SIGKILL);
    return false;
}

class PlayerPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the six X characters in place, so it needs a
        // writable buffer, and the string holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        // The com.test.game folder is not created here: the store has to create it on its first
        // save. Tests that write the file by hand create it themselves.
        m_Path = m_Folder + "/com.test.game/prefs";
        Open();
    }
    void TearDown() override
    {
        // The global pointer is cleared before the store it points to is destroyed, so it never
        // dangles.
        SetStandardUserDefaults(nullptr);
        m_Store.reset();
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    // A fresh store on the same file, as after a restart.
    void Open()
    {
        SetStandardUserDefaults(nullptr);
        // The new store is constructed before the assignment destroys the old one, so for a moment
        // two stores exist on one path. The standard pointer is null during that time.
        m_Store = std::make_unique<UserDefaults>(m_Path);
        SetStandardUserDefaults(m_Store.get());
    }

    std::string m_Folder;
    std::string m_Path;
    std::unique_ptr<UserDefaults> m_Store;
};
} // namespace

// A getter of another kind returns the caller's default and converts nothing: the text "42" read
// as an int gives -1, and the int 3 read as a float gives 2.0. Each default differs from the
// stored value, so a conversion would show.
TEST_F(PlayerPrefsTest, EachReaderSeesOnlyItsOwnKind)
{
    EXPECT_TRUE(PlayerPrefs::SetFloat("f", 1.5f));
    EXPECT_TRUE(PlayerPrefs::SetInt("i", 3));
    EXPECT_TRUE(PlayerPrefs::SetString("s", "42"));

    EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f", 0.0f), 1.5f);

    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("i", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("i", 0), 3);

    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("s", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s", ""), "42");

    for (const char* key : {"f", "i", "s"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PlayerPrefsTest, OneKeyHoldsOneValue_ASetterOfAnotherKindReplacesIt)
{
    // The setters share one entry per key, so the text takes the place of the 5 and GetInt falls
    // back to -1.
    PlayerPrefs::SetInt("k", 5);
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k", ""), "text");
}

// Setters, getters, HasKey and DeleteKey all turn '@' into '_' first, so "user@mail@host" is kept
// as "user_mail_host". Two keys that differ only in these characters therefore overwrite each
// other.
TEST_F(PlayerPrefsTest, AtSignAndUnderscore_NameTheSameKey)
{
    PlayerPrefs::SetInt("user@mail@host", 12);
    EXPECT_EQ(PlayerPrefs::GetInt("user_mail_host", 0), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("user@mail_host", 0), 12);
    PlayerPrefs::SetString("a_b", "x");
    EXPECT_EQ(PlayerPrefs::GetString("a@b", ""), "x");
    PlayerPrefs::DeleteKey("a@b");
    EXPECT_FALSE(PlayerPrefs::HasKey("a_b"));
    EXPECT_EQ(PlayerPrefs::ConvertKey("@x@"), "_x_");
}

TEST_F(PlayerPrefsTest, DeleteKey_RemovesEveryKind)
{
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 1.0f);
    PlayerPrefs::SetString("s", "1");
    // The key "never-set" shows that deleting an absent key does nothing. The default 9 differs
    // from the stored values of 1, so a value that survived would be noticed.
    for (const char* key : {"i", "f", "s", "never-set"})
    {
        SCOPED_TRACE(key);
        PlayerPrefs::DeleteKey(key);
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetInt(key, 9), 9);
    }
}

TEST_F(PlayerPrefsTest, EmptyKey_IsAValidKey)
{
    EXPECT_FALSE(PlayerPrefs::HasKey(""));
    PlayerPrefs::SetString("", "empty");
    EXPECT_TRUE(PlayerPrefs::HasKey(""));
    EXPECT_EQ(PlayerPrefs::GetString("", "d"), "empty");
}

TEST_F(PlayerPrefsTest, NumbersStoredByOtherCode_AreReadByTheirTypeCode)
{
    // The integer reader accepts the codes c, C, s, q and Q and the float reader accepts d and f.
    // A -1 in an expected column is the default passed to the getter: code d with 2.25 gives -1 as
    // an int and 2.25 as a float.
    const struct
    {
        char code;
        int64_t integer;
        double real;
        int asInt;
        float asFloat;
    } cases[] = {{'c', 1, 0.0, 1, -1.0f},         {'C', 0, 0.0, 0, -1.0f}, {'s', -3, 0.0, -3, -1.0f},
                 {'q', 70000, 0.0, 70000, -1.0f}, {'Q', 5, 0.0, 5, -1.0f}, {'d', 0, 2.25, -1, 2.25f},
                 {'f', 0, 0.5, -1, 0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Each case overwrites the same key, so the type code has to be replaced together with the
        // number.
        m_Store->SetNumber("n", c.code, c.integer, c.real);
        EXPECT_EQ(PlayerPrefs::GetInt("n", -1), c.asInt);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("n", -1.0f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString("n", "none"), "none");
    }
}

TEST_F(PlayerPrefsTest, ValuesSurviveARestartAfterSync)
{
    PlayerPrefs::SetInt("level", -12);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // The newline, the tab and the "9:x" look like parts of the file format. They come back intact
    // because fields are stored with their length and not searched for separators.
    PlayerPrefs::SetString("name", "line one\nline two\t: 9:x");
    PlayerPrefs::SetString("", "");
    PlayerPrefs::Sync();
    struct stat info;
    ASSERT_EQ(stat(m_Path.c_str(), &info), 0);
    // The mask drops the file type bits. Mode 0600 lets only the owner read and write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("level", 0), -12);
    // Compared exactly, not approximately: the decimal or binary form in the file has to bring
    // back the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.0f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "line one\nline two\t: 9:x");
    // The value under the empty key is itself empty, so only HasKey can tell it from an absent
    // one.
    EXPECT_TRUE(PlayerPrefs::HasKey(""));
    // The kind survives as well: "level" is still an int and gives the float reader its default.
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 3.0f), 3.0f);
}

TEST_F(PlayerPrefsTest, ChangesWithoutSync_AreLostAtRestart)
{
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Sync();
    PlayerPrefs::SetInt("lost", 2);
    // A deletion is a change like any other: without a Sync the entry is back after the restart.
    PlayerPrefs::DeleteKey("kept");
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("kept", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, DamagedFiles_StartWithEmptyPreferences)
{
    std::map<std::string, UserDefaults::Value> values;
    UserDefaults::Value number;
    number.typeCode = 'i';
    number.integer = 4;
    values["key"] = number;
    const std::string whole = UserDefaults::Encode(values);
    // Proves that the uncut text decodes, so the shortened copies below fail because of the cut
    // alone.
    ASSERT_TRUE(UserDefaults::Decode(whole, values));

    // Each text breaks one rule of the format. The key length 18446744073709551617 is 2^64 + 1 and
    // would wrap to 1 in 64-bit arithmetic, so the length parser has to refuse overflow. The count
    // 99999999999 has to be refused as well, since the data cannot hold that many entries.
    const std::string damaged[] = {
        whole.substr(0, whole.size() - 1),             // trailer cut
        whole.substr(0, whole.size() / 2),             // cut in the middle
        "NexilUserDefaults 1\n99999999999\nend\n",     // count beyond the data
        "NexilUserDefaults 1\n1\ni 3:key 99:4\nend\n", // length beyond the data
        "NexilUserDefaults 1\n1\nx 3:key 1:4\nend\n",  // unknown kind
        "NexilUserDefaults 1\n1\ni 3:key 2:4z\nend\n", // not a number
        "NexilUserDefaults 1\n1\ni 18446744073709551617:key 1:4\nend\n",
        "other\n",
        "",
    };
    for (const std::string& bytes : damaged)
    {
        SCOPED_TRACE(bytes);
        // A new map per case, so that an entry left behind by a failed decode cannot come from an
        // earlier one.
        std::map<std::string, UserDefaults::Value> read;
        EXPECT_FALSE(UserDefaults::Decode(bytes, read));
        EXPECT_TRUE(read.empty());
    }

    std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Open reads them.
    std::ofstream(m_Path, std::ios::binary) << whole.substr(0, whole.size() - 2);
    Open();
    EXPECT_FALSE(PlayerPrefs::HasKey("key"));
}

// A file that is there but cannot be read is reported as a damaged one is;
// a file that is not there is a first start and says nothing.
TEST_F(PlayerPrefsTest, UnreadableOrMissingFile_StartsEmpty_OnlyTheUnreadableOneIsWarnedAbout)
{
    // Only the folder is created, so the first Open finds no file rather than a failing path.
    std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path());
    {
        LogCapture log;
        Open();
        EXPECT_FALSE(PlayerPrefs::HasKey("key"));
        EXPECT_EQ(log.CountContaining("player preferences file"), 0);
    }
    // A folder in the file's place: it opens, but its bytes cannot be read.
    std::filesystem::create_directories(m_Path);
    {
        LogCapture log;
        Open();
        EXPECT_FALSE(PlayerPrefs::HasKey("key"));
        EXPECT_EQ(log.CountOf("The player preferences file cannot be read; the game starts with empty preferences."),
                  1);
    }
    // The folder has to go before a file can be created under the same name.
    std::filesystem::remove_all(m_Path);
    std::ofstream(m_Path, std::ios::binary) << "other\n";
    {
        LogCapture log;
        Open();
        EXPECT_EQ(log.CountOf("The player preferences file is damaged; the game starts with empty preferences."), 1);
    }
}

TEST_F(PlayerPrefsTest, FieldAndFileLimits_AreReadUpToTheLastByte_OnePastIsDamage)
{
    // The lengths move the end of a field by one byte. In "3:ab" the value swallows the newline,
    // so the next entry boundary is missing. After "8:" only the seven bytes of "ab", newline,
    // "end", newline remain, so the value ends one past the file.
    const struct
    {
        const char* what;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"value ends on its last byte", "NexilUserDefaults 1\n1\n@ 3:key 2:ab\nend\n", true},
        {"value one byte past, over the newline", "NexilUserDefaults 1\n1\n@ 3:key 3:ab\nend\n", false},
        {"key one byte past, over the space", "NexilUserDefaults 1\n1\n@ 4:key 2:ab\nend\n", false},
        {"value one byte past the file", "NexilUserDefaults 1\n1\n@ 3:key 8:ab\nend\n", false},
        {"one entry more than the file holds", "NexilUserDefaults 1\n2\n@ 3:key 2:ab\nend\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::map<std::string, UserDefaults::Value> read;
        EXPECT_EQ(UserDefaults::Decode(c.bytes, read), c.whole);
        // A failed decode hands over nothing, not even the valid first entry of the case that
        // announces two.
        EXPECT_EQ(read.size(), c.whole ? 1u : 0u);
        if (c.whole)
        {
            EXPECT_EQ(read["key"].text, "ab");
        }
    }
}

TEST_F(PlayerPrefsTest, FileOfTheSizeLimit_IsRead_OneByteLongerStartsEmpty)
{
    // One text entry whose value pads the whole file to the size asked for;
    // both sizes give a value length of the same number of digits.
    const std::string head = "NexilUserDefaults 1\n1\n@ 3:big ";
    const std::string tail = "\nend\n";
    // Subtracts everything that is not value: the head, the digits of the length, the colon and
    // the tail. With a head of 30 bytes and a tail of 5, the value is the file size less 36 and
    // less the digit count.
    const auto ValueLength = [&](size_t fileSize)
    { return fileSize - head.size() - std::to_string(fileSize).size() - 1 - tail.size(); };
    std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path());
    for (const size_t size : {UserDefaults::kMaxFileSize, UserDefaults::kMaxFileSize + 1})
    {
        SCOPED_TRACE(size);
        const size_t valueLength = ValueLength(size);
        // The digit count above was taken from the file size, not from the value length. If the
        // two differed, the file would miss the intended size.
        ASSERT_EQ(std::to_string(valueLength).size(), std::to_string(size).size());
        {
            // The inner scope closes the stream, so all the bytes are written before the size is
            // checked and the store opens the file.
            std::ofstream file(m_Path, std::ios::binary | std::ios::trunc);
            file << head << valueLength << ':';
            const std::string chunk(size_t(1) << 16, 'v');
            // Writes in pieces of 65536 bytes instead of building the whole value in memory. The
            // last piece is cut to what is left, so the unsigned counter ends at exactly 0 and
            // cannot wrap.
            for (size_t left = valueLength; left > 0; left -= std::min(left, chunk.size()))
                file.write(chunk.data(), std::streamsize(std::min(left, chunk.size())));
            file << tail;
        }
        ASSERT_EQ(std::filesystem::file_size(m_Path), size);
        UserDefaults store(m_Path);
        const std::optional<UserDefaults::Value> big = store.Lookup("big");
        // The limit is inclusive: a file of exactly kMaxFileSize bytes is read, and one more byte
        // makes the store start empty.
        EXPECT_EQ(big.has_value(), size == UserDefaults::kMaxFileSize);
        if (big.has_value())
        {
            EXPECT_EQ(big->text.size(), valueLength);
        }
    }
}

// A real kill between the write and the rename (in a child process): the old
// file is whole, the next start reads it and clears the unfinished save away.
TEST_F(PlayerPrefsTest, SaveKilledBetweenWriteAndRename_LeavesThePreviousFileWhole)
{
    m_Store->SetInteger("round", 1);
    ASSERT_TRUE(m_Store->Synchronize());
    const std::string previous = ReadFile(m_Path);
    // The statement runs in a child process, so neither round 2 nor the hook reaches the store and
    // globals of this one. Should the hook not be called, _Exit(0) ends the child normally and the
    // expectation fails.
    EXPECT_EXIT(
        {
            m_Store->SetInteger("round", 2);
            SetUserDefaultsReplaceHook(&KillAtTheReplaceStep);
            m_Store->Synchronize();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(m_Path), previous);
    // The two names are the old file and the temporary one, since a killed process had no chance
    // to remove it.
    EXPECT_EQ(FileNamesIn(std::filesystem::path(m_Path).parent_path()).size(), 2u) << "the unfinished save is left";
    {
        UserDefaults restarted(m_Path);
        ASSERT_TRUE(restarted.Lookup("round").has_value());
        EXPECT_EQ(restarted.Lookup("round")->integer, 1);
    }
    EXPECT_EQ(FileNamesIn(std::filesystem::path(m_Path).parent_path()), std::vector<std::string>{"prefs"});
}

TEST_F(PlayerPrefsTest, SaveFailedBetweenWriteAndRename_LeavesThePreviousFileReadable)
{
    m_Store->SetInteger("round", 1);
    m_Store->SetText("text", "first");
    ASSERT_TRUE(m_Store->Synchronize());
    const std::string previous = ReadFile(m_Path);

    m_Store->SetInteger("round", 2);
    m_Store->SetText("text", "second");
    // Clears what an earlier use of the hook may have recorded, so that the call count starts at
    // 0.
    s_ReplaceStep = {};
    SetUserDefaultsReplaceHook(&FailTheReplaceStep);
    const bool saved = m_Store->Synchronize();
    // The hook comes off before anything is asserted: a failing ASSERT leaves the test at once and
    // would otherwise leave the hook set for later tests.
    SetUserDefaultsReplaceHook(nullptr);
    EXPECT_FALSE(saved);

    // At the failure the new file was whole under another name and the old one untouched.
    ASSERT_EQ(s_ReplaceStep.calls, 1);
    EXPECT_NE(s_ReplaceStep.temporaryPath, m_Path);
    EXPECT_EQ(s_ReplaceStep.atThePath, previous);
    std::map<std::string, UserDefaults::Value> written;
    // The temporary file already decodes with the new round 2, so it was written completely before
    // the replace step was called.
    ASSERT_TRUE(UserDefaults::Decode(s_ReplaceStep.atTheTemporaryPath, written));
    EXPECT_EQ(written["round"].integer, 2);

    // Nothing of the failed save is left, and the file still reads as before it.
    EXPECT_EQ(FileNamesIn(std::filesystem::path(m_Path).parent_path()), std::vector<std::string>{"prefs"});
    {
        UserDefaults restarted(m_Path);
        ASSERT_TRUE(restarted.Lookup("round").has_value());
        EXPECT_EQ(restarted.Lookup("round")->integer, 1);
        EXPECT_EQ(restarted.Lookup("text")->text, "first");
    }
    // The changes were kept for the next save.
    EXPECT_TRUE(m_Store->Synchronize());
    // Only what reached the disk counts after this, so the values 2 and "second" prove that the
    // repeated save wrote them.
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("round", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetString("text", ""), "second");
}

// The child saves round after round and reports each through the pipe once Synchronize has
// returned. The parent waits for 20 reports, kills it at an arbitrary point and checks that the
// file belongs to a single round.
TEST_F(PlayerPrefsTest, SaveInterruptedByAKill_LeavesThePreviousFileReadable)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(ready[0]);
        UserDefaults store(m_Path);
        // Large enough that a write takes a while, so the kill often lands inside one.
        const std::string padding(4096, 'p');
        for (int round = 1;; ++round)
        {
            for (int k = 0; k < 64; ++k)
                store.SetText("pad" + std::to_string(k), padding + std::to_string(round));
            store.SetInteger("round", round);
            store.Synchronize();
            // An int is small enough for a pipe to take whole. On failure _exit leaves without
            // running the test framework's exit code in the forked copy.
            if (write(ready[1], &round, sizeof(round)) != sizeof(round))
                _exit(1);
        }
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking forever.
    close(ready[1]);
    int round = 0;
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(read(ready[0], &round, sizeof(round)), ssize_t(sizeof(round)));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can write no more, so the file and folder are stable for the
    // checks below.
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The file holds one whole round: every padding entry carries its round number.
    std::map<std::string, UserDefaults::Value> values;
    ASSERT_TRUE(UserDefaults::Decode(ReadFile(m_Path), values));
    ASSERT_EQ(values.count("round"), 1u);
    const int64_t saved = values["round"].integer;
    // The child runs on while the parent reads, so the file may be ahead of the last report, for
    // example at round 23 when 20 was read, but not behind it.
    EXPECT_GE(saved, round);
    for (int k = 0; k < 64; ++k)
    {
        const std::string& text = values["pad" + std::to_string(k)].text;
        // The first 4096 characters are padding and the rest is the round number. A file mixed
        // from two rounds would show a number other than the saved one.
        EXPECT_EQ(text.substr(4096), std::to_string(saved)) << k;
    }
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("round", 0), int(saved));
    // Opening the store removed what a killed save left behind.
    EXPECT_EQ(FileNamesIn(std::filesystem::path(m_Path).parent_path()), std::vector<std::string>{"prefs"});
}

TEST_F(PlayerPrefsTest, FoundationPreferences_GoThroughThePlayerPrefs)
{
    InstallPlayerPrefsAsPreferenceStore();
    SetPreferenceBool("flag", true);
    // A bool is stored as the text "yes", not as a number, so the string getter sees it.
    EXPECT_EQ(PlayerPrefs::GetString("flag", ""), "yes");
    PlayerPrefs::SetString("other", "no");
    // The default is true, so the false result has to come from the stored "no".
    EXPECT_FALSE(GetPreferenceBool("other", true));
    PlayerPrefs::SetInt("number", 1);
    EXPECT_TRUE(GetPreferenceBool("number", true));
    SetPlayerPrefsStore(nullptr);
}

TEST(StandardUserDefaultsPathTest, LivesUnderTheConfigHomeInAPlainDomainFolder)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // A domain that is empty, is ".." or contains a slash is replaced by the fallback folder name,
    // so a domain cannot lead out of the config home.
    const struct
    {
        const char* domain;
        const char* path;
    } cases[] = {{"com.studio.game", "/cfg/com.studio.game/prefs"},
                 {"", "/cfg/com.Company.ProductName/prefs"},
                 {"..", "/cfg/com.Company.ProductName/prefs"},
                 {"../../etc", "/cfg/com.Company.ProductName/prefs"},
                 {"a/b", "/cfg/com.Company.ProductName/prefs"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.domain);
        EXPECT_EQ(StandardUserDefaultsPath(c.domain), c.path);
    }
    // A relative XDG_CONFIG_HOME is ignored and the path falls back to .config under HOME, which
    // is checked only if HOME is itself absolute.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
    {
        EXPECT_EQ(StandardUserDefaultsPath("d"), std::string(home) + "/.config/d/prefs");
    }
    // A variable that was unset is removed again rather than set to an empty text.
    if (saved != nullptr)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(PlayerPrefsTest, StoreCalledFromSeveralThreads_KeepsEveryThreadsLastValue)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The thread number is captured by value, as the loop changes t while the threads start.
        threads.emplace_back(
            [t]
            {
                const std::string key = "thread" + std::to_string(t);
                for (int round = 1; round <= kRounds; ++round)
                {
                    PlayerPrefs::SetInt(key, round);
                    // All threads read the key that thread 0 writes, so reads and writes of one
                    // entry overlap.
                    PlayerPrefs::GetInt("thread0", 0);
                    // With 200 rounds each thread saves at 50, 100, 150 and 200, while the others
                    // are still changing values.
                    if (round % 50 == 0)
                        PlayerPrefs::Sync();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Saves once more after all the threads have ended, so the file has to hold 200 for each key.
    PlayerPrefs::Sync();
    Open();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(PlayerPrefs::GetInt("thread" + std::to_string(t), 0), kRounds) << t;
}

TEST_F(PlayerPrefsTest, FailedSave_KeepsTheChangesForTheNextSave)
{
    // A file where the preferences folder should be makes every write fail.
    const std::string blocker = m_Folder + "/blocked";
    std::ofstream(blocker) << "file";
    UserDefaults store(blocker + "/prefs");
    store.SetInteger("k", 1);
    // The store's folder cannot be created while a regular file has its name.
    EXPECT_FALSE(store.Synchronize());

    std::filesystem::remove(blocker);
    // Nothing is set between the two saves, so the second one writes only if the failed one left
    // the change pending.
    EXPECT_TRUE(store.Synchronize());
    UserDefaults reopened(blocker + "/prefs");
    ASSERT_TRUE(reopened.Lookup("k").has_value());
    EXPECT_EQ(reopened.Lookup("k")->integer, 1);
}
