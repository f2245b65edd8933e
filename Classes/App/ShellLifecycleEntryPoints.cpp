/*
 * Takes the engine through its life on behalf of the application delegate: the start without
 * graphics, the graphics, the first scene, pauses and the shutdown. A start step that fails prints
 * a message, runs the normal shutdown and ends the process through a replaceable exit function.
 * Notifications and push registration results take a separate path, straight into the notification
 * store.
 */
#include "Classes/App/ShellLifecycleEntryPoints.h"

#include "Classes/App/PlayerLevelSwitch.h"
#include "Classes/App/PlayerStartup.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Classes/Platform/Application.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/PlatformIOS/NotificationStore.h"
#include "Runtime/PlatformIOS/PlayerPrefs.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/PlatformInput/MotionSensors.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/LevelState.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdlib>

namespace
{
constexpr int kFailureExitCode = 1;
constexpr const char* kDataFolderName = "Data";
constexpr const char* kManagedFolderName = "Managed";
// Doubles as the number of fixed settings, which makes it the exclusive upper bound for indexing
// kOrientationOfSetting.
constexpr int kAutoRotationSetting = 4;
constexpr int kAutoRotationOrientation = 5;
// Settings 0..3: portrait, upside down, landscape left (4), landscape right (3).
constexpr int kOrientationOfSetting[] = {1, 2, 4, 3};

void DefaultExit(int code)
{
    std::exit(code);
}

// Never null, since SetShellProcessExit replaces a null with the default; ShellExitProcess relies
// on this and calls it unchecked.
ShellProcessExit s_Exit = &DefaultExit;

// What the start made is released as at a quit before the process ends, not
// left to the exit, which destroys the object registry under its objects.
void FailStartup(const char* step)
{
    PrintConsole("   %s\n", step);
    ShellTerminate();
    // A replaced exit function may return, so callers have to return right after FailStartup and
    // not go on with a half-started engine.
    ShellExitProcess(kFailureExitCode);
}

} // namespace

// Returns the function that was in place, so a test can restore it by passing the result back in;
// null selects the default.
ShellProcessExit SetShellProcessExit(ShellProcessExit exitFunction)
{
    ShellProcessExit previous = s_Exit;
    s_Exit = exitFunction != nullptr ? exitFunction : &DefaultExit;
    return previous;
}

void ShellExitProcess(int code)
{
    s_Exit(code);
}

// Settings 0 to 3 index the table, so 2 gives 4 and 3 gives 3. Setting 4 gives 5, and a negative
// or larger value gives 0, for which the start-up sends no request.
int RequestedOrientationForDefaultSetting(int defaultOrientation)
{
    if (defaultOrientation >= 0 && defaultOrientation < kAutoRotationSetting)
        return kOrientationOfSetting[defaultOrientation];
    if (defaultOrientation == kAutoRotationSetting)
        return kAutoRotationOrientation;
    return 0;
}

void ShellInitEngineNoGraphics(const char* bundlePath)
{
    // Building a std::string from a null pointer is undefined, so a null path becomes an empty
    // one.
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    const std::string dataPath = AppendPathName(bundle, kDataFolderName);
    const std::string managedPath = AppendPathName(dataPath, kManagedFolderName);

    if (!StartManagedRuntime({managedPath}, managedPath))
        return FailStartup("mono intialization failed");
    InstallCoroutineSupport();
    if (!PlayerInitEngineNoGraphics(dataPath, bundle))
        return FailStartup("engine intialization failed");

    ScreenManager* screenManager = GetScreenManagerPtr();
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // A missing manager is not a start-up failure: the engine stays started and just the
    // orientation set-up is skipped.
    if (screenManager == nullptr || settings == nullptr)
        return;
    settings->ApplyAutorotationToScreenManager();
    const int requested = RequestedOrientationForDefaultSetting(settings->defaultScreenOrientation);
    if (requested != 0)
        screenManager->RequestOrientation(requested);
}

void ShellInitEngineGraphics()
{
    if (ShellCreateGfxDevice() == nullptr)
        return FailStartup("gfx device intialization failed");
    // The delegate is told once the device exists, before the engine's graphics side starts, so it
    // gets this call even when the next step fails.
    ShellCallbackGfxInited();
    if (!PlayerInitEngineGraphics())
        return FailStartup("gfx intialization failed");
    StartMotionSensors();
    InitTouches();
}

void ShellLoadFirstScene()
{
    PlayerLoadFirstLevel();
    CollectAfterFirstLevel();
}

void ShellRunPausedFrame()
{
    PlayerLoop();
}

void ShellSetPaused(bool paused)
{
    SetPlayerPause(paused ? kPlayerPausedByOS : kPlayerRunning);
    // Runs on resuming as well as on pausing. The pause is the one that matters most, because iOS
    // can end a suspended application without further notice.
    PlayerPrefs::Sync();
}

// Reached from FailStartup as well as from a normal quit, so each step here can meet an engine
// that is only partly started.
void ShellTerminate()
{
    // The last screenshot may still be on its way to the disk.
    WaitForScreenshotWriter();
    PlayerCleanup(true, true);
    PlayerShutdownRuntime();
}

void ShellReceivedLocalNotification(const LocalNotification& notification)
{
    GetNotificationStore().StoreLocalNotification(notification);
}

void ShellReceivedRemoteNotification(const PayloadValue& payload)
{
    if (payload.IsDictionary())
        GetNotificationStore().StoreRemoteNotification(payload.dictionary);
}

void ShellRegisteredDeviceToken(const std::vector<uint8_t>& token)
{
    GetNotificationStore().StoreDeviceToken(token);
}

void ShellFailedToRegisterForRemoteNotifications(const PlatformError& error)
{
    // Just the localized description is stored; the rest of the error is dropped.
    GetNotificationStore().StoreRegistrationError(error.localizedDescription);
}
