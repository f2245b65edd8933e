#include "Runtime/IMGUI/GUIControls.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"

namespace
{
constexpr int kSpaceCharacter = 32;

bool Contains(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}
} // namespace

int GetEventTypeForControl(GUIState& state, int controlID)
{
    const GUIWindowHooks& hooks = GetGUIWindowHooks();
    if (hooks.getEventTypeForControl != nullptr)
        return hooks.getEventTypeForControl(state, state.Event(), controlID);
    return state.Event().type;
}

void DoGUILabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    InputEvent& event = state.Event();
    if (event.type != kGUIRepaint)
        return;
    DrawGUIStyle(style, state, rect, content, false, false, false, false);
    if (!content.tooltip.IsEmpty() && Contains(rect, event.mousePosition) &&
        Contains(state.clip.GetVisibleRect(), event.mousePosition))
        state.SetMouseTooltip(content.tooltip);
}

bool DoGUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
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
