#pragma once

#include <string>

// Key codes run from 1 to 569; 0 means no key.
constexpr int kKeyCodeCount = 570;
constexpr int kNoKey = 0;
// Mouse button i is key code 323 + i.
constexpr int kMouseButtonKey0 = 323;
// Button B of any joystick is 330 + B; button B of joystick J (1 to 11) is 330 + 20 * J + B.
constexpr int kJoystickButtonKey0 = 330;
constexpr int kJoystickButtonCount = 20;
constexpr int kJoystickCount = 11;

// The key code of a name (matched exactly, case-sensitively); 0 when unknown.
int StringToKey(const std::string& name);
// The name of a key code; "" when the code has none.
std::string KeyToString(int keyCode);
