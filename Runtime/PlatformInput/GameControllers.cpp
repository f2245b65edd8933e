/*
 * Copies the state of each connected controller into the input manager as joystick axes and button
 * keys. LoadGameControllerFramework must succeed first; until then polling does nothing. Each poll
 * refreshes the list, installs missing pause handlers, then reads and forwards every controller.
 * Pause arrives separately through OnControllerPaused, which leaves a flag in s_PauseFlags for a
 * poll to consume.
 */
#include "Runtime/PlatformInput/GameControllers.h"

#include "Runtime/PlatformInput/SdlGameControllerFramework.h"
#include "Runtime/Player/InputKeyNames.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <memory>

namespace
{
// Button numbers of the controller layout.
enum ControllerButton : int
{
    // These values become part of key names such as "joystick 1 button 14", so renumbering them
    // would move existing bindings to other buttons.
    kButtonPause = 0,
    kButtonDpadUp = 4,
    kButtonDpadRight = 5,
    kButtonDpadDown = 6,
    kButtonDpadLeft = 7,
    kButtonLeftShoulder = 8,
    kButtonRightShoulder = 9,
    kButtonLeftTrigger = 10,
    kButtonRightTrigger = 11,
    kButtonY = 12,
    kButtonB = 13,
    kButtonA = 14,
    kButtonX = 15,
};

GameControllerFrameworkLoader s_Loader = &LoadSdlGameControllerFramework;
std::unique_ptr<GameControllerFramework> s_Framework;
// Tells a load that found no framework from one not yet tried; s_Framework is null in both cases.
bool s_LoadAttempted = false;
// One poll's worth of pause presses per controller.
bool s_PauseFlags[kMaxPausableControllers] = {};

void SetAxis(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(joystick, axis, value);
}

void SetDpadButtons(int joystick, const GameControllerReading& r)
{
    SetControllerButton(joystick, kButtonDpadUp, r.dpadUp);
    SetControllerButton(joystick, kButtonDpadRight, r.dpadRight);
    SetControllerButton(joystick, kButtonDpadDown, r.dpadDown);
    SetControllerButton(joystick, kButtonDpadLeft, r.dpadLeft);
}

void SetFaceAndShoulderButtons(int joystick, const GameControllerReading& r)
{
    SetControllerButton(joystick, kButtonA, r.buttonA);
    SetControllerButton(joystick, kButtonB, r.buttonB);
    SetControllerButton(joystick, kButtonY, r.buttonY);
    SetControllerButton(joystick, kButtonX, r.buttonX);
    SetControllerButton(joystick, kButtonLeftShoulder, r.leftShoulder);
    SetControllerButton(joystick, kButtonRightShoulder, r.rightShoulder);
}
} // namespace

void SetGameControllerFrameworkLoader(GameControllerFrameworkLoader loader)
{
    // Takes effect at the next load; a framework already loaded stays in use.
    s_Loader = loader != nullptr ? loader : &LoadSdlGameControllerFramework;
}

void LoadGameControllerFramework()
{
    if (s_LoadAttempted)
        return;
    // Set before the loader runs, so a null result is not retried until
    // UnloadGameControllerFramework.
    s_LoadAttempted = true;
    s_Framework.reset(s_Loader());
}

void UnloadGameControllerFramework()
{
    s_Framework.reset();
    s_LoadAttempted = false;
    // Presses still waiting would otherwise show up on the controllers of the next framework.
    for (bool& flag : s_PauseFlags)
        flag = false;
}

bool IsGameControllerFrameworkLoaded()
{
    return s_Framework != nullptr;
}

void PollGameControllers()
{
    if (s_Framework == nullptr)
        return;
    // Must come before the flags are read: it may run pause handlers, whose presses then count in
    // this same poll.
    s_Framework->Refresh();
    const size_t count = s_Framework->GetControllerCount();
    for (size_t index = 0; index < count; ++index)
    {
        const int joystick = int(index) + 1;
        // Checked on every poll because a controller may have connected since the last one.
        if (!s_Framework->HasPauseHandler(index))
            s_Framework->SetPauseHandler(index, &OnControllerPaused);

        const GameControllerReading r = s_Framework->Read(index);
        if (r.extendedProfile)
        {
            SetAxis(joystick, 0, r.leftStickX);
            // The reading has y up and the axis has y down, so a stick pushed fully up (1) is sent
            // as -1.
            SetAxis(joystick, 1, -r.leftStickY);
            SetAxis(joystick, 2, r.rightStickX);
            SetAxis(joystick, 3, -r.rightStickY);
            SetDpadButtons(joystick, r);
            SetFaceAndShoulderButtons(joystick, r);
            SetControllerButton(joystick, kButtonLeftTrigger, r.leftTrigger);
            SetControllerButton(joystick, kButtonRightTrigger, r.rightTrigger);
        }
        else
        {
            // Without the extended profile the d-pad drives axes 0 and 1, and nothing is sent for
            // axes 2 and 3 or the triggers.
            SetAxis(joystick, 0, r.dpadX);
            SetAxis(joystick, 1, -r.dpadY);
            SetDpadButtons(joystick, r);
            SetFaceAndShoulderButtons(joystick, r);
        }

        bool paused = false;
        if (index < size_t(kMaxPausableControllers))
        {
            paused = s_PauseFlags[index];
            // Consuming the flag makes a pause press last one poll: button 0 goes down now and up
            // on the next poll.
            s_PauseFlags[index] = false;
        }
        SetControllerButton(joystick, kButtonPause, paused);
    }
}

void OnControllerPaused(uintptr_t controller)
{
    if (s_Framework == nullptr)
        return;
    const size_t count = s_Framework->GetControllerCount();
    for (size_t index = 0; index < count && index < size_t(kMaxPausableControllers); ++index)
    {
        // The handler gets an identity, not an index, so the list is searched for the slot that
        // the poll will read. An unknown controller, or one past the fourth, changes nothing.
        if (s_Framework->GetController(index) == controller)
        {
            s_PauseFlags[index] = !s_PauseFlags[index];
            return;
        }
    }
}

void SetControllerButton(int joystick, int button, bool pressed)
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    input->SetKeyState(StringToKey(FormatString("joystick %d button %d", joystick, button)), pressed);
    input->SetKeyState(StringToKey(FormatString("joystick button %d", button)), pressed);
}
