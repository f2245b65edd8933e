#pragma once

#include "Runtime/PlatformInput/TouchInput.h"

#include <string>

// A person's hands on the player: one finger on the screen through the
// player's touch input (screen pixels from the top-left corner), and the
// on-screen keyboard's keys. Main thread only.
namespace PlayThrough
{
class Finger
{
public:
    void Down(float x, float y);
    void MoveTo(float x, float y);
    void Up();
    bool IsDown() const { return m_Down; }

private:
    void Send(int phase);

    TouchView m_View;
    PlatformTouch m_Touch;
    bool m_Down = false;
};

// The keyboard is up and has its field.
bool KeyboardIsUp();
// Clears the keyboard's field, types the text into it and presses Done.
void TypeOnKeyboard(const std::string& text);
} // namespace PlayThrough
