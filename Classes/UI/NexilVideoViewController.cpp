#include "Classes/UI/NexilVideoViewController.h"

#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Nexil/ShellMediaHost.h"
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

std::shared_ptr<NexilView> EngineView()
{
    return GetAppControllerServices().nexilView();
}
} // namespace

std::shared_ptr<NexilVideoViewController> NexilVideoViewController::create(const std::string& url)
{
    if (Factory())
        return Factory()(url);
    if (url.empty())
        return nullptr;
    return std::make_shared<NexilVideoViewController>(url, true);
}

NexilVideoViewController::NexilVideoViewController(const std::string& url, bool withPlayer)
{
    if (withPlayer)
        m_MoviePlayer = std::make_unique<MoviePlayerController>(url);
}

void NexilVideoViewController::willRotateToInterfaceOrientation(int orientation, double)
{
    if (const std::shared_ptr<NexilView> view = EngineView())
        view->willRotateTo(ConvertToEngineOrientation(orientation));
}

void NexilVideoViewController::didRotateFromInterfaceOrientation(int)
{
    if (const std::shared_ptr<View> rootView = GetAppControllerServices().rootView())
        rootView->layoutSubviews();
    if (const std::shared_ptr<NexilView> view = EngineView())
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
    Factory() = std::move(factory);
}
