#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"

#include <cstdint>

class Texture2D;

// The scatter of grass and detail meshes must come out the same every time a
// patch is rebuilt, so it draws from this small generator (xorshift, 128 bits
// of state), seeded again for every sample cell.
struct DetailRandom
{
    std::uint32_t x = 0;
    std::uint32_t y = 1;
    std::uint32_t z = 1812433254u;
    std::uint32_t w = 1900727103u;

    void Seed(std::uint32_t seed)
    {
        x = seed;
        y = 1812433253u * x + 1u;
        z = 1812433253u * y + 1u;
        w = 1812433253u * z + 1u;
    }
    std::uint32_t Draw()
    {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    // 0..1, both ends included.
    float Unit() { return float(Draw() & 0x7FFFFFu) * (1.0f / 8388607.0f); }
};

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
