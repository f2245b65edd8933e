#pragma once

#include "Classes/PluginBase/RenderPluginDelegate.h"

class NexilAppController;

// The application's delegate, which the engine-to-shell bridges talk to; null until set.
NexilAppController* GetAppController();
// The caller keeps ownership. Main thread only.
void SetAppController(NexilAppController* controller);

// Bridges from the engine library to the application delegate. Each does
// nothing while no delegate is set.
extern "C"
{
    void ShellCallbackGfxInited();
    // The argument carries frame statistics and is not read.
    void ShellPresent(void* frameStats);
    void ShellFramerateChanged(int rate);
    // Sends the message to the delegate's render delegate when it answers it.
    void ShellNotifyRenderDelegate(RenderPluginMessage message);
    // As ShellNotifyRenderDelegate, with the message's argument: a RenderingSurfaceParams*
    // for onBeforeMainDisplaySurfaceRecreate, the orientation (as an integer in the
    // pointer) for onOrientationChange.
    void ShellNotifyRenderDelegateWithArg(RenderPluginMessage message, void* argument);
    // Asks the platform to turn the interface to the device's orientation when the root controller allows it.
    void AttemptRotationToDeviceOrientation();
}
