#pragma once

#include <bit>
#include <cstdint>

// The particles' 128-bit xorshift generator. Every per-particle random value
// comes from one seeded with the particle's own seed plus a constant of the
// property, so a particle draws the same values all its life.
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

// The first float of a generator seeded with seed + salt (wrapping): a
// particle's fixed random value for one property.
inline float ParticleRandomFloat(std::uint32_t seed, std::uint32_t salt)
{
    Rand rand(seed + salt);
    return rand.GetFloat();
}

// The process-wide counter of automatic seeds: starts at 4919, and each call
// returns the incremented value. Main thread only.
std::uint32_t NextRandomSeed();
// Puts the counter back to its start value (test hosts only).
void ResetRandomSeedCounter();
