/*
 * Calls the reload hooks whose flag bit is set and whose slot is filled, so a flags value of 5
 * reloads textures, then releases render textures.
 */
#include "Runtime/graphics/device/GpuResourceReload.h"

void ReloadGpuResources(int flags)
{
    const GpuResourceReloadHooks& hooks = GpuResourceReloadLink::Current();
    if ((flags & kReloadTextures) && hooks.reloadAllTextures != nullptr)
        hooks.reloadAllTextures();
    if ((flags & kReloadShaders) && hooks.reloadAllShaders != nullptr)
        hooks.reloadAllShaders();
    if ((flags & kReloadRenderTextures) && hooks.releaseAllRenderTextures != nullptr)
        hooks.releaseAllRenderTextures();
}
