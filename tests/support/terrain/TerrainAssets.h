#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <functional>
#include <string>

class Heightmap;

// Heightmaps made in code for tests, benchmarks and the sample data: the
// heights from a formula over normalised (u, v) giving 0..1, and the patch
// data the renderer reads (error and normalised height bounds of every patch).
namespace terrain_assets
{
using HeightFormula = std::function<float(float u, float v)>;

// Sizes the grid for the levels (16 * 2^levels + 1 samples a side), sets the
// scale and fills heights, errors and bounds.
void FillHeightmap(Heightmap& heightmap, int levels, const Vector3f& scale, const HeightFormula& formula);

// The stock formulas.
float Flat(float u, float v);
float Ramp(float u, float v);
float Waves(float u, float v);
// The text of a splat shader as a project carries one: the alphamap, the base
// map and every channel's layer and normal map, with the "SplatCount" tag and
// any dependency lines given.
std::string SplatShaderText(const char* name, const char* splatCount, const char* dependencies = "");
} // namespace terrain_assets
