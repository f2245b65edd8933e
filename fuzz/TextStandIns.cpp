// What the fonts reach beyond the fuzz build: there is no player loop (the
// frame counter the fonts stamp their glyphs with stays at 0), no platform
// (the OS version flags are all clear, as for an unknown version) and no
// materials (the fuzz fonts have none, so a font's material has no texture).
#include "Runtime/PlatformIOS/OSVersionFlags.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/graphics/materials/Material.h"

int GetGlobalFrameCount()
{
    return 0;
}

const OSVersionFlags& GetOSVersionFlags()
{
    static const OSVersionFlags s_None;
    return s_None;
}

Texture* Material::GetTexture(int)
{
    return nullptr;
}
