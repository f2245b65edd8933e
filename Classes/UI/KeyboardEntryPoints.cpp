/*
 * Adapts the engine's plain function hooks to the keyboard delegate, turning flags into the
 * delegate's numeric settings and null strings into empty ones. The delegate is looked up on each
 * call, so the hooks keep working after it has been destroyed and created anew.
 */
#include "Classes/UI/KeyboardEntryPoints.h"

#include "Classes/UI/KeyboardDelegate.h"
#include "Runtime/PlatformIOS/OnScreenKeyboard.h"

namespace
{
constexpr int kAutocorrectionDefault = 0;
constexpr int kAutocorrectionNo = 1;
constexpr int kAppearanceDefault = 0;
constexpr int kAppearanceAlert = 1;
} // namespace

void ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder)
{
    KeyboardShowRequest request;
    request.text = text;
    request.placeholder = placeholder != nullptr ? placeholder : "";
    request.keyboardType = keyboardType;
    // The sense is inverted: true gives 0, the default, and false gives 1, which turns correction
    // off.
    request.autocorrectionType = autocorrection ? kAutocorrectionDefault : kAutocorrectionNo;
    request.keyboardAppearance = alert ? kAppearanceAlert : kAppearanceDefault;
    request.multiline = multiline;
    request.secure = secure;
    KeyboardDelegate::Instance().show(request);
}

void HideKeyboard()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
        keyboard->hide();
}

void SetKeyboardText(const char* text)
{
    KeyboardDelegate::Instance().setText(text != nullptr ? text : "");
}

std::string GetKeyboardText()
{
    return KeyboardDelegate::Instance().getText();
}

bool IsKeyboardDone()
{
    // False before any keyboard exists. A cancelled input also counts as done, since cancelling
    // goes through hide.
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    return keyboard != nullptr && keyboard->done();
}

void SetKeyboardScreenDPIQuery(float (*query)())
{
    // The query is stored in the instance, so it must be set again after
    // KeyboardDelegate::Destroy.
    KeyboardDelegate::Instance().setScreenDPIQuery(query);
}

void InstallKeyboardEntryPoints()
{
    OnScreenKeyboardShell shell;
    shell.show = &ShowKeyboard;
    shell.hide = &HideKeyboard;
    shell.setText = &SetKeyboardText;
    shell.getText = &GetKeyboardText;
    shell.isDone = &IsKeyboardDone;
    shell.setScreenDPIQuery = &SetKeyboardScreenDPIQuery;
    SetOnScreenKeyboardShell(shell);
}
