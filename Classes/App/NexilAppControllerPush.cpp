// The application delegate's registration for remote notifications.
#include "Classes/App/NexilAppController.h"
#include "Classes/Platform/Application.h"

namespace
{
constexpr const char* kAcceptActionIdentifier = "ACCEPT_IDENTIFIER";
constexpr const char* kAcceptActionTitle = "Accept";
constexpr const char* kInviteCategoryIdentifier = "INVITE_CATEGORY";
// The types are bit flags, so one value asks for all three.
constexpr unsigned kBadgeSoundAlert = kUserNotificationTypeBadge | kUserNotificationTypeSound |
                                      kUserNotificationTypeAlert;
} // namespace

void NexilAppController::registerPush()
{
    // On these systems one call both names the wanted notification types and registers for remote
    // notifications.
    SharedApplication().registerForRemoteNotificationTypes(kBadgeSoundAlert);
}

void NexilAppController::registerPushForIOS8()
{
    UserNotificationAction accept;
    accept.identifier = kAcceptActionIdentifier;
    accept.title = kAcceptActionTitle;
    // Choosing the action brings the application to the foreground.
    accept.foregroundActivation = true;
    accept.destructive = false;
    accept.authenticationRequired = false;

    UserNotificationCategory invite;
    invite.identifier = kInviteCategoryIdentifier;
    // The braces copy the action into each list, so its fields must be filled in before this
    // point. The banner's short form offers the same action as the full one.
    invite.defaultContextActions = {accept};
    invite.minimalContextActions = {accept};

    UserNotificationSettings settings;
    settings.types = kBadgeSoundAlert;
    settings.categories = {invite};
    PlatformApplication& application = SharedApplication();
    // From 8.0 on the types and categories are registered separately from the remote registration
    // that yields the device token.
    application.registerUserNotificationSettings(settings);
    application.registerForRemoteNotifications();
}

