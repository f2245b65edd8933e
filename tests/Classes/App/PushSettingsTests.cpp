/*
 * Runs ReadPushSettings on a lookup function that answers from a map in place of the process
 * environment. The map outlives a test, so each case assigns or clears it before reading.
 */
#include "Classes/App/PushSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// The environment the lookup reads, per case.
std::map<std::string, std::string> s_Environment;

const char* Lookup(const char* name)
{
    // The pointer handed back belongs to the map's string and holds until that entry is changed or
    // erased.
    const auto it = s_Environment.find(name);
    return it != s_Environment.end() ? it->second.c_str() : nullptr;
}
} // namespace

TEST(PushSettingsTests, WellFormedSettings_AreRead)
{
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value; the next test's 4294967296 is one
    // more and is refused.
    s_Environment = {{"NEXIL_PUSH_ACCESS_ID", "4294967295"},
                     {"NEXIL_PUSH_ACCESS_KEY", "AB12CD34EF56"},
                     {"NEXIL_PUSH_GAME_SERVER", "game-1"}};
    const std::optional<PushSettings> settings = ReadPushSettings(&Lookup);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->accessId, 4294967295u);
    EXPECT_EQ(settings->accessKey, "AB12CD34EF56");
    EXPECT_EQ(settings->gameServer, "game-1");

    // The game server alone is optional: without it the settings still come back, with an empty
    // name.
    s_Environment.erase("NEXIL_PUSH_GAME_SERVER");
    ASSERT_TRUE(ReadPushSettings(&Lookup).has_value());
    EXPECT_EQ(ReadPushSettings(&Lookup)->gameServer, "");
}

TEST(PushSettingsTests, MissingOrMalformedIdOrKey_GiveNoSettings)
{
    struct Case
    {
        const char* id;
        const char* key;
    };
    // Null leaves a variable unset, while "" sets it empty. The bad keys are lower case, 11
    // characters, 13 characters, and 12 with a hyphen.
    const Case cases[] = {
        {nullptr, "AB12CD34EF56"},      {"1", nullptr},           {"0", "AB12CD34EF56"},
        {"4294967296", "AB12CD34EF56"}, {"-1", "AB12CD34EF56"},   {"12x", "AB12CD34EF56"},
        {" 12", "AB12CD34EF56"},        {"", "AB12CD34EF56"},     {"1", "ab12cd34ef56"},
        {"1", "AB12CD34EF5"},           {"1", "AB12CD34EF567"},   {"1", "AB12CD34EF5-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.id ? c.id : "(unset)") + " / " + (c.key ? c.key : "(unset)"));
        s_Environment.clear();
        if (c.id != nullptr)
            s_Environment["NEXIL_PUSH_ACCESS_ID"] = c.id;
        if (c.key != nullptr)
            s_Environment["NEXIL_PUSH_ACCESS_KEY"] = c.key;
        EXPECT_FALSE(ReadPushSettings(&Lookup).has_value());
    }
    EXPECT_FALSE(ReadPushSettings(nullptr).has_value());
}
