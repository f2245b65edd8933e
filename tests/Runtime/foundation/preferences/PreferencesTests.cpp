/*
 * Checks the preference functions on top of a replaceable player preferences store. Strings pass
 * straight through, while booleans are stored as the texts "yes" and "no" and read back by exact
 * match. The store is a process-wide pointer, set by the fixture to an in-memory fake; the last
 * test runs with none.
 */
#include "Runtime/foundation/preferences/Preferences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Player preferences held in memory; one key may hold a non-string value.
class FakePlayerPrefs : public PlayerPrefsStore
{
public:
    std::map<std::string, std::string> strings;
    std::string intKey;

    std::string GetString(const std::string& key, const std::string& defaultValue) override
    {
        // A key of another type acts like an absent one: the caller gets its default back and no
        // error.
        if (key == intKey)
            return defaultValue;
        const auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
};

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { SetPlayerPrefsStore(&m_Prefs); }
    // The store is a fixture member, so the global pointer must not outlive it.
    void TearDown() override { SetPlayerPrefsStore(nullptr); }

    FakePlayerPrefs m_Prefs;
};

TEST_F(PreferencesTest, StringsGoThroughThePlayerPreferences)
{
    SetPreferenceString("name", "value");
    EXPECT_EQ(m_Prefs.strings["name"], "value");
    EXPECT_EQ(GetPreferenceString("name"), "value");
    EXPECT_EQ(GetPreferenceString("absent"), "");
    m_Prefs.intKey = "number";
    EXPECT_EQ(GetPreferenceString("number"), "");
}

TEST_F(PreferencesTest, YesAndNoAreTheOnlyBooleanTexts)
{
    SetPreferenceBool("on", true);
    SetPreferenceBool("off", false);
    EXPECT_EQ(m_Prefs.strings["on"], "yes");
    EXPECT_EQ(m_Prefs.strings["off"], "no");

    struct Case
    {
        const char* stored;
        bool defaultValue;
        bool result;
    };
    // Case matters. "YES" read with default false gives false and with default true gives true, so
    // the text is ignored and the default decides. An empty text is treated the same way.
    const Case cases[] = {
        {"yes", false, true}, {"no", true, false}, {"YES", false, false}, {"YES", true, true},
        {"No", false, false}, {"No", true, true},  {"", true, true},      {"1", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + (c.defaultValue ? " default true" : " default false"));
        m_Prefs.strings["flag"] = c.stored;
        EXPECT_EQ(GetPreferenceBool("flag", c.defaultValue), c.result);
    }
    EXPECT_TRUE(GetPreferenceBool("absent", true));
    EXPECT_FALSE(GetPreferenceBool("absent", false));
}

TEST(PreferencesWithoutStore, ReadDefaultsAndDropWrites)
{
    SetPlayerPrefsStore(nullptr);
    SetPreferenceString("name", "value");
    SetPreferenceBool("flag", true);
    EXPECT_EQ(GetPreferenceString("name"), "");
    // Reading the flag with both defaults shows that the true written above was not kept anywhere.
    EXPECT_FALSE(GetPreferenceBool("flag", false));
    EXPECT_TRUE(GetPreferenceBool("flag", true));
}
} // namespace
