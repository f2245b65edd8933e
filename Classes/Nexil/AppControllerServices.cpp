/*
 * Answers for an application controller that is not there: lookups yield null and notifications
 * are swallowed. Callers therefore need not test the controller, but must test each pointer it
 * returns.
 */
#include "Classes/Nexil/AppControllerServices.h"

namespace
{
AppControllerServices s_Defaults;
} // namespace

std::shared_ptr<GLView> AppControllerServices::initNexilView()
{
    return nullptr;
}

std::shared_ptr<NexilView> AppControllerServices::nexilView()
{
    return nullptr;
}

std::shared_ptr<View> AppControllerServices::rootView()
{
    return nullptr;
}

std::shared_ptr<ViewController> AppControllerServices::rootViewController()
{
    return nullptr;
}

Window* AppControllerServices::window()
{
    return nullptr;
}

DisplayConnection* AppControllerServices::mainDisplay()
{
    return nullptr;
}

RenderPluginDelegateProtocol* AppControllerServices::renderDelegate()
{
    return nullptr;
}

void AppControllerServices::updateOrientationFromController(const ViewController&) {}

void AppControllerServices::callbackGfxInited() {}

void AppControllerServices::callbackPresent(void*) {}

void AppControllerServices::callbackFramerateChange(int) {}

AppControllerServices& GetAppControllerServices()
{
    // The link's current value is itself a pointer, so one null test covers both no link and a
    // link made with null.
    AppControllerServices* linked = AppControllerLink::Current();
    return linked != nullptr ? *linked : s_Defaults;
}
