/*
 * Relays the engine's plain function calls to the one application delegate held in a static
 * pointer. The pointer does not own the delegate, so it has to be cleared or replaced before the
 * delegate is destroyed. Render messages go one step further, to the render delegate that the
 * application delegate may hold.
 */
#include "Classes/AppControllerBridges.h"

#include "Classes/NexilAppController.h"
#include "Classes/Platform/ViewController.h"

#include <cstdint>

namespace
{
// Main thread only.
NexilAppController* s_AppController = nullptr;
} // namespace

NexilAppController* GetAppController()
{
    return s_AppController;
}

void SetAppController(NexilAppController* controller)
{
    s_AppController = controller;
}

void ShellCallbackGfxInited()
{
    if (s_AppController != nullptr)
        s_AppController->callbackGfxInited();
}

void ShellPresent(void* frameStats)
{
    if (s_AppController != nullptr)
        s_AppController->callbackPresent(frameStats);
}

void ShellFramerateChanged(int rate)
{
    if (s_AppController != nullptr)
        s_AppController->callbackFramerateChange(rate);
}

void ShellNotifyRenderDelegate(RenderPluginMessage message)
{
    // The null argument would reach an orientation message as orientation 0, so that message needs
    // the variant with an argument.
    ShellNotifyRenderDelegateWithArg(message, nullptr);
}

void ShellNotifyRenderDelegateWithArg(RenderPluginMessage message, void* argument)
{
    if (s_AppController == nullptr || !s_AppController->renderDelegate)
        return;
    RenderPluginDelegateProtocol& delegate = *s_AppController->renderDelegate;
    if (!delegate.respondsTo(message))
        return;
    // There is no default case, so a message without a case here is dropped silently even when the
    // delegate answers it.
    switch (message)
    {
    case kRenderPluginOnBeforeMainDisplaySurfaceRecreate:
        delegate.onBeforeMainDisplaySurfaceRecreate(static_cast<RenderingSurfaceParams*>(argument));
        break;
    case kRenderPluginOnAfterMainDisplaySurfaceRecreate:
        delegate.onAfterMainDisplaySurfaceRecreate();
        break;
    case kRenderPluginOnOrientationChange:
        // The orientation travels as the pointer's value, not as an address: 3 arrives as a
        // pointer of value 3 and must not be dereferenced. The step through intptr_t is needed
        // because a 64-bit pointer cannot be cast straight to a narrower int.
        delegate.onOrientationChange(static_cast<int>(reinterpret_cast<intptr_t>(argument)));
        break;
    case kRenderPluginOnFrameResolved:
        delegate.onFrameResolved();
        break;
    }
}

void AttemptRotationToDeviceOrientation()
{
    ViewController::attemptRotationToDeviceOrientation();
}
