#pragma once

#include "Classes/PluginBase/RenderPluginDelegate.h"

// Bridges from the engine library to the application delegate: each sends its
// message to the installed AppControllerServices, and does nothing while the
// application has installed none.
extern "C"
{
    void ShellCallbackGfxInited();
    // The argument carries frame statistics and is not read.
    void ShellPresent(void* frameStats);
    void ShellFramerateChanged(int rate);
    // Sends the message to the controller's render delegate when it answers it.
    void ShellNotifyRenderDelegate(RenderPluginMessage message);
    // As ShellNotifyRenderDelegate, with the message's argument: a RenderingSurfaceParams*
    // for onBeforeMainDisplaySurfaceRecreate, the orientation (as an integer in the
    // pointer) for onOrientationChange.
    void ShellNotifyRenderDelegateWithArg(RenderPluginMessage message, void* argument);
    // Asks the platform to turn the interface to the device's orientation when the root controller allows it.
    void AttemptRotationToDeviceOrientation();
}
