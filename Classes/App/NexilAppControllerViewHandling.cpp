/*
 * Builds the views around the engine view, swaps the splash for the game, and turns the engine
 * with the interface. createViewHierarchy needs nexilView and window to be set already, and shows
 * the splash; showGameUI later puts the root view in the window and runs the first frames.
 * Orientation changes go through orientNexil, which keeps the engine, keyboard, views and status
 * bar in step.
 */
#include "Classes/App/NexilAppController.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Platform/Window.h"
#include "Classes/UI/KeyboardServices.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/NexilViewController.h"
#include "Classes/UI/OrientationHelpers.h"
#include "Classes/UI/SplashServices.h"
#include "Runtime/PlatformIOS/BundleInfo.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdint>

namespace
{
constexpr unsigned kFlexibleSize = kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight;
// The activity indicator style when the bundle does not name one: no indicator.
constexpr int kNoActivityIndicator = -1;
} // namespace

std::shared_ptr<NexilView> NexilAppController::initNexilView()
{
    // Stored before it is configured, and null when a subclass's implementation returns none.
    nexilView = initNexilViewImpl();
    if (nexilView)
    {
        nexilView->setContentScaleFactor(GetScreenSource().mainScreen()->scale);
        nexilView->setAutoresizingMask(kFlexibleSize);
    }
    return nexilView;
}

std::shared_ptr<NexilView> NexilAppController::initNexilViewImpl()
{
    return NexilView::initFromMainScreen();
}

void NexilAppController::createViewHierarchyImpl()
{
    // Root view and engine view are one object by default; an override may place the engine view
    // inside another view.
    rootView = nexilView;
    rootController = std::make_shared<NexilDefaultViewController>();
}

void NexilAppController::createViewHierarchy()
{
    // A missing view or window is a start-up ordering fault: nothing can be built on it.
    if (!nexilView)
    {
        AssertString("_nexilView should be inited at this point");
        return;
    }
    if (!window)
    {
        AssertString("_window should be inited at this point");
        return;
    }
    createViewHierarchyImpl();
    // An override can leave either member unset, so both are checked before they are used.
    if (!rootView)
    {
        AssertString("createViewHierarchyImpl must assign _rootView");
        return;
    }
    if (!rootController)
    {
        AssertString("createViewHierarchyImpl must assign _rootController");
        return;
    }
    rootView->setContentScaleFactor(GetScreenSource().mainScreen()->scale);
    rootView->setAutoresizingMask(kFlexibleSize);
    rootController->wantsFullScreenLayout = true;
    rootController->setView(rootView);
    // A controller from an override need not derive from this base; it is then used without being
    // given the engine view.
    if (auto* base = dynamic_cast<NexilViewControllerBase*>(rootController.get()))
        base->assignNexilView(nexilView);

    window->makeKeyAndVisible();
    // Animations stay off through start-up; showGameUI turns them on again as its last step.
    View::setAnimationsEnabled(false);

    SplashServices& splash = GetSplashServices();
    splash.showSplashScreen(*window);
    int style = kNoActivityIndicator;
    // Set again on failure, so that the style does not depend on what a failed read left in it.
    if (!GetBundleInfo().getInt("Nexil_LoadingActivityIndicatorStyle", &style))
        style = kNoActivityIndicator;
    splash.showActivityIndicator(splash.splashView(), style);
}

void NexilAppController::releaseViewHierarchy()
{
    GetSplashServices().hideActivityIndicator();
    GetSplashServices().hideSplashScreen();
}

void NexilAppController::showGameUI()
{
    // The splash is taken down before the check below, so it goes even when there is no complete
    // hierarchy to show.
    GetSplashServices().hideActivityIndicator();
    GetSplashServices().hideSplashScreen();
    if (!rootController || !rootView || !nexilView || !window)
        return;

    // At start-up engineStarted is still false here, so orientNexil does not ask the engine to
    // finish rendering.
    updateOrientationFromController(*rootController);
    // Recreated after the orientation is applied, so that the surface is built for the view as it
    // now lies.
    nexilView->recreateGLESSurface();
    window->addSubview(rootView);
    window->setRootViewController(rootController);
    window->bringSubviewToFront(rootView.get());

    ShellState& state = GetShellState();
    state.engineStarted = true;
    // The first frame runs with presenting off, so its picture is not shown; the repaint after it
    // runs a second frame, which may be presented.
    state.suppressPresent = true;
    if (mainDisplay != nullptr)
        SetSurfaceAsBackBuffer(&mainDisplay->surface);
    ShellRunFrame();
    state.suppressPresent = false;
    repaint();
    View::setAnimationsEnabled(true);
}

void NexilAppController::updateOrientationFromController(const ViewController& controller)
{
    const int orientation = ConvertToEngineOrientation(controller.interfaceOrientation());
    // The orientation travels as the pointer's own value, so a receiver must cast it back to an
    // integer and never dereference it. It is told before the views are turned.
    ShellNotifyRenderDelegateWithArg(kRenderPluginOnOrientationChange,
                                     reinterpret_cast<void*>(static_cast<intptr_t>(orientation)));
    orientNexil(orientation);
}

void NexilAppController::orientNexil(int orientation)
{
    // A started engine finishes its rendering before the view under it changes.
    if (GetShellState().engineStarted)
        ShellFinishRendering();
    // The platform's animation transactions: nothing animates here, the order is kept.
    GetKeyboardServices().startReorientation();
    onForcedOrientation(orientation);
    // The status bar uses the platform's orientation values, not the engine's, hence the
    // conversion.
    SharedApplication().statusBarOrientation = ConvertToIosOrientation(orientation);
    GetKeyboardServices().finishReorientation();
}

void NexilAppController::onForcedOrientation(int orientation)
{
    if (!nexilView || !rootView || !rootController)
        return;
    // willRotateTo and didRotate enclose the change: the view learns the new orientation first,
    // and didRotate runs only after the root view has been turned and laid out.
    nexilView->willRotateTo(orientation);
    OrientView(*rootController, *rootView, orientation);
    rootView->layoutSubviews();
    nexilView->didRotate();
}
