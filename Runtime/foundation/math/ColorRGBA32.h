#pragma once

#include "Runtime/foundation/math/ColorRGBAf.h"

#include <cstdint>

// Float channel (nominally 0..1) to byte: negative and NaN give 0, above 1
// gives 255, otherwise value * 255 rounded half up.
constexpr std::uint8_t NormalizedToByte(float value)
{
    const float v = value > 0.0f ? value : 0.0f;
    if (v > 1.0f)
        return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// Float (nominally 0..1) to the 16-bit fixed point 0..65535, by the same rule.
constexpr std::uint16_t NormalizedToWord(float value)
{
    const float v = value > 0.0f ? value : 0.0f;
    if (v > 1.0f)
        return 65535;
    return static_cast<std::uint16_t>(v * 65535.0f + 0.5f);
}

// A colour of four bytes r, g, b, a in that order in memory. Read as one
// little-endian 32-bit word, r is bits 0-7, g 8-15, b 16-23 and a 24-31.
struct alignas(4) ColorRGBA32
{
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(std::uint8_t inR, std::uint8_t inG, std::uint8_t inB, std::uint8_t inA)
        : r(inR), g(inG), b(inB), a(inA)
    {
    }
    explicit constexpr ColorRGBA32(const ColorRGBAf& c)
        : r(NormalizedToByte(c.r)), g(NormalizedToByte(c.g)), b(NormalizedToByte(c.b)), a(NormalizedToByte(c.a))
    {
    }

    static constexpr ColorRGBA32 FromWord(std::uint32_t word)
    {
        return ColorRGBA32(static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                           static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24));
    }
    constexpr std::uint32_t GetWord() const
    {
        return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
    }

    constexpr bool operator==(const ColorRGBA32& c) const { return GetWord() == c.GetWord(); }
    constexpr bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};

static_assert(sizeof(ColorRGBA32) == 4, "ColorRGBA32 is one 32-bit word in vertex streams and stored data");
