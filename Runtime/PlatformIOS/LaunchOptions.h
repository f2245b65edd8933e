#pragma once

#include "Runtime/PlatformIOS/NotificationStore.h"

#include <optional>

// What the platform says the application was launched for: a local
// notification the user opened, a remote notification's payload (a dictionary).
struct LaunchOptions
{
    std::optional<LocalNotification> localNotification;
    std::optional<PayloadValue> remoteNotification;
};
