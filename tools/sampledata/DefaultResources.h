#pragma once

#include <string>

class Font;
class Material;
class Shader;
class Texture2D;

// The built-in resources the player reads beside its data ("nexil default
// resources"), each under the local ID the engine's built-in resource table
// gives it: the built-in shaders (BuiltinShaders.h); "Soft.psd", a soft round
// spot; and the default font "Arial.ttf", a dynamic font whose data is the
// bytes of the font file, with its glyph texture and its material of
// "Font.shader"; and the immediate-mode GUI's skin "GameSkin/GameSkin.guiskin"
// with its textures (BuiltinSkin.h). The managed runtime starts on the
// build's assemblies for the skin's fields: call this before any script asset
// or behaviour exists.

// The font file whose bytes the default font carries (any font FreeType opens).
extern const char* const kDefaultFontFile;
// The default font's own size in pixels.
constexpr int kDefaultFontSize = 16;
// The side of "Soft.psd" in pixels.
constexpr int kSoftTextureSize = 32;

// False (with a message naming the tool) when the font file cannot be read or
// the file cannot be written.
bool WriteDefaultResources(const char* tool, const std::string& path, const std::string& fontFile = kDefaultFontFile);

// The pieces of a dynamic font, for every font the sample data writes: the
// glyph texture (1 x 1; the font sizes and fills it when it loads), a
// material of the shader with a main texture, and the font over the bytes of
// the font file at `size` pixels with its line metrics, under the name. Null
// when a class is not registered; the font also (with a message naming the
// tool) when the file cannot be read.
Texture2D* MakeDynamicFontTexture();
Material* MakeTexturedMaterial(Shader& shader, Texture2D& texture, const char* name);
Font* MakeDynamicFont(const char* tool, const std::string& fontFile, const char* name, int size, Material& material,
                      Texture2D& texture);
