/*
 * Runs preference scripts against a UserDefaults store kept in a file of its own. The fixture
 * installs that store as the process-wide standard one, and Open replaces it with a fresh store on
 * the same path, so a test can write, reopen and read to learn what reached the disk.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/PlatformIOS/UserDefaults.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{
class PlayerPrefsBindings : public BindingsTestFixture
{
protected:
    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        // The process ID in the name keeps test runs going on at the same time out of each other's
        // files.
        m_Folder = std::filesystem::temp_directory_path() / ("nexil-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        m_Path = (m_Folder / "com.nexil.bindingtests.prefs").string();
        std::filesystem::remove(m_Path);
        Open();
    }

    void TearDown() override
    {
        // The global pointer is cleared before the store it points to is freed, and the store is
        // gone before its folder is deleted.
        SetStandardUserDefaults(nullptr);
        m_Defaults.reset();
        std::filesystem::remove_all(m_Folder);
        BindingsTestFixture::TearDown();
    }

    // A new store read from the file, as a restarted process would open it.
    void Open()
    {
        SetStandardUserDefaults(nullptr);
        m_Defaults = std::make_unique<UserDefaults>(m_Path);
        SetStandardUserDefaults(m_Defaults.get());
    }

    std::filesystem::path m_Folder;
    std::string m_Path;
    std::unique_ptr<UserDefaults> m_Defaults;
};

TEST_F(PlayerPrefsBindings, ValuesOfOneKey_AreReadBackOnlyAsTheirOwnKind)
{
    EXPECT_EQ(Call("PlayerPrefsScenarios", "KindsKeptApart"), "7 | x | True | 1.5 || 0.5 | 2 |  || 9 | text");
}

TEST_F(PlayerPrefsBindings, KeysWithAtAndUnderscore_NameTheSamePreference)
{
    EXPECT_EQ(Call("PlayerPrefsScenarios", "AtAndUnderscoreNameOnePreference"),
              "3 | False | False |  | fallback | nullkey");
}

TEST_F(PlayerPrefsBindings, SavedValues_SurviveReopeningTheStore)
{
    EXPECT_EQ(Call("PlayerPrefsScenarios", "Write"), "saved");
    Open();
    EXPECT_EQ(Call("PlayerPrefsScenarios", "Read"), "12 | 0.25 | Ada");
}

TEST_F(PlayerPrefsBindings, UnsavedChanges_AreNotOnDiskButTheSavedFileStaysWhole)
{
    EXPECT_EQ(Call("PlayerPrefsScenarios", "Write"), "saved");
    // A later change that was never saved: a killed process loses only it.
    EXPECT_EQ(Call("PlayerPrefsScenarios", "KindsKeptApart"), "7 | x | True | 1.5 || 0.5 | 2 |  || 9 | text");
    // The second script changed values only in memory, so the reopened store must give what Write
    // saved.
    Open();
    EXPECT_EQ(Call("PlayerPrefsScenarios", "Read"), "12 | 0.25 | Ada");
}
} // namespace
