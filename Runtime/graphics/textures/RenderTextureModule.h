#pragma once

// Connects render textures, their temporary pool and the lower-resolution
// blit texture to the engine's start-up and shutdown, the player loop, scene
// clean-up and the GPU-resource reload. Call after the player's own hooks are
// in place; the uninstall empties only these entries.
void InstallRenderTextureModule();
void UninstallRenderTextureModule();
