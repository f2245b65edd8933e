#pragma once

#include "Runtime/foundation/curves/Gradient.h"
#include "Runtime/foundation/math/ColorRGBA32.h"

#include <cstdint>

// A lookup form of a Gradient for evaluating many particles: the merged,
// distinct key times of both kinds (0..65535, ascending), the gradient's
// colour at each, and for each key after the first the fixed-point reciprocal
// 2^24 / (time gap) + 1 of its segment. All 32-bit words.
struct OptimizedGradient
{
    static constexpr int kMaxKeys = 2 * Gradient::kMaxKeys;

    ColorRGBA32 colors[kMaxKeys] = {};
    std::uint32_t times[kMaxKeys] = {};
    std::uint32_t rcp[kMaxKeys] = {}; // rcp[0] is never written
    std::uint32_t keyCount = 0;

    void Generate(const Gradient& gradient);
};

static_assert(sizeof(OptimizedGradient) == (3 * OptimizedGradient::kMaxKeys + 1) * 4,
              "OptimizedGradient is 49 packed 32-bit words");
