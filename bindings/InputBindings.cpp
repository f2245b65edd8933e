// Natives of NexilEngine.Input: the input manager's keys, mouse, axes and
// text, and the touch layer's touches of this frame. Without an input manager
// every query reads as no input.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <mono/metadata/object.h>

#include <cstring>

namespace
{
// Key code 0 (no key) reads as not pressed; codes outside 0..569 are a script error.
bool IsKeyCodeReadable(int key)
{
    // The lower bound is inclusive and the upper one exclusive, so kKeyCodeCount itself is already
    // refused.
    if (key < kNoKey || key >= kKeyCodeCount)
    {
        // The exception is left pending and the caller returns 0, the same value as for a key that
        // is not pressed.
        SetPendingNexilException("Invalid KeyCode enum.");
        return false;
    }
    // kNoKey gets this far without an exception but still yields false, so the callers never ask
    // the input manager about it.
    return key != kNoKey;
}

// Buttons whose key bit lies outside the key sets read as not pressed.
bool IsMouseButtonKey(int button)
{
    // Widened before the addition because a script can pass any int: with button 2147483647 a
    // 32-bit sum would overflow. The callers repeat the sum in int, but only after this test has
    // shown that it fits.
    const int64_t key = int64_t(kMouseButtonKey0) + button;
    return key >= 0 && key < kKeyCodeCount;
}

MonoBoolean Input_GetKeyInt(int key)
{
    // The code is checked before the input manager is fetched, so an invalid one raises even when
    // there is no manager.
    if (!IsKeyCodeReadable(key))
        return 0;
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetKey(key);
}

MonoBoolean Input_GetKeyUpInt(int key)
{
    if (!IsKeyCodeReadable(key))
        return 0;
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetKeyUp(key);
}

MonoBoolean Input_GetKeyDownInt(int key)
{
    if (!IsKeyCodeReadable(key))
        return 0;
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetKeyDown(key);
}

float Input_GetAxis(MonoString* axisName)
{
    const InputManager* input = GetInputManagerPtr();
    // The name is converted only when there is a manager to ask; otherwise the axis rests at 0.
    return input != nullptr ? input->GetAxis(ScriptingStringToStdString(axisName)) : 0.0f;
}

MonoBoolean Input_GetMouseButton(int button)
{
    const InputManager* input = GetInputManagerPtr();
    // The order of the tests matters: the range check guards both the addition and the key lookup.
    // Unlike a bad key code, a bad button raises nothing and reads as not pressed.
    return input != nullptr && IsMouseButtonKey(button) && input->GetKey(kMouseButtonKey0 + button);
}

MonoBoolean Input_GetMouseButtonDown(int button)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && IsMouseButtonKey(button) && input->GetKeyDown(kMouseButtonKey0 + button);
}

MonoBoolean Input_GetMouseButtonUp(int button)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && IsMouseButtonKey(button) && input->GetKeyUp(kMouseButtonKey0 + button);
}

Vector3f Input_get_mousePosition()
{
    const InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    // The manager's position has two components; z is filled with 0 because the managed property
    // is a three-component vector.
    return Vector3f(input->GetMousePosition()[0], input->GetMousePosition()[1], 0.0f);
}

MonoString* Input_get_inputString()
{
    const InputManager* input = GetInputManagerPtr();
    // Without a manager an empty string goes through the same conversion, so this path does not
    // return null by itself.
    return CreateScriptingStringFromStdString(input != nullptr ? input->GetInputString() : std::string());
}

ScriptTouch Input_GetTouch(int index)
{
    ScriptTouch touch;
    // The struct is returned by value even when an exception is pending, so it is cleared first
    // and the early return hands back zeros rather than stack contents.
    std::memset(&touch, 0, sizeof(touch));
    // Valid indices run from 0 to the count less one: with two touches, 0 and 1 pass and 2 raises.
    if (index < 0 || index >= GetActiveTouchCount())
    {
        SetPendingNexilException("Index out of bounds.");
        return touch;
    }
    if (!GetActiveTouch(index, touch))
    {
        // Cleared again so that whatever the failed call had already written does not reach the
        // script.
        std::memset(&touch, 0, sizeof(touch));
        SetPendingNexilException("Internal error.");
    }
    return touch;
}

int Input_get_touchCount()
{
    return GetActiveTouchCount();
}

void Input_set_multiTouchEnabled(MonoBoolean value)
{
    // MonoBoolean is an integer type, so any non-zero value counts as true. This goes to the touch
    // layer and needs no input manager.
    SetMultiTouchEnabled(value != 0);
}

void Input_set_imeCompositionMode(int value)
{
    // Without a manager the mode is dropped, not kept for a manager made later.
    if (InputManager* input = GetInputManagerPtr())
        input->SetIMECompositionMode(value);
}

MonoString* Input_get_compositionString()
{
    InputManager* input = GetInputManagerPtr();
    return CreateScriptingStringFromStdString(input != nullptr ? input->GetCompositionString() : std::string());
}

void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    // The vector arrives by pointer and is read only when there is a manager to receive it.
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionCursorPos(value->x, value->y);
}

NEXIL_REGISTER_INTERNAL_CALL(Input, GetKeyInt)
NEXIL_REGISTER_INTERNAL_CALL(Input, GetKeyUpInt)
NEXIL_REGISTER_INTERNAL_CALL(Input, GetKeyDownInt)
NEXIL_REGISTER_INTERNAL_CALL(Input, GetAxis)
NEXIL_REGISTER_INTERNAL_CALL(Input, GetMouseButton)
NEXIL_REGISTER_INTERNAL_CALL(Input, GetMouseButtonDown)
NEXIL_REGISTER_INTERNAL_CALL(Input, GetMouseButtonUp)
NEXIL_REGISTER_INTERNAL_CALL(Input, get_mousePosition)
NEXIL_REGISTER_INTERNAL_CALL(Input, get_inputString)
NEXIL_REGISTER_INTERNAL_CALL(Input, GetTouch)
NEXIL_REGISTER_INTERNAL_CALL(Input, get_touchCount)
NEXIL_REGISTER_INTERNAL_CALL(Input, set_multiTouchEnabled)
NEXIL_REGISTER_INTERNAL_CALL(Input, set_imeCompositionMode)
NEXIL_REGISTER_INTERNAL_CALL(Input, get_compositionString)
NEXIL_REGISTER_INTERNAL_CALL(Input, INTERNAL_set_compositionCursorPos)
} // namespace

// The Register_ functions sit in the unnamed namespace above, so they can be called by name only
// from this file. A new native needs both its macro line and its call here.
void RegisterInputBindings()
{
    Register_Input_GetKeyInt();
    Register_Input_GetKeyUpInt();
    Register_Input_GetKeyDownInt();
    Register_Input_GetAxis();
    Register_Input_GetMouseButton();
    Register_Input_GetMouseButtonDown();
    Register_Input_GetMouseButtonUp();
    Register_Input_get_mousePosition();
    Register_Input_get_inputString();
    Register_Input_GetTouch();
    Register_Input_get_touchCount();
    Register_Input_set_multiTouchEnabled();
    Register_Input_set_imeCompositionMode();
    Register_Input_get_compositionString();
    Register_Input_INTERNAL_set_compositionCursorPos();
}
