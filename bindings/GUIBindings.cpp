// Natives of NexilEngine.GUI and NexilEngine.GUISettings: the GUI state's
// colours and flags, tooltips, labels, buttons and toggles, keyboard focus by
// name, the GUI materials and the windows.
#include "bindings/GUIBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/ScriptingUTF16String.h"

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/graphics/materials/Material.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace
{
// The message of the null reference exception raised for a missing style record; it is passed as
// an argument to a %s format, never as the format itself.
constexpr const char* kMissingRecord = "GetRef";
constexpr float kCursorFlashSpeed = 2.0f;

// The styles' records reach the natives as the managed style's pointer.
const GUIStyle* StyleOrRaise(void* pointer)
{
    if (pointer == nullptr)
        SetPendingNullReferenceException("%s", kMissingRecord);
    return static_cast<const GUIStyle*>(pointer);
}

// May be null, so each native that uses the state tests for that and turns into a no-op or returns
// a fixed default.
GUIState* State()
{
    return GetGUIStatePtr();
}

// Keeps an unset tooltip distinct from an empty one: a null text becomes a null managed string.
MonoString* ToManaged(const UTF16String* text)
{
    return text != nullptr ? ToManagedString(*text) : nullptr;
}

// The member pointer is a template argument, so one body serves the three colours while each
// instantiation is a plain function whose address can be registered. Without a GUI state the
// answer is opaque white.
template <ColorRGBAf GUIState::*Member> void GetColor(ColorRGBAf* value)
{
    const GUIState* state = State();
    *value = state != nullptr ? state->*Member : ColorRGBAf(1, 1, 1, 1);
}

template <ColorRGBAf GUIState::*Member> void SetColor(const ColorRGBAf* value)
{
    if (GUIState* state = State())
        state->*Member = *value;
}

// The state keeps its flags as ints, and any non-zero value reads as 1. With no GUI state each
// flag reads as 0, which means that enabled reads as false too.
template <int GUIState::*Member> MonoBoolean GetFlag()
{
    const GUIState* state = State();
    return state != nullptr && state->*Member != 0 ? 1 : 0;
}

// Stores exactly 0 or 1 whatever byte the script's boolean holds: 255, for example, is stored as
// 1.
template <int GUIState::*Member> void SetFlag(MonoBoolean value)
{
    if (GUIState* state = State())
        state->*Member = value != 0 ? 1 : 0;
}

int GUI_get_depth()
{
    const GUIState* state = State();
    return state != nullptr ? state->depth : 0;
}

void GUI_set_depth(int depth)
{
    if (GUIState* state = State())
        state->depth = depth;
}

// Sets both tooltips to the same text, so that GetTooltip and GetMouseTooltip agree after a script
// has set one itself.
void GUI_Internal_SetTooltip(MonoString* text)
{
    GUIState* state = State();
    if (state == nullptr)
        return;
    const UTF16String tooltip(ScriptingStringToStdString(text));
    state->SetMouseTooltip(tooltip);
    state->SetKeyboardTooltip(tooltip);
}

MonoString* GUI_Internal_GetTooltip()
{
    const GUIState* state = State();
    if (state == nullptr)
        return nullptr;
    // The mouse tooltip wins, and the keyboard one shows only while the mouse has none. The test
    // is for null, so a mouse tooltip that exists but is empty still hides the keyboard one.
    return ToManaged(state->mouseTooltip != nullptr ? state->mouseTooltip : state->keyboardTooltip);
}

// Unlike GetTooltip, this doesn't fall back to the keyboard tooltip.
MonoString* GUI_Internal_GetMouseTooltip()
{
    const GUIState* state = State();
    return state != nullptr ? ToManaged(state->mouseTooltip) : nullptr;
}

// The style is checked before the state is tested, so a missing style raises its exception even
// when there is no GUI state. The content is converted only once both are there.
void GUI_INTERNAL_CALL_DoLabel(const Rectf* rect, MonoObject* content, void* style)
{
    const GUIStyle* native = StyleOrRaise(style);
    GUIState* state = State();
    if (native != nullptr && state != nullptr)
        DoGUILabel(*state, *rect, ManagedToTempGUIContent(content), *native);
}

MonoBoolean GUI_INTERNAL_CALL_DoButton(const Rectf* rect, MonoObject* content, void* style)
{
    const GUIStyle* native = StyleOrRaise(style);
    GUIState* state = State();
    // Reports the button as not pressed, which is the answer that makes a script do nothing.
    if (native == nullptr || state == nullptr)
        return 0;
    return DoGUIButton(*state, *rect, ManagedToTempGUIContent(content), *native) ? 1 : 0;
}

// Returns the toggle's new value, not whether it was clicked; a script finds a change by comparing
// it with the value it passed in.
MonoBoolean GUI_INTERNAL_CALL_DoToggle(const Rectf* rect, int id, MonoBoolean value, MonoObject* content,
                                       void* style)
{
    const GUIStyle* native = StyleOrRaise(style);
    GUIState* state = State();
    // Hands back the value passed in, so a toggle that can't be processed keeps its setting
    // instead of being switched off.
    if (native == nullptr || state == nullptr)
        return value;
    return DoGUIToggle(*state, *rect, value != 0, ManagedToTempGUIContent(content), *native, id) ? 1 : 0;
}

void GUI_InitializeGUIClipTexture()
{
    // The returned texture is dropped, so this call matters only for what GetGUIClipTexture does
    // in the process.
    GetGUIClipTexture();
}

// The two material getters work without a GUI state, because the materials don't come from it.
MonoObject* GUI_get_blendMaterial()
{
    return GetScriptingWrapper(GetGUIBlendMaterial());
}

MonoObject* GUI_get_blitMaterial()
{
    return GetScriptingWrapper(GetGUIBlitMaterial());
}

// Gives a name to the control that comes next, so scripts must call it before that control.
// FocusControl and GetNameOfFocusedControl then work with these names.
void GUI_SetNextControlName(MonoString* name)
{
    if (GUIState* state = State())
        state->SetNameOfNextControl(ScriptingStringToStdString(name));
}

MonoString* GUI_GetNameOfFocusedControl()
{
    const GUIState* state = State();
    // Without a GUI state this converts an empty name, whereas the tooltip getters return null in
    // that case.
    return CreateScriptingStringFromStdString(state != nullptr ? state->GetNameOfFocusedControl() : std::string());
}

void GUI_FocusControl(MonoString* name)
{
    if (GUIState* state = State())
        state->FocusKeyboardControl(ScriptingStringToStdString(name));
}

// A constant answer that depends on no state, and there is no setter for it among these natives.
MonoBoolean GUI_get_usePageScrollbars()
{
    return 1;
}

// Deliberately does nothing; it is registered so that the managed method has a native to call.
void GUI_InternalRepaintEditorWindow() {}

// Style and skin are passed on as managed objects rather than as a record pointer, so StyleOrRaise
// plays no part here. The result is the window's rectangle, which the script is expected to keep
// for its next call.
Rectf GUI_INTERNAL_CALL_DoWindow(int id, const Rectf* rect, MonoObject* function, MonoObject* title,
                                 MonoObject* style, MonoObject* skin, MonoBoolean forceRect)
{
    GUIState* state = State();
    // Gives back the rectangle unchanged: a window at (10, 20) of size 200 by 100 stays exactly
    // there.
    if (state == nullptr)
        return *rect;
    return DoGUIWindow(*state, id, *rect, function, ManagedToTempGUIContent(title), style, skin, forceRect != 0,
                       false);
}

Rectf GUI_INTERNAL_CALL_DoModalWindow(int id, const Rectf* rect, MonoObject* function, MonoObject* title,
                                      MonoObject* style, MonoObject* skin)
{
    GUIState* state = State();
    if (state == nullptr)
        return *rect;
    // Goes through the same function as DoWindow but with both closing flags true: the rectangle
    // is always forced, where DoWindow lets the script choose, and the last flag marks the window
    // as modal.
    return DoGUIWindow(*state, id, *rect, function, ManagedToTempGUIContent(title), style, skin, true, true);
}

void GUI_INTERNAL_CALL_DragWindow(const Rectf* rect)
{
    if (GUIState* state = State())
        DragGUIWindow(*state, *rect);
}

void GUI_BringWindowToFront(int id)
{
    if (GUIState* state = State())
        BringGUIWindowToFront(*state, id);
}

void GUI_BringWindowToBack(int id)
{
    if (GUIState* state = State())
        BringGUIWindowToBack(*state, id);
}

void GUI_FocusWindow(int id)
{
    if (GUIState* state = State())
        FocusGUIWindow(*state, id);
}

void GUI_UnfocusWindow()
{
    // The ID -1 stands for no window, so FocusWindow(-1) from a script has the same effect.
    GUI_FocusWindow(-1);
}

// Opens the window pass that Internal_EndWindows closes, so scripts have to call the two as a
// pair. The flags are fixed here because the managed method passes none.
void GUI_Internal_BeginWindows()
{
    if (GUIState* state = State())
        BeginGUIWindowPass(*state, false, true);
}

void GUI_Internal_EndWindows()
{
    if (GUIState* state = State())
        EndGUIWindowPass(*state, true);
}

// A fixed speed that needs no GUI state.
float GUISettings_Internal_GetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}

// The accessors made from templates have no Class_Method name for the plain macro to find, so the
// _FUNCTION form takes their address explicitly. The remaining natives use the plain form.
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, INTERNAL_get_color, &GetColor<&GUIState::color>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, INTERNAL_set_color, &SetColor<&GUIState::color>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, INTERNAL_get_backgroundColor, &GetColor<&GUIState::backgroundColor>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, INTERNAL_set_backgroundColor, &SetColor<&GUIState::backgroundColor>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, INTERNAL_get_contentColor, &GetColor<&GUIState::contentColor>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, INTERNAL_set_contentColor, &SetColor<&GUIState::contentColor>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, get_changed, &GetFlag<&GUIState::changed>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, set_changed, &SetFlag<&GUIState::changed>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, get_enabled, &GetFlag<&GUIState::enabled>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUI, set_enabled, &SetFlag<&GUIState::enabled>)
NEXIL_REGISTER_INTERNAL_CALL(GUI, get_depth)
NEXIL_REGISTER_INTERNAL_CALL(GUI, set_depth)
NEXIL_REGISTER_INTERNAL_CALL(GUI, Internal_SetTooltip)
NEXIL_REGISTER_INTERNAL_CALL(GUI, Internal_GetTooltip)
NEXIL_REGISTER_INTERNAL_CALL(GUI, Internal_GetMouseTooltip)
NEXIL_REGISTER_INTERNAL_CALL(GUI, INTERNAL_CALL_DoLabel)
NEXIL_REGISTER_INTERNAL_CALL(GUI, INTERNAL_CALL_DoButton)
NEXIL_REGISTER_INTERNAL_CALL(GUI, INTERNAL_CALL_DoToggle)
NEXIL_REGISTER_INTERNAL_CALL(GUI, InitializeGUIClipTexture)
NEXIL_REGISTER_INTERNAL_CALL(GUI, get_blendMaterial)
NEXIL_REGISTER_INTERNAL_CALL(GUI, get_blitMaterial)
NEXIL_REGISTER_INTERNAL_CALL(GUI, SetNextControlName)
NEXIL_REGISTER_INTERNAL_CALL(GUI, GetNameOfFocusedControl)
NEXIL_REGISTER_INTERNAL_CALL(GUI, FocusControl)
NEXIL_REGISTER_INTERNAL_CALL(GUI, get_usePageScrollbars)
NEXIL_REGISTER_INTERNAL_CALL(GUI, InternalRepaintEditorWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUI, INTERNAL_CALL_DoWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUI, INTERNAL_CALL_DoModalWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUI, INTERNAL_CALL_DragWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUI, BringWindowToFront)
NEXIL_REGISTER_INTERNAL_CALL(GUI, BringWindowToBack)
NEXIL_REGISTER_INTERNAL_CALL(GUI, FocusWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUI, UnfocusWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUI, Internal_BeginWindows)
NEXIL_REGISTER_INTERNAL_CALL(GUI, Internal_EndWindows)
NEXIL_REGISTER_INTERNAL_CALL(GUISettings, Internal_GetCursorFlashSpeed)
} // namespace

// Covers only the natives of GUI. The one of GUISettings has its own registrar below, although its
// macro line stands in the same block.
void RegisterGUIBindings()
{
    Register_GUI_INTERNAL_get_color();
    Register_GUI_INTERNAL_set_color();
    Register_GUI_INTERNAL_get_backgroundColor();
    Register_GUI_INTERNAL_set_backgroundColor();
    Register_GUI_INTERNAL_get_contentColor();
    Register_GUI_INTERNAL_set_contentColor();
    Register_GUI_get_changed();
    Register_GUI_set_changed();
    Register_GUI_get_enabled();
    Register_GUI_set_enabled();
    Register_GUI_get_depth();
    Register_GUI_set_depth();
    Register_GUI_Internal_SetTooltip();
    Register_GUI_Internal_GetTooltip();
    Register_GUI_Internal_GetMouseTooltip();
    Register_GUI_INTERNAL_CALL_DoLabel();
    Register_GUI_INTERNAL_CALL_DoButton();
    Register_GUI_INTERNAL_CALL_DoToggle();
    Register_GUI_InitializeGUIClipTexture();
    Register_GUI_get_blendMaterial();
    Register_GUI_get_blitMaterial();
    Register_GUI_SetNextControlName();
    Register_GUI_GetNameOfFocusedControl();
    Register_GUI_FocusControl();
    Register_GUI_get_usePageScrollbars();
    Register_GUI_InternalRepaintEditorWindow();
    Register_GUI_INTERNAL_CALL_DoWindow();
    Register_GUI_INTERNAL_CALL_DoModalWindow();
    Register_GUI_INTERNAL_CALL_DragWindow();
    Register_GUI_BringWindowToFront();
    Register_GUI_BringWindowToBack();
    Register_GUI_FocusWindow();
    Register_GUI_UnfocusWindow();
    Register_GUI_Internal_BeginWindows();
    Register_GUI_Internal_EndWindows();
}

// Must be installed separately from RegisterGUIBindings, or the cursor flash speed stays
// unregistered.
void RegisterGUISettingsBindings()
{
    Register_GUISettings_Internal_GetCursorFlashSpeed();
}
