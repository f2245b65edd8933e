#pragma once

#include <bit>
#include <cstdint>

// A 128-bit xorshift generator: the same sequence for the same seed, on every
// machine. The particles seed one per particle and property, so a particle draws
// the same values all its life; the terrain's details seed one per sample cell,
// so a rebuilt patch scatters the same way; the scripts' generator, the cloths'
// accelerations and the built-in rotation texture each keep one of their own.
class Rand
{
public:
    explicit Rand(std::uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(std::uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    std::uint32_t Get()
    {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // [0, 1], both ends reachable: the low 23 bits times the float just above
    // 1 / 8388607, whose product with 0x7FFFFF is exactly 1.
    static float ToFloat(std::uint32_t value)
    {
        return float(value & 0x7FFFFFu) * std::bit_cast<float>(0x34000001u);
    }
    static std::uint8_t ToByte(std::uint32_t value) { return std::uint8_t((value >> 15) & 0xFFu); }

    float GetFloat() { return ToFloat(Get()); }

    std::uint32_t x, y, z, w;
};
