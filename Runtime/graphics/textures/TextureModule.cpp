/*
 * Start-up glue that runs the registration stubs of four texture classes and, separately, puts a
 * texture reload function into a hook table supplied by the caller.
 */
#include "Runtime/graphics/textures/TextureModule.h"

#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"

namespace
{
void ReloadEveryTexture()
{
    Texture::ReloadAllTextures(true, true, false);
}
} // namespace

void RegisterTextureClassCallbacks()
{
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Cubemap::ClassRegistrationStub();
    Texture3D::ClassRegistrationStub();
}

void AddTextureReloads(GpuResourceReloadHooks& reload)
{
    // Only the address is stored, replacing any earlier entry; no texture reloads until something
    // calls through the table.
    reload.reloadAllTextures = &ReloadEveryTexture;
}
