#include "Runtime/graphics/textures/RenderTextureModule.h"

#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/textures/LowerResBlitTexture.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

namespace
{
void CollectTemporaryRenderTextures(int maxAge)
{
    if (RenderTextureTempPool* pool = GetRenderTextureTempPool())
        pool->GarbageCollect(maxAge);
}

// After a scene-replacing load every free temporary texture goes.
void CollectAllFreeTemporaryRenderTextures()
{
    CollectTemporaryRenderTextures(0);
}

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

    LoadingHooks loading = GetLoadingHooks();
    loading.garbageCollectRenderTexturePool = &CollectAllFreeTemporaryRenderTextures;
    SetLoadingHooks(loading);

    GetPlayerLoopSubsystems().collectTemporaryRenderTextures = &CollectTemporaryRenderTextures;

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

    LoadingHooks loading = GetLoadingHooks();
    loading.garbageCollectRenderTexturePool = nullptr;
    SetLoadingHooks(loading);

    GetPlayerLoopSubsystems().collectTemporaryRenderTextures = nullptr;

    GpuResourceReloadHooks reload = GetGpuResourceReloadHooks();
    reload.releaseAllRenderTextures = nullptr;
    SetGpuResourceReloadHooks(reload);

    SetLowerResBlitTextureFactory(nullptr);
}
