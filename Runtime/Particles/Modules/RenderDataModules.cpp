// The drawing-only side of the modules: the colour and colour-by-speed tints,
// the texture-sheet frames, and the system's render-data pass that applies
// them with the size modules. Nothing here changes the particle store.
#include "Runtime/Particles/Modules/ParticleSystemModules.h"
#include "Runtime/Particles/ParticleRenderData.h"
#include "Runtime/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace
{
// The byte depends only on the particle's seed and the salt, so a particle draws the same mix
// every frame. A generator kept between frames would make its tint flicker.
std::uint8_t ColorByte(std::uint32_t seed, std::uint32_t salt)
{
    Rand random(seed + salt);
    return Rand::ToByte(random.Get());
}

// Multiplies the colours of [first, end) by the gradient at each particle's
// t. The key tables are built once per call; the stored colours serve the
// states without gradients.
template <class TimeOf>
void TintColors(const MinMaxGradient& gradient, std::uint32_t salt, const ParticleArrays& particles,
                ColorRGBA32* colors, std::size_t first, std::size_t end, TimeOf timeOf)
{
    OptimizedGradient maxTable;
    OptimizedGradient minTable;
    gradient.BuildKeyTables(maxTable, minTable);
    switch (gradient.minMaxState)
    {
    case MinMaxGradient::kRandomBetweenGradients:
        for (std::size_t i = first; i < end; ++i)
        {
            const float t = timeOf(i);
            // Both gradients are read at the same t and then mixed by the particle's fixed byte,
            // so it keeps its relative place between them as t moves.
            const ColorRGBA32 value = Lerp8(EvaluateKeyTable(minTable, t), EvaluateKeyTable(maxTable, t),
                                            ColorByte(particles.randomSeed[i], salt));
            colors[i] = MultiplyColors(value, colors[i]);
        }
        break;
    case MinMaxGradient::kGradient:
        for (std::size_t i = first; i < end; ++i)
            colors[i] = MultiplyColors(EvaluateKeyTable(maxTable, timeOf(i)), colors[i]);
        break;
    case MinMaxGradient::kRandomBetweenColors:
        for (std::size_t i = first; i < end; ++i)
        {
            const ColorRGBA32 value =
                Lerp8(gradient.minColor, gradient.maxColor, ColorByte(particles.randomSeed[i], salt));
            colors[i] = MultiplyColors(value, colors[i]);
        }
        break;
    // Takes the plain colour and any state without a case above; only maxColor counts here.
    default:
        for (std::size_t i = first; i < end; ++i)
            colors[i] = MultiplyColors(gradient.maxColor, colors[i]);
        break;
    }
}
} // namespace

void ColorModule::UpdateColors(const ParticleArrays& particles, ColorRGBA32* colors, std::size_t first,
                               std::size_t end) const
{
    TintColors(gradient, kRandomSalt, particles, colors, first, end,
               [&](std::size_t i) { return NormalizedAge(particles, i); });
}

void ColorBySpeedModule::UpdateColors(const ParticleArrays& particles, ColorRGBA32* colors, std::size_t first,
                                      std::size_t end) const
{
    const auto [scale, offset] = InverseLerpParams(range.x, range.y);
    // The tint follows the total speed, stored plus per-frame velocity. The final comparison holds
    // t in 0 to 1 and also turns a NaN into 0.
    TintColors(gradient, kRandomSalt, particles, colors, first, end, [&](std::size_t i) {
        const float t = Magnitude(particles.velocity[i] + particles.frameVelocity[i]) * scale + offset;
        return t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    });
}

void UVModule::UpdateSheetFrames(const ParticleArrays& particles, float* frames, std::size_t first, std::size_t end)
{
    if (animationType != 0 && animationType != 1)
        return;
    // A row's share of the whole sequence, and the start of the fixed row.
    const float rowShare = float(tilesX) * (1.0f / (float(tilesX) * float(tilesY)));
    // With 4 by 2 tiles rowShare is 4 * (1 / 8) = 0.5, so row 1 starts at 0.5 * floor(2 * 0.5) =
    // 0.5 of the sequence.
    const float fixedRowStart = rowShare * std::floor(float(tilesY) * (rowShare * float(rowIndex)));
    for (std::size_t i = first; i < end; ++i)
    {
        const float r = ParticleRandomFloat(particles.randomSeed[i], kCurveSalt);
        const float f = cycles * frameOverTime.Evaluate(NormalizedAge(particles, i), r);
        // Keeps only the fraction, so cycles repeat: 3 cycles at a curve value of 0.5 give 1.5 and
        // play from 0.5. A whole result such as 1.0 wraps to 0.
        const float e = f - std::floor(f);
        if (animationType == 0)
        {
            frames[i] = e;
            continue;
        }
        // A random row comes from the particle's seed, not from a running generator, so the
        // particle stays in one row for its whole life.
        float start = fixedRowStart;
        if (randomRow)
            start = rowShare * std::floor(float(tilesY) * ParticleRandomFloat(particles.randomSeed[i], kRowSalt));
        // Moves from the row's start to its end: with start 0.5, share 0.5 and e = 0.25 the frame
        // is 0.5 * 0.75 + 1.0 * 0.25 = 0.625.
        frames[i] = start * (1.0f - e) + (start + rowShare) * e;
    }
}

// With the module off the sheet counts as a single tile, so callers need no separate case.
void ParticleSystem::GetSheetTiles(int& x, int& y) const
{
    x = y = 1;
    if (m_UV->enabled)
        m_UV->GetTileCounts(x, y);
}

void ParticleSystem::UpdateRenderData(const ParticleArrays& particles, ParticleRenderData& data, std::size_t first,
                                      std::size_t end)
{
    // Starts again from the stored values on each call, because the modules below work in place on
    // the output; without this copy the tints would multiply up from frame to frame.
    for (std::size_t i = first; i < end; ++i)
    {
        data.colors[i] = particles.color[i];
        data.sizes[i] = particles.size[i];
    }
    if (m_Color->enabled)
        m_Color->UpdateColors(particles, data.colors.data(), first, end);
    // Multiplies onto what the colour module left, so both tints combine.
    if (m_ColorBySpeed->enabled)
        m_ColorBySpeed->UpdateColors(particles, data.colors.data(), first, end);
    if (m_Size->enabled)
        m_Size->UpdateSizes(particles, data.sizes.data(), first, end);
    if (m_SizeBySpeed->enabled)
        m_SizeBySpeed->UpdateSizes(particles, data.sizes.data(), first, end);
    if (!m_UV->enabled)
    {
        // Frames left from a time when the module was on are reset to 0 for this range; if the
        // array was never made there is nothing to clear.
        if (data.HasSheetFrames())
            std::fill(data.sheetFrames.begin() + first, data.sheetFrames.begin() + end, 0.0f);
        return;
    }
    // Comes before data() is taken, since a pointer fetched earlier would dangle if the array were
    // reallocated here.
    data.EnsureSheetFrames(first);
    m_UV->UpdateSheetFrames(particles, data.sheetFrames.data(), first, end);
}
