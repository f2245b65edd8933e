#pragma once

class NexilAppController;
struct LocalNotification;
struct ScheduledLocalNotification;

// The platform's side of local notifications while the application runs:
// each scheduled notification that is due is handed to the application
// delegate as received (in scheduling order), once. now is in seconds since
// the epoch. Main thread.
void DeliverDueLocalNotifications(NexilAppController& controller, double now);

// The received form of a scheduled notification: its alert body, and its
// user information as texts.
LocalNotification ReceivedLocalNotification(const ScheduledLocalNotification& scheduled);
