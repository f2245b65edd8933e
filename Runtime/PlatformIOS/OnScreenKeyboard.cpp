/*
 * Forwards the calls of all keyboard objects to one shared table of shell functions, testing each
 * entry for null first, so the text and the done state belong to the shell and not to an object.
 */
#include "Runtime/PlatformIOS/OnScreenKeyboard.h"

#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

namespace
{
// Main thread only.
OnScreenKeyboardShell s_Shell;
} // namespace

OnScreenKeyboard::OnScreenKeyboard(const std::string& text, const Options& options) : m_Options(options)
{
    // The text view's height depends on the screen's density.
    if (s_Shell.setScreenDPIQuery != nullptr)
        s_Shell.setScreenDPIQuery(&GetScreenDPI);
    // Must follow the query above, which the text view's height relies on.
    Show(text.c_str());
}

void OnScreenKeyboard::Show(const char* text) const
{
    if (s_Shell.show != nullptr)
        s_Shell.show(m_Options.keyboardType, m_Options.autocorrection, m_Options.multiline, m_Options.secure,
                     m_Options.alert, text, m_Options.placeholder.c_str());
}

void OnScreenKeyboard::SetActive(bool active)
{
    if (active)
        Show("");
    else
        HideOnScreenKeyboard();
}

std::string OnScreenKeyboard::GetText() const
{
    return s_Shell.getText != nullptr ? s_Shell.getText() : std::string();
}

void OnScreenKeyboard::SetText(const std::string& text)
{
    if (s_Shell.setText != nullptr)
        s_Shell.setText(text.c_str());
}

bool OnScreenKeyboard::IsDone() const
{
    return s_Shell.isDone != nullptr && s_Shell.isDone();
}

void HideOnScreenKeyboard()
{
    if (s_Shell.hide != nullptr)
        s_Shell.hide();
}

void SetOnScreenKeyboardShell(const OnScreenKeyboardShell& shell)
{
    // Replaces the whole table, so entries left null switch their calls off; a keyboard asked for
    // earlier is not opened afterwards.
    s_Shell = shell;
}
