/*
 * Calls the plugin's C entry points by name and checks their effects: texts returned as heap
 * copies, messages queued for a named receiver, a quit dialog, and scheduled local notifications.
 * The fixture replaces the bundle, the alert presenter, the terminator and the device facts with
 * versions that return fixed values or record calls. Queued messages, scheduled notifications and
 * device caches are shared by the whole process, so they are cleared around the tests.
 */
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Plugins/OrvaneDeviceIosInfoConetor.h"
#include "Classes/Plugins/PushNotificationClient.h"
#include "Classes/Plugins/QuitDialog.h"
#include "Runtime/PlatformIOS/BundleInfo.h"
#include "tests/Classes/Plugins/PluginTestSupport.h"
#include "tests/Classes/support/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace
{
class MapBundleInfo : public BundleInfo
{
public:
    bool getString(const char* key, std::string* value) override
    {
        auto found = strings.find(key);
        if (found == strings.end())
            return false;
        *value = found->second;
        return true;
    }
    std::map<std::string, std::string> strings;
};

class RecordingAlertPresenter : public AlertPresenter
{
public:
    void show(const std::string& shownTitle, const std::string& shownMessage,
              const std::vector<std::string>& shownButtons, const std::function<void(int)>& clicked) override
    {
        ++shown;
        title = shownTitle;
        message = shownMessage;
        buttons = shownButtons;
        // Keeps the callback instead of answering, so a test decides when a button is pressed and
        // which one.
        press = clicked;
    }
    int shown = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int)> press;
};

// The terminator is a plain function without a context argument, so its count has to live outside
// the fixture.
int s_Terminations = 0;
void CountTermination()
{
    ++s_Terminations;
}

std::string TestModel()
{
    return "iPhone5,3";
}
std::string TestVersion()
{
    return "7.1";
}

// Seconds since the epoch as a double, the same scale as a notification's fireDate, so the two can
// be compared directly.
double Now()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
} // namespace

class OrvanePluginTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetBundleInfo(&m_Bundle);
        SetAlertPresenter(&m_Alerts);
        SetApplicationTerminator(&CountTermination);
        s_Terminations = 0;
        SetDeviceFactsSource(DeviceFactsSource{&TestModel, nullptr, &TestVersion});
        // Device values are cached, so the caches are dropped after the source changes, here and
        // in TearDown; otherwise a value from the earlier source could be returned.
        ResetDeviceSettingsCaches();
        PushNotificationClient::shared().clearLocalNotifications();
        // Discards messages left over from earlier tests, so the receiver test sees its own two.
        TakeQueuedMessages();
    }
    void TearDown() override
    {
        // The installed objects are members of the fixture, so the global pointers are cleared
        // before those members are destroyed.
        SetBundleInfo(nullptr);
        SetAlertPresenter(nullptr);
        SetApplicationTerminator(nullptr);
        SetDeviceFactsSource(DeviceFactsSource{});
        ResetDeviceSettingsCaches();
        PushNotificationClient::shared().clearLocalNotifications();
    }

    MapBundleInfo m_Bundle;
    RecordingAlertPresenter m_Alerts;
};

TEST_F(OrvanePluginTests, AppTexts_AreFreshHeapCopiesOfTheBundleEntries_OrNullWhenMissing)
{
    m_Bundle.strings = {{"CFBundleShortVersionString", "1.2.3"}, {"CFBundleVersion", "45"}};
    auto version = EntryPoint<char*()>("OrvaneGetAppVersion");
    char* first = version();
    char* second = version();
    // Neither copy has been released yet, so different addresses prove two separate allocations.
    EXPECT_NE(first, second);
    EXPECT_EQ(TakeHeapText(first), "1.2.3");
    EXPECT_EQ(TakeHeapText(second), "1.2.3");
    EXPECT_EQ(TakeHeapText(EntryPoint<char*()>("OrvaneGetAppBundleVersion")()), "45");
    // A missing entry gives null, not an empty string.
    EXPECT_EQ(EntryPoint<char*()>("OrvaneGetAppName")(), nullptr);

    // The entry is added after the first call, so the name has to be looked up again on each call.
    m_Bundle.strings["CFBundleDisplayName"] = "Game";
    EXPECT_EQ(TakeHeapText(EntryPoint<char*()>("OrvaneGetAppName")()), "Game");
}

TEST_F(OrvanePluginTests, SystemTexts_ComeFromTheDevice)
{
    EXPECT_EQ(TakeHeapText(EntryPoint<char*()>("OrvaneGetIOSVersion")()), "7.1");
    EXPECT_EQ(TakeHeapText(EntryPoint<char*()>("OrvaneGetIOSModel")()), "iPhone5,3");
}

TEST_F(OrvanePluginTests, Receiver_NamesTheObjectOfThePluginsMessages)
{
    EntryPoint<void(const char*)>("OrvaneSetNexilReceiver")("Info");
    OrvaneDeviceIosInfoConetor::sharedInstance().sendMessage("Hello", "x");
    // A null receiver clears the name. The next message is still queued, with an empty object
    // name.
    EntryPoint<void(const char*)>("OrvaneSetNexilReceiver")(nullptr);
    OrvaneDeviceIosInfoConetor::sharedInstance().sendMessage("Again", "");
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{{"Info", "Hello", "x"}, {"", "Again", ""}}));
}

TEST_F(OrvanePluginTests, GameQuit_ShowsOneConfirmButton_AndOnlyThatButtonEndsTheApplication)
{
    EntryPoint<void(const char*, const char*)>("OrvaneGameQuit")("Quit?", "Really");
    ASSERT_EQ(m_Alerts.shown, 1);
    EXPECT_EQ(m_Alerts.title, "Quit?");
    EXPECT_EQ(m_Alerts.message, "Really");
    EXPECT_EQ(m_Alerts.buttons, std::vector<std::string>{"确定"});
    // The call returned with the dialog up; the game goes on.
    EXPECT_EQ(s_Terminations, 0);
    // The dialog has one button, at index 0, so index 1 must not end the application.
    m_Alerts.press(1);
    EXPECT_EQ(s_Terminations, 0);
    m_Alerts.press(0);
    EXPECT_EQ(s_Terminations, 1);
}

TEST_F(OrvanePluginTests, GameQuit_WithNullTexts_ShowsEmptyTexts)
{
    EntryPoint<void(const char*, const char*)>("OrvaneGameQuit")(nullptr, nullptr);
    ASSERT_EQ(m_Alerts.shown, 1);
    EXPECT_EQ(m_Alerts.title, "");
    EXPECT_EQ(m_Alerts.message, "");
}

TEST_F(OrvanePluginTests, DefaultPresenter_WithoutVideo_AnswersTheButtonAtOnce)
{
    // With no presenter set, the default one takes over. Without video it presses the button
    // itself, so the termination is counted before OrvaneGameQuit returns; the counting terminator
    // keeps the process alive.
    SetAlertPresenter(nullptr);
    EntryPoint<void(const char*, const char*)>("OrvaneGameQuit")("t", "m");
    EXPECT_EQ(s_Terminations, 1);
}

TEST_F(OrvanePluginTests, PushLocalNotification_SchedulesAtNowPlusTheDelay)
{
    auto push = EntryPoint<void(const char*, int64_t)>("PushLocalNotifaction");
    ConsoleRecorder console;
    const double before = Now();
    push("now", 0);
    push("later", 60);
    // A negative delay is neither refused nor raised to zero; the notification is kept with a date
    // 30 seconds in the past.
    push("past", -30);
    // Just the low 32 bits of the delay count: 2^32 + 5 is scheduled 5 seconds ahead. The null
    // text becomes an empty body.
    push(nullptr, (int64_t(1) << 32) + 5);
    const double after = Now();
    EXPECT_TRUE(console.contains("PushLocalNotifaction"));

    const auto scheduled = PushNotificationClient::shared().scheduledNotifications();
    ASSERT_EQ(scheduled.size(), 4u);
    const double delays[] = {0.0, 60.0, -30.0, 5.0};
    const char* bodies[] = {"now", "later", "past", ""};
    for (size_t i = 0; i < scheduled.size(); ++i)
    {
        SCOPED_TRACE(bodies[i]);
        // The call read the clock somewhere between before and after, so the fire date must lie
        // between those two times plus the delay. For "later" that is before + 60 to after + 60.
        EXPECT_GE(scheduled[i].fireDate, before + delays[i]);
        EXPECT_LE(scheduled[i].fireDate, after + delays[i]);
        EXPECT_EQ(scheduled[i].alertBody, bodies[i]);
        EXPECT_EQ(scheduled[i].badgeNumber, -1);
        EXPECT_EQ(scheduled[i].alertAction, "确定");
        EXPECT_EQ(scheduled[i].userInfo, (std::map<std::string, std::string>{{"clockID", "myid"}}));
    }
}

TEST_F(OrvanePluginTests, ClearPushLocalNotification_RemovesEveryScheduledOne)
{
    auto clear = EntryPoint<void()>("ClearPushLocalNotifaction");
    ConsoleRecorder console;
    // The first clear runs with nothing scheduled and must still write its line to the console.
    clear();
    EXPECT_TRUE(console.contains("ClearPushLocalNotifaction"));
    EntryPoint<void(const char*, int64_t)>("PushLocalNotifaction")("a", 10);
    clear();
    EXPECT_TRUE(PushNotificationClient::shared().scheduledNotifications().empty());
}
