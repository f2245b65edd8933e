#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/PlatformIOS/DeferredShellEvents.h"
#include "Runtime/PlatformIOS/InternetReachability.h"
#include "Runtime/PlatformIOS/NotificationStore.h"
#include "Runtime/PlatformIOS/SystemInfo.h"
#include "Runtime/PlatformIOS/SystemLanguage.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/xattr.h>
#include <vector>

TEST(SystemLanguageTest, LocaleNames_AreLookedUpByTheirFirstTwoLetters)
{
    const struct
    {
        const char* name;
        int language;
    } cases[] = {{"zh_TW", 6},        {"zh-Hans", 6}, {"zh_CN.UTF-8", 6}, {"pt-BR", 28}, {"pt_PT", 28}, {"ms", 40},
                 {"en_US.UTF-8", 10}, {"iw", 17},     {"he_IL", 17},      {"in", 20},    {"id", 20},    {"nb_NO", 26},
                 {"no", 26},          {"hr", 31},     {"sr", 31},         {"af", 0},     {"vi", 39},    {"C", 40},
                 {"C.UTF-8", 40},     {"", 40},       {"e", 40},          {"EN", 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LanguageFromLocaleName(c.name), c.language);
    }
    EXPECT_EQ(LanguageFromLocaleName(nullptr), 40);
}

TEST(SystemLanguageTest, Environment_TheFirstSetVariableAndItsFirstEntryCount)
{
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, bool>> saved;
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        saved.emplace_back(value != nullptr ? value : "", value != nullptr);
        unsetenv(name);
    }
    EXPECT_EQ(SystemLanguageFromEnvironment(), 40);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemLanguageFromEnvironment(), 15);
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(SystemLanguageFromEnvironment(), 15);
    setenv("LC_MESSAGES", "fr_FR", 1);
    EXPECT_EQ(SystemLanguageFromEnvironment(), 14);
    setenv("LANGUAGE", "pt_BR:en", 1);
    EXPECT_EQ(SystemLanguageFromEnvironment(), 28);

    const int first = GetSystemLanguage();
    setenv("LANGUAGE", "ja", 1);
    EXPECT_EQ(GetSystemLanguage(), first);

    for (size_t i = 0; i < saved.size(); ++i)
    {
        if (saved[i].second)
            setenv(names[i], saved[i].first.c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(InternetReachabilityTest, Flags_GiveTheReachabilityAnswer)
{
    const struct
    {
        bool readable;
        uint32_t flags;
        InternetReachability answer;
    } cases[] = {
        {false, kReachabilityFlagReachable, kNotReachable},
        {true, 0, kNotReachable},
        {true, kReachabilityFlagIsWWAN, kNotReachable},
        {true, kReachabilityFlagReachable, kReachableViaLocalAreaNetwork},
        {true, kReachabilityFlagReachable | kReachabilityFlagIsWWAN, kReachableViaCarrierDataNetwork},
        {true, kReachabilityFlagReachable | kReachabilityFlagConnectionRequired, kNotReachable},
        {true, kReachabilityFlagReachable | kReachabilityFlagConnectionRequired | kReachabilityFlagIsWWAN,
         kReachableViaCarrierDataNetwork},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(ReachabilityFromFlags(c.readable, c.flags), c.answer);
    }
    uint32_t flags = 0xFFFFFFFFu;
    ASSERT_TRUE(ReadReachabilityFlags(&flags));
    EXPECT_EQ(flags & ~kReachabilityFlagReachable, 0u);
    EXPECT_NE(GetInternetReachability(), kReachableViaCarrierDataNetwork);
}

TEST(SystemInfoTest, VersionTexts_CompareNumericallyByComponent)
{
    const struct
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"4.10", "4.9", 1}, {"4.2", "4.2.0", 0}, {"5.0", "5.0.1", -1}, {"6.1.0-18-amd64", "6.1", 0},
                 {"10", "9.9.9", 1}, {"", "0", 0},        {"7.0", "8.0", -1},   {"6.1.2", "6.1.10", -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        const int result = CompareVersionStrings(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
    EXPECT_TRUE(IsSystemVersionInRange("0", "100000"));
    EXPECT_FALSE(IsSystemVersionInRange("100000", "100001"));
    EXPECT_FALSE(IsOSVersionInRange(GetSystemVersion(), GetSystemVersion()));
}

TEST(SystemInfoTest, HardwareQueries_AnswerForThisMachine)
{
    EXPECT_GT(GetProcessorCount(), 0);
    const int memory = GetPhysicalMemoryMB();
    EXPECT_GT(memory, 0);
    EXPECT_EQ(GetPhysicalMemoryMB(), memory);
    EXPECT_FALSE(GetProcessorType().empty());
    const std::string os = GetOSVersionString();
    EXPECT_EQ(os, "Linux " + GetSystemVersion());
}

TEST(NotificationStoreTest, RemotePayload_IsParsedIntoItsFields)
{
    using Dict = PayloadValue::Dictionary;
    const struct
    {
        const char* what;
        Dict payload;
        std::string body;
        bool showView;
        int badge;
        std::string sound;
        size_t otherCount;
    } cases[] = {
        {"text alert",
         Dict{{"aps", PayloadValue::Dict({{"alert", PayloadValue::Text("hi")}, {"badge", PayloadValue::Number(3)}})},
              {"x", PayloadValue::Number(1)}},
         "hi", true, 3, "", 1},
        {"dictionary alert",
         Dict{{"aps", PayloadValue::Dict({{"alert", PayloadValue::Dict({{"body", PayloadValue::Text("b")},
                                                                        {"show-view", PayloadValue::Bool(false)}})},
                                          {"sound", PayloadValue::Text("ping.caf")}})}},
         "b", false, 0, "ping.caf", 0},
        {"no aps", Dict{{"y", PayloadValue::Text("z")}, {"w", PayloadValue::Bool(true)}}, "", true, 0, "", 2},
        {"aps not a dictionary", Dict{{"aps", PayloadValue::Text("odd")}}, "", true, 0, "", 0},
        {"badge as text", Dict{{"aps", PayloadValue::Dict({{"badge", PayloadValue::Text("12")}})}}, "", true, 12, "",
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RemoteNotification record = NotificationStore::ParseRemoteNotification(c.payload);
        EXPECT_EQ(record.alertBody, c.body);
        EXPECT_EQ(record.showView, c.showView);
        EXPECT_EQ(record.badgeNumber, c.badge);
        EXPECT_EQ(record.soundName, c.sound);
        if (c.otherCount == 0)
        {
            EXPECT_EQ(record.otherEntries, nullptr);
        }
        else
        {
            ASSERT_NE(record.otherEntries, nullptr);
            EXPECT_EQ(record.otherEntries->size(), c.otherCount);
        }
    }
    const RemoteNotification first = NotificationStore::ParseRemoteNotification(cases[0].payload);
    ASSERT_NE(first.otherEntries, nullptr);
    EXPECT_EQ(first.otherEntries->at("x").AsInt(), 1);
}

TEST(NotificationStoreTest, StoreKeepsNotificationsTokenAndError)
{
    NotificationStore store;
    store.StoreRemoteNotification({{"aps", PayloadValue::Dict({{"alert", PayloadValue::Text("a")}})}});
    store.StoreRemoteNotification({});
    store.StoreLocalNotification(LocalNotification{"local", {}});
    EXPECT_EQ(store.GetRemoteNotifications().size(), 2u);
    EXPECT_EQ(store.GetRemoteNotifications()[0].alertBody, "a");
    EXPECT_EQ(store.GetLocalNotifications().size(), 1u);

    EXPECT_FALSE(store.HasDeviceToken());
    store.StoreDeviceToken({1, 2});
    store.StoreDeviceToken({3});
    EXPECT_EQ(store.GetDeviceToken(), (std::vector<uint8_t>{3}));

    store.StoreRegistrationError("");
    EXPECT_EQ(store.GetRegistrationError(), "unknown error");
    store.StoreRegistrationError("no network");
    EXPECT_EQ(store.GetRegistrationError(), "no network");
}

namespace
{
std::vector<std::string> s_Invoked;

void RecordInvocation(const char* namespaceName, const char* className, const char* methodName)
{
    s_Invoked.push_back(std::string(namespaceName) + "." + className + "." + methodName);
    // A script that raises its own event again sees it delivered next frame.
    if (std::string(methodName) == "FireBannerWasClicked")
        SetBannerClickedPending();
}
} // namespace

TEST(DeferredShellEventsTest, SetFlags_AreDeliveredOnceInTheirOrder)
{
    s_Invoked.clear();
    SetDeferredShellEventInvoker(&RecordInvocation);
    SetInterstitialLoadedPending();
    SetBannerClickedPending();
    SetDisplaysUpdatedPending();
    SetDisplaysUpdatedPending();
    DeliverDeferredShellEvents();
    EXPECT_EQ(s_Invoked, (std::vector<std::string>{"NexilEngine.Display.FireDisplaysUpdated",
                                                   "NexilEngine.ADBannerView.FireBannerWasClicked",
                                                   "NexilEngine.ADInterstitialAd.FireInterstitialWasLoaded"}));
    EXPECT_TRUE(IsDeferredShellEventPending(kBannerClickedEvent));

    s_Invoked.clear();
    SetDeferredShellEventInvoker(nullptr);
    SetBannerLoadedPending();
    DeliverDeferredShellEvents();
    EXPECT_TRUE(s_Invoked.empty());
    for (int event = 0; event < kDeferredShellEventCount; ++event)
        EXPECT_FALSE(IsDeferredShellEventPending(DeferredShellEvent(event))) << event;
    EXPECT_STREQ(DeferredShellEventMethodName(kBannerLoadedEvent), "NexilEngine.ADBannerView.FireBannerWasLoaded");
}

namespace
{
class ApplicationPathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        m_Home = m_Root + "/home";
        std::filesystem::create_directories(m_Home + "/Library/Caches");
        std::filesystem::create_directories(m_Root + "/outside");
        SetApplicationHome(m_Home);
    }
    void TearDown() override
    {
        SetApplicationHome(std::string());
        SetApplicationShellFolders(ApplicationShellFolders());
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    static void Touch(const std::string& path) { std::ofstream(path) << "x"; }
    static bool HasBackupFlag(const std::string& path)
    {
        unsigned char value = 0;
        return getxattr(path.c_str(), "user.com.apple.MobileBackup", &value, 1) == 1 && value == 1;
    }

    std::string m_Root;
    std::string m_Home;
};
} // namespace

TEST_F(ApplicationPathsTest, UserDirectories_LieInsideTheHome)
{
    EXPECT_EQ(GetUserDirectory(kDocumentsDirectory), m_Home + "/Documents");
    EXPECT_EQ(GetUserDirectory(kLibraryDirectory), m_Home + "/Library");
    EXPECT_EQ(GetUserDirectory(kCachesDirectory), m_Home + "/Library/Caches");
    InstallApplicationShellFolders();
    EXPECT_EQ(GetPersistentDataPath(), m_Home + "/Documents");
    EXPECT_EQ(GetTemporaryCachePath(), m_Home + "/Library/Caches");
    EXPECT_FALSE(GetBundlePath().empty());
}

TEST_F(ApplicationPathsTest, PathsOutsideTheHome_AreRefusedByTheNoBackupCall)
{
    const std::string inside = m_Home + "/Library/Caches/file";
    const std::string outside = m_Root + "/outside/file";
    Touch(inside);
    Touch(outside);
    std::filesystem::create_symlink(m_Root + "/outside", m_Home + "/link");

    const struct
    {
        std::string path;
        bool accepted;
    } cases[] = {
        {inside, true},
        {m_Home, true},
        {m_Home + "/Library/../Library/Caches/file", true},
        {outside, false},
        {m_Home + "/../outside/file", false},
        {m_Home + "/link/file", false},
        {m_Home + "x/file", false},
        {"relative/file", false},
        {"", false},
        {m_Home + "/missing/file", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(SetExcludeFromBackup(c.path), c.accepted);
        if (!c.accepted && !IsPathInsideApplicationHome(c.path))
        {
            EXPECT_EQ(log.CountContaining("SetNoBackupFlag"), 1);
        }
    }
    EXPECT_FALSE(HasBackupFlag(outside));
    // Where the file system keeps user attributes, the accepted file carries the flag.
    unsigned char probe = 0;
    if (getxattr(inside.c_str(), "user.com.apple.MobileBackup", &probe, 1) >= 0 || errno != ENOTSUP)
    {
        EXPECT_TRUE(HasBackupFlag(inside));
    }
}

TEST_F(ApplicationPathsTest, WithoutAHome_NothingIsInsideIt)
{
    SetApplicationHome(std::string());
    EXPECT_EQ(GetUserDirectory(kDocumentsDirectory), "");
    EXPECT_FALSE(IsPathInsideApplicationHome("/tmp"));
}
