#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"

class Material;
class Texture;

// What Graphics.DrawTexture reaches: the GUI's texture drawing, which draws the
// texture (null: an error, nothing drawn) into the screen rectangle from the
// source rectangle with the borders, colour and material (null: the GUI
// texture material), cut to the GUI's clip. A test point: tests put a drawer
// of their own here; null restores the GUI's. Main thread.
using GUITextureDrawer = void (*)(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                                  int rightBorder, int topBorder, int bottomBorder, const ColorRGBA32& color,
                                  Material* material);
void SetGUITextureDrawer(GUITextureDrawer drawer);
