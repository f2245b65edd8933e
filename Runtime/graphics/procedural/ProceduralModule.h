#pragma once

// Connects procedural textures to the player: the frame's procedural step
// (which does nothing while there is no procedural texture system, as in this
// player) and the procedural materials' part of texture reloading. The
// procedural classes themselves are not registered by the player.
void InstallProceduralModuleHooks();
void UninstallProceduralModuleHooks();

// The procedural classes' registration callbacks, for programs that use them.
void RegisterProceduralClassCallbacks();
