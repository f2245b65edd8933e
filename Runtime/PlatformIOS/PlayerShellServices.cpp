/*
 * Connects the shell's display tick with the player: two static objects are registered as loop
 * services and graphics device, and their overrides forward to the input, loop and present
 * functions.
 */
#include "Runtime/PlatformIOS/PlayerShellServices.h"

#include "Runtime/PlatformIOS/MotionSensors.h"

#include "Classes/Engine/ShellEntryPoints.h"
#include "Runtime/PlatformIOS/TouchInput.h"
#include "Runtime/Player/PlayerLoop.h"

namespace
{
// Main thread only; installed for the whole run.
PlayerShellLoopServices s_LoopServices;
ShellPresentingGfxDevice s_Device;
} // namespace

void PlayerShellLoopServices::updateInput()
{
    // A paused player gets neither new motion samples nor touch updates.
    if (GetPlayerPause() != kPlayerRunning)
        return;
    SampleMotionSensors();
    UpdateTouchesForFrame();
}

void PlayerShellLoopServices::runFrame()
{
    PlayerLoop();
}

void ShellPresentingGfxDevice::PresentFrame()
{
    ShellPresentFrame();
}

void InstallPlayerShellServices()
{
    SetPlayerLoopServices(&s_LoopServices);
    SetPlayerGfxDevice(&s_Device);
}

void UninstallPlayerShellServices()
{
    SetPlayerLoopServices(nullptr);
    SetPlayerGfxDevice(nullptr);
}
