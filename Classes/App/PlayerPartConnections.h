#pragma once

// The engine's parts reach one another here where a lower part names a hook
// that a part above it answers: the cameras' display count, the flares' frame
// delta and ray casts, the level load's quality, physics, device, managed-heap
// and script steps, the sensors' content orientation, the build's mouse-event
// flag, the sprites' texture reads, the Game Center's images and the carving
// obstacles' boxes. Installed by the player's modules; the uninstall puts
// every entry back to its default.
void InstallPartConnections();
void UninstallPartConnections();
// The shut-down's waits and resets and the shader language's start and end,
// into the lifecycle table the player's modules build.
struct EngineLifecycleHooks;
void AddPartConnectionsLifecycle(EngineLifecycleHooks& lifecycle);

// The game view's multiple-touch flag, set by scripts through the touch layer.
void SetGameViewMultipleTouch(bool enabled);
