#include "Classes/Plugins/PushNotificationClient.h"

PushNotificationClient& PushNotificationClient::shared()
{
    static PushNotificationClient* s_Client = new PushNotificationClient();
    return *s_Client;
}

void PushNotificationClient::scheduleLocalNotification(const LocalNotification& notification)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scheduled.push_back(notification);
}

void PushNotificationClient::clearLocalNotifications()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scheduled.clear();
}

std::vector<LocalNotification> PushNotificationClient::scheduledNotifications()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Scheduled;
}
