#pragma once

#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/graphics/image/TextureFormat.h"

class Material;
class Texture;
class Texture2D;

// Immediate-mode GUI drawing is cut to the current clip's visible area by a
// 16 x 16 alpha texture, opaque inside a one-texel transparent border, that
// every GUI shader samples through "_GUIClipTextureMatrix": the clip
// rectangle's edges map to 1/16 and 15/16, so outside it the border's 0
// hides the draw. Everything here is made once and kept. Main thread only.

// A texel of the clip texture: 0xFF inside, 0 on its one-texel border.
unsigned char ClipTextureTexel(int x, int y, int width, int height);
// A hidden texture of the size and format, every byte of texel (x, y) set to
// what the function answers for it (rows from the first), uploaded (mip
// levels rebuilt when asked for); null when textures cannot be made.
using FilledTexelFunction = unsigned char (*)(int x, int y, int width, int height);
Texture2D* CreateFilledTexture(int width, int height, TextureFormat format, bool mipMaps, FilledTexelFunction texel);

// Made and bound as the global "_GUIClipTexture" (eye-linear generation
// through "_GUIClipTextureMatrix") on the first call.
Texture2D* GetGUIClipTexture();
// Loads the clip matrix for the rectangle (x scale 0.875 / width, offset
// 0.0625 - scale x rect.x, likewise y) into the device's built-in matrix; an
// empty rectangle clips everything.
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();

// The blit and blend materials over "Internal-GUITextureBlit.shader" and
// "Internal-GUITextureClip.shader"; either makes sure the clip texture exists.
Material* GetGUIBlitMaterial();
Material* GetGUIBlendMaterial();

// The instance ID of the font of styles without one; 0 until set.
int GetDefaultGUIFont();
// A font's instance ID, or for null the built-in "Arial.ttf"'s (0 without it).
void SetDefaultGUIFont(class Font* font);

// A bordered texture draw with the blend material: the colour as 8 bits per channel.
void DrawGUITextureBlended(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                           const ColorRGBAf& color);

// Forgets the clip texture, the materials and the default font (the objects
// stay with the object model), for programs that tear it down and start again.
void ForgetGUIClipping();
