#include "Classes/Nexil/ShellHooks.h"

#include "Classes/Engine/ScriptDisplayServices.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Classes/Nexil/URLOpener.h"
#include "Classes/UI/KeyboardEntryPoints.h"
#include "Runtime/Player/LevelState.h"
#include "bindings/DisplayBindings.h"
#include "bindings/ShellBindingHooks.h"

namespace
{
// Hands the shell's screen list to Display.RecreateDisplayList. Main thread.
class ManagedDisplayList final : public ScriptDisplayServices
{
public:
    void recreateDisplayList(const std::vector<void*>& screens) override { RecreateManagedDisplayList(screens); }
};

ManagedDisplayList s_ManagedDisplayList;

void TellFrameRate(int rate)
{
    ShellFramerateChanged(rate);
}
} // namespace

void InstallShellHooks()
{
    InstallKeyboardEntryPoints();
    SetTargetFrameRateListener(&TellFrameRate);

    ShellBindingHooks bindings;
    bindings.queueScreenshot = &QueueScreenshot;
    bindings.openURL = &OpenURL;
    bindings.getDisplayDrawableSize = &GetDisplayDrawableSize;
    bindings.getDisplayRenderBuffers = &GetDisplayRenderBuffers;
    bindings.setDisplayRenderingResolution = &SetDisplayRenderingResolution;
    bindings.deviceUniqueIdentifier = &ShellDeviceUniqueIdentifier;
    bindings.deviceModel = &ShellDeviceModel;
    SetShellBindingHooks(bindings);
}

void InstallManagedDisplayList()
{
    SetScriptDisplayServices(&s_ManagedDisplayList);
}
