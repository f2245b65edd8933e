#pragma once

#include <string>

// The shell's side of the engine's on-screen keyboard (OnScreenKeyboardShell).
// All reach the one KeyboardDelegate; HideKeyboard and IsKeyboardDone never
// create it. Main thread only.

// Keyboard types 0 to 7 pass through unchanged; autocorrection false turns it
// off; alert picks the alert appearance. A null text opens with "".
void ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder);
void HideKeyboard();
void SetKeyboardText(const char* text);
std::string GetKeyboardText();
bool IsKeyboardDone();
// The screen's dots per inch, which the multi-line text view's height follows; null answers 0.
void SetKeyboardScreenDPIQuery(float (*query)());

// Connects the engine's on-screen keyboard to these. Main thread, at start-up.
void InstallKeyboardEntryPoints();
