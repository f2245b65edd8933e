#pragma once

#include "Runtime/PlatformIOS/LaunchOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DisplayConnection;
class DisplayLink;
class NexilView;
class RenderPluginDelegateProtocol;
class View;
class ViewController;
class Window;
struct PlatformError;
struct UserNotificationSettings;

// Names of the notifications the application delegate posts on the default
// notification centre, always with itself as the object. Their userInfo:
// the LocalNotification; the remote payload (a PayloadValue dictionary); the
// device token (std::vector<uint8_t>); the PlatformError; and for an opened
// URL a PayloadValue::Dictionary with "url", "sourceApplication" and
// "annotation", each only when given.
extern const char* const kNexilDidReceiveLocalNotification;
extern const char* const kNexilDidReceiveRemoteNotification;
extern const char* const kNexilDidRegisterForRemoteNotificationsWithDeviceToken;
extern const char* const kNexilDidFailToRegisterForRemoteNotificationsWithError;
extern const char* const kNexilOnOpenURL;

// The application delegate's frame and view side: the display link and its
// per-tick repaint, the engine's graphics callbacks, the view hierarchy around
// the engine view, and interface orientation. Main thread only.
class NexilAppController
{
public:
    NexilAppController();
    virtual ~NexilAppController();
    NexilAppController(const NexilAppController&) = delete;
    NexilAppController& operator=(const NexilAppController&) = delete;

    // Rendering.
    // Clocks the frames at the scripts' target frame rate (see FrameIntervalForTargetFrameRate).
    void createDisplayLink();
    // One tick: nothing while the application is not active.
    void repaintDisplayLink();
    // One engine frame on the main display.
    void repaint();
    // The engine's graphics device exists.
    void callbackGfxInited();
    // Presents the main display; the argument is not read.
    void callbackPresent(void* frameStats);
    void callbackFramerateChange(int rate);
    // A hook for subclasses, run before the render delegate hears that the main display is up.
    virtual void shouldAttachRenderDelegate() {}

    // View handling.
    void createViewHierarchy();
    // Must assign rootView and rootController; by default the engine view and a NexilDefaultViewController.
    virtual void createViewHierarchyImpl();
    void releaseViewHierarchy();
    // Creates the engine view (initNexilViewImpl) and keeps it in nexilView.
    std::shared_ptr<NexilView> initNexilView();
    virtual std::shared_ptr<NexilView> initNexilViewImpl();
    // Replaces the splash by the game view.
    void showGameUI();
    void orientNexil(int orientation);
    void onForcedOrientation(int orientation);
    void updateOrientationFromController(const ViewController& controller);

    const std::shared_ptr<ViewController>& rootViewController() const { return rootController; }

    // Lifecycle: the application's delegate steps, called by the application
    // loop (NexilApplication) in the order the platform reports them.
    bool didFinishLaunching(const LaunchOptions& options = LaunchOptions());
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidReceiveMemoryWarning();
    void applicationWillTerminate();
    // Graphics, the first scene, the game view and the display link; run once,
    // on the loop turn after the first activation.
    void startNexil();
    // A hook for subclasses, run after the view hierarchy exists and before the engine starts.
    virtual void preStartNexil() {}
    // Portrait, upside down, landscape left and right.
    static constexpr int kSupportedInterfaceOrientations = 30;
    int supportedInterfaceOrientationsForWindow() const { return kSupportedInterfaceOrientations; }

    // Notifications, push registration and opened URLs.
    void didReceiveLocalNotification(const LocalNotification& notification);
    // The payload is a dictionary.
    void didReceiveRemoteNotification(const PayloadValue& payload);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token);
    void didFailToRegisterForRemoteNotificationsWithError(const PlatformError& error);
    void didRegisterUserNotificationSettings(const UserNotificationSettings&) {}
    // The completion handler is always called.
    void handleActionWithIdentifier(const std::string& identifier, const PayloadValue& notification,
                                    const std::function<void()>& completionHandler);
    // Always true; a "safepay" URL is handed to the payment client's result processing.
    bool openURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                 const std::optional<PayloadValue>& annotation);
    // Registration for remote notifications, for systems before 8.0 and from 8.0 on.
    virtual void registerPush();
    virtual void registerPushForIOS8();
    // With push settings: starts the push client, registers through it and
    // hands it the launch options; without, does nothing.
    void startPushClient(const LaunchOptions& options);

    std::shared_ptr<Window> window;
    std::shared_ptr<NexilView> nexilView;
    std::unique_ptr<DisplayLink> displayLink;
    std::shared_ptr<View> rootView;
    std::shared_ptr<ViewController> rootController;
    DisplayConnection* mainDisplay = nullptr;
    std::shared_ptr<RenderPluginDelegateProtocol> renderDelegate;
    // The game server the push settings name, told to the push client with the device token.
    std::string pushGameServer;
};

// Installs the controller as the shell's AppControllerServices, through which
// the layers below reach it; null puts the defaults back. The caller keeps
// ownership. Main thread only.
void SetAppController(NexilAppController* controller);

// The display link's interval at creation for a target frame rate: 60 / rate
// truncated, with a rate of 0 or less counting as 30 and above 60 as 60.
int FrameIntervalForTargetFrameRate(int rate);
// The interval when scripts change the rate: 1 for a rate below 1, else
// 60 / rate (single precision) truncated, at least 1.
int FrameIntervalForFramerateChange(int rate);
