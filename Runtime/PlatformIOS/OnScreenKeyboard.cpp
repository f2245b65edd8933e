#include "Runtime/PlatformIOS/OnScreenKeyboard.h"

#include "Classes/UI/KeyboardEntryPoints.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

OnScreenKeyboard::OnScreenKeyboard(const std::string& text, const Options& options) : m_Options(options)
{
    // The text view's height depends on the screen's density.
    SetKeyboardScreenDPIQuery(&GetScreenDPI);
    Show(text.c_str());
}

void OnScreenKeyboard::Show(const char* text) const
{
    ShowKeyboard(m_Options.keyboardType, m_Options.autocorrection, m_Options.multiline, m_Options.secure,
                 m_Options.alert, text, m_Options.placeholder.c_str());
}

void OnScreenKeyboard::SetActive(bool active)
{
    if (active)
        Show("");
    else
        HideKeyboard();
}

std::string OnScreenKeyboard::GetText() const
{
    return GetKeyboardText();
}

void OnScreenKeyboard::SetText(const std::string& text)
{
    SetKeyboardText(text.c_str());
}

bool OnScreenKeyboard::IsDone() const
{
    return IsKeyboardDone();
}

void HideOnScreenKeyboard()
{
    HideKeyboard();
}
