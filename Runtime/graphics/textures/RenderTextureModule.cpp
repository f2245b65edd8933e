#include "Runtime/graphics/textures/RenderTextureModule.h"

#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/textures/LowerResBlitTexture.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

namespace
{
void ReleaseAllTemporaryRenderTextures()
{
    if (RenderTextureTempPool* pool = GetRenderTextureTempPool())
        pool->ReleaseAll();
}
} // namespace

void InstallRenderTextureModule()
{
    EngineLifecycleHooks lifecycle = GetEngineLifecycleHooks();
    lifecycle.createRenderTexturePool = &RenderTextureTempPool::StaticInitialize;
    lifecycle.destroyRenderTexturePool = &RenderTextureTempPool::StaticDestroy;
    lifecycle.releaseAllTemporaryRenderTextures = &ReleaseAllTemporaryRenderTextures;
    SetEngineLifecycleHooks(lifecycle);

    GpuResourceReloadHooks reload = GetGpuResourceReloadHooks();
    reload.releaseAllRenderTextures = &RenderTexture::ReleaseAll;
    SetGpuResourceReloadHooks(reload);

    InstallLowerResBlitTextureFactory();
}

void UninstallRenderTextureModule()
{
    EngineLifecycleHooks lifecycle = GetEngineLifecycleHooks();
    lifecycle.createRenderTexturePool = nullptr;
    lifecycle.destroyRenderTexturePool = nullptr;
    lifecycle.releaseAllTemporaryRenderTextures = nullptr;
    SetEngineLifecycleHooks(lifecycle);

    GpuResourceReloadHooks reload = GetGpuResourceReloadHooks();
    reload.releaseAllRenderTextures = nullptr;
    SetGpuResourceReloadHooks(reload);

    SetLowerResBlitTextureFactory(nullptr);
}
