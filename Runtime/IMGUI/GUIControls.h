#pragma once

#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/objects/InputEvent.h"

struct GUIContent;
struct GUIState;
struct GUIStyle;

// The control hint of buttons.
constexpr int kGUIButtonHint = 2001146706;

// A label: drawn only in a Repaint; its tooltip becomes the mouse tooltip
// while the mouse is over it inside the visible area.
void DoGUILabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
// A button: pressed and released over it (or space while it has keyboard
// focus) it answers true. The events it takes become Used.
bool DoGUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);

// A toggle: pressed and released over it (or space while it has keyboard
// focus) it answers the inverted value and sets the changed flag; drawn on
// when the value is true.
bool DoGUIToggle(GUIState& state, const Rectf& rect, bool value, const GUIContent& content, const GUIStyle& style,
                 int controlID);

// The event type as GUI code sees it: a disabled GUI lets only Repaint,
// Layout and Used through; pointer presses and releases (and drag-and-drop)
// outside the visible clip area read as Ignore.
int GetEventType(const GUIState& state, const InputEvent& event);
// The event type as one control sees it: while a control holds the mouse,
// pointer events outside the visible clip area reach only that control, and
// key and wheel events only it and the keyboard control.
int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID);
int GetEventTypeForControl(GUIState& state, int controlID);
