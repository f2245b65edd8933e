#pragma once

#include <string>

// The player's start and end: the process-wide runtime, the engine in two
// stages (before and after the graphics device exists) and the clean-up when
// the player quits. Main thread only.

// Once per process: records the main thread, sets up its memory and runs the
// registered runtime initializers; PlayerShutdownRuntime runs at exit.
void PlayerInitializeRuntime();
// Once, and only after PlayerInitializeRuntime.
void PlayerShutdownRuntime();
bool IsPlayerRuntimeInitialized();

// The engine without graphics on the data folder: persistent manager, class
// registry and the global managers that need no device. False, with the reason
// printed, when "mainData" is missing or unreadable.
bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string& bundlePath);
// The engine's graphics side and the remaining global managers.
bool PlayerInitEngineGraphics();
// Pauses, tells the scripts the player quits and takes the engine down; false
// (and running again) when a script cancelled the quit and force is not set.
bool PlayerCleanup(bool unloadScriptsAndResources, bool forceQuit);

// The data folder relative data paths resolve against; empty before start-up
// and after the runtime shut down.
const std::string& GetPlayerDataFolder();

// Why the graphics start-up cannot go on on this device; empty when it can.
// The default accepts every device; the graphics device installs its check.
using GPUSupportCheck = std::string (*)();
void SetGPUSupportCheck(GPUSupportCheck check);
// The immediate-mode GUI's default font, once the global managers are loaded.
using DefaultFontInitializer = void (*)();
void SetDefaultFontInitializer(DefaultFontInitializer initializer);
