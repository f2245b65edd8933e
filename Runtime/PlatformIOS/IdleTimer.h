#pragma once

// The application's idle timer: while enabled the device may dim and sleep;
// disabled, it never does. On this platform it is the window system's screen
// saver. Main thread only.
bool IsIdleTimerDisabled();
void SetIdleTimerDisabled(bool disabled);

// Replaces what the switch is applied to (tests); null restores the screen saver.
using IdleTimerApplyFunction = void (*)(bool disabled);
void SetIdleTimerApplyFunction(IdleTimerApplyFunction apply);
