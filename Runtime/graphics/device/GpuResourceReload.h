#pragma once

// What the engine-wide GPU-resource reload calls. The texture, shader and
// render-texture classes fill their slot when they exist; an empty slot is
// skipped.
struct GpuResourceReloadHooks
{
    // Every texture unloaded and loaded again.
    void (*reloadAllTextures)() = nullptr;
    // Every shader parsed again.
    void (*reloadAllShaders)() = nullptr;
    // Every render texture released (they are made again on next use).
    void (*releaseAllRenderTextures)() = nullptr;
};

enum GpuResourceReloadFlags : int
{
    kReloadRenderTextures = 1,
    kReloadShaders = 2,
    kReloadTextures = 4,
    kReloadAllGpuResources = 7,
};

void SetGpuResourceReloadHooks(const GpuResourceReloadHooks& hooks);
const GpuResourceReloadHooks& GetGpuResourceReloadHooks();

// Textures (bit 2), then shaders (bit 1), then render textures (bit 0). The
// devices pass all three when they release their resources.
void ReloadGpuResources(int flags);
