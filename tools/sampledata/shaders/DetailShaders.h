#pragma once

#include <string>
#include <vector>

// The shaders the terrain's grass and detail meshes draw with, for both
// OpenGL ES devices, under the names the detail renderer finds them by. All
// three are unlit, as the sample ground is: a texel of the detail atlas
// ("_MainTex") times the vertex colour, texels below "_Cutoff" in alpha
// discarded, both sides drawn, nothing farther from "_CameraPosition" (the
// camera in the terrain's space) than the detail distance
// ("_WaveAndDistance".w holds its square).
// - Billboard grass opens each tuft's quad from its foot along "_CameraRight"
//   and "_CameraUp" by the corner offsets in the tangent; the quad's top
//   sways along x with the wave phase ("_WaveAndDistance".x) by the waving
//   amount (".z").
// - The vertex-lit meshes stand still.
// - The waving meshes sway as the grass does, each vertex by its colour's
//   alpha.
struct DetailShader
{
    const char* name;
    std::string text;
};

// In render-mode order: billboards, vertex-lit meshes, waving meshes.
std::vector<DetailShader> DetailShaders();
