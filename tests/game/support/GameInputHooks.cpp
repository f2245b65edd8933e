#include "tests/game/support/GameInputHooks.h"

#include "Classes/UI/KeyboardDelegate.h"
#include "Runtime/Loading/RuntimePlatform.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/InputKeyNames.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/support/enginehost/EngineHost.h"

#include <mono/metadata/object.h>

#include <cstddef>
#include <optional>

namespace
{
// Fingers a test may hold down at once; each keeps one platform touch, whose
// address is its identity in the touch table, from down to up.
constexpr int kTestFingerCount = 8;
// Joystick row 1 is the first joystick; row 0 is computed from the others.
constexpr int kTestJoystick = 1;
constexpr int kNoPlatformOverride = -1;

struct TestFinger
{
    bool down = false;
    PlatformTouch touch;
};

TestFinger s_Fingers[kTestFingerCount];
// The game view: the whole screen, one point per pixel.
TouchView s_GameView;
int s_PlatformOverride = kNoPlatformOverride;

void ScreenSize(int* width, int* height)
{
    *width = GetScreenManager().GetWidth();
    *height = GetScreenManager().GetHeight();
}

TestFinger* Finger(int finger)
{
    return finger >= 0 && finger < kTestFingerCount ? &s_Fingers[finger] : nullptr;
}

// Sends the finger's new phase at the screen pixel (origin bottom-left) as
// the game view would, with every finger down in the same event.
void Send(TestFinger& finger, int phase, float x, float y, int tapCount)
{
    int width = 0;
    int height = 0;
    ScreenSize(&width, &height);
    s_GameView.width = float(width);
    s_GameView.height = float(height);
    PlatformTouch& touch = finger.touch;
    const float viewY = float(height) - y;
    touch.view = &s_GameView;
    touch.previousX = phase == kTouchBegan ? x : touch.x;
    touch.previousY = phase == kTouchBegan ? viewY : touch.y;
    touch.x = x;
    touch.y = viewY;
    touch.phase = phase;
    touch.tapCount = tapCount;

    const PlatformTouch* all[kTestFingerCount];
    size_t allCount = 0;
    for (const TestFinger& other : s_Fingers)
    {
        if (other.down)
            all[allCount++] = &other.touch;
    }
    const PlatformTouch* changed[] = {&touch};
    switch (phase)
    {
    case kTouchBegan:
        SendTouchesBegin(changed, 1, all, allCount);
        break;
    case kTouchMoved:
        SendTouchesMoved(changed, 1, all, allCount);
        break;
    case kTouchCancelled:
        SendTouchesCancelled(changed, 1, all, allCount);
        break;
    default:
        SendTouchesEnded(changed, 1, all, allCount);
        break;
    }
    if (phase == kTouchEnded || phase == kTouchCancelled)
        finger.down = false;
}

// A finger already down is moved there instead.
void TestInput_TouchDown(int finger, float x, float y, int tapCount)
{
    TestFinger* held = Finger(finger);
    if (held == nullptr)
        return;
    if (held->down)
    {
        Send(*held, kTouchMoved, x, y, held->touch.tapCount);
        return;
    }
    held->down = true;
    Send(*held, kTouchBegan, x, y, tapCount);
}

// A finger that is not down is ignored.
void TestInput_TouchMove(int finger, float x, float y)
{
    TestFinger* held = Finger(finger);
    if (held != nullptr && held->down)
        Send(*held, kTouchMoved, x, y, held->touch.tapCount);
}

void TestInput_TouchUp(int finger, float x, float y)
{
    TestFinger* held = Finger(finger);
    if (held != nullptr && held->down)
        Send(*held, kTouchEnded, x, y, held->touch.tapCount);
}

void TestInput_TouchCancel(int finger)
{
    TestFinger* held = Finger(finger);
    if (held != nullptr && held->down)
        Send(*held, kTouchCancelled, held->touch.x, float(GetScreenManager().GetHeight()) - held->touch.y,
             held->touch.tapCount);
}

void TestInput_SetKey(int keyCode, MonoBoolean down)
{
    GetInputManager().SetKeyState(keyCode, down != 0);
}

void TestInput_SetMouseButton(int button, MonoBoolean down)
{
    GetInputManager().SetKeyState(kMouseButtonKey0 + button, down != 0);
}

void TestInput_SetMousePosition(float x, float y)
{
    GetInputManager().SetMousePosition(x, y);
}

// The wheel's movement of the coming frame.
void TestInput_SetScrollWheel(float amount)
{
    InputManager& input = GetInputManager();
    input.SetMouseDelta(input.GetMouseDelta()[0], input.GetMouseDelta()[1], amount);
}

void TestInput_SetJoystickAxis(int axis, float value)
{
    GetInputManager().SetJoystickPosition(kTestJoystick, axis, value);
}

void TestInput_Type(MonoString* text)
{
    GetInputManager().AddInputString(ScriptingStringToStdString(text));
}

void TestInput_SetComposition(MonoString* text)
{
    GetInputManager().GetCompositionString() = ScriptingStringToStdString(text);
}

float TestInput_CompositionCursorX()
{
    return GetInputManager().GetCompositionCursorPos()[0];
}

float TestInput_CompositionCursorY()
{
    return GetInputManager().GetCompositionCursorPos()[1];
}

int TestInput_CompositionMode()
{
    return GetInputManager().GetIMECompositionMode();
}

// Every finger lifted and forgotten, every key, button, axis and text back
// to none, the on-screen keyboard hidden and empty, and the player's own
// platform again.
void TestInput_Reset()
{
    for (TestFinger& finger : s_Fingers)
        finger.down = false;
    ShutdownTouches();
    InputManager& input = GetInputManager();
    input.ResetInput();
    input.NextFrame();
    input.SetMousePosition(0.0f, 0.0f);
    input.GetCompositionString().clear();
    input.SetCompositionCursorPos(0.0f, 0.0f);
    input.SetIMECompositionMode(0);
    s_PlatformOverride = kNoPlatformOverride;
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
    {
        keyboard->hide();
        keyboard->setText("");
    }
}

// The user typing on the on-screen keyboard that a script opened.
void TestKeyboard_Type(MonoString* text)
{
    KeyboardDelegate::Instance().typeText(ScriptingStringToStdString(text));
}

void TestKeyboard_PressDone()
{
    KeyboardDelegate::Instance().pressDone();
}

MonoBoolean TestKeyboard_IsShown()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    return keyboard != nullptr && keyboard->active();
}

// Whether the keyboard last opened hides what is typed.
MonoBoolean TestKeyboard_IsSecure()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    return keyboard != nullptr && keyboard->inputView() != nullptr && keyboard->inputView()->secureTextEntry;
}

// -1: the player's own.
void TestPlatform_Set(int platform)
{
    s_PlatformOverride = platform < 0 ? kNoPlatformOverride : platform;
}

// Takes the place of the engine's binding of Application.platform.
int Application_get_platform()
{
    return s_PlatformOverride != kNoPlatformOverride ? s_PlatformOverride : GetRuntimePlatform();
}
} // namespace

void RegisterGameTestInputClasses()
{
    InputManager::ClassRegistrationStub();
}

void InstallGameTestInput()
{
    SetManagerInSlot(ManagerContext::kInputManager, EngineHost::NewLooseObject(InputManager::kClassID));
    TouchInputServices services;
    services.getScreenSize = &ScreenSize;
    // The touch layer's link to the test window, for the host's run.
    static std::optional<TouchInputLink> s_Touches;
    s_Touches.emplace(services);
    InitTouches();
}

void RegisterGameInputHooks()
{
    AddInternalCall("TestInput::TouchDown", reinterpret_cast<const void*>(&TestInput_TouchDown));
    AddInternalCall("TestInput::TouchMove", reinterpret_cast<const void*>(&TestInput_TouchMove));
    AddInternalCall("TestInput::TouchUp", reinterpret_cast<const void*>(&TestInput_TouchUp));
    AddInternalCall("TestInput::TouchCancel", reinterpret_cast<const void*>(&TestInput_TouchCancel));
    AddInternalCall("TestInput::SetKey", reinterpret_cast<const void*>(&TestInput_SetKey));
    AddInternalCall("TestInput::SetMouseButton", reinterpret_cast<const void*>(&TestInput_SetMouseButton));
    AddInternalCall("TestInput::SetMousePosition", reinterpret_cast<const void*>(&TestInput_SetMousePosition));
    AddInternalCall("TestInput::SetScrollWheel", reinterpret_cast<const void*>(&TestInput_SetScrollWheel));
    AddInternalCall("TestInput::SetJoystickAxis", reinterpret_cast<const void*>(&TestInput_SetJoystickAxis));
    AddInternalCall("TestInput::Type", reinterpret_cast<const void*>(&TestInput_Type));
    AddInternalCall("TestInput::SetComposition", reinterpret_cast<const void*>(&TestInput_SetComposition));
    AddInternalCall("TestInput::CompositionCursorX", reinterpret_cast<const void*>(&TestInput_CompositionCursorX));
    AddInternalCall("TestInput::CompositionCursorY", reinterpret_cast<const void*>(&TestInput_CompositionCursorY));
    AddInternalCall("TestInput::CompositionMode", reinterpret_cast<const void*>(&TestInput_CompositionMode));
    AddInternalCall("TestInput::Reset", reinterpret_cast<const void*>(&TestInput_Reset));
    AddInternalCall("TestKeyboard::Type", reinterpret_cast<const void*>(&TestKeyboard_Type));
    AddInternalCall("TestKeyboard::PressDone", reinterpret_cast<const void*>(&TestKeyboard_PressDone));
    AddInternalCall("TestKeyboard::IsShown", reinterpret_cast<const void*>(&TestKeyboard_IsShown));
    AddInternalCall("TestKeyboard::IsSecure", reinterpret_cast<const void*>(&TestKeyboard_IsSecure));
    AddInternalCall("TestPlatform::Set", reinterpret_cast<const void*>(&TestPlatform_Set));
    // Registered after the engine's bindings, so this one answers.
    AddInternalCall("NexilEngine.Application::get_platform", reinterpret_cast<const void*>(&Application_get_platform));
}

void BeginGameTestInputFrame()
{
    UpdateTouchesForFrame();
}

void ProcessGameTestInput()
{
    GetInputManager().ProcessInput();
}

void EndGameTestInputFrame()
{
    GetInputManager().NextFrame();
}
