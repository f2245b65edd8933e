#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"

class Material;
class Texture;

// What Graphics.DrawTexture reaches: the GUI's texture drawing, which draws the
// texture (null: none) into the screen rectangle from the source rectangle
// with the borders, colour and material (null: the default). The GUI drawing
// is not part of this build yet; until it installs itself here, scripts'
// texture drawing draws nothing. Null restores that. Main thread.
using GUITextureDrawer = void (*)(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                                  int rightBorder, int topBorder, int bottomBorder, const ColorRGBA32& color,
                                  Material* material);
void SetGUITextureDrawer(GUITextureDrawer drawer);
