#pragma once

#include "Classes/Engine/PlayerLoopServices.h"
#include "Runtime/Player/PlayerGfxDevice.h"

// What the shell drives each display tick, filled by the player: the input
// frame (touches, then the game controllers) unless the player is paused, and
// one player loop.
class PlayerShellLoopServices : public PlayerLoopServices
{
public:
    void updateInput() override;
    void runFrame() override;
};

// The graphics device until the engine's own exists: always valid, renders
// nothing, and presents through the shell so the display still swaps.
class ShellPresentingGfxDevice : public PlayerGfxDevice
{
public:
    void PresentFrame() override;
};

// Installs both into the shell's and the player's seams; main thread, at start-up.
void InstallPlayerShellServices();
// Restores the seams' defaults.
void UninstallPlayerShellServices();
