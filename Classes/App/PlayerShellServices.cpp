#include "Classes/App/PlayerShellServices.h"

#include "Runtime/PlatformInput/MotionSensors.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/Texture.h"

namespace
{
// Main thread only; installed for the whole run.
ShellPresentingGfxDevice s_Device;
DeviceSettingsGraphicsServices s_SettingsGraphics;
} // namespace

void PlayerShellLoopServices::updateInput()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    SampleMotionSensors();
    UpdateTouchesForFrame();
}

void PlayerShellLoopServices::runFrame()
{
    PlayerLoop();
}

bool ShellPresentingGfxDevice::IsValidState()
{
    return IsGfxDevice() ? GetGfxDevice().IsValidState() : PlayerGfxDevice::IsValidState();
}

bool ShellPresentingGfxDevice::HandleInvalidState()
{
    return IsGfxDevice() ? GetGfxDevice().HandleInvalidState() : PlayerGfxDevice::HandleInvalidState();
}

bool ShellPresentingGfxDevice::IsInsideFrame()
{
    return IsGfxDevice() ? GetGfxDevice().IsInsideFrame() : PlayerGfxDevice::IsInsideFrame();
}

void ShellPresentingGfxDevice::BeginFrame()
{
    if (IsGfxDevice())
        GetGfxDevice().BeginFrame();
    else
        PlayerGfxDevice::BeginFrame();
}

void ShellPresentingGfxDevice::EndFrame()
{
    if (IsGfxDevice())
        GetGfxDevice().EndFrame();
    else
        PlayerGfxDevice::EndFrame();
}

void ShellPresentingGfxDevice::PresentFrame()
{
    if (IsGfxDevice())
        GetGfxDevice().SubmitFrame(0);
    else
        ShellPresentFrame();
}

void ShellPresentingGfxDevice::ResetFrameStats()
{
    if (IsGfxDevice() && !GetGfxDevice().PresentsAtFrameEnd())
        GetGfxDevice().ResetFrameStats();
}

void ShellPresentingGfxDevice::BeforeExternalRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().BeforeExternalRendering();
}

void ShellPresentingGfxDevice::AfterExternalRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().AfterExternalRendering();
}

bool DeviceSettingsGraphicsServices::hasGraphicsDevice()
{
    return IsGfxDevice();
}

bool DeviceSettingsGraphicsServices::supportsSRGBFormats()
{
    return GetGraphicsCaps().hasSRGBReadWrite;
}

void DeviceSettingsGraphicsServices::setAnisotropicFilteringMode(int mode)
{
    Texture::SetAnisotropicFilteringMode(mode);
}

int DeviceSettingsGraphicsServices::anisotropicFilteringMode()
{
    return Texture::GetAnisotropicFilteringMode();
}

void DeviceSettingsGraphicsServices::setTextureQualityLimit(int limit, bool reupload)
{
    Texture::SetTextureQualityLimit(limit, reupload);
}

int DeviceSettingsGraphicsServices::textureQualityLimit()
{
    return Texture::GetTextureQualityLimit();
}

void InstallPlayerShellServices()
{
    SetPlayerGfxDevice(&s_Device);
    SetRenderEventRunner(&InvokeRenderEventCallbacks);
}

void UninstallPlayerShellServices()
{
    SetPlayerGfxDevice(nullptr);
    SetRenderEventRunner(nullptr);
}
