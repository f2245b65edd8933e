/*
 * Plays one finger and the keyboard by handing made-up touches to the player's touch input. A
 * touch goes Down, MoveTo any number of times, then Up; the last two do nothing without a Down.
 * The touch points at the finger's own m_View, so a Finger must stay where it is in memory while
 * down.
 */
#include "Classes/App/PlayThroughFinger.h"

#include "Classes/UI/KeyboardDelegate.h"
#include "Runtime/PlatformIOS/ScreenManager.h"

#include <chrono>

namespace PlayThrough
{
void Finger::Down(float x, float y)
{
    // Measured at each Down, so a changed screen size is picked up.
    m_View = TouchView{0.0f, 0.0f, float(GetScreenManager().GetWidth()), float(GetScreenManager().GetHeight())};
    m_Touch = PlatformTouch{};
    m_Touch.view = &m_View;
    // Previous equals current, so the first event carries no motion.
    m_Touch.x = m_Touch.previousX = x;
    m_Touch.y = m_Touch.previousY = y;
    m_Down = true;
    Send(kTouchBegan);
}

void Finger::MoveTo(float x, float y)
{
    if (!m_Down)
        return;
    m_Touch.previousX = m_Touch.x;
    m_Touch.previousY = m_Touch.y;
    m_Touch.x = x;
    m_Touch.y = y;
    Send(kTouchMoved);
}

void Finger::Up()
{
    if (!m_Down)
        return;
    m_Touch.previousX = m_Touch.x;
    m_Touch.previousY = m_Touch.y;
    // Ends where the finger last was; IsDown stays true until this is delivered.
    Send(kTouchEnded);
    m_Down = false;
}

void Finger::Send(int phase)
{
    m_Touch.phase = phase;
    m_Touch.timestamp = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    m_Touch.tapCount = 1;
    const PlatformTouch* touches[] = {&m_Touch};
    if (phase == kTouchBegan)
        SendTouchesBegin(touches, 1, touches, 1);
    else if (phase == kTouchMoved)
        SendTouchesMoved(touches, 1, touches, 1);
    else
        SendTouchesEnded(touches, 1, touches, 1);
}

bool KeyboardIsUp()
{
    // Asks without creating a keyboard.
    KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    return keyboard != nullptr && keyboard->active() && keyboard->inputView() != nullptr;
}

void TypeOnKeyboard(const std::string& text)
{
    KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    if (keyboard == nullptr)
        return;
    // As a person selects what the field holds and types over it.
    keyboard->setText("");
    keyboard->typeText(text);
    keyboard->pressDone();
}
} // namespace PlayThrough
