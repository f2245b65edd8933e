/*
 * Creates the view controller that shows a movie and passes its rotation events to the engine's
 * view. Creation goes through a replaceable factory when one is set. When the movie's view
 * disappears, the shell is resumed.
 */
#include "Classes/Nexil/NexilVideoViewController.h"

#include "Classes/AppControllerBridges.h"
#include "Classes/Nexil/ShellMediaHost.h"
#include "Classes/NexilAppController.h"
#include "Classes/Platform/View.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/OrientationHelpers.h"

namespace
{
// Main thread only.
MovieViewControllerFactory& Factory()
{
    static MovieViewControllerFactory factory;
    return factory;
}

NexilView* EngineView()
{
    // Null until both the app controller and its view exist, so callers check the result.
    NexilAppController* controller = GetAppController();
    return controller != nullptr ? controller->nexilView.get() : nullptr;
}
} // namespace

std::shared_ptr<NexilVideoViewController> NexilVideoViewController::create(const std::string& url)
{
    // An installed factory decides alone: it receives even an empty URL, which the default path
    // turns into null.
    if (Factory())
        return Factory()(url);
    if (url.empty())
        return nullptr;
    return std::make_shared<NexilVideoViewController>(url, true);
}

NexilVideoViewController::NexilVideoViewController(const std::string& url, bool withPlayer)
{
    // Without this flag no movie player is created.
    if (withPlayer)
        m_MoviePlayer = std::make_unique<MoviePlayerController>(url);
}

void NexilVideoViewController::willRotateToInterfaceOrientation(int orientation, double)
{
    if (NexilView* view = EngineView())
        view->willRotateTo(ConvertToEngineOrientation(orientation));
}

void NexilVideoViewController::didRotateFromInterfaceOrientation(int)
{
    NexilAppController* controller = GetAppController();
    // The root view is laid out first, so the engine view hears that the rotation is over only
    // after that layout.
    if (controller != nullptr && controller->rootView)
        controller->rootView->layoutSubviews();
    if (NexilView* view = EngineView())
        view->didRotate();
}

bool NexilVideoViewController::prefersStatusBarHidden()
{
    return ViewController::prefersStatusBarHidden();
}

int NexilVideoViewController::preferredStatusBarStyle()
{
    return ViewController::preferredStatusBarStyle();
}

void NexilVideoViewController::viewDidDisappear()
{
    GetShellMediaHost().setShellPaused(false);
}

void SetMovieViewControllerFactory(MovieViewControllerFactory factory)
{
    // Setting an empty factory brings back the default creation.
    Factory() = std::move(factory);
}
