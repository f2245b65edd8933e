/*
 * Installs itself as the shell's media host and records pauses, presentations, touch registrations
 * and status-bar changes as text, so that tests can compare their order. Presenting and dismissing
 * are logged and then passed to the base class, so they still take effect. The host is one global
 * pointer, set on construction and cleared on destruction, so only one of these objects should
 * live at a time.
 */
#pragma once

#include "Classes/Nexil/ShellMediaHost.h"
#include "Classes/Platform/ViewController.h"
#include "Classes/Platform/Window.h"

#include <memory>
#include <string>
#include <vector>

// The application around the shell's movies and ads: a root controller in a
// window, and a log of every pause, presentation and status-bar change.
class FakeMediaHost : public ShellMediaHost
{
public:
    FakeMediaHost()
        : root(std::make_shared<ViewController>()), window(std::make_shared<Window>(ViewRect{{0, 0}, {320, 480}}))
    {
        SetShellMediaHost(this);
    }
    ~FakeMediaHost() override
    {
        // Queued tasks run while this host is still installed; once the pointer is cleared they
        // would find none.
        ShellMediaHost::runScheduledTasks();
        SetShellMediaHost(nullptr);
    }
    // A copy's destructor would clear the global host while the first object was still in use.
    FakeMediaHost(const FakeMediaHost&) = delete;
    FakeMediaHost& operator=(const FakeMediaHost&) = delete;

    void setPlayerPause(int state) override { log.push_back("playerPause " + std::to_string(state)); }
    void setShellPaused(bool paused) override { log.push_back(paused ? "shellPaused" : "shellResumed"); }
    std::shared_ptr<ViewController> rootViewController() override { return root; }
    Window* firstWindow() override { return window.get(); }
    void reapplyOrientationFromRootController() override { log.push_back("reapplyOrientation"); }
    void presentViewController(ViewController& presenter, const std::shared_ptr<ViewController>& controller) override
    {
        // Logged before the base call, so this entry precedes any that the call itself causes.
        log.push_back("present");
        ShellMediaHost::presentViewController(presenter, controller);
    }
    void dismissPresentedViewController(ViewController& presenter) override
    {
        log.push_back("dismiss");
        ShellMediaHost::dismissPresentedViewController(presenter);
    }
    void setStatusBarHidden(bool hidden) override { log.push_back(hidden ? "statusBarHidden" : "statusBarShown"); }
    void registerViewForTouches(View* view, int mode) override
    {
        log.push_back("registerTouches " + std::to_string(mode));
        touchViews.push_back(view);
    }
    void unregisterViewForTouches(View* view) override
    {
        log.push_back("unregisterTouches");
        // Removes every entry equal to the view, so one call undoes repeated registrations.
        std::erase(touchViews, view);
    }
    float mainScreenScale() override { return 2.0f; }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<Window> window;
    std::vector<std::string> log;
    std::vector<View*> touchViews;
};
