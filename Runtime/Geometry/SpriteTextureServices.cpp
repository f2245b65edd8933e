/*
 * Keeps one table of texture callbacks at file scope; setting a new one returns the old, so a
 * caller can restore it.
 */
#include "Runtime/Geometry/SpriteTextureServices.h"

namespace
{
// Main thread only.
SpriteTextureServices s_Services;
} // namespace

SpriteTextureServices SetSpriteTextureServices(const SpriteTextureServices& services)
{
    const SpriteTextureServices previous = s_Services;
    s_Services = services;
    return previous;
}

const SpriteTextureServices& GetSpriteTextureServices()
{
    return s_Services;
}
