/*
 * Connects a listener to the default notification centre by way of a table pairing each message
 * bit with a notification name and a handler. Registration walks the table and observes only what
 * the listener says it answers.
 */
#include "Classes/PluginBase/LifeCycleListener.h"

namespace
{
struct LifeCycleEntry
{
    LifeCycleMessage message;
    const char* notification;
    // Calling through a pointer to a virtual member still reaches the listener's own override.
    void (LifeCycleListener::*handler)(const Notification&);
};

const LifeCycleEntry kLifeCycleEntries[] = {
    {kLifeCycleDidFinishLaunching, kApplicationDidFinishLaunchingNotification, &LifeCycleListener::didFinishLaunching},
    {kLifeCycleDidBecomeActive, kApplicationDidBecomeActiveNotification, &LifeCycleListener::didBecomeActive},
    {kLifeCycleWillResignActive, kApplicationWillResignActiveNotification, &LifeCycleListener::willResignActive},
    {kLifeCycleDidEnterBackground, kApplicationDidEnterBackgroundNotification, &LifeCycleListener::didEnterBackground},
    {kLifeCycleWillEnterForeground, kApplicationWillEnterForegroundNotification,
     &LifeCycleListener::willEnterForeground},
    {kLifeCycleWillTerminate, kApplicationWillTerminateNotification, &LifeCycleListener::willTerminate},
};
} // namespace

void RegisterLifeCycleListener(LifeCycleListener* listener)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Dropping earlier observations first keeps a repeated registration from delivering twice.
    center.removeObserver(listener);
    // Read once, so a later change in the listener's answer needs a new registration.
    const unsigned answered = listener->lifeCycleMessages();
    for (const LifeCycleEntry& entry : kLifeCycleEntries)
    {
        if ((answered & entry.message) == 0)
            continue;
        auto handler = entry.handler;
        // The closure holds a raw pointer, so the listener must be unregistered before it is
        // destroyed.
        center.addObserver(listener, entry.notification, nullptr,
                           [listener, handler](const Notification& n) { (listener->*handler)(n); });
    }
}

void UnregisterLifeCycleListener(LifeCycleListener* listener)
{
    NotificationCenter::defaultCenter().removeObserver(listener);
}
