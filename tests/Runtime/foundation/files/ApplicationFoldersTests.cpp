/*
 * Checks where the application's data, persistent and cache folders lie, both by default and when
 * a shell supplies its own answers. The defaults come from the executable's folder and from
 * environment variables, which the fixture saves and puts back around each test. The shell's
 * answers come through function pointers installed with SetApplicationShellFolders, and these stay
 * in force until they are replaced, so the fixture clears them after each test. The persistent and
 * cache getters also create the folder they name, and give an empty string when they cannot.
 */
#include "Runtime/foundation/files/ApplicationFolders.h"

#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"
#include "tests/Runtime/foundation/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Restores an environment variable when it goes.
class ScopedEnvironment
{
public:
    // The value is copied into a string, because the pointer from getenv may stop being valid once
    // the variable is changed. An unset variable leaves m_Saved without a value, which is
    // different from one set to "".
    explicit ScopedEnvironment(const char* name) : m_Name(name)
    {
        if (const char* value = std::getenv(name))
            m_Saved = value;
    }
    // Unsets the variable if it was not there at the start; writing an empty string instead would
    // leave it defined for later tests.
    ~ScopedEnvironment()
    {
        if (m_Saved)
            setenv(m_Name, m_Saved->c_str(), 1);
        else
            unsetenv(m_Name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* value) { setenv(m_Name, value, 1); }
    void Unset() { unsetenv(m_Name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_Name;
    std::optional<std::string> m_Saved;
};

// The shell callbacks are plain functions without a context argument, so they take their root from
// this global. A test must set it before anything calls them.
std::string g_ShellRoot;
std::string ShellBundlePath() { return g_ShellRoot + "/Bundle.app"; }
std::string ShellDocumentsFolder() { return g_ShellRoot + "/Documents/deep"; }
std::string ShellCachesFolder() { return g_ShellRoot + "/Caches"; }
std::string NoFolder() { return std::string(); }

class ApplicationFoldersTest : public FileLayerTest
{
protected:
    void TearDown() override
    {
        // An empty struct has null members, which bring the defaults back. Without this, the
        // callbacks of one test would answer in the next.
        SetApplicationShellFolders(ApplicationShellFolders{});
        FileLayerTest::TearDown();
    }

    // These are restored when the fixture is destroyed, which is after TearDown has run.
    ScopedEnvironment m_ConfigHome{"XDG_CONFIG_HOME"};
    ScopedEnvironment m_CacheHome{"XDG_CACHE_HOME"};
    ScopedEnvironment m_Home{"HOME"};
};

TEST_F(ApplicationFoldersTest, DefaultBundlePath_IsTheFolderOfTheRunningExecutable)
{
    const std::string bundle = DefaultBundlePath();
    ASSERT_FALSE(bundle.empty());
    EXPECT_TRUE(IsDirectoryCreated(bundle));
    // program_invocation_short_name is glibc's name for the running program without its folder, so
    // finding that file in the bundle proves the folder is the right one.
    EXPECT_TRUE(IsFileCreated(AppendPathName(bundle, program_invocation_short_name)));
    EXPECT_EQ(GetAppDataPath(), bundle + "/Data");
    EXPECT_EQ(GetStreamingAssetsPath(), bundle + "/Data/Raw");
}

TEST_F(ApplicationFoldersTest, DefaultFolders_FollowTheXdgVariablesThenHome)
{
    const std::string config = PathOf("config");
    const std::string cache = PathOf("cache");
    const std::string home = PathOf("home");

    m_ConfigHome.Set(config.c_str());
    m_CacheHome.Set(cache.c_str());
    m_Home.Set(home.c_str());
    EXPECT_EQ(DefaultDocumentsFolder(), config + "/nexil");
    EXPECT_EQ(DefaultCachesFolder(), cache + "/nexil");

    m_ConfigHome.Unset();
    // A variable set to an empty string counts as unset, so the cache folder falls back to HOME
    // just as the config folder does.
    m_CacheHome.Set("");
    EXPECT_EQ(DefaultDocumentsFolder(), home + "/.config/nexil");
    EXPECT_EQ(DefaultCachesFolder(), home + "/.cache/nexil");

    // Relative values are passed over too: the result comes from HOME and is not joined to
    // "relative/config".
    m_ConfigHome.Set("relative/config");
    m_CacheHome.Set("relative/cache");
    EXPECT_EQ(DefaultDocumentsFolder(), home + "/.config/nexil");
    EXPECT_EQ(DefaultCachesFolder(), home + "/.cache/nexil");

    // The XDG values are still relative here, so without HOME no source is left and the answer is
    // empty.
    m_Home.Unset();
    EXPECT_EQ(DefaultDocumentsFolder(), "");
    EXPECT_EQ(DefaultCachesFolder(), "");
}

TEST_F(ApplicationFoldersTest, PersistentAndCacheFolders_AreCreatedWithTheirParents)
{
    const std::string config = PathOf("config/nested");
    const std::string cache = PathOf("cache/nested");
    m_ConfigHome.Set(config.c_str());
    m_CacheHome.Set(cache.c_str());

    EXPECT_EQ(GetPersistentDataPath(), config + "/nexil");
    EXPECT_TRUE(IsDirectoryCreated(config + "/nexil"));
    EXPECT_EQ(GetTemporaryCachePath(), cache + "/nexil");
    EXPECT_TRUE(IsDirectoryCreated(cache + "/nexil"));
    // The second call finds the folder already there, which must count as success and not as a
    // failure to create it.
    EXPECT_EQ(GetPersistentDataPath(), config + "/nexil");
}

TEST_F(ApplicationFoldersTest, PersistentAndCacheFolders_AreEmptyWhenTheyCannotBeMade)
{
    // A regular file stands where the parent folder should be, so "blocker/nexil" cannot be
    // created below it.
    WriteRawFile(PathOf("blocker"), "x");
    m_ConfigHome.Set(PathOf("blocker").c_str());
    m_CacheHome.Set(PathOf("blocker").c_str());
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");

    m_ConfigHome.Unset();
    m_CacheHome.Unset();
    m_Home.Unset();
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");
}

TEST_F(ApplicationFoldersTest, ShellFolders_ReplaceTheDefaults)
{
    g_ShellRoot = m_Directory.Path();
    ApplicationShellFolders shell;
    shell.GetBundlePath = &ShellBundlePath;
    shell.GetDocumentsFolder = &ShellDocumentsFolder;
    shell.GetCachesFolder = &ShellCachesFolder;
    SetApplicationShellFolders(shell);

    EXPECT_EQ(GetAppDataPath(), g_ShellRoot + "/Bundle.app/Data");
    EXPECT_EQ(GetStreamingAssetsPath(), g_ShellRoot + "/Bundle.app/Data/Raw");
    // The shell's folder is used as given, without the "/nexil" that the defaults append.
    // "Documents" does not exist yet, so its parents are created as well.
    EXPECT_EQ(GetPersistentDataPath(), g_ShellRoot + "/Documents/deep");
    EXPECT_TRUE(IsDirectoryCreated(g_ShellRoot + "/Documents/deep"));
    EXPECT_EQ(GetTemporaryCachePath(), g_ShellRoot + "/Caches");
}

TEST_F(ApplicationFoldersTest, ShellFolders_AnEmptyAnswerGivesAnEmptyFolder)
{
    ApplicationShellFolders shell;
    shell.GetBundlePath = &NoFolder;
    shell.GetDocumentsFolder = &NoFolder;
    shell.GetCachesFolder = &NoFolder;
    SetApplicationShellFolders(shell);

    // An empty bundle path gives "Data" without a leading slash, so the result stays relative and
    // does not point at the root of the file system.
    EXPECT_EQ(GetAppDataPath(), "Data");
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");
}

TEST_F(ApplicationFoldersTest, ShellFolders_NullMembersKeepTheDefaults)
{
    const std::string config = PathOf("config");
    m_ConfigHome.Set(config.c_str());
    ApplicationShellFolders shell;
    // Only one callback is set; the other two stay null and must each fall back to their own
    // default.
    shell.GetCachesFolder = &NoFolder;
    SetApplicationShellFolders(shell);

    EXPECT_EQ(GetAppDataPath(), DefaultBundlePath() + "/Data");
    EXPECT_EQ(GetPersistentDataPath(), config + "/nexil");
    EXPECT_EQ(GetTemporaryCachePath(), "");
}
} // namespace
