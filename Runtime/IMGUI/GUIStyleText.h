#pragma once

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"

class Font;
class TextMeshGenerator;

// The text of a content as the cache lays it out inside a rect (the rect the
// text may wrap in): the style's alignment as the anchor, lines following
// the anchor's column, tab stops every 16 pixels, pixel-correct. No text
// mesh without a font, or with word wrap for a content shown as image only.
TextMeshGenerator* GetTextGeneratorForContent(const Rectf& rect, const GUIContent& content, Font* font,
                                              int alignment, bool wordWrap, bool richText, ColorRGBA32 color,
                                              int fontSize, int fontStyle, int imagePosition);
// The text a style measures and places cursors with, inside its rect less
// padding: GUI colour times content colour times the normal text colour,
// alpha halved while the GUI is disabled.
TextMeshGenerator* GetTextGeneratorForCursor(const GUIStyle& style, const Rectf& rect, const GUIContent& content);

// Places image and text in a content rect: the image scaled down (never up)
// to fit beside, above or without the text by the image position, the block
// placed by the alignment's column and row and the content offset, whole
// pixels. Rects it leaves unset keep what out held.
void CalcContentRects(const Rectf& rect, const Vector2f& imageSize, const Vector2f& textSize, int imagePosition,
                      int alignment, const Vector2f& contentOffset, GUIContentLayout& out);

// Draws a laid-out text at its place in the rect through the GUI text
// material, cut to the current GUI clip rect. The colour is in the vertices.
void DrawTextClipped(const GUIStyle& style, const Rectf& rect, TextMeshGenerator& text);

// Lets the style code measure, place and draw its texts through the text
// mesh cache; uninstall takes it back.
void InstallGUIStyleText();
void UninstallGUIStyleText();
