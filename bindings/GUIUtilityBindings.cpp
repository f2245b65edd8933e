// Natives of NexilEngine.GUIUtility, NexilEngine.GUILayoutUtility and
// NexilEngine.GUIClip: control IDs, the hot and keyboard controls, skins,
// the copy buffer, the window rects and the clip stack, all on the GUI state
// of the current call.
#include "bindings/GUIBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/foundation/clipboard/SystemCopyBuffer.h"

#include <mono/metadata/object.h>

namespace
{
GUIState* State()
{
    return GetGUIStatePtr();
}

int GUIUtility_GetControlID(int hint, int focus)
{
    GUIState* state = State();
    return state != nullptr ? state->GetControlID(hint, focus) : GetGUIEternalState().nextPermanentControlID++;
}

int GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focus, const Rectf* rect)
{
    GUIState* state = State();
    return state != nullptr ? state->GetControlID(hint, focus, *rect) : GetGUIEternalState().nextPermanentControlID++;
}

int GUIUtility_GetPermanentControlID()
{
    return GetGUIEternalState().nextPermanentControlID++;
}

int GUIUtility_Internal_GetHotControl()
{
    return GetGUIEternalState().hotControl;
}

void GUIUtility_Internal_SetHotControl(int id)
{
    GetGUIEternalState().hotControl = id;
}

int GUIUtility_get_keyboardControl()
{
    const GUIState* state = State();
    return state != nullptr ? state->keyboardControl : 0;
}

void GUIUtility_set_keyboardControl(int id)
{
    if (GUIState* state = State())
        state->keyboardControl = id;
}

void GUIUtility_UpdateUndoName() {}

void GUIUtility_SetDidGUIWindowsEatLastEvent(MonoBoolean value)
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->SetDidGUIWindowsEatLastEvent(value != 0);
}

MonoString* GUIUtility_get_systemCopyBuffer()
{
    return CreateScriptingStringFromStdString(GetSystemCopyBuffer());
}

void GUIUtility_set_systemCopyBuffer(MonoString* text)
{
    SetSystemCopyBuffer(ScriptingStringToStdString(text));
}

MonoObject* GUIUtility_Internal_GetDefaultSkin(int)
{
    return GetScriptingWrapper(GetDefaultGUISkin());
}

MonoObject* GUIUtility_Internal_GetBuiltinSkin(int index)
{
    return GetScriptingWrapper(GetBuiltinGUISkin(index));
}

void GUIUtility_Internal_ExitGUI() {}

int GUIUtility_Internal_GetGUIDepth()
{
    const GUIState* state = State();
    return state != nullptr ? state->onGUIDepth : 0;
}

MonoBoolean GUIUtility_get_mouseUsed()
{
    const GUIState* state = State();
    return state != nullptr && state->mouseUsed != 0 ? 1 : 0;
}

void GUIUtility_set_mouseUsed(MonoBoolean value)
{
    if (GUIState* state = State())
        state->mouseUsed = value != 0 ? 1 : 0;
}

MonoBoolean GUIUtility_get_hasModalWindow()
{
    const GUIState* state = State();
    return state != nullptr && state->windows != nullptr && state->windows->hasModalWindow ? 1 : 0;
}

MonoBoolean GUIUtility_get_textFieldInput()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput() ? 1 : 0;
}

void GUIUtility_set_textFieldInput(MonoBoolean value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(value != 0);
}

Rectf GUILayoutUtility_Internal_GetWindowRect(int id)
{
    const GUIState* state = State();
    return state != nullptr ? GetGUIWindowRect(*state, id) : Rectf(0, 0, 0, 0);
}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int id, const Rectf* rect)
{
    if (GUIState* state = State())
        MoveGUIWindow(*state, id, *rect);
}

void GUIClip_INTERNAL_CALL_Push(const Rectf* rect, const Vector2f* scrollOffset, const Vector2f* renderOffset,
                                MonoBoolean resetOffset)
{
    if (GUIState* state = State())
        state->clip.Push(state->Event(), *rect, *scrollOffset, *renderOffset, resetOffset != 0);
}

void GUIClip_Pop()
{
    if (GUIState* state = State())
        state->clip.Pop(state->Event());
}

void GUIClip_INTERNAL_CALL_Unclip_Vector2(Vector2f* point)
{
    if (const GUIState* state = State())
        *point = state->clip.Unclip(*point);
}

void GUIClip_INTERNAL_CALL_Clip_Vector2(Vector2f* point)
{
    if (const GUIState* state = State())
        *point = state->clip.Clip(*point);
}

Matrix4x4f GUIClip_GetMatrix()
{
    const GUIState* state = State();
    if (state != nullptr)
        return state->clip.GetMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

void GUIClip_INTERNAL_CALL_SetMatrix(const Matrix4x4f* matrix)
{
    if (GUIState* state = State())
        state->clip.SetMatrix(state->Event(), *matrix);
}

NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, GetControlID)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, INTERNAL_CALL_Internal_GetNextControlID2)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, GetPermanentControlID)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, Internal_GetHotControl)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, Internal_SetHotControl)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, get_keyboardControl)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, set_keyboardControl)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, UpdateUndoName)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, SetDidGUIWindowsEatLastEvent)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, get_systemCopyBuffer)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, set_systemCopyBuffer)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, Internal_GetDefaultSkin)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, Internal_GetBuiltinSkin)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, Internal_ExitGUI)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, Internal_GetGUIDepth)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, get_mouseUsed)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, set_mouseUsed)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, get_hasModalWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, get_textFieldInput)
NEXIL_REGISTER_INTERNAL_CALL(GUIUtility, set_textFieldInput)
NEXIL_REGISTER_INTERNAL_CALL(GUILayoutUtility, Internal_GetWindowRect)
NEXIL_REGISTER_INTERNAL_CALL(GUILayoutUtility, INTERNAL_CALL_Internal_MoveWindow)
NEXIL_REGISTER_INTERNAL_CALL(GUIClip, INTERNAL_CALL_Push)
NEXIL_REGISTER_INTERNAL_CALL(GUIClip, Pop)
NEXIL_REGISTER_INTERNAL_CALL(GUIClip, INTERNAL_CALL_Unclip_Vector2)
NEXIL_REGISTER_INTERNAL_CALL(GUIClip, INTERNAL_CALL_Clip_Vector2)
NEXIL_REGISTER_INTERNAL_CALL(GUIClip, GetMatrix)
NEXIL_REGISTER_INTERNAL_CALL(GUIClip, INTERNAL_CALL_SetMatrix)
} // namespace

void RegisterGUIUtilityBindings()
{
    Register_GUIUtility_GetControlID();
    Register_GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2();
    Register_GUIUtility_GetPermanentControlID();
    Register_GUIUtility_Internal_GetHotControl();
    Register_GUIUtility_Internal_SetHotControl();
    Register_GUIUtility_get_keyboardControl();
    Register_GUIUtility_set_keyboardControl();
    Register_GUIUtility_UpdateUndoName();
    Register_GUIUtility_SetDidGUIWindowsEatLastEvent();
    Register_GUIUtility_get_systemCopyBuffer();
    Register_GUIUtility_set_systemCopyBuffer();
    Register_GUIUtility_Internal_GetDefaultSkin();
    Register_GUIUtility_Internal_GetBuiltinSkin();
    Register_GUIUtility_Internal_ExitGUI();
    Register_GUIUtility_Internal_GetGUIDepth();
    Register_GUIUtility_get_mouseUsed();
    Register_GUIUtility_set_mouseUsed();
    Register_GUIUtility_get_hasModalWindow();
    Register_GUIUtility_get_textFieldInput();
    Register_GUIUtility_set_textFieldInput();
}

void RegisterGUILayoutUtilityBindings()
{
    Register_GUILayoutUtility_Internal_GetWindowRect();
    Register_GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow();
}

void RegisterGUIClipBindings()
{
    Register_GUIClip_INTERNAL_CALL_Push();
    Register_GUIClip_Pop();
    Register_GUIClip_INTERNAL_CALL_Unclip_Vector2();
    Register_GUIClip_INTERNAL_CALL_Clip_Vector2();
    Register_GUIClip_GetMatrix();
    Register_GUIClip_INTERNAL_CALL_SetMatrix();
}
