#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A value of a notification payload: a text, a number, a boolean or a
// dictionary of further values (the platform's property-list kinds).
struct PayloadValue
{
    enum Kind : uint8_t
    {
        kText,
        kNumber,
        kBool,
        kDictionary,
    };
    using Dictionary = std::map<std::string, PayloadValue>;

    Kind kind = kText;
    std::string text;
    double number = 0.0;
    bool boolean = false;
    Dictionary dictionary;

    static PayloadValue Text(std::string value);
    static PayloadValue Number(double value);
    static PayloadValue Bool(bool value);
    static PayloadValue Dict(Dictionary value);

    bool IsDictionary() const { return kind == kDictionary; }
    // The platform's conversions: a text's number for a text, 0/1 for a boolean.
    std::string AsText() const;
    int32_t AsInt() const;
    bool AsBool() const;
    // Null when this is not a dictionary or the key is absent.
    const PayloadValue* Find(const std::string& key) const;
};

struct RemoteNotification
{
    std::string alertBody;
    bool showView = true;
    int32_t badgeNumber = 0;
    std::string soundName;
    // Every payload key other than "aps"; null until the first such key.
    std::unique_ptr<PayloadValue::Dictionary> otherEntries;
};

// A local notification as the shell received it.
struct LocalNotification
{
    std::string alertBody;
    PayloadValue::Dictionary userInfo;
};

// Received notifications, the device token and the registration error. The
// lists only grow for the life of the process; nothing in the engine reads
// them yet. Main thread only.
class NotificationStore
{
public:
    void StoreLocalNotification(const LocalNotification& notification);
    void StoreRemoteNotification(const PayloadValue::Dictionary& payload);
    void StoreDeviceToken(const std::vector<uint8_t>& token);
    // Empty descriptions are stored as "unknown error".
    void StoreRegistrationError(const std::string& localizedDescription);

    const std::vector<LocalNotification>& GetLocalNotifications() const { return m_LocalNotifications; }
    const std::vector<RemoteNotification>& GetRemoteNotifications() const { return m_RemoteNotifications; }
    bool HasDeviceToken() const { return m_HasDeviceToken; }
    const std::vector<uint8_t>& GetDeviceToken() const { return m_DeviceToken; }
    const std::string& GetRegistrationError() const { return m_RegistrationError; }

    static RemoteNotification ParseRemoteNotification(const PayloadValue::Dictionary& payload);

private:
    std::vector<LocalNotification> m_LocalNotifications;
    std::vector<RemoteNotification> m_RemoteNotifications;
    bool m_HasDeviceToken = false;
    std::vector<uint8_t> m_DeviceToken;
    std::string m_RegistrationError;
};

NotificationStore& GetNotificationStore();
