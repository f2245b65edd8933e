#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <utility>

// What one draw reads per particle besides the particle store: the colour and
// size after the drawing-only modules, and the texture-sheet frame when a
// system of the draw animates a sheet. All temporary memory of the draw.
struct ParticleRenderData
{
    explicit ParticleRenderData(std::size_t particleCount) : count(particleCount)
    {
        colors.resize_uninitialized(count);
        sizes.resize_uninitialized(count);
    }

    bool HasSheetFrames() const { return !sheetFrames.empty(); }
    // The sheet-frame array for every particle of the draw, the entries
    // before first zeroed; nothing when it exists already.
    void EnsureSheetFrames(std::size_t first)
    {
        if (HasSheetFrames() || count == 0)
            return;
        sheetFrames.resize_uninitialized(count);
        for (std::size_t i = 0; i < first && i < count; ++i)
            sheetFrames[i] = 0.0f;
    }
    // The entries of two particles exchanged, so that a sort keeps them with
    // their particles.
    void Swap(std::size_t i, std::size_t j)
    {
        std::swap(colors[i], colors[j]);
        std::swap(sizes[i], sizes[j]);
        if (HasSheetFrames())
            std::swap(sheetFrames[i], sheetFrames[j]);
    }

    dynamic_array<ColorRGBA32> colors{kMemTempAlloc};
    dynamic_array<float> sizes{kMemTempAlloc};
    dynamic_array<float> sheetFrames{kMemTempAlloc};
    std::size_t count;
};
