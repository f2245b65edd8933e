/*
 * Feeds the plugins' entry points to the managed runtime and lets test scripts read and drive the
 * plugin clients. InstallGamePluginEntryPoints builds the name-to-function table and sets the
 * message receiver; RegisterGamePluginHooks binds the internal calls. Those calls work on shared
 * instances, so what one test leaves there can be seen by the next until the Reset calls run.
 * Lists go back to scripts as one string with a newline after each entry.
 */
#include "tests/game/support/GamePluginHooks.h"

#include "Classes/Plugins/PluginEntryPoints.h"
#include "Classes/Plugins/PushNotificationClient.h"
#include "Classes/Plugins/StoreChannelAccountClient.h"
#include "Classes/Plugins/VrSdkConector.h"
#include "Runtime/Mono/GameObjectScriptMessages.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/NativeEntryPoints.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/object.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The channel's first payment package's answer for a paid bill.
constexpr int kFirstPackageSuccess = 1;

// File scope keeps the array passed to RegisterNativeEntryPoints alive after the install returns.
std::vector<NativeEntryPoint> s_EntryPoints;

bool DeliverToGameObject(GameObject& target, const char* methodName, MonoObject* argument)
{
    return SendScriptMessage(target, methodName, argument);
}

std::string ToUtf8(MonoString* text)
{
    // A null managed string becomes an empty one, so the callers need no check of their own.
    if (text == nullptr)
        return std::string();
    // Mono allocates this buffer, so it is copied and then released with mono_free.
    char* bytes = mono_string_to_utf8(text);
    std::string result(bytes);
    mono_free(bytes);
    return result;
}

// The client's request lines, one per line.
MonoString* TestChannel_Calls()
{
    // Each entry ends in a newline, the last one too: calls "a" and "b" give "a\nb\n", and no
    // calls give an empty string.
    std::string lines;
    for (const std::string& call : StoreChannelAccountClient::defaultPlatform().calls())
        lines += call + "\n";
    return CreateScriptingString(lines.c_str());
}

// The payments' bill number and fee, "bill fee" one per line.
MonoString* TestChannel_Payments()
{
    std::string lines;
    for (const StoreChannelPayment& payment : StoreChannelAccountClient::defaultPlatform().payments())
        lines += payment.billNumber + " " + payment.fee + "\n";
    return CreateScriptingString(lines.c_str());
}

void TestChannel_Reset()
{
    StoreChannelAccountClient::defaultPlatform().clearRecord();
    VrSdkConector::sharedInstance().resetForTests();
}

// The first payment package reports the bill as paid, as the channel does
// on its own thread.
void TestChannel_PaymentSucceeded(MonoString* billNumber)
{
    // With no delegate set the payment answer is dropped silently; otherwise the delegate has run
    // by the time this returns.
    StoreChannelAccountDelegate* delegate = StoreChannelAccountClient::defaultPlatform().delegate();
    if (delegate != nullptr)
        delegate->firstPaymentPackageResult(kFirstPackageSuccess, ToUtf8(billNumber));
}

void TestScriptMessages_Send(MonoString* objectName, MonoString* methodName, MonoString* text)
{
    SendScriptMessage(ToUtf8(objectName).c_str(), ToUtf8(methodName).c_str(), ToUtf8(text).c_str());
}

// The scheduled local notifications, "seconds-from-now text" one per line,
// the seconds rounded to whole ones.
MonoString* TestDevice_Pushes()
{
    // Read once, so all lines count from the same moment. A fireDate of 1060.0 at now 1000.2 is
    // 59.8 seconds away and is listed as 60; a date already past gives a negative number.
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string lines;
    for (const ScheduledLocalNotification& push : PushNotificationClient::shared().scheduledNotifications())
        lines += std::to_string(std::llround(push.fireDate - now)) + " " + push.alertBody + "\n";
    return CreateScriptingString(lines.c_str());
}

int TestDevice_PushClears()
{
    return PushNotificationClient::shared().record().localNotificationClears;
}

void TestDevice_Reset()
{
    // Clearing comes first, so any trace it leaves in the record goes with the reset.
    PushNotificationClient::shared().clearLocalNotifications();
    PushNotificationClient::shared().resetRecord();
}

int TestScriptMessages_QueuedCount()
{
    return static_cast<int>(ScriptMessageQueue::Get().GetQueuedCount());
}
} // namespace

void InstallGamePluginEntryPoints()
{
    size_t count = 0;
    const PluginEntryPoint* entries = GetPluginEntryPoints(&count);
    s_EntryPoints.clear();
    for (size_t i = 0; i < count; ++i)
        s_EntryPoints.push_back(NativeEntryPoint{entries[i].name, entries[i].function});
    // The pointer is taken only after the loop, because push_back may move the array while it
    // grows.
    RegisterNativeEntryPoints(s_EntryPoints.data(), s_EntryPoints.size());
    SetScriptMessageReceiver(&DeliverToGameObject);
}

void RegisterGamePluginHooks()
{
    // The casts drop the signatures, so the compiler cannot check them: parameters and return type
    // must be kept in step with the managed declarations by hand.
    AddInternalCall("TestChannel::Calls", reinterpret_cast<const void*>(&TestChannel_Calls));
    AddInternalCall("TestChannel::Payments", reinterpret_cast<const void*>(&TestChannel_Payments));
    AddInternalCall("TestChannel::Reset", reinterpret_cast<const void*>(&TestChannel_Reset));
    AddInternalCall("TestChannel::PaymentSucceeded", reinterpret_cast<const void*>(&TestChannel_PaymentSucceeded));
    AddInternalCall("TestDevice::Pushes", reinterpret_cast<const void*>(&TestDevice_Pushes));
    AddInternalCall("TestDevice::PushClears", reinterpret_cast<const void*>(&TestDevice_PushClears));
    AddInternalCall("TestDevice::Reset", reinterpret_cast<const void*>(&TestDevice_Reset));
    AddInternalCall("TestScriptMessages::Send", reinterpret_cast<const void*>(&TestScriptMessages_Send));
    AddInternalCall("TestScriptMessages::QueuedCount", reinterpret_cast<const void*>(&TestScriptMessages_QueuedCount));
}

void DeliverGameScriptMessages()
{
    ScriptMessageQueue::Get().DeliverAll();
}
