/*
 * Forwards the engine's C-linkage calls to the application controller, which is looked up again on
 * each call. Render messages go one step further, to the controller's render delegate, and the
 * rotation request goes straight to ViewController instead.
 */
#include "Classes/Nexil/AppControllerBridges.h"

#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Platform/ViewController.h"

#include <cstdint>

void ShellCallbackGfxInited()
{
    GetAppControllerServices().callbackGfxInited();
}

void ShellPresent(void* frameStats)
{
    GetAppControllerServices().callbackPresent(frameStats);
}

void ShellFramerateChanged(int rate)
{
    GetAppControllerServices().callbackFramerateChange(rate);
}

void ShellNotifyRenderDelegate(RenderPluginMessage message)
{
    // The null argument reaches the delegate as null surface parameters, or as orientation 0.
    ShellNotifyRenderDelegateWithArg(message, nullptr);
}

void ShellNotifyRenderDelegateWithArg(RenderPluginMessage message, void* argument)
{
    RenderPluginDelegateProtocol* delegate = GetAppControllerServices().renderDelegate();
    // The delegate is asked first, so a message it does not answer is dropped silently.
    if (delegate == nullptr || !delegate->respondsTo(message))
        return;
    switch (message)
    {
    case kRenderPluginOnBeforeMainDisplaySurfaceRecreate:
        delegate->onBeforeMainDisplaySurfaceRecreate(static_cast<RenderingSurfaceParams*>(argument));
        break;
    case kRenderPluginOnAfterMainDisplaySurfaceRecreate:
        delegate->onAfterMainDisplaySurfaceRecreate();
        break;
    case kRenderPluginOnOrientationChange:
        // The pointer is itself the number and is never dereferenced: orientation 3 travels as the
        // pointer value 3.
        delegate->onOrientationChange(static_cast<int>(reinterpret_cast<intptr_t>(argument)));
        break;
    case kRenderPluginOnFrameResolved:
        delegate->onFrameResolved();
        break;
    }
}

void AttemptRotationToDeviceOrientation()
{
    ViewController::attemptRotationToDeviceOrientation();
}
