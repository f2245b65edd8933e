#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

// What the engine-wide GPU-resource reload calls. The texture, shader and
// render-texture modules each add their slot; an empty slot is skipped.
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

// The reload's link to it (ServiceLink.h), made by the player's modules with
// the entries each module adds; tests make their own. Main thread only.
using GpuResourceReloadLink = ServiceLink<GpuResourceReloadHooks>;

// Textures (bit 2), then shaders (bit 1), then render textures (bit 0). The
// devices pass all three when they release their resources.
void ReloadGpuResources(int flags);
