#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <memory>

class DisplayConnection;
class GLView;
class NexilView;
class RenderPluginDelegateProtocol;
class View;
class ViewController;
class Window;

// What the shell's views, displays and surfaces, and the engine's bridges to
// the application delegate (AppControllerBridges.h), need of the application
// controller on top of them. The application installs its controller at
// launch; until then, and after null is installed, the defaults answer as if
// there were none: no engine view, view hierarchy, main display or render
// delegate, and the callbacks do nothing. Main thread only.
class AppControllerServices
{
public:
    virtual ~AppControllerServices() = default;

    // Creates the engine view (a NexilView) for the main screen's display and
    // keeps it as the controller's engine view; null when none can be made.
    virtual std::shared_ptr<GLView> initNexilView();
    // The engine view made by initNexilView.
    virtual std::shared_ptr<NexilView> nexilView();
    // The root of the view hierarchy around the engine view, and its controller.
    virtual std::shared_ptr<View> rootView();
    virtual std::shared_ptr<ViewController> rootViewController();
    virtual Window* window();
    virtual DisplayConnection* mainDisplay();
    // The controller's render-plugin delegate, or null.
    virtual RenderPluginDelegateProtocol* renderDelegate();
    // Turns the interface to the controller's orientation.
    virtual void updateOrientationFromController(const ViewController& controller);

    // The engine's graphics device exists.
    virtual void callbackGfxInited();
    // Presents the main display; the argument carries frame statistics and is not read.
    virtual void callbackPresent(void* frameStats);
    // Scripts changed the target frame rate.
    virtual void callbackFramerateChange(int rate);
};

// The shell's link to the controller (ServiceLink.h), made by the application
// with its controller (SetAppController); tests make their own. The linked
// object outlives the link; null answers the defaults.
using AppControllerLink = ServiceLink<AppControllerServices*>;
// The linked controller's answers, or the defaults.
AppControllerServices& GetAppControllerServices();
