#include "Runtime/graphics/device/GpuResourceReload.h"

namespace
{
GpuResourceReloadHooks gHooks;
} // namespace

void SetGpuResourceReloadHooks(const GpuResourceReloadHooks& hooks)
{
    gHooks = hooks;
}

const GpuResourceReloadHooks& GetGpuResourceReloadHooks()
{
    return gHooks;
}

void ReloadGpuResources(int flags)
{
    if ((flags & kReloadTextures) && gHooks.reloadAllTextures != nullptr)
        gHooks.reloadAllTextures();
    if ((flags & kReloadShaders) && gHooks.reloadAllShaders != nullptr)
        gHooks.reloadAllShaders();
    if ((flags & kReloadRenderTextures) && gHooks.releaseAllRenderTextures != nullptr)
        gHooks.releaseAllRenderTextures();
}
