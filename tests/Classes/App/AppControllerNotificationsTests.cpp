// The application delegate's notification side without the engine: what it
// posts, stores, tells the push client and the payment client, and how it
// registers for remote notifications.

#include "Classes/App/LocalNotificationDelivery.h"
#include "Classes/App/NexilAppController.h"
#include "Classes/App/PaymentResultClient.h"
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/Plugins/PushNotificationClient.h"
#include "Runtime/PlatformIOS/NotificationStore.h"
#include "tests/Classes/support/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::string s_SystemVersion;

// The facts source takes a plain function pointer, which cannot carry a captured value, so the
// version to report travels through s_SystemVersion.
std::string TestSystemVersion()
{
    return s_SystemVersion;
}

class AppControllerNotificationsTest : public ::testing::Test
{
protected:
    // The push client, payment client and application are singletons that outlive a test, so their
    // records are cleared here. The notification store is not, which is why the tests compare its
    // sizes with a count taken beforehand.
    void SetUp() override
    {
        PushNotificationClient::shared().clearLocalNotifications();
        PushNotificationClient::shared().resetRecord();
        PaymentResultClient::shared().clearRecord();
        SharedApplication().remoteNotifications = RemoteNotificationRequests();
        // All five observers are registered under the fixture's address, so TearDown can drop them
        // with one call.
        for (const char* name : {kNexilDidReceiveLocalNotification, kNexilDidReceiveRemoteNotification,
                                 kNexilDidRegisterForRemoteNotificationsWithDeviceToken,
                                 kNexilDidFailToRegisterForRemoteNotificationsWithError, kNexilOnOpenURL})
            NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                            [this](const Notification& n) { posted.push_back(n); });
    }

    // The observers' callbacks capture this fixture, so they must be gone before it is destroyed.
    // The environment and the device facts are process-wide and would otherwise leak into the next
    // test.
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(this);
        for (const char* name : {"NEXIL_PUSH_ACCESS_ID", "NEXIL_PUSH_ACCESS_KEY", "NEXIL_PUSH_GAME_SERVER"})
            unsetenv(name);
        SetDeviceFactsSource(DeviceFactsSource());
        ResetDeviceSettingsCaches();
    }

    // The access id 2200000001 lies above 2147483647, the largest signed 32-bit value, so a
    // conversion through a signed 32-bit integer would not yield the number the start test
    // expects. TearDown removes these variables again.
    static void SetPushSettings()
    {
        setenv("NEXIL_PUSH_ACCESS_ID", "2200000001", 1);
        setenv("NEXIL_PUSH_ACCESS_KEY", "TESTKEY00001", 1);
        setenv("NEXIL_PUSH_GAME_SERVER", "test-server", 1);
    }

    static void SetSystemVersion(const std::string& version)
    {
        // The version and its source are set before the caches are reset, so that the next query
        // reads the new version and not one remembered from an earlier call.
        s_SystemVersion = version;
        DeviceFactsSource source;
        source.systemVersion = &TestSystemVersion;
        SetDeviceFactsSource(source);
        ResetDeviceSettingsCaches();
    }

    // Built anew for each test, so pushGameServer does not carry over; its address is also the
    // expected sender of the posts.
    NexilAppController controller;
    // Copies of the posts in the order they arrived, from all five names together, so a size of 1
    // also proves that no other of these names was posted.
    std::vector<Notification> posted;
};

PayloadValue RemotePayload(const std::string& alert)
{
    return PayloadValue::Dict({{"aps", PayloadValue::Dict({{"alert", PayloadValue::Text(alert)}})}});
}

TEST_F(AppControllerNotificationsTest, LocalNotification_IsPostedThenStored_ThenDeletedAndClearedInThePushClient)
{
    ScheduledLocalNotification scheduled;
    scheduled.alertBody = "come back";
    PushNotificationClient::shared().scheduleLocalNotification(scheduled);
    const size_t storedBefore = GetNotificationStore().GetLocalNotifications().size();
    // Filled in by the observer below with the store's size at the moment of posting. If it equals
    // storedBefore, the post came before the store was changed.
    size_t storedWhenPosted = 0;
    NotificationCenter::defaultCenter().addObserver(
        &storedWhenPosted, kNexilDidReceiveLocalNotification, nullptr,
        [&](const Notification&) { storedWhenPosted = GetNotificationStore().GetLocalNotifications().size(); });

    controller.didReceiveLocalNotification(LocalNotification{"come back", {}});
    // The observer refers to locals of this test, so it is removed before they go out of scope. It
    // is keyed by a local's address, and TearDown, which removes by the fixture's address, would
    // not find it.
    NotificationCenter::defaultCenter().removeObserver(&storedWhenPosted);

    ASSERT_EQ(posted.size(), 1u);
    // Compared with the literal text, not the constant, so a change to the constant's value fails
    // here.
    EXPECT_EQ(posted[0].name, "kNexilDidReceiveLocalNotification");
    EXPECT_EQ(posted[0].object, &controller);
    // The pointer form of any_cast gives null for another type instead of throwing, so the check
    // below pins the exact type that observers have to cast to.
    const auto* info = std::any_cast<LocalNotification>(&posted[0].userInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->alertBody, "come back");
    EXPECT_EQ(storedWhenPosted, storedBefore);
    ASSERT_EQ(GetNotificationStore().GetLocalNotifications().size(), storedBefore + 1);
    EXPECT_EQ(GetNotificationStore().GetLocalNotifications().back().alertBody, "come back");
    const PushClientRecord record = PushNotificationClient::shared().record();
    // The push client is told to delete the received notification by its alert text and then to
    // clear the rest, so the one scheduled above is gone as well.
    EXPECT_EQ(record.deletedLocalNotifications, std::vector<std::string>{"come back"});
    EXPECT_EQ(record.localNotificationClears, 1);
    EXPECT_TRUE(PushNotificationClient::shared().scheduledNotifications().empty());
}

TEST_F(AppControllerNotificationsTest, RemoteNotification_IsPostedStoredAndHandedToThePushClient)
{
    const size_t storedBefore = GetNotificationStore().GetRemoteNotifications().size();
    controller.didReceiveRemoteNotification(RemotePayload("gift"));
    // Not a dictionary: posted and handed on, but the store keeps only dictionaries.
    controller.didReceiveRemoteNotification(PayloadValue::Text("odd"));

    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, "kNexilDidReceiveRemoteNotification");
    const auto* payload = std::any_cast<PayloadValue>(&posted[0].userInfo);
    ASSERT_NE(payload, nullptr);
    ASSERT_NE(payload->Find("aps"), nullptr);
    // Two payloads were received but the store grew by one: the text payload was left out, while
    // the push client's record below counts both.
    ASSERT_EQ(GetNotificationStore().GetRemoteNotifications().size(), storedBefore + 1);
    EXPECT_EQ(GetNotificationStore().GetRemoteNotifications().back().alertBody, "gift");
    EXPECT_EQ(PushNotificationClient::shared().record().handledRemotePayloads.size(), 2u);
}

TEST_F(AppControllerNotificationsTest, DeviceToken_IsPostedStoredAndRegistered_AndLoggedOnlyMasked)
{
    // Set directly, because startPushClient, which otherwise fills it from the settings, is not
    // called in this test.
    controller.pushGameServer = "test-server";
    const std::vector<uint8_t> token = {0xde, 0xad, 0xbe, 0xef, 0x01, 0x02};
    ConsoleRecorder console;
    controller.didRegisterForRemoteNotificationsWithDeviceToken(token);

    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "kNexilDidRegisterForRemoteNotificationsWithDeviceToken");
    const auto* postedToken = std::any_cast<std::vector<uint8_t>>(&posted[0].userInfo);
    ASSERT_NE(postedToken, nullptr);
    EXPECT_EQ(*postedToken, token);
    EXPECT_TRUE(GetNotificationStore().HasDeviceToken());
    EXPECT_EQ(GetNotificationStore().GetDeviceToken(), token);
    const PushClientRecord record = PushNotificationClient::shared().record();
    // One callback hands the same token to the push client twice, so the expected list holds it
    // two times.
    EXPECT_EQ(record.registeredTokens, (std::vector<std::vector<uint8_t>>{token, token}));
    EXPECT_EQ(record.channel, "appstore");
    EXPECT_EQ(record.gameServer, "test-server");
    // The six bytes make twelve hex digits, deadbeef0102. The first eight are replaced by stars
    // and only the last four are shown, so the second check makes sure that the start of the token
    // is not printed anywhere.
    EXPECT_TRUE(console.contains("deviceTokenStr is ********0102\n")) << console.text();
    EXPECT_FALSE(console.contains("deadbeef")) << console.text();
}

TEST_F(AppControllerNotificationsTest, RegistrationFailure_IsPostedStoredAndLogged)
{
    ConsoleRecorder console;
    controller.didFailToRegisterForRemoteNotificationsWithError(
        PlatformError{"NexilPushErrorDomain", 3010, "remote notifications are not supported"});

    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "kNexilDidFailToRegisterForRemoteNotificationsWithError");
    const auto* error = std::any_cast<PlatformError>(&posted[0].userInfo);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, 3010);
    // The store keeps only the description, while the post carries the whole error and the console
    // line adds the domain and the code.
    EXPECT_EQ(GetNotificationStore().GetRegistrationError(), "remote notifications are not supported");
    EXPECT_TRUE(console.contains(
        "Error: Error Domain=NexilPushErrorDomain Code=3010 \"remote notifications are not supported\"\n"))
        << console.text();
}

TEST_F(AppControllerNotificationsTest, OpenURL_PostsOnlyTheGivenKeys_AndHandsPaymentResultsOn)
{
    struct Case
    {
        const char* url;
        std::optional<std::string> source;
        std::optional<PayloadValue> annotation;
        // The keys expected in the posted dictionary, written in the order that iterating it
        // gives, which is alphabetical. Comparing the full list also catches a key posted for an
        // argument that was not given.
        std::vector<std::string> keys;
        bool paymentResult;
    };
    // The last two cases differ in where safepay stands: as the host it marks a payment result, as
    // the path behind another host it does not.
    const Case cases[] = {
        {"nexilgame://open/level", std::nullopt, std::nullopt, {"url"}, false},
        {"nexilgame://open", std::string("com.example.mail"), std::nullopt, {"sourceApplication", "url"}, false},
        {"nexilgame://open", std::nullopt, PayloadValue::Number(3), {"annotation", "url"}, false},
        {"nexilgame://safepay/?resultStatus=9000", std::string("com.example.pay"), PayloadValue::Text("a"),
         {"annotation", "sourceApplication", "url"}, true},
        {"nexilgame://other/safepay", std::nullopt, std::nullopt, {"url"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        // The fixture gathers posts over the whole test, so each case starts empty; otherwise the
        // size check below would fail from the second case on.
        posted.clear();
        PaymentResultClient::shared().clearRecord();
        // The result is true for every URL, whether or not it is a payment result.
        EXPECT_TRUE(controller.openURL(c.url, c.source, c.annotation));
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, "kNexilOnOpenURL");
        EXPECT_EQ(posted[0].object, &controller);
        const auto* info = std::any_cast<PayloadValue::Dictionary>(&posted[0].userInfo);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> keys;
        for (const auto& entry : *info)
            keys.push_back(entry.first);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(info->at("url").text, c.url);
        if (c.source)
        {
            EXPECT_EQ(info->at("sourceApplication").text, *c.source);
        }
        const std::vector<std::string> results = PaymentResultClient::shared().processedResults();
        // A payment URL must be handed on once and unchanged; for the other cases the list has to
        // stay empty.
        EXPECT_EQ(results, c.paymentResult ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }
}

TEST_F(AppControllerNotificationsTest, NotificationAction_LogsOnlyTheAcceptAction_AndAlwaysCompletes)
{
    // The empty identifier stands for an action that is neither of the two known ones; it must
    // complete too.
    for (const char* identifier : {"ACCEPT_IDENTIFIER", "DECLINE_IDENTIFIER", ""})
    {
        SCOPED_TRACE(identifier);
        ConsoleRecorder console;
        int completions = 0;
        controller.handleActionWithIdentifier(identifier, RemotePayload("invite"), [&] { ++completions; });
        // On iOS the system waits for this handler after an action, so it has to run exactly once,
        // also for actions that are otherwise ignored.
        EXPECT_EQ(completions, 1);
        // Comparing two booleans covers both directions: the line must appear for the accept
        // action and must be absent for the others.
        EXPECT_EQ(console.contains("ACCEPT_IDENTIFIER is clicked\n"), std::string(identifier) == "ACCEPT_IDENTIFIER");
    }
}

TEST_F(AppControllerNotificationsTest, PushStart_RegistersWithTheFormOfTheSystemVersion)
{
    SetPushSettings();
    // 7.1.2 takes the older registration by types, 8.0 and later the one with settings and
    // categories. 12 guards the comparison itself: as text it sorts before 8.0, so only a numeric
    // comparison picks the newer form.
    for (const char* version : {"7.1.2", "8.0", "12"})
    {
        SCOPED_TRACE(version);
        SetSystemVersion(version);
        PushNotificationClient::shared().resetRecord();
        // The registrations are counters, so without a reset each version would add to the counts
        // of the one before.
        SharedApplication().remoteNotifications = RemoteNotificationRequests();
        LaunchOptions options;
        options.remoteNotification = RemotePayload("launch");
        controller.startPushClient(options);

        const PushClientRecord record = PushNotificationClient::shared().record();
        EXPECT_TRUE(record.started);
        EXPECT_EQ(record.accessId, 2200000001u);
        EXPECT_EQ(record.launchHandlings, 1);
        EXPECT_EQ(controller.pushGameServer, "test-server");
        const RemoteNotificationRequests& requests = SharedApplication().remoteNotifications;
        if (std::string(version) == "7.1.2")
        {
            EXPECT_EQ(requests.typeRegistrations, 1);
            EXPECT_EQ(requests.registeredTypes, 7u);
            EXPECT_TRUE(requests.userNotificationSettings.empty());
            // The two forms exclude each other: this branch expects no settings and no remote
            // registration, and the newer versions below expect no registration by types.
            EXPECT_EQ(requests.remoteRegistrations, 0);
            continue;
        }
        EXPECT_EQ(requests.typeRegistrations, 0);
        EXPECT_EQ(requests.remoteRegistrations, 1);
        ASSERT_EQ(requests.userNotificationSettings.size(), 1u);
        const UserNotificationSettings& settings = requests.userNotificationSettings[0];
        EXPECT_EQ(settings.types, 7u);
        ASSERT_EQ(settings.categories.size(), 1u);
        EXPECT_EQ(settings.categories[0].identifier, "INVITE_CATEGORY");
        // The category offers its action in both contexts, so the same single action is expected
        // in each list.
        for (const auto* actions : {&settings.categories[0].defaultContextActions,
                                    &settings.categories[0].minimalContextActions})
        {
            ASSERT_EQ(actions->size(), 1u);
            const UserNotificationAction& action = actions->front();
            EXPECT_EQ(action.identifier, "ACCEPT_IDENTIFIER");
            EXPECT_EQ(action.title, "Accept");
            EXPECT_TRUE(action.foregroundActivation);
            EXPECT_FALSE(action.destructive);
            EXPECT_FALSE(action.authenticationRequired);
        }
    }
}

TEST_F(AppControllerNotificationsTest, PushStart_DoesNotRegisterWhenUnregistered_NorStartWithoutSettings)
{
    SetSystemVersion("12");
    // Runs before SetPushSettings, as the variables stay set until TearDown. Without them the
    // client neither starts nor handles the launch.
    controller.startPushClient(LaunchOptions());
    EXPECT_FALSE(PushNotificationClient::shared().record().started);
    EXPECT_EQ(PushNotificationClient::shared().record().launchHandlings, 0);

    SetPushSettings();
    PushNotificationClient::shared().setUnregisterStatus(true);
    controller.startPushClient(LaunchOptions());
    // The unregister status holds back only the registration with the system; the client itself
    // still starts. Both counters are checked, so neither form of registration slips through.
    EXPECT_TRUE(PushNotificationClient::shared().record().started);
    EXPECT_EQ(SharedApplication().remoteNotifications.remoteRegistrations, 0);
    EXPECT_EQ(SharedApplication().remoteNotifications.typeRegistrations, 0);
}
} // namespace

namespace
{
TEST_F(AppControllerNotificationsTest, DueScheduledNotification_IsReceivedOnce_AndTheReceiptClearsTheRest)
{
    ScheduledLocalNotification due;
    due.fireDate = 1000.0;
    due.alertBody = "energy is full";
    due.userInfo = {{"clockID", "myid"}};
    // Copies the due one and changes only the time and the text, so the half second between them
    // decides which is delivered.
    ScheduledLocalNotification later = due;
    later.fireDate = 1000.5;
    later.alertBody = "later";
    // Scheduled ahead of the one that falls due first, so delivery has to go by the fire date and
    // not by the order of scheduling.
    PushNotificationClient::shared().scheduleLocalNotification(later);
    PushNotificationClient::shared().scheduleLocalNotification(due);

    DeliverDueLocalNotifications(controller, 999.0);
    EXPECT_TRUE(posted.empty());

    // A fire date equal to the current time counts as due: 1000.0 is delivered at 1000.0, while
    // 1000.5 is not.
    DeliverDueLocalNotifications(controller, 1000.0);
    ASSERT_EQ(posted.size(), 1u);
    const auto* received = std::any_cast<LocalNotification>(&posted[0].userInfo);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->alertBody, "energy is full");
    ASSERT_EQ(received->userInfo.count("clockID"), 1u);
    // The scheduled user info holds plain strings, and they arrive as text payload values under
    // the same keys.
    EXPECT_EQ(received->userInfo.at("clockID").text, "myid");
    // A received local notification clears every scheduled one, so the later one never fires.
    DeliverDueLocalNotifications(controller, 2000.0);
    EXPECT_EQ(posted.size(), 1u);
}
} // namespace
