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

// The built-in "Arial.ttf" (remembered by instance ID); null, with a plain
// message, when it is missing.
Font* GetBuiltinDefaultFont();
// The current font's line height at the style's font size; 0 without a font.
float GetGUIStyleLineHeight(const GUIStyle& style);

// The content's size in the style: text beside, above or without the image
// by the image position, plus padding; fixed sizes win. A content without
// text or image is one line high.
Vector2f CalcGUIStyleSize(const GUIStyle& style, const GUIContent& content);
// The height of the content wrapped into the width, plus padding.
float CalcGUIStyleHeight(const GUIStyle& style, const GUIContent& content, float width);
// The narrowest and widest the content may be laid out (wrapped text: at most 32 narrow).
void CalcGUIStyleMinMaxWidth(const GUIStyle& style, const GUIContent& content, float& minWidth, float& maxWidth);
// The cursor before character index, content and clip offsets included; (0, 0) without text.
Vector2f GetGUIStyleCursorPixelPosition(const GUIStyle& style, const Rectf& rect, const GUIContent& content,
                                        int index);
// The index of the character nearest the point; 0 without text.
int GetGUIStyleCursorStringIndex(const GUIStyle& style, const Rectf& rect, const GUIContent& content,
                                 const Vector2f& point);
// A one-pixel line as high as a line of the style's font at the cursor before
// the index, tinted by the GUI colour; nothing while the GUI is disabled.
void DrawGUIStyleCursor(const GUIStyle& style, const Rectf& rect, const GUIContent& content, int index,
                        const ColorRGBAf& cursorColor);

// The built-in skin of the slot (0: "GameSkin/GameSkin.guiskin", loaded on
// first use and kept); null for the other slots and when it is missing.
class Object* GetBuiltinGUISkin(int index);
inline class Object* GetDefaultGUISkin()
{
    return GetBuiltinGUISkin(0);
}
void ForgetBuiltinGUISkins();

// Draws a measured text (GetTextGeneratorForCursor) in the rect in the colour:
// the measuring text carries the cursor colour, so the drawn one is asked of
// the cache in this colour.
void DrawGUIStyleText(const GUIStyle& style, const Rectf& rect, GeneratedTextMesh& measured, const ColorRGBAf& color);

// The texts' material is made on first use; a registry torn down (shut-down,
// tests) forgets it.
void ForgetGUIStyleTextMaterial();
