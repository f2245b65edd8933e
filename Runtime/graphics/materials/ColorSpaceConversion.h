#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Colour channels are stored in gamma space; these turn one channel into
// linear space for rendering and back for the getters.
inline float GammaToLinearSpace(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

inline float LinearToGammaSpace(float c)
{
    if (c <= 0.0f)
        return 0.0f;
    if (c <= 0.0031308f)
        return c * 12.92f;
    // The exponent is this float exactly (0.41666001), not 1 / 2.4.
    constexpr std::uint32_t kExponentBits = 0x3ED55476u;
    float exponent;
    std::memcpy(&exponent, &kExponentBits, sizeof(exponent));
    const float p = std::pow(c, exponent);
    return c <= 1.0f ? p * 1.055f - 0.055f : p;
}
