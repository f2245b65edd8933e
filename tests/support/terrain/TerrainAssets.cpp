/*
 * Fills a heightmap from a formula and derives the per-patch data from the stored samples, and
 * also supplies stock formulas and splat shader text. FillHeightmap sets the size and scale, then
 * quantises the heights, and only then walks the patches, because that pass reads the heights back
 * through the heightmap. For each patch of each level it compares every sample with the surface
 * that the level's coarser vertices span, and keeps the largest difference and the height bounds.
 */
#include "tests/support/terrain/TerrainAssets.h"

#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>

namespace terrain_assets
{
namespace
{
// The surface the patch's coarse vertices span at (sx, sy), its cells split
// along the same diagonal as the heightmap's own interpolation.
float CoarseHeight(const Heightmap& heightmap, int sx, int sy, int step)
{
    // With step 4, sample (6, 5) lies in the cell at (4, 4) with dx 0.5 and dy 0.25. As dx > dy,
    // the result is 0.5 * h00 + 0.25 * h10 + 0.25 * h11. A sample on a coarse vertex has both
    // fractions 0 and gives h00 itself.
    const int x0 = sx / step * step;
    const int y0 = sy / step * step;
    const float dx = float(sx - x0) / float(step);
    const float dy = float(sy - y0) / float(step);
    const float h00 = heightmap.GetHeight(x0, y0);
    const float h11 = heightmap.GetHeight(x0 + step, y0 + step);
    if (dx > dy)
    {
        const float h10 = heightmap.GetHeight(x0 + step, y0);
        return h00 + dx * (h10 - h00) + dy * (h11 - h10);
    }
    const float h01 = heightmap.GetHeight(x0, y0 + step);
    return h00 + dx * (h11 - h01) + dy * (h01 - h00);
}
} // namespace

void FillHeightmap(Heightmap& heightmap, int levels, const Vector3f& scale, const HeightFormula& formula)
{
    // The extra sample closes the last patch; neighbouring patches share their edge samples.
    const int samples = Heightmap::kPatchSteps * (1 << levels) + 1;
    heightmap.m_Width = samples;
    heightmap.m_Height = samples;
    heightmap.m_Levels = levels;
    heightmap.m_Scale = scale;
    heightmap.m_Heights.assign(size_t(samples) * size_t(samples), 0);
    for (int x = 0; x < samples; ++x)
        for (int y = 0; y < samples; ++y)
        {
            const float value =
                std::clamp(formula(float(x) / float(samples - 1), float(y) / float(samples - 1)), 0.0f, 1.0f);
            // Samples of one x lie together, with y running fastest. The clamp above bounds the
            // value before it is scaled and narrowed to 16 bits.
            heightmap.m_Heights[size_t(y) + size_t(x) * size_t(samples)] =
                SInt16(std::lround(value * Heightmap::kHeightDivisor));
        }
    const int patchCount = Heightmap::GetPatchCount(levels);
    heightmap.m_PrecomputedError.assign(size_t(patchCount), 0.0f);
    heightmap.m_MinMaxPatchHeights.assign(2 * size_t(patchCount), 0.0f);
    for (int level = 0; level <= levels; ++level)
    {
        // With levels = 2, level 1 has step 2 and 2 × 2 patches, each twice as wide as a level 0
        // patch. Levels 0 to 2 have 16 + 4 + 1 = 21 patches.
        const int step = 1 << level;
        const int span = Heightmap::kPatchSteps * step;
        const int patches = 1 << (levels - level);
        for (int py = 0; py < patches; ++py)
            for (int px = 0; px < patches; ++px)
            {
                // The bounds start inverted, so the first sample sets both of them.
                float low = 1.0f;
                float high = 0.0f;
                float error = 0.0f;
                // Both ends are included, so a shared edge counts in the bounds and error of the
                // patches on either side.
                for (int sx = px * span; sx <= (px + 1) * span; ++sx)
                    for (int sy = py * span; sy <= (py + 1) * span; ++sy)
                    {
                        const float height = heightmap.GetHeight(sx, sy);
                        // Bounds are stored relative to the height scale, but the error keeps the
                        // units of GetHeight. A zero height scale gives bounds of 0 instead of a
                        // division by zero.
                        const float normalised = scale.y > 0.0f ? height / scale.y : 0.0f;
                        low = std::min(low, normalised);
                        high = std::max(high, normalised);
                        // At level 0 every sample is its own coarse vertex, so the error is 0.
                        error = std::max(error, std::fabs(height - CoarseHeight(heightmap, sx, sy, step)));
                    }
                const size_t index = size_t(heightmap.GetPatchIndex(px, py, level));
                heightmap.m_PrecomputedError[index] = error;
                heightmap.m_MinMaxPatchHeights[2 * index] = low;
                heightmap.m_MinMaxPatchHeights[2 * index + 1] = high;
            }
    }
}

float Flat(float, float)
{
    return 0.25f;
}

float Ramp(float u, float)
{
    return u;
}

// Stays between 0.25 and 0.75, so FillHeightmap's clamp never flattens a crest.
float Waves(float u, float v)
{
    return 0.5f + 0.25f * std::sin(u * 12.0f) * std::cos(v * 9.0f);
}
// The arguments go in unescaped, so a quote in the name or count would end the shader's string
// early. The dependency text lands after the SubShader, inside the Shader block.
std::string SplatShaderText(const char* name, const char* splatCount, const char* dependencies)
{
    return std::string("Shader \"") + name + R"(" { Properties {
        _Control ("Control", 2D) = "red" {} _MainTex ("Base", 2D) = "white" {}
        _Splat0 ("L0", 2D) = "white" {} _Splat1 ("L1", 2D) = "white" {}
        _Splat2 ("L2", 2D) = "white" {} _Splat3 ("L3", 2D) = "white" {}
        _Normal0 ("N0", 2D) = "bump" {} _Normal1 ("N1", 2D) = "bump" {}
        _Normal2 ("N2", 2D) = "bump" {} _Normal3 ("N3", 2D) = "bump" {} }
        SubShader { Tags { "SplatCount" = ")" +
           splatCount + R"(" } Pass { } } )" + dependencies + " }";
}
} // namespace terrain_assets
