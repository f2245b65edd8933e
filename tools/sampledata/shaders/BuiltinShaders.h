#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The shaders of the built-in resource file, in the shader language: the
// error shader, the flare and halo shaders, the GUI's texture shaders and the default
// font's text shader. Each is stored under the local ID and file name the
// engine's built-in resource table gives it.
//
// What the GUI programs compute (the engine leaves it to them):
// - "Internal-GUITexture.shader": the texture times twice the vertex colour,
//   blended by alpha, so that a GUI texture's default colour (mid grey at half
//   alpha) shows the texture as it is;
// - "Internal-GUITextureClip.shader": the texture times the vertex colour,
//   blended by alpha, its alpha times the GUI clip texture's;
// - "Internal-GUITextureBlit.shader": the same unblended, and nothing where
//   the clip texture hides the fragment;
// - "Font.shader" and "Internal-GUITextureClipText.shader": the vertex colour
//   times "_Color", its alpha times the font texture's (and the clip
//   texture's), blended by alpha.
// The clip texture is sampled where "_GUIClipTextureMatrix" takes the
// fragment's eye-space position, as its eye-linear coordinates would be.
struct BuiltinShader
{
    int32_t localID;
    // The name the built-in resource table finds it by.
    const char* resourceName;
    std::string text;
};

std::vector<BuiltinShader> BuiltinShaders();
// The text of the built-in shader stored under that file name; empty when there is none.
std::string BuiltinShaderText(const std::string& resourceName);
