#pragma once

#include <functional>
#include <string>
#include <vector>

// Shows a dialog with buttons and reports the index of the button pressed.
// The default shows an SDL message box when a video driver is running and
// otherwise answers the first button at once (headless runs). Main thread only.
class AlertPresenter
{
public:
    virtual ~AlertPresenter() = default;
    virtual void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      const std::function<void(int buttonIndex)>& clicked);
};

AlertPresenter& GetAlertPresenter();
// Null restores the default. The caller keeps ownership.
void SetAlertPresenter(AlertPresenter* presenter);

// Ends the application at once and in order (exit code 0); tests install their own.
using ApplicationTerminator = void (*)();
void SetApplicationTerminator(ApplicationTerminator terminator);
void TerminateApplication();
