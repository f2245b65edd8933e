#include "Classes/Plugins/PushNotificationClient.h"

#include <algorithm>
#include <cstdio>

PushNotificationClient& PushNotificationClient::shared()
{
    static PushNotificationClient* s_Client = new PushNotificationClient();
    return *s_Client;
}

void PushNotificationClient::startApp(uint32_t accessId, const std::string&)
{
    // The key only identifies the application to a service; with none, it is not kept.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record.started = true;
    m_Record.accessId = accessId;
}

void PushNotificationClient::initForReregister(const std::function<void()>& callback)
{
    bool started = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        started = m_Record.started;
    }
    if (started && callback)
        callback();
}

bool PushNotificationClient::isUnregisterStatus()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Unregistered;
}

void PushNotificationClient::setUnregisterStatus(bool unregistered)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Unregistered = unregistered;
}

void PushNotificationClient::handleLaunching(const LaunchOptions&, const std::function<void()>& success,
                                             const std::function<void()>&)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Record.launchHandlings;
    }
    if (success)
        success();
}

std::string PushNotificationClient::registerDevice(const std::vector<uint8_t>& token)
{
    std::string text;
    text.reserve(token.size() * 2);
    for (const uint8_t byte : token)
    {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record.registeredTokens.push_back(token);
    return text;
}

void PushNotificationClient::registerDevice(const std::vector<uint8_t>& token, const std::function<void()>& success,
                                            const std::function<void()>&)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Record.registeredTokens.push_back(token);
    }
    if (success)
        success();
}

void PushNotificationClient::setChannel(const std::string& channel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record.channel = channel;
}

void PushNotificationClient::setGameServer(const std::string& server)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record.gameServer = server;
}

void PushNotificationClient::handleReceiveNotification(const PayloadValue& payload)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record.handledRemotePayloads.push_back(payload);
}

void PushNotificationClient::deleteLocalNotification(const LocalNotification& notification)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record.deletedLocalNotifications.push_back(notification.alertBody);
    std::erase_if(m_Scheduled, [&](const ScheduledLocalNotification& scheduled)
                  { return scheduled.alertBody == notification.alertBody; });
}

void PushNotificationClient::scheduleLocalNotification(const ScheduledLocalNotification& notification)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scheduled.push_back(notification);
}

void PushNotificationClient::clearLocalNotifications()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Record.localNotificationClears;
    m_Scheduled.clear();
}

std::vector<ScheduledLocalNotification> PushNotificationClient::scheduledNotifications()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Scheduled;
}

std::vector<ScheduledLocalNotification> PushNotificationClient::takeDueNotifications(double now)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<ScheduledLocalNotification> due;
    std::erase_if(m_Scheduled,
                  [&](const ScheduledLocalNotification& scheduled)
                  {
                      if (scheduled.fireDate > now)
                          return false;
                      due.push_back(scheduled);
                      return true;
                  });
    return due;
}

PushClientRecord PushNotificationClient::record()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Record;
}

void PushNotificationClient::resetRecord()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record = PushClientRecord();
    m_Unregistered = false;
}
