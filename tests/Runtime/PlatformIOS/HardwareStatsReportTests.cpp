#include "Runtime/PlatformIOS/HardwareStatsReport.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/preferences/Preferences.h"
#include "tests/Runtime/foundation/www/FakeWWW.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
class MemoryPrefs : public PlayerPrefsStore
{
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override
    {
        const auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override
    {
        values[key] = value;
        writes.push_back(key);
    }

    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
};

class FixedSources : public HardwareStatsSources
{
public:
    std::string systemName() override { return "iPhone OS"; }
    std::string systemVersion() override { return "6.1.3"; }
    std::string cpuArchitecture() override { return "armv7"; }
    int processorCount() override { return 2; }
    int physicalMemoryMB() override { return 1015; }
    std::string graphicsRenderer() override { return "PowerVR SGX 543"; }
    std::string graphicsVendor() override { return "Imagination Technologies"; }
    std::string graphicsVersion() override { return version; }
    std::string graphicsDriver() override { return driver; }
    float videoMemoryMB() override { return 256.75f; }
    bool supportsDepthTextures() override { return depthTextures; }
    bool supportsShadowSamplers() override { return shadowSamplers; }
    unsigned screenWidth() override { return 1024; }
    unsigned screenHeight() override { return 768; }
    bool enableHWStatistics() override { return enabled; }
    std::string bundleIdentifier() override { return "com.studio/game@x_y-z"; }
    std::string uniqueIdentifier() override { return "0f3a9c1e-install id"; }
    std::string deviceModel() override { return "iPad3,4"; }
    bool buildVersion(std::string* value) override
    {
        if (!hasBuildSettings)
            return false;
        *value = "1.2.0";
        return true;
    }

    std::string version = "OpenGL ES 2.0 IMGSGX543-73.16";
    std::string driver = "IMGSGX543-73.16";
    bool depthTextures = false;
    bool shadowSamplers = false;
    bool enabled = true;
    bool hasBuildSettings = true;
};

struct SentReport
{
    std::string url;
    std::string body;
    WWWHeaders headers;
    bool cached;
    // "StatsDone" as stored when the request was made.
    std::string statsDoneAtSend;
};

std::vector<SentReport> s_Sent;
MemoryPrefs* s_Prefs = nullptr;
bool s_RequestDestroyed = false;

WWW* RecordingFactory(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                      int cacheVersion, uint32_t crc)
{
    s_Sent.push_back({url, std::string(postData, size_t(postLength)), headers, cached,
                      s_Prefs->GetString(kStatsDonePreference, "")});
    return new FakeRequest(FakeRequest::Arguments{url, nullptr, postLength, headers, cached, cacheVersion, crc},
                           &s_RequestDestroyed);
}

const char* const kPlayerArguments[] = {"player"};
const char* const kBatchArguments[] = {"player", "-batchmode"};
const char* const kAutomatedArguments[] = {"player", "-automated"};

class HardwareStatsReportTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        s_Sent.clear();
        s_Prefs = &prefs;
        s_RequestDestroyed = false;
        SetPlayerPrefsStore(&prefs);
        SetWWWPlatformFactory(RecordingFactory);
        SetHardwareStatsSources(&sources);
        StoreCommandLine(1, kPlayerArguments);
        GetHardwareStatsSettings().endpoint = "http://127.0.0.1:9";
    }

    void TearDown() override
    {
        ReleaseHardwareStatsReport(&request);
        GetHardwareStatsSettings() = HardwareStatsSettings{};
        StoreCommandLine(1, kPlayerArguments);
        SetHardwareStatsSources(nullptr);
        SetWWWPlatformFactory(nullptr);
        SetPlayerPrefsStore(nullptr);
        s_Prefs = nullptr;
    }

    MemoryPrefs prefs;
    FixedSources sources;
    WWW* request = nullptr;
};
} // namespace

TEST_F(HardwareStatsReportTest, Report_PostsTheFormInTableOrderToTheConfiguredEndpoint)
{
    SendHardwareStatsReport(&request);
    ASSERT_EQ(s_Sent.size(), 1u);
    const SentReport& sent = s_Sent[0];
    EXPECT_EQ(sent.url, "http://127.0.0.1:9/HWStats.cgi");
    EXPECT_FALSE(sent.cached);
    EXPECT_EQ(sent.headers.at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.headers.count("X-Nexil-Version"), 1u);
    EXPECT_NE(request, nullptr);

    const std::string hash = MD5Hex(std::string("NexilHardwareStatisticsSalt-") + "0f3a9c1e-install id" +
                                    "iPhone OS 6.1.3" + "armv7" + "PowerVR SGX 543" + "Imagination Technologies" +
                                    "OpenGL ES 2.0");
    EXPECT_EQ(sent.body, "os=iPhone+OS+6.1.3&cpu=armv7&gfxname=PowerVR+SGX+543"
                         "&gfxvendor=Imagination+Technologies&gfxversion=OpenGL+ES+2.0&gfxdriver=IMGSGX543-73.16"
                         "&cpucount=2&ram=1015&vram=256&screen=1024+x+768&platform=8&flags=2240&hash=" +
                             hash +
                             "&appId=com.studio%2fgame%40x_y-z&uuid=0f3a9c1e-install+id&model=iPad3,4"
                             "&nexil=2.7.4f3&build=1.2.0");
}

TEST_F(HardwareStatsReportTest, Salt_IsASettingOfTwentyEightCharactersEndingInAHyphen)
{
    const std::string salt = HardwareStatsSettings{}.salt;
    EXPECT_EQ(salt.size(), 28u);
    EXPECT_EQ(salt.back(), '-');
    GetHardwareStatsSettings().salt = "other-";
    const std::string body = BuildHardwareStatsBody(sources, GetHardwareStatsSettings().salt);
    EXPECT_NE(body.find("&hash=" + MD5Hex(std::string("other-") + "0f3a9c1e-install id" + "iPhone OS 6.1.3" +
                                          "armv7" + "PowerVR SGX 543" + "Imagination Technologies" +
                                          "OpenGL ES 2.0") +
                        "&"),
              std::string::npos);
}

TEST_F(HardwareStatsReportTest, MD5Hex_MatchesKnownDigests)
{
    EXPECT_EQ(MD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST_F(HardwareStatsReportTest, StatsDone_IsStoredBeforeTheRequest_SoASecondStartSendsNothing)
{
    SendHardwareStatsReport(&request);
    ASSERT_EQ(s_Sent.size(), 1u);
    EXPECT_EQ(s_Sent[0].statsDoneAtSend, "yes");
    EXPECT_EQ(prefs.values.at("StatsDone"), "yes");

    ReleaseHardwareStatsReport(&request);
    SendHardwareStatsReport(&request);
    EXPECT_EQ(s_Sent.size(), 1u);
    EXPECT_EQ(request, nullptr);
}

TEST_F(HardwareStatsReportTest, StatsDoneAlreadyYes_SendsNothingAndWritesNothing)
{
    prefs.values["StatsDone"] = "yes";
    SendHardwareStatsReport(&request);
    EXPECT_TRUE(s_Sent.empty());
    EXPECT_TRUE(prefs.writes.empty());
}

TEST_F(HardwareStatsReportTest, StatsDoneOtherThanYes_CountsAsNotDone)
{
    for (const char* stored : {"no", "YES", "1"})
    {
        SCOPED_TRACE(stored);
        s_Sent.clear();
        ReleaseHardwareStatsReport(&request);
        prefs.values["StatsDone"] = stored;
        SendHardwareStatsReport(&request);
        EXPECT_EQ(s_Sent.size(), 1u);
    }
}

TEST_F(HardwareStatsReportTest, ReportSwitchedOff_SendsNothingAndLeavesStatsDoneUnset)
{
    struct Case
    {
        const char* name;
        std::function<void(HardwareStatsReportTest&)> arrange;
    };
    const std::vector<Case> cases = {
        {"statistics disabled", [](HardwareStatsReportTest& t) { t.sources.enabled = false; }},
        {"no endpoint", [](HardwareStatsReportTest&) { GetHardwareStatsSettings().endpoint.clear(); }},
        {"batch mode", [](HardwareStatsReportTest&) { StoreCommandLine(2, kBatchArguments); }},
        {"automated", [](HardwareStatsReportTest&) { StoreCommandLine(2, kAutomatedArguments); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sources.enabled = true;
        GetHardwareStatsSettings().endpoint = "http://127.0.0.1:9";
        StoreCommandLine(1, kPlayerArguments);
        c.arrange(*this);
        SendHardwareStatsReport(&request);
        EXPECT_TRUE(s_Sent.empty());
        EXPECT_EQ(prefs.values.count("StatsDone"), 0u);
        EXPECT_EQ(request, nullptr);
    }
}

TEST_F(HardwareStatsReportTest, DefaultSettings_HaveNoEndpoint_SoNothingIsSent)
{
    GetHardwareStatsSettings() = HardwareStatsSettings{};
    SendHardwareStatsReport(&request);
    EXPECT_TRUE(s_Sent.empty());
    EXPECT_TRUE(prefs.writes.empty());
}

TEST_F(HardwareStatsReportTest, WithoutBuildSettings_TheBuildIsZeroVersion)
{
    sources.hasBuildSettings = false;
    const std::string body = BuildHardwareStatsBody(sources, "salt-");
    EXPECT_EQ(body.substr(body.size() - std::string("&build=0.0.0").size()), "&build=0.0.0");
}

TEST_F(HardwareStatsReportTest, Flags_AddDepthTextureAndShadowSamplerBits)
{
    struct Case
    {
        bool depth;
        bool shadow;
        uint32_t flags;
    };
    for (const Case& c : {Case{false, false, 2240u}, Case{true, false, 16779456u}, Case{false, true, 33556672u},
                          Case{true, true, 50333888u}})
    {
        SCOPED_TRACE(c.flags);
        sources.depthTextures = c.depth;
        sources.shadowSamplers = c.shadow;
        EXPECT_EQ(HardwareStatsFlags(sources), c.flags);
        EXPECT_NE(BuildHardwareStatsBody(sources, "s-").find("&flags=" + std::to_string(c.flags) + "&"),
                  std::string::npos);
    }
}

TEST_F(HardwareStatsReportTest, Release_DropsTheKeptRequestAndEmptiesThePlace)
{
    SendHardwareStatsReport(&request);
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(s_RequestDestroyed);
    ReleaseHardwareStatsReport(&request);
    EXPECT_TRUE(s_RequestDestroyed);
    EXPECT_EQ(request, nullptr);
    ReleaseHardwareStatsReport(&request);
    EXPECT_EQ(request, nullptr);
}

TEST(HardwareStatsFormEncoding, EscapesBlanksReservedAndNonPrintableBytes)
{
    struct Case
    {
        std::string text;
        std::string encoded;
    };
    const std::vector<Case> cases = {
        {"1024 x 768", "1024+x+768"},
        {"a/b@c", "a%2fb%40c"},
        {"com.studio_game-1", "com.studio_game-1"},
        {"\"&;:<>=?'/\\!#%+", "%22%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b"},
        {std::string("\x01\x1f\x7f\xc3\xa9", 5), "%01%1f%7f%c3%a9"},
        {"$(),*[]^`{|}~", "$(),*[]^`{|}~"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormEncode(c.text), c.encoded);
    }
}

TEST(HardwareStatsVersionText, DriverIsRemovedOnlyFromPositionTwoOn)
{
    struct Case
    {
        const char* version;
        const char* driver;
        const char* reported;
    };
    const std::vector<Case> cases = {
        {"OpenGL ES 2.0 IMGSGX543-73.16", "IMGSGX543-73.16", "OpenGL ES 2.0"},
        {"OpenGL ES 3.0 Apple A7 GPU - 27.10", "Apple A7 GPU - 27.10", "OpenGL ES 3.0"},
        {"XYdriver", "driver", "X"},
        {"Xdriver", "driver", "Xdriver"},
        {"driver 1", "driver", "driver 1"},
        {"OpenGL ES 2.0", "n/a", "OpenGL ES 2.0"},
        {"OpenGL ES 2.0 abc tail", "abc", "OpenGL ES 2.0 tail"},
        {"OpenGL ES 2.0", "", "OpenGL ES 2.0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(StripDriverFromVersion(c.version, c.driver), c.reported);
    }
}
