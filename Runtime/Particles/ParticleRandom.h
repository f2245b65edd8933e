#pragma once

#include "Runtime/foundation/math/Rand.h"

#include <cstdint>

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
