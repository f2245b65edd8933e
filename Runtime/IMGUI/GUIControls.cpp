/*
 * Runs labels, buttons and toggles as immediate calls: each one filters the current event for its
 * control, reacts, and returns the result straight away. A press stores the control's ID in the
 * shared hotControl, the following drag and release are matched against that ID, and the release
 * clears it. An event that a control takes is turned into Used, so controls called later for the
 * same event do not react to it. The mouse position and the rectangles are both local to the top
 * clip, so they compare directly.
 */
#include "Runtime/IMGUI/GUIControls.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"

namespace
{
constexpr int kSpaceCharacter = 32;

bool Contains(const Rectf& r, const Vector2f& p)
{
    // Half-open, so a point on the edge between two adjacent controls hits one of them, and an
    // empty rectangle contains nothing.
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}
} // namespace

int GetEventType(const GUIState& state, const InputEvent& event)
{
    const int type = event.type;
    if (state.enabled == 0)
        return type == kGUIRepaint || type == kGUILayout || type == kGUIUsed ? type : int(kGUIIgnore);
    if (state.clip.IsMouseInClip())
        return type;
    // Moves, drags, keys and the wheel still pass with the mouse outside the clip; only events
    // that begin, end or drop something are hidden.
    const bool press = type == kGUIMouseDown || type == kGUIMouseUp || type == kGUIDragUpdated ||
                       type == kGUIDragPerform;
    return press ? int(kGUIIgnore) : type;
}

int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID)
{
    const int hotControl = state.eternal->hotControl;
    // With no control holding the mouse the ID plays no part, and the general filter decides.
    if (hotControl == 0)
        return GetEventType(state, event);
    const int type = event.type;
    switch (type)
    {
        case kGUIKeyDown:
        case kGUIKeyUp:
        case kGUIScrollWheel:
            if (state.enabled == 0)
                return kGUIIgnore;
            // The keyboard control is let through as well, so typing reaches it wherever the mouse
            // is.
            if (state.clip.IsMouseInClip() || controlID == hotControl || controlID == state.keyboardControl)
                return type;
            return kGUIIgnore;
        case kGUIMouseDown:
        case kGUIMouseUp:
        case kGUIMouseMove:
        case kGUIMouseDrag:
            if (state.enabled == 0)
                return kGUIIgnore;
            // The holder gets its release even outside the clip; without it a button pressed and
            // then left could never clear hotControl.
            if (state.clip.IsMouseInClip() || controlID == hotControl)
                return type;
            return kGUIIgnore;
        // Repaint, Layout and Used arrive here and pass unchanged, also in a disabled GUI.
        default:
            return type;
    }
}

int GetEventTypeForControl(GUIState& state, int controlID)
{
    return GetEventTypeForControl(state, state.Event(), controlID);
}

bool DoGUIToggle(GUIState& state, const Rectf& rect, bool value, const GUIContent& content, const GUIStyle& style,
                 int controlID)
{
    InputEvent& event = state.Event();
    int& hotControl = state.eternal->hotControl;
    switch (GetEventTypeForControl(state, controlID))
    {
        case kGUIMouseDown:
            if (Contains(rect, event.mousePosition))
            {
                // The press only claims the mouse; the value changes on release.
                hotControl = controlID;
                event.type = kGUIUsed;
            }
            return value;
        case kGUIMouseUp:
            if (hotControl != controlID)
                return value;
            // Freed before the position is tested, so a release outside the toggle cancels the
            // click but still lets go of the mouse.
            hotControl = 0;
            event.type = kGUIUsed;
            if (!Contains(rect, event.mousePosition))
                return value;
            state.changed = 1;
            return !value;
        case kGUIMouseDrag:
            if (hotControl == controlID)
                event.type = kGUIUsed;
            return value;
        case kGUIKeyDown:
            if (event.character == kSpaceCharacter && state.keyboardControl == controlID)
            {
                event.type = kGUIUsed;
                state.changed = 1;
                return !value;
            }
            return value;
        case kGUIRepaint:
            DrawGUIStyleWithControlID(style, state, rect, content, controlID, value);
            return value;
        default:
            return value;
    }
}

void DoGUILabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    InputEvent& event = state.Event();
    // A label takes no input and needs no control ID, so it reads the raw event type.
    if (event.type != kGUIRepaint)
        return;
    DrawGUIStyle(style, state, rect, content, false, false, false, false);
    // The rectangle can reach beyond the clip, so the mouse has to be inside the visible part too;
    // otherwise a hidden piece of the label would show its tooltip.
    if (!content.tooltip.IsEmpty() && Contains(rect, event.mousePosition) &&
        Contains(state.clip.GetVisibleRect(), event.mousePosition))
        state.SetMouseTooltip(content.tooltip);
}

bool DoGUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    // Asked for on every event, before the type is looked at, so the press, drag and release
    // passes all make the same request and can be matched by ID.
    const int id = state.GetControlID(kGUIButtonHint, 0, rect);
    InputEvent& event = state.Event();
    int& hotControl = state.eternal->hotControl;
    switch (GetEventTypeForControl(state, id))
    {
        case kGUIMouseDown:
            if (Contains(rect, event.mousePosition))
            {
                hotControl = id;
                event.type = kGUIUsed;
            }
            return false;
        case kGUIMouseUp:
            if (hotControl == id)
            {
                hotControl = 0;
                event.type = kGUIUsed;
                if (Contains(rect, event.mousePosition))
                {
                    state.changed = 1;
                    return true;
                }
            }
            return false;
        case kGUIMouseDrag:
            // Taken wherever the mouse has gone, so controls called later don't react to a drag
            // that began on this button.
            if (hotControl == id)
                event.type = kGUIUsed;
            return false;
        case kGUIKeyDown:
            if (event.character == kSpaceCharacter && state.keyboardControl == id)
            {
                event.type = kGUIUsed;
                state.changed = 1;
                return true;
            }
            return false;
        case kGUIRepaint:
            DrawGUIStyleWithControlID(style, state, rect, content, id, false);
            return false;
        default:
            return false;
    }
}
