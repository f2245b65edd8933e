#pragma once

#include "Classes/Engine/PlayerLoopServices.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/Player/SettingsGraphicsServices.h"

// What the shell drives each display tick, filled by the player: the input
// frame (touches, then the game controllers) unless the player is paused, and
// one player loop.
class PlayerShellLoopServices : public PlayerLoopServices
{
public:
    void updateInput() override;
    void runFrame() override;
};

// The player's graphics device: the engine's global device once it exists.
// Until then it is always valid, renders nothing and presents through the
// shell, so the display still swaps. The player presents through SubmitFrame
// (the device presents at the frame's end), and the frame statistics are
// reset only for a device that presents later, so with the OpenGL ES devices
// they accumulate.
class ShellPresentingGfxDevice : public PlayerGfxDevice
{
public:
    bool IsValidState() override;
    bool HandleInvalidState() override;
    bool IsInsideFrame() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void ResetFrameStats() override;
    void BeforeExternalRendering() override;
    void AfterExternalRendering() override;
};

// The settings' graphics questions, answered by the engine's device: whether
// one exists and whether it reads and writes sRGB; the anisotropy mode and the
// texture-quality limit are the textures' own.
class DeviceSettingsGraphicsServices : public SettingsGraphicsServices
{
public:
    bool hasGraphicsDevice() override;
    bool supportsSRGBFormats() override;
    void setAnisotropicFilteringMode(int mode) override;
    int anisotropicFilteringMode() override;
    void setTextureQualityLimit(int limit, bool reupload) override;
    int textureQualityLimit() override;
};

// Installs the device and the settings' graphics answers into the player's
// seams, and the player's render-event callbacks as the device's; main
// thread, at start-up. The loop services reach the shell through its engine
// link, which the player's modules make (PlayerModules.h).
void InstallPlayerShellServices();
// Restores the seams' defaults.
void UninstallPlayerShellServices();
