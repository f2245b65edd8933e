#include "Classes/Plugins/QuitDialog.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>

namespace
{
constexpr int kFirstButton = 0;

AlertPresenter s_DefaultPresenter;
// Main thread only.
AlertPresenter* s_Presenter = nullptr;
std::atomic<ApplicationTerminator> s_Terminator{nullptr};
} // namespace

void AlertPresenter::show(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons, const std::function<void(int)>& clicked)
{
    int pressed = kFirstButton;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !buttons.empty())
    {
        std::vector<SDL_MessageBoxButtonData> buttonData;
        for (size_t i = 0; i < buttons.size(); ++i)
            buttonData.push_back(SDL_MessageBoxButtonData{0, int(i), buttons[i].c_str()});
        const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(),
                                      int(buttonData.size()), buttonData.data(), nullptr};
        if (SDL_ShowMessageBox(&data, &pressed) != 0)
            pressed = kFirstButton;
    }
    clicked(pressed);
}

AlertPresenter& GetAlertPresenter()
{
    return s_Presenter != nullptr ? *s_Presenter : s_DefaultPresenter;
}

void SetAlertPresenter(AlertPresenter* presenter)
{
    s_Presenter = presenter;
}

void SetApplicationTerminator(ApplicationTerminator terminator)
{
    s_Terminator.store(terminator);
}

void TerminateApplication()
{
    if (ApplicationTerminator terminator = s_Terminator.load())
    {
        terminator();
        return;
    }
    // Runs the process's exit handlers, as an orderly end of the application does.
    std::exit(0);
}
