#pragma once

#include <string>
#include <vector>

class Window;

// Interface orientations of the platform: 1 portrait, 2 portrait upside down,
// 3 landscape right, 4 landscape left. The mask bit of orientation o is 1 << o.
enum InterfaceOrientation : int
{
    kInterfaceOrientationPortrait = 1,
    kInterfaceOrientationPortraitUpsideDown = 2,
    kInterfaceOrientationLandscapeRight = 3,
    kInterfaceOrientationLandscapeLeft = 4,
};

inline constexpr unsigned InterfaceOrientationMaskBit(int orientation)
{
    return 1u << orientation;
}

// An error the platform reports.
struct PlatformError
{
    std::string domain;
    int code = 0;
    std::string localizedDescription;
};

// The kinds of user notification an application may show (a mask).
enum UserNotificationType : unsigned
{
    kUserNotificationTypeBadge = 1,
    kUserNotificationTypeSound = 2,
    kUserNotificationTypeAlert = 4,
};

// A button the user can press on a notification.
struct UserNotificationAction
{
    std::string identifier;
    std::string title;
    // Brings the application to the foreground when pressed.
    bool foregroundActivation = false;
    bool destructive = false;
    bool authenticationRequired = false;
};

// A named group of actions, for the default and the minimal presentation.
struct UserNotificationCategory
{
    std::string identifier;
    std::vector<UserNotificationAction> defaultContextActions;
    std::vector<UserNotificationAction> minimalContextActions;
};

struct UserNotificationSettings
{
    unsigned types = 0;
    std::vector<UserNotificationCategory> categories;
};

// The application's requests to the platform's remote-notification service.
// This platform has none: the requests are kept, and whoever stands in for
// the service (a test, or a service added later) answers through the
// application delegate's registration callbacks.
struct RemoteNotificationRequests
{
    // The older form: the types, with no categories.
    unsigned registeredTypes = 0;
    int typeRegistrations = 0;
    std::vector<UserNotificationSettings> userNotificationSettings;
    int remoteRegistrations = 0;
};

// The application-wide state of the platform layer. On this platform the
// device orientation is whatever the window system (or a test) says it is.
struct PlatformApplication
{
    Window* keyWindow = nullptr;
    int statusBarOrientation = kInterfaceOrientationPortrait;
    int deviceOrientation = kInterfaceOrientationPortrait;
    bool statusBarHidden = true;
    // The device reports its orientation changes (the window system's or a test's).
    bool generatesDeviceOrientationNotifications = false;
    int applicationIconBadgeNumber = 0;
    RemoteNotificationRequests remoteNotifications;

    void registerForRemoteNotificationTypes(unsigned types)
    {
        remoteNotifications.registeredTypes = types;
        ++remoteNotifications.typeRegistrations;
    }
    void registerUserNotificationSettings(const UserNotificationSettings& settings)
    {
        remoteNotifications.userNotificationSettings.push_back(settings);
    }
    void registerForRemoteNotifications() { ++remoteNotifications.remoteRegistrations; }
};

// Main thread only.
PlatformApplication& SharedApplication();
