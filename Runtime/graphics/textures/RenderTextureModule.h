#pragma once

// Connects render textures and the lower-resolution blit texture to the
// GPU-resource reload. Call after the player's own hooks are in place; the
// uninstall empties only these entries.
void InstallRenderTextureModule();
void UninstallRenderTextureModule();
// Fills the lifecycle table's render-texture entries (the application builds
// the table): the temporary pool's start and end, and the release of every
// temporary texture when every object is deleted.
struct EngineLifecycleHooks;
void AddRenderTextureLifecycle(EngineLifecycleHooks& lifecycle);
