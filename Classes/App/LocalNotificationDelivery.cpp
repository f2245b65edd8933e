/*
 * Takes the notifications due at the given time from the shared push client, converts each to its
 * received form and passes it to the controller before converting the next.
 */
#include "Classes/App/LocalNotificationDelivery.h"

#include "Classes/App/NexilAppController.h"
#include "Classes/Plugins/PushNotificationClient.h"

LocalNotification ReceivedLocalNotification(const ScheduledLocalNotification& scheduled)
{
    LocalNotification received;
    received.alertBody = scheduled.alertBody;
    // Each value is wrapped as a text payload; the keys stay as they are.
    for (const auto& [key, value] : scheduled.userInfo)
        received.userInfo[key] = PayloadValue::Text(value);
    return received;
}

void DeliverDueLocalNotifications(NexilAppController& controller, double now)
{
    for (const ScheduledLocalNotification& due : PushNotificationClient::shared().takeDueNotifications(now))
        controller.didReceiveLocalNotification(ReceivedLocalNotification(due));
}
