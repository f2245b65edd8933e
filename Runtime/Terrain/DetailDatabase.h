#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rand.h"

#include <cstdint>

class Texture2D;

// The ordered-dither table: entry [sx mod 8][sy mod 8] spreads the fractions
// of the cells' instance counts over a patch.
extern const std::uint8_t kDetailDither[8][8];

// (D - 0.5) / 64 for sample cell (sx, sy).
inline float DetailDitherOffset(int sx, int sy)
{
    return (float(kDetailDither[sx & 7][sy & 7]) - 0.5f) / 64.0f;
}

// destination[first + k] = source[k] x colour, channel by channel as (a x (b + 1)) >> 8.
void MultiplyColors(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 color, int first, int count);
// The atlas counts as sRGB when any of its textures does.
void SetAtlasColorSpace(Texture2D* atlas, Texture2D* const* textures, int count);
