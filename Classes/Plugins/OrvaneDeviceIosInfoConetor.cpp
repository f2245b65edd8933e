/*
 * Gives script code a C interface to app and device details, a quit dialog and local
 * notifications. The exported functions turn C strings into std::string, call one of two shared
 * objects, and hand text results back as plugin heap strings. The name of the script receiver is
 * the state kept here: it is set from outside under a mutex and read again for each message sent.
 */
#include "Classes/Plugins/OrvaneDeviceIosInfoConetor.h"

#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Plugins/PluginHeapString.h"
#include "Classes/Plugins/PushNotificationClient.h"
#include "Classes/Plugins/QuitDialog.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/PlatformIOS/BundleInfo.h"
#include "Runtime/foundation/logging/Logging.h"

#include <chrono>

namespace
{
// Position in the button list given to the alert; GameQuit passes a single title, so its button is
// 0.
constexpr int kQuitButtonIndex = 0;
constexpr int kNoBadgeChange = -1;

// A key that can't be read gives no value, which HeapCopy later turns into a null pointer for the
// caller.
std::optional<std::string> BundleString(const char* key)
{
    std::string value;
    if (!GetBundleInfo().getString(key, &value))
        return std::nullopt;
    return value;
}

// Keeps a null pointer distinct from an empty string, and avoids building a std::string from null,
// which is undefined.
std::optional<std::string> Text(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    return std::string(text);
}

// An empty string is still copied; only a missing value gives null.
char* HeapCopy(const std::optional<std::string>& text)
{
    return text ? CopyToPluginHeapString(*text) : nullptr;
}

double SecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
} // namespace

OrvaneDeviceIosInfoConetor& OrvaneDeviceIosInfoConetor::sharedInstance()
{
    // Created on first use, with initialisation that is thread-safe by the language, and never
    // deleted, so references and callbacks holding it stay valid until the process ends.
    static OrvaneDeviceIosInfoConetor* s_Instance = new OrvaneDeviceIosInfoConetor();
    return *s_Instance;
}

void OrvaneDeviceIosInfoConetor::setNexilMsgReceiver(const std::string& receiver)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NexilMsgReceiver = receiver;
}

// Returns a copy made under the lock, so a receiver set meanwhile on another thread can't change
// the text in the caller's hands.
std::string OrvaneDeviceIosInfoConetor::nexilMsgReceiver()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_NexilMsgReceiver;
}

std::optional<std::string> OrvaneDeviceIosInfoConetor::GetAppVersion()
{
    return BundleString("CFBundleShortVersionString");
}

std::optional<std::string> OrvaneDeviceIosInfoConetor::GetAppName()
{
    return BundleString("CFBundleDisplayName");
}

std::optional<std::string> OrvaneDeviceIosInfoConetor::GetAppBundleVersion()
{
    return BundleString("CFBundleVersion");
}

std::optional<std::string> OrvaneDeviceIosInfoConetor::GetIOSVersion()
{
    return Text(ShellSystemVersion());
}

std::optional<std::string> OrvaneDeviceIosInfoConetor::GetIOSModel()
{
    return Text(ShellDeviceModel());
}

// Only asks for the dialog; the application ends later, if the callback reports the quit button.
// The captured pointer relies on the shared instance never being destroyed.
void OrvaneDeviceIosInfoConetor::GameQuit(const std::string& title, const std::string& message)
{
    GetAlertPresenter().show(title, message, {kConfirmButtonTitle},
                             [this](int buttonIndex) { alertViewClickedButtonAtIndex(buttonIndex); });
}

void OrvaneDeviceIosInfoConetor::alertViewClickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex == kQuitButtonIndex)
        TerminateApplication();
}

void OrvaneDeviceIosInfoConetor::sendMessage(const std::string& method, const std::string& param)
{
    // The temporary receiver string lives until the end of this full expression, so its c_str
    // stays valid throughout the call. The mutex is already released by then.
    SendScriptMessage(nexilMsgReceiver().c_str(), method.c_str(), param.c_str());
}

orvanePushConector& orvanePushConector::sharedInstance()
{
    static orvanePushConector* s_Instance = new orvanePushConector();
    return *s_Instance;
}

void orvanePushConector::PushLocalNotifaction(const std::string& text, int32_t delaySeconds)
{
    PrintConsoleLog("PushLocalNotifaction\n");
    ScheduledLocalNotification notification;
    // The delay becomes an absolute time: at 1000.5 seconds a delay of 60 gives 1060.5. Zero means
    // now, and a negative delay gives a time already past.
    notification.fireDate = SecondsSinceEpoch() + double(delaySeconds);
    notification.alertBody = text;
    notification.badgeNumber = kNoBadgeChange;
    notification.alertAction = kConfirmButtonTitle;
    // The same entry goes with every notification, so it can't tell one from another.
    notification.userInfo = {{"clockID", "myid"}};
    PushNotificationClient::shared().scheduleLocalNotification(notification);
}

void orvanePushConector::ClearPushLocalNotifaction()
{
    PrintConsoleLog("ClearPushLocalNotifaction\n");
    PushNotificationClient::shared().clearLocalNotifications();
}

// C linkage keeps these names unmangled, so they can be looked up by their plain names.
extern "C"
{
void OrvaneSetNexilReceiver(const char* receiver)
{
    OrvaneDeviceIosInfoConetor::sharedInstance().setNexilMsgReceiver(PluginArgumentText(receiver));
}

char* OrvaneGetAppVersion()
{
    // The optional is a temporary that ends with this statement, so the caller is given a heap
    // copy rather than a pointer into it.
    return HeapCopy(OrvaneDeviceIosInfoConetor::sharedInstance().GetAppVersion());
}

char* OrvaneGetAppName()
{
    return HeapCopy(OrvaneDeviceIosInfoConetor::sharedInstance().GetAppName());
}

char* OrvaneGetAppBundleVersion()
{
    return HeapCopy(OrvaneDeviceIosInfoConetor::sharedInstance().GetAppBundleVersion());
}

char* OrvaneGetIOSVersion()
{
    return HeapCopy(OrvaneDeviceIosInfoConetor::sharedInstance().GetIOSVersion());
}

char* OrvaneGetIOSModel()
{
    return HeapCopy(OrvaneDeviceIosInfoConetor::sharedInstance().GetIOSModel());
}

void OrvaneGameQuit(const char* title, const char* message)
{
    OrvaneDeviceIosInfoConetor::sharedInstance().GameQuit(PluginArgumentText(title), PluginArgumentText(message));
}

void PushLocalNotifaction(const char* text, int64_t delaySeconds)
{
    // The 64-bit argument is narrowed, so the delay must fit in 32 bits: 2147483647 seconds is the
    // largest that passes unchanged.
    orvanePushConector::sharedInstance().PushLocalNotifaction(PluginArgumentText(text),
                                                              static_cast<int32_t>(delaySeconds));
}

void ClearPushLocalNotifaction()
{
    orvanePushConector::sharedInstance().ClearPushLocalNotifaction();
}
}
