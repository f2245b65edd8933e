#pragma once

#include <cstdint>
#include <vector>

// The engine library's entry points through which the application delegate
// starts, pauses, steps and stops the engine. Main thread only.

extern "C"
{
    // Paths, the managed runtime, the engine without graphics and the default
    // orientation; ends the process with code 1 on failure.
    void ShellInitEngineNoGraphics(const char* bundlePath);
    // The graphics device, the engine's graphics side and touches; ends the
    // process with code 1 on failure.
    void ShellInitEngineGraphics();
    void ShellLoadFirstScene();
    // One player loop whatever the pause state.
    void ShellRunPausedFrame();
    // Pause state 2 when pausing, 0 when resuming; then the preferences reach the disk.
    void ShellSetPaused(bool paused);
    void ShellTerminate();
}

// The notifications and the push registration's results, handed to the
// engine's notification store. A remote payload that is not a dictionary is
// not stored.
struct LocalNotification;
struct PayloadValue;
struct PlatformError;
void ShellReceivedLocalNotification(const LocalNotification& notification);
void ShellReceivedRemoteNotification(const PayloadValue& payload);
void ShellRegisteredDeviceToken(const std::vector<uint8_t>& token);
void ShellFailedToRegisterForRemoteNotifications(const PlatformError& error);

// How the start-up ends the process on a failure, and a script quit after its
// frame; the default is std::exit. Tests replace it to see the failure paths.
using ShellProcessExit = void (*)(int code);
ShellProcessExit SetShellProcessExit(ShellProcessExit exitFunction);
void ShellExitProcess(int code);

// The orientation the player settings' default orientation asks for (1, 2, 4,
// 3 for the settings 0 to 3, 5 for auto-rotation), or 0 for none.
int RequestedOrientationForDefaultSetting(int defaultOrientation);
