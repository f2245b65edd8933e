#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <array>

class Material;
class Shader;
class Texture;
namespace Prismal
{
class PropertySheet;
class TexEnv;
}

// One vertex of the streamed GUI quads: position, packed colour, texture
// coordinate (channels position, colour and first texture coordinate).
struct GUITextureVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUITextureVertex) == 24, "GUI vertices are 24 bytes: position, colour, uv");

constexpr unsigned kGUITextureChannels = 13;
constexpr int kGUITextureGridVertices = 16;
constexpr int kGUITextureGridIndices = 54;

// The nine cells of a 4 x 4 grid (vertex = 4 x row + column), row by row: two
// triangles (i, i + 4, i + 1) and (i + 1, i + 4, i + 5) per cell.
extern const std::array<unsigned short, kGUITextureGridIndices> kGUITextureGridIndexList;
// Writes the grid: column c at xs[c] with u us[c], row r at ys[r] with v vs[r], z 0.
void WriteGUITextureGrid(GUITextureVertex* out, const float xs[4], const float us[4], const float ys[4],
                         const float vs[4], ColorRGBA32 color);
// The property name ID of "_MainTex", resolved once.
int GUIMainTexturePropertyID();
// The nearest whole pixel, halves up: floor(v + 0.5).
float RoundGUIPixel(float v);

// The GUI texture shader ("Internal-GUITexture.shader", the error shader
// without it) and the material made of it, created on first need; every GUI
// texture drawing goes through them. Forgotten, not destroyed, by the GUI
// texture's class cleanup.
void InitGUITextureMaterial();
Material* GetGUITextureMaterial();
Shader* GetGUITextureShader();
void ForgetGUITextureMaterial();

// The texture's mip levels skipped by the quality limit: the global limit
// for a texture with mip maps, 0 without.
int EffectiveGUIMipLimit(const Texture& texture);
// No bit below the highest in either (0 counts as a power of two).
bool AreGUITextureSizesPowersOfTwo(int width, int height);
// The scale of a non-power-of-two texture the device holds padded to a larger
// one: (data >> mipLimit) / (device >> mipLimit) per axis (1 for a device side
// below 1), times the texture's UV scale. Binds the texture's device ID to the
// environment with that scale.
Vector2f ApplyGUITexturePadding(Prismal::TexEnv& env, const Texture& texture, int dataWidth, int dataHeight,
                                int mipLimit);

// Puts the texture into the sheet as _MainTex with its UV scale as the
// scale/offset, corrected for the padding of a non-power-of-two texture that
// the device holds in a larger one.
void ApplyGUITextureToSheet(Prismal::PropertySheet& sheet, Texture* texture);

// Draws the texture into a rectangle of the current projection and view, in
// the caller's space: the source rectangle's v = y edge along the rectangle's
// y + height edge. Borders (pixels on screen, texels in the texture) slice it
// nine ways; all borders 0 draw one quad. A null material draws with the GUI
// texture material. A null texture is an error and draws nothing.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material);
