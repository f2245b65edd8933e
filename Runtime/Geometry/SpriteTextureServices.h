#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/foundation/math/ColorRGBA32.h"

#include <cstdint>

// What sprite outlines need of textures (textures, images and materials): the
// size of a texture's pixel data and its first image as RGBA32. Textures are
// named by instance ID (0 is the empty reference). Every entry may be null
// until that subsystem installs it: without getTextureSize no texture
// resolves, and outlines are silently not made; without getPixels32 every
// texture counts as unreadable.
struct SpriteTextureServices
{
    // The texture's data width and height; false when the ID names no texture.
    bool (*getTextureSize)(std::int32_t texture, int& width, int& height) = nullptr;
    // Copies image 0 as width x height RGBA32 pixels, rows in order; false
    // when the pixel data cannot be read.
    bool (*getPixels32)(std::int32_t texture, ColorRGBA32* pixels) = nullptr;
};

// The outlines' link to those services (ServiceLink.h), made by the player
// at start-up; tests make their own. Main thread only.
using SpriteTextureLink = ServiceLink<SpriteTextureServices>;

inline const SpriteTextureServices& GetSpriteTextureServices()
{
    return SpriteTextureLink::Current();
}
