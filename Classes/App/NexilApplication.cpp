#include "Classes/App/NexilApplication.h"

#include "Classes/App/GameViewTouches.h"
#include "Classes/App/LocalNotificationDelivery.h"
#include "Classes/App/NexilAppController.h"
#include "Classes/App/PlayerScreenshots.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/DisplayLink.h"
#include "Classes/Platform/DisplayPlatform.h"
#include "Classes/Platform/NextTurnQueue.h"
#include "Classes/Platform/SdlDisplayPlatform.h"
#include "Classes/Platform/SdlScreenSource.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/NexilView.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/threads/Thread.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace
{
// "-openURL <url>": the URL the desktop's handler started the player for.
constexpr const char* kOpenURLSwitch = "openURL";

// "-headless-size <width>x<height>": the pixels of a headless player's main
// screen, which otherwise has none.
constexpr const char* kHeadlessSizeSwitch = "headless-size";
// "-window-size <width>x<height>": the size of the player's window, which
// otherwise takes the display's.
constexpr const char* kWindowSizeSwitch = "window-size";
// The key that saves a screenshot of the frame on screen.
constexpr SDL_Keycode kScreenshotKey = SDLK_F12;

// How long a turn without a display link waits before it looks for work again.
constexpr double kIdleTurnSeconds = 0.005;

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// True when the loop should end.
bool HandleEvent(NexilAppController& controller, SdlDisplayPlatform& platform, SdlScreenSource& screens,
                 GameViewTouches* touches, const SDL_Event& event)
{
    platform.handleEvent(event);
    screens.handleEvent(event);
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == kScreenshotKey)
    {
        if (event.key.repeat == 0)
            SaveScreenshotOnRequest();
        return false;
    }
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
        if (keyboard->handleEvent(event))
            return false;
    if (touches != nullptr && touches->HandleEvent(event))
        return false;
    switch (event.type)
    {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        controller.applicationWillTerminate();
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        controller.applicationWillResignActive();
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        controller.applicationDidEnterBackground();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        controller.applicationWillEnterForeground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        controller.applicationDidBecomeActive();
        break;
    case SDL_APP_LOWMEMORY:
        controller.applicationDidReceiveMemoryWarning();
        break;
    case SDL_WINDOWEVENT:
        // The window system tells every focus change, the window's first focus
        // too (the loop has made the first activation already): only a change
        // of the application's active state is passed on.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !GetShellState().didResignActive)
            controller.applicationWillResignActive();
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && GetShellState().didResignActive)
            controller.applicationDidBecomeActive();
        break;
    default:
        break;
    }
    return false;
}

double SecondsSinceEpoch()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void RunOneTurn(NexilAppController& controller)
{
    RunNextTurnTasks();
    DeliverDueLocalNotifications(controller, SecondsSinceEpoch());
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
        keyboard->performDeferredUI();
    if (controller.displayLink)
        controller.displayLink->waitForNextFrame();
    else
        Thread::Sleep(kIdleTurnSeconds);
}

// Both sides positive, or nothing.
std::optional<ViewSize> ParseScreenSize(const std::string& text)
{
    int width = 0;
    int height = 0;
    char separator = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &width, &separator, &height) != 3 || separator != 'x' || width <= 0 ||
        height <= 0)
        return std::nullopt;
    return ViewSize{static_cast<float>(width), static_cast<float>(height)};
}
} // namespace

bool ShouldRunHeadless()
{
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && driver[0] != '\0')
        return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
}

int RunApplicationLoop(NexilAppController& controller)
{
    SetAppController(&controller);
    std::unique_ptr<SdlDisplayPlatform> platform;
    std::unique_ptr<SdlScreenSource> screens;
    if (!ShouldRunHeadless())
    {
        platform = std::make_unique<SdlDisplayPlatform>();
        if (platform->ok())
        {
            SetDisplayPlatform(platform.get());
            std::optional<ViewSize> windowSize = ParseScreenSize(GetFirstCommandLineValue(kWindowSizeSwitch));
            screens = std::make_unique<SdlScreenSource>(windowSize);
            SetScreenSource(screens.get());
        }
        else
        {
            platform.reset();
        }
    }
    else if (const std::optional<ViewSize> size = ParseScreenSize(GetFirstCommandLineValue(kHeadlessSizeSwitch)))
    {
        SetHeadlessMainScreenSize(size->width, size->height);
    }

    controller.didFinishLaunching();
    if (const std::string url = GetFirstCommandLineValue(kOpenURLSwitch); !url.empty())
        controller.openURL(url, std::nullopt, std::nullopt);
    // The first activation: a headless player is never told so by a window.
    controller.applicationDidBecomeActive();
    // The window's touches and mouse reach the game view from here on.
    std::unique_ptr<GameViewTouches> touches;
    if (platform && controller.nexilView)
        touches = std::make_unique<GameViewTouches>(*controller.nexilView);

    for (;;)
    {
        if (platform)
        {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (HandleEvent(controller, *platform, *screens, touches.get(), event))
                    return 0;
        }
        RunOneTurn(controller);
    }
}
