#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

// A local notification as the push-notification client schedules it.
struct LocalNotification
{
    // Seconds since the epoch.
    double fireDate = 0.0;
    std::string alertBody;
    int badgeNumber = 0;
    std::string alertAction;
    std::map<std::string, std::string> userInfo;
};

// The push-notification client. This system has no notification service:
// the client keeps the scheduled notifications in a list that the shell (or a
// test) reads. Thread-safe.
class PushNotificationClient
{
public:
    static PushNotificationClient& shared();

    void scheduleLocalNotification(const LocalNotification& notification);
    void clearLocalNotifications();
    std::vector<LocalNotification> scheduledNotifications();

private:
    std::mutex m_Mutex;
    // Guarded by m_Mutex.
    std::vector<LocalNotification> m_Scheduled;
};
