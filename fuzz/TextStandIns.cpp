// What the fonts reach beyond the fuzz build: no materials (the fuzz fonts
// have none, so a font's material has no texture). The player loop's frame
// counter, which stamps the glyphs, stays at 0 without a loop.
#include "Runtime/graphics/materials/Material.h"

Texture* Material::GetTexture(int)
{
    return nullptr;
}
