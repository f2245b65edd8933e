#pragma once

#include "Classes/Platform/NotificationCenter.h"

// The application's life-cycle notifications, posted with the application as object.
inline constexpr const char* kApplicationDidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillResignActiveNotification = "ApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "ApplicationWillTerminateNotification";

// The optional messages of a life-cycle listener, as bits.
enum LifeCycleMessage : unsigned
{
    kLifeCycleDidFinishLaunching = 1u << 0,
    kLifeCycleDidBecomeActive = 1u << 1,
    kLifeCycleWillResignActive = 1u << 2,
    kLifeCycleDidEnterBackground = 1u << 3,
    kLifeCycleWillEnterForeground = 1u << 4,
    kLifeCycleWillTerminate = 1u << 5,
};

// An object that hears about the application's life cycle. It answers only
// the messages it names in lifeCycleMessages.
class LifeCycleListener
{
public:
    virtual ~LifeCycleListener() = default;

    // LifeCycleMessage bits of the messages this listener answers.
    virtual unsigned lifeCycleMessages() const { return 0; }
    virtual void didFinishLaunching(const Notification&) {}
    virtual void didBecomeActive(const Notification&) {}
    virtual void willResignActive(const Notification&) {}
    virtual void didEnterBackground(const Notification&) {}
    virtual void willEnterForeground(const Notification&) {}
    virtual void willTerminate(const Notification&) {}
};

// Observes, on the default centre and from any sender, the application
// notification of each message the listener answers. A listener registered
// again observes each notification once.
void RegisterLifeCycleListener(LifeCycleListener* listener);
void UnregisterLifeCycleListener(LifeCycleListener* listener);
