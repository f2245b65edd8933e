/*
 * Plugs the render-texture code into the engine: it stores function pointers in lifecycle and
 * reload tables passed in by the caller, and installs or clears the factory of the
 * lower-resolution blit texture.
 */
#include "Runtime/graphics/textures/RenderTextureModule.h"

#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/textures/LowerResBlitTexture.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

namespace
{
// Looks the pool up at call time, so the table entry stays valid, and does nothing, before the
// pool exists and after it is destroyed.
void ReleaseAllTemporaryRenderTextures()
{
    if (RenderTextureTempPool* pool = GetRenderTextureTempPool())
        pool->ReleaseAll();
}
} // namespace

void AddRenderTextureLifecycle(EngineLifecycleHooks& lifecycle)
{
    lifecycle.createRenderTexturePool = &RenderTextureTempPool::StaticInitialize;
    lifecycle.destroyRenderTexturePool = &RenderTextureTempPool::StaticDestroy;
    lifecycle.releaseAllTemporaryRenderTextures = &ReleaseAllTemporaryRenderTextures;
}

void InstallRenderTextureModule()
{
    InstallLowerResBlitTextureFactory();
}

void UninstallRenderTextureModule()
{
    SetLowerResBlitTextureFactory(nullptr);
}

void AddRenderTextureReloads(GpuResourceReloadHooks& reload)
{
    reload.releaseAllRenderTextures = &RenderTexture::ReleaseAll;
}
