#pragma once

// Connects the lower-resolution blit texture's factory to render textures.
void InstallRenderTextureModule();
void UninstallRenderTextureModule();
// Fills the render textures' slot of the GPU-resource reload's table (the
// application builds the table).
struct GpuResourceReloadHooks;
void AddRenderTextureReloads(GpuResourceReloadHooks& reload);
// Fills the lifecycle table's render-texture entries (the application builds
// the table): the temporary pool's start and end, and the release of every
// temporary texture when every object is deleted.
struct EngineLifecycleHooks;
void AddRenderTextureLifecycle(EngineLifecycleHooks& lifecycle);
