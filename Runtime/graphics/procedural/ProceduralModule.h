#pragma once

// Connects procedural textures to the player: the procedural materials' part
// of texture reloading. The procedural classes themselves are not registered
// by the player.
void InstallProceduralModuleHooks();
void UninstallProceduralModuleHooks();
// Fills the loading table's procedural entries (the application builds the
// table): the level preload's stamp, wait and main-thread step, each of which
// does nothing while there is no procedural texture system, as in this player.
struct LoadingHooks;
void AddProceduralLoading(LoadingHooks& hooks);

struct LoadProgress;
// What the hooks run. A preload starts: the stamp advances. Its objects are
// loaded: it waits until nothing of the stamp is left, counting the
// materials still to be linked into its progress. The preload manager's
// step: Update with the stopping flag as the mode, only while the stamp has
// work left.
void ProceduralLoadStarted();
void WaitForProceduralTextures(LoadProgress* progress);
void ProceduralPreloadStep(bool stopping);

// The procedural classes' registration callbacks, for programs that use them.
void RegisterProceduralClassCallbacks();
