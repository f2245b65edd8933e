/*
 * Connects the engine to the shell in both directions: a listener carries frame-rate changes to
 * the shell, and a table of function pointers lets the bindings call shell functions.
 */
#include "Classes/Nexil/ShellHooks.h"

#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Classes/Nexil/URLOpener.h"
#include "Runtime/Player/LevelState.h"
#include "bindings/ShellBindingHooks.h"

namespace
{
void TellFrameRate(int rate)
{
    ShellFramerateChanged(rate);
}
} // namespace

void InstallShellHooks()
{
    // Until this runs, this listener hears no rate changes.
    SetTargetFrameRateListener(&TellFrameRate);
}

ShellBindingHooks ShellBindingTable()
{
    // Built by value at each call, so changing one returned table does not affect another.
    ShellBindingHooks bindings;
    bindings.queueScreenshot = &QueueScreenshot;
    bindings.openURL = &OpenURL;
    bindings.getDisplayDrawableSize = &GetDisplayDrawableSize;
    bindings.getDisplayRenderBuffers = &GetDisplayRenderBuffers;
    bindings.setDisplayRenderingResolution = &SetDisplayRenderingResolution;
    bindings.deviceUniqueIdentifier = &ShellDeviceUniqueIdentifier;
    bindings.deviceModel = &ShellDeviceModel;
    return bindings;
}
