/*
 * Supplies default behaviour for media views: window and controller lookups go to the application,
 * while presentations and deferred tasks are merely recorded in shared state. Several operations
 * do nothing until a derived host overrides them. GetShellMediaHost picks the installed host or
 * this default.
 */
#include "Classes/Nexil/ShellMediaHost.h"

#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/ViewController.h"
#include "Classes/Platform/Window.h"

#include <map>
#include <utility>
#include <vector>

namespace
{
// Main thread only.
struct DefaultHostState
{
    // The key is a bare address that does not keep the presenter alive; the value does keep the
    // presented controller alive until dismissal or replacement.
    std::map<const ViewController*, std::shared_ptr<ViewController>> presented;
    std::vector<std::function<void()>> scheduled;
};

DefaultHostState& DefaultState()
{
    static DefaultHostState state;
    return state;
}

ShellMediaHost s_DefaultHost;
ShellMediaHost* s_Host = nullptr;
} // namespace

void ShellMediaHost::setPlayerPause(int) {}

void ShellMediaHost::setShellPaused(bool) {}

std::shared_ptr<ViewController> ShellMediaHost::rootViewController()
{
    return GetAppControllerServices().rootViewController();
}

Window* ShellMediaHost::firstWindow()
{
    // The controller's window comes first; the application's key window serves only when there is
    // none.
    if (Window* window = GetAppControllerServices().window())
        return window;
    return SharedApplication().keyWindow;
}

void ShellMediaHost::reapplyOrientationFromRootController()
{
    AppControllerServices& controller = GetAppControllerServices();
    if (const std::shared_ptr<ViewController> root = controller.rootViewController())
        controller.updateOrientationFromController(*root);
}

void ShellMediaHost::presentViewController(ViewController& presenter, const std::shared_ptr<ViewController>& presented)
{
    // One entry per presenter: a second presentation replaces the first.
    DefaultState().presented[&presenter] = presented;
}

void ShellMediaHost::dismissPresentedViewController(ViewController& presenter)
{
    DefaultState().presented.erase(&presenter);
}

std::shared_ptr<ViewController> ShellMediaHost::presentedViewController(ViewController& presenter)
{
    const auto found = DefaultState().presented.find(&presenter);
    return found == DefaultState().presented.end() ? nullptr : found->second;
}

void ShellMediaHost::scheduleOnNextRunLoopTurn(std::function<void()> task)
{
    DefaultState().scheduled.push_back(std::move(task));
}

void ShellMediaHost::runScheduledTasks()
{
    std::vector<std::function<void()>> tasks;
    // Swapping empties the queue before any task runs, so a task may schedule another without
    // disturbing this loop; the new one waits for the next call.
    tasks.swap(DefaultState().scheduled);
    for (std::function<void()>& task : tasks)
        task();
}

void ShellMediaHost::setStatusBarHidden(bool) {}

void ShellMediaHost::registerViewForTouches(View*, int) {}

void ShellMediaHost::unregisterViewForTouches(View*) {}

float ShellMediaHost::mainScreenScale()
{
    return 1.0f;
}

ShellMediaHost& GetShellMediaHost()
{
    return s_Host != nullptr ? *s_Host : s_DefaultHost;
}

void SetShellMediaHost(ShellMediaHost* host)
{
    // Stores the pointer without owning it, so the host must outlive its use; null brings the
    // default back.
    s_Host = host;
}
