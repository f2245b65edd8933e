#pragma once

#include <functional>
#include <memory>

// Posted (by any sender) when the audio output route changes, e.g. headphones unplugged.
constexpr const char* kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

class View;
class ViewController;
class Window;

// What the shell's full-screen movies, video players and advertising need of
// the application around them: the engine's pause, the root view controller
// and view-controller presentation, the main run loop, the status bar, touch
// forwarding. The defaults answer from the application delegate where the
// shell has one (root controller, first window, orientation) and keep the
// rest to themselves: presented controllers are kept as the presenter's
// presented controller, scheduled tasks wait for runScheduledTasks. Main
// thread only.
class ShellMediaHost
{
public:
    virtual ~ShellMediaHost() = default;

    // The player's pause state (0 running, 2 paused by the system).
    virtual void setPlayerPause(int state);
    // The shell's pause entry: pause state 2 or 0, preferences written out.
    virtual void setShellPaused(bool paused);

    virtual std::shared_ptr<ViewController> rootViewController();
    // The application's first window.
    virtual Window* firstWindow();
    // The application controller re-applies its orientation from the root view controller.
    virtual void reapplyOrientationFromRootController();

    virtual void presentViewController(ViewController& presenter, const std::shared_ptr<ViewController>& presented);
    virtual void dismissPresentedViewController(ViewController& presenter);
    // The controller the presenter shows over itself, or null.
    virtual std::shared_ptr<ViewController> presentedViewController(ViewController& presenter);

    // Runs the task on a later turn of the main run loop.
    virtual void scheduleOnNextRunLoopTurn(std::function<void()> task);
    // Runs the tasks scheduled so far (not those they schedule); the run loop's turn.
    virtual void runScheduledTasks();

    virtual void setStatusBarHidden(bool hidden);
    // Touches on the view are tracked like game touches (mode 1); unregistering stops that.
    virtual void registerViewForTouches(View* view, int mode);
    virtual void unregisterViewForTouches(View* view);
    virtual float mainScreenScale();
};

ShellMediaHost& GetShellMediaHost();
// Null restores the defaults. The caller keeps ownership.
void SetShellMediaHost(ShellMediaHost* host);
