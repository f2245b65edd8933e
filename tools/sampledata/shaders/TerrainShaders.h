#pragma once

#include <string>
#include <vector>

// The terrain engine's shaders, in the shader language, under the names the
// splat materials find them by:
// - the first pass blends the four layers of its pass by the channels of its
//   alphamap ("_Control": red weighs "_Splat0", green "_Splat1", blue
//   "_Splat2", alpha "_Splat3"), each layer tiled by its texture's scale and
//   offset over the terrain's 0..1 texture coordinates;
// - the add pass blends the next four layers the same way and adds them onto
//   what the passes before it drew (their weights sum to one across passes);
// - "Diffuse" draws the base map ("_MainTex", tinted by "_Color") across the
//   terrain once, for the patches beyond the base-map distance, and is the
//   engine's default diffuse shader besides.
// Both splat shaders carry "SplatCount" = "4"; the first pass names the other
// two as its "AddPassShader" and "BaseMapShader" dependencies. The terrain is
// drawn unlit: a pass's colour is its layers' texels as the weights mix them,
// and the base map holds the same mix, so near and far ground meet without a
// seam.
struct TerrainShader
{
    const char* name;
    std::string text;
};

extern const char* const kTerrainFirstPassShaderName;
extern const char* const kTerrainAddPassShaderName;
extern const char* const kTerrainBaseMapShaderName;

// The base-map shader, the add pass and the first pass: each after the shaders
// its dependencies name, so that a load wakes those first (a baked shader
// resolves a dependency by the parsed name of a shader stored with it).
std::vector<TerrainShader> TerrainShaders();
