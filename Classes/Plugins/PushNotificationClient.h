#pragma once

#include "Runtime/PlatformIOS/LaunchOptions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A local notification as the push-notification client schedules it.
struct ScheduledLocalNotification
{
    // Seconds since the epoch.
    double fireDate = 0.0;
    std::string alertBody;
    int badgeNumber = 0;
    std::string alertAction;
    std::map<std::string, std::string> userInfo;
};

// What the client was asked to do since the process started (or the last
// resetRecord), for the shell's own checks and for tests.
struct PushClientRecord
{
    bool started = false;
    uint32_t accessId = 0;
    int launchHandlings = 0;
    std::vector<std::vector<uint8_t>> registeredTokens;
    std::string channel;
    std::string gameServer;
    // Alert bodies of the received local notifications the client was told to delete.
    std::vector<std::string> deletedLocalNotifications;
    int localNotificationClears = 0;
    std::vector<PayloadValue> handledRemotePayloads;
};

// The push-notification client. This system has no notification service:
// the client keeps the scheduled notifications in a list and records every
// request; it answers its callbacks at once, on the calling thread, with
// success (a test, or a service added later, drives the other answers).
// Thread-safe; callbacks run without the client's lock held.
class PushNotificationClient
{
public:
    static PushNotificationClient& shared();

    void startApp(uint32_t accessId, const std::string& accessKey);
    // Runs the callback (at once once started) whenever the client wants the
    // application to register for remote notifications again.
    void initForReregister(const std::function<void()>& callback);
    // True after the user turned the notifications off through the client.
    bool isUnregisterStatus();
    void setUnregisterStatus(bool unregistered);

    void handleLaunching(const LaunchOptions& options, const std::function<void()>& success,
                         const std::function<void()>& failure);
    // The token as lower-case hexadecimal text.
    std::string registerDevice(const std::vector<uint8_t>& token);
    void registerDevice(const std::vector<uint8_t>& token, const std::function<void()>& success,
                        const std::function<void()>& failure);
    void setChannel(const std::string& channel);
    void setGameServer(const std::string& server);
    void handleReceiveNotification(const PayloadValue& payload);
    // Removes the scheduled notifications with the received one's alert body.
    void deleteLocalNotification(const LocalNotification& notification);

    void scheduleLocalNotification(const ScheduledLocalNotification& notification);
    void clearLocalNotifications();
    std::vector<ScheduledLocalNotification> scheduledNotifications();
    // Removes and returns, in scheduling order, the notifications whose fire
    // date (seconds since the epoch) is not after now.
    std::vector<ScheduledLocalNotification> takeDueNotifications(double now);

    PushClientRecord record();
    // Forgets the record, the start and the unregistered status; the scheduled list stays.
    void resetRecord();

private:
    std::mutex m_Mutex;
    // Guarded by m_Mutex, like every field below.
    std::vector<ScheduledLocalNotification> m_Scheduled;
    PushClientRecord m_Record;
    bool m_Unregistered = false;
};
