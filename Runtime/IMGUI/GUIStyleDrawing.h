#pragma once

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"

class Font;
struct GUIState;
struct GeneratedTextMesh;

// Where the content of a style goes inside its content rectangle.
struct GUIContentLayout
{
    Rectf imageRect{0, 0, 0, 0};
    Rectf textRect{0, 0, 0, 0};
    float totalWidth = 0.0f;
    float totalHeight = 0.0f;
};

// The visual state a control shows: hover, focus and active states win in
// that order when their background resolves, disabled GUI shows normal,
// and a state without a background falls back to normal (onNormal for an
// "on" control when it has one).
const GUIStyleState& GetGUIStyleState(const GUIStyle& style, const GUIState& state, bool isHover, bool isActive,
                                      bool on, bool hasKeyboardFocus);

// Draws background and content in the rectangle snapped to whole pixels,
// nothing when it lies wholly above or below the visible area.
void DrawGUIStyle(const GUIStyle& style, GUIState& state, const Rectf& rect, const GUIContent& content,
                  bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
// The flags of a control with this ID from the hot control, the keyboard
// control and the mouse; the mouse over it marks the GUI as using it.
void DrawGUIStyleWithControlID(const GUIStyle& style, GUIState& state, const Rectf& rect, const GUIContent& content,
                               int controlID, bool on);
// A text field: background, composition underline, cursor or selection, then content.
void DrawGUIStyleWithTextSelection(const GUIStyle& style, GUIState& state, const Rectf& rect,
                                   const GUIContent& content, bool isHover, bool isActive, bool on,
                                   bool hasKeyboardFocus, bool drawSelectionAsComposition, int firstPos, int lastPos,
                                   const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor);

void DrawGUIStyleBackground(const GUIStyle& style, GUIState& state, const Rectf& rect,
                            const GUIStyleState& styleState);
void DrawGUIStyleContent(const GUIStyle& style, GUIState& state, const Rectf& rect, const GUIContent& content,
                         const GUIStyleState& styleState);

// The style's font, else the default GUI font, else the built-in "Arial.ttf".
Font* GetGUIStyleCurrentFont(const GUIStyle& style);
