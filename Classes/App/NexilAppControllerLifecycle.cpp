/*
 * Carries the application from launch to a running engine and through its later activations.
 * Launching builds the display, the views and the engine without graphics; the first activation
 * queues startNexil, which adds graphics, the first scene and the display link. The shell state's
 * engineStarted and didResignActive flags decide what each later step does.
 */
#include "Classes/App/NexilAppController.h"
#include "Classes/App/ShellLifecycleEntryPoints.h"
#include "Classes/Nexil/DisplayConnection.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/UI/MoviePlayerContext.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/NextTurnQueue.h"
#include "Classes/Platform/ViewController.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/NexilView.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/foundation/logging/Logging.h"

namespace
{
constexpr const char* kMainGameObjectName = "MainGame";
constexpr const char* kEnterForegroundMethod = "applicationEnterForeground";
constexpr const char* kEnterBackgroundMethod = "applicationEnterBackground";
} // namespace

bool NexilAppController::didFinishLaunching(const LaunchOptions& options)
{
    PrintConsole("-> applicationDidFinishLaunching()\n");
    // Launch notifications go straight to the shell: nothing is posted on the notification centre
    // here, and the push client gets them with the options in startPushClient.
    if (options.localNotification)
        ShellReceivedLocalNotification(*options.localNotification);
    if (options.remoteNotification)
        ShellReceivedRemoteNotification(*options.remoteNotification);
    PlatformApplication& application = SharedApplication();
    if (!application.generatesDeviceOrientationNotifications)
        application.generatesDeviceOrientationNotifications = true;

    DisplayManager::Initialize();
    mainDisplay = DisplayManager::Instance()->mainDisplay();
    mainDisplay->createView(true, false);
    // createViewHierarchy gives up without a window, so this has to be set before it is called.
    window = mainDisplay->window;

    KeyboardDelegate::Initialize();
    createViewHierarchy();
    preStartNexil();

    ShellInitEngineNoGraphics(GetBundlePath().c_str());
    startPushClient(options);
    application.applicationIconBadgeNumber = 0;
    return true;
}

void NexilAppController::applicationDidBecomeActive()
{
    PrintConsole("-> applicationDidBecomeActive()\n");
    SendScriptMessage(kMainGameObjectName, kEnterForegroundMethod, "");

    ShellState& state = GetShellState();
    // Until showGameUI sets engineStarted there is no pause to lift, so an activation queues the
    // start instead.
    if (!state.engineStarted)
        PerformOnNextTurn([this] { startNexil(); });
    else if (state.didResignActive)
        ShellSetPaused(false);
    // repaintDisplayLink and callbackPresent do nothing while this is set, so frames resume only
    // once it is cleared.
    state.didResignActive = false;
}

void NexilAppController::applicationWillResignActive()
{
    PrintConsole("-> applicationWillResignActive()\n");
    SendScriptMessage(kMainGameObjectName, kEnterBackgroundMethod, "");

    ShellState& state = GetShellState();
    // Before the engine has started, only the flag below is recorded.
    if (state.engineStarted)
    {
        ShellSetPaused(true);
        StopCurrentMovie();
        // Delivers the queued script messages and the pause to scripts while paused.
        ShellRunPausedFrame();
        repaintDisplayLink();
    }
    // Set last: repaintDisplayLink above would return at once if the flag were already true.
    state.didResignActive = true;
}

void NexilAppController::applicationDidEnterBackground()
{
    PrintConsole("-> applicationDidEnterBackground()\n");
}

void NexilAppController::applicationWillEnterForeground()
{
    PrintConsole("-> applicationWillEnterForeground()\n");
    if (nexilView)
        nexilView->recreateGLESSurfaceIfNeeded();
}

void NexilAppController::applicationDidReceiveMemoryWarning()
{
    PrintConsole("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

void NexilAppController::applicationWillTerminate()
{
    PrintConsole("-> applicationWillTerminate()\n");
    ShellTerminate();
}

void NexilAppController::startNexil()
{
    // An activation that comes again before this turn ran schedules it once more.
    if (GetShellState().engineStarted)
        return;
    ShellInitEngineGraphics();
    DisplayManager::Instance()->updateDisplayListInNexil();
    // The orientation is applied before the first scene loads, and showGameUI applies it once
    // more.
    if (rootController)
        updateOrientationFromController(*rootController);
    ShellLoadFirstScene();
    showGameUI();
    // Created last, so no tick asks for a frame before the scene is loaded and the game view is in
    // the window.
    createDisplayLink();
}
