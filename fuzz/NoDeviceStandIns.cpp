// The graphics device as the fuzz build sees it: there is none, so meshes
// make no vertex buffers and wait for no fences, and textures get texture ID
// 0 and upload nothing.
#include "Runtime/graphics/device/GfxDevice.h"

#include <cstdlib>

bool IsGfxDevice()
{
    return false;
}

GfxDevice& GetGfxDevice()
{
    std::abort();
}
