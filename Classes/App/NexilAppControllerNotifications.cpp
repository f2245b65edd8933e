// The application delegate's notification side: received local and remote
// notifications, the push client and the registration for remote
// notifications, notification actions, and URLs the application is asked to open.
#include "Classes/App/NexilAppController.h"
#include "Classes/App/PaymentResultClient.h"
#include "Classes/App/PushSettings.h"
#include "Classes/App/ShellLifecycleEntryPoints.h"
#include "Classes/App/URLHost.h"
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/Plugins/PushNotificationClient.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdlib>

// A const pointer at namespace scope is local to its file by default; the extern declarations in
// the included header are what make these names visible to other files.
const char* const kNexilDidReceiveLocalNotification = "kNexilDidReceiveLocalNotification";
const char* const kNexilDidReceiveRemoteNotification = "kNexilDidReceiveRemoteNotification";
const char* const kNexilDidRegisterForRemoteNotificationsWithDeviceToken =
    "kNexilDidRegisterForRemoteNotificationsWithDeviceToken";
const char* const kNexilDidFailToRegisterForRemoteNotificationsWithError =
    "kNexilDidFailToRegisterForRemoteNotificationsWithError";
const char* const kNexilOnOpenURL = "kNexilOnOpenURL";

namespace
{
constexpr const char* kPushChannel = "appstore";
// Has to equal the identifier that registerPushForIOS8 gives its action, which is a separate
// constant in another file.
constexpr const char* kAcceptActionIdentifier = "ACCEPT_IDENTIFIER";
constexpr const char* kPaymentResultHost = "safepay";
// The first system version with the category-based registration.
constexpr float kCategoryRegistrationVersion = 8.0f;
// Trailing characters of the device token that its log line shows.
constexpr size_t kShownTokenCharacters = 4;

// The token names this installation to the push service: logs show only its end.
std::string MaskedToken(const std::string& token)
{
    // A token of four characters or fewer is masked whole, since its end would be all of it. A
    // longer one keeps its length: "a1b2c3d4" becomes "****c3d4".
    if (token.size() <= kShownTokenCharacters)
        return std::string(token.size(), '*');
    return std::string(token.size() - kShownTokenCharacters, '*') + token.substr(token.size() - kShownTokenCharacters);
}
} // namespace

void NexilAppController::startPushClient(const LaunchOptions& options)
{
    // The settings are looked up by name in the process environment. Without them the push client
    // is not started and pushGameServer stays as it was.
    const std::optional<PushSettings> settings = ReadPushSettings(
        [](const char* name) -> const char* { return std::getenv(name); });
    if (!settings)
        return;
    PushNotificationClient& client = PushNotificationClient::shared();
    client.startApp(settings->accessId, settings->accessKey);
    // Kept in the controller because the device token arrives in a later call, which passes this
    // on to the client.
    pushGameServer = settings->gameServer;
    // The callback holds plain references to this controller and the client, so both must still
    // exist whenever the client runs it.
    client.initForReregister(
        [this, &client]
        {
            // An installation that is marked as unregistered is not registered again behind the
            // user's back.
            if (client.isUnregisterStatus())
                return;
            // The version is compared as a number, so "10.3" counts as later than 8.0, which a
            // text comparison would get wrong. Parsing stops at a second dot: "7.1.2" reads as 7.1
            // and takes the older registration.
            if (std::strtof(ShellSystemVersion(), nullptr) < kCategoryRegistrationVersion)
                registerPush();
            else
                registerPushForIOS8();
        });
    client.handleLaunching(
        options, [] { PrintConsole("push client: launch handled\n"); },
        [] { PrintConsole("push client: launch handling failed\n"); });
}

void NexilAppController::didReceiveLocalNotification(const LocalNotification& notification)
{
    // Observers of the notification centre hear of it first, then the shell, and the push client
    // last, when its entry for the notification is deleted.
    NotificationCenter::defaultCenter().postNotification(kNexilDidReceiveLocalNotification, this, notification);
    ShellReceivedLocalNotification(notification);
    PushNotificationClient& client = PushNotificationClient::shared();
    client.deleteLocalNotification(notification);
    client.clearLocalNotifications();
}

void NexilAppController::didReceiveRemoteNotification(const PayloadValue& payload)
{
    // The same order as for a local notification: observers, shell, push client.
    NotificationCenter::defaultCenter().postNotification(kNexilDidReceiveRemoteNotification, this, payload);
    ShellReceivedRemoteNotification(payload);
    PushNotificationClient::shared().handleReceiveNotification(payload);
}

void NexilAppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token)
{
    NotificationCenter::defaultCenter().postNotification(kNexilDidRegisterForRemoteNotificationsWithDeviceToken,
                                                         this, token);
    ShellRegisteredDeviceToken(token);
    PushNotificationClient& client = PushNotificationClient::shared();
    // This first call supplies the token's text, of which only the masked form is kept. The second
    // call below follows once the channel and game server are set, and reports how the
    // registration went.
    const std::string tokenText = MaskedToken(client.registerDevice(token));
    client.setChannel(kPushChannel);
    client.setGameServer(pushGameServer);
    // The masked text is captured by value, so the callback can still print it after this method
    // has returned.
    client.registerDevice(
        token, [tokenText] { PrintConsole("push client: registered device token %s\n", tokenText.c_str()); },
        [] { PrintConsole("push client: device token registration failed\n"); });
    PrintConsole("deviceTokenStr is %s\n", tokenText.c_str());
}

void NexilAppController::didFailToRegisterForRemoteNotificationsWithError(const PlatformError& error)
{
    NotificationCenter::defaultCenter().postNotification(kNexilDidFailToRegisterForRemoteNotificationsWithError,
                                                         this, error);
    ShellFailedToRegisterForRemoteNotifications(error);
    PrintConsole("Error: Error Domain=%s Code=%d \"%s\"\n", error.domain.c_str(), error.code,
                 error.localizedDescription.c_str());
}

void NexilAppController::handleActionWithIdentifier(const std::string& identifier, const PayloadValue&,
                                                    const std::function<void()>& completionHandler)
{
    if (identifier == kAcceptActionIdentifier)
        PrintConsole("ACCEPT_IDENTIFIER is clicked\n");
    // Calling an empty std::function throws, so a missing handler is skipped. The handler runs for
    // unknown identifiers too.
    if (completionHandler)
        completionHandler();
}

bool NexilAppController::openURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                                 const std::optional<PayloadValue>& annotation)
{
    PayloadValue::Dictionary info;
    info["url"] = PayloadValue::Text(url);
    // An absent value leaves its key out of the dictionary, so observers have to test for the key.
    if (sourceApplication)
        info["sourceApplication"] = PayloadValue::Text(*sourceApplication);
    if (annotation)
        info["annotation"] = *annotation;
    // Posted for every URL, including the payment results that are also processed below.
    NotificationCenter::defaultCenter().postNotification(kNexilOnOpenURL, this, info);
    // Only the host decides here; the scheme and the path are not looked at.
    if (URLHost(url) == kPaymentResultHost)
        PaymentResultClient::shared().processOrderWithPaymentResult(url);
    return true;
}
