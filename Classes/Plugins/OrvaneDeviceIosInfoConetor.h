#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

// The studio's device-information plugin: the application's version texts,
// the system version and model, and the blocking quit dialog.
class OrvaneDeviceIosInfoConetor
{
public:
    static OrvaneDeviceIosInfoConetor& sharedInstance();

    void setNexilMsgReceiver(const std::string& receiver);
    std::string nexilMsgReceiver();

    // No value when the information entry is missing.
    std::optional<std::string> GetAppVersion();
    std::optional<std::string> GetAppName();
    std::optional<std::string> GetAppBundleVersion();
    std::optional<std::string> GetIOSVersion();
    std::optional<std::string> GetIOSModel();

    // Returns once the dialog is shown; its one button ends the application.
    void GameQuit(const std::string& title, const std::string& message);
    void alertViewClickedButtonAtIndex(int buttonIndex);

    void sendMessage(const std::string& method, const std::string& param);

private:
    std::mutex m_Mutex;
    // Guarded by m_Mutex.
    std::string m_NexilMsgReceiver;
};

// The studio's local-notification plugin over the push-notification client.
class orvanePushConector
{
public:
    static orvanePushConector& sharedInstance();
    void PushLocalNotifaction(const std::string& text, int32_t delaySeconds);
    void ClearPushLocalNotifaction();
};

// The title of the quit dialog's one button, and the alert action of the
// local notifications.
constexpr const char* kConfirmButtonTitle = "确定";

extern "C"
{
void OrvaneSetNexilReceiver(const char* receiver);
char* OrvaneGetAppVersion();
char* OrvaneGetAppName();
char* OrvaneGetAppBundleVersion();
char* OrvaneGetIOSVersion();
char* OrvaneGetIOSModel();
void OrvaneGameQuit(const char* title, const char* message);
// Scripts may pass the delay as a 64-bit value; its low 32 bits are the delay.
void PushLocalNotifaction(const char* text, int64_t delaySeconds);
void ClearPushLocalNotifaction();
}
