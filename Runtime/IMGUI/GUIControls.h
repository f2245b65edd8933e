#pragma once

#include "Runtime/foundation/math/Rectf.h"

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

// The event type meant for the control: the window code's rule, else the event's own.
int GetEventTypeForControl(GUIState& state, int controlID);
