#include "Classes/UI/SplashServices.h"

#include "Classes/UI/SplashScreen.h"

namespace
{
SplashServices s_Defaults;
// Main thread only.
SplashServices* s_Installed = nullptr;
} // namespace

void SplashServices::showSplashScreen(Window& window)
{
    ShowSplashScreen(window);
}

void SplashServices::hideSplashScreen()
{
    HideSplashScreen();
}

View* SplashServices::splashView()
{
    return SplashScreen::Instance();
}

void SplashServices::showActivityIndicator(View* parent, int style)
{
    ShowActivityIndicator(parent, style);
}

void SplashServices::hideActivityIndicator()
{
    HideActivityIndicator();
}

SplashServices& GetSplashServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetSplashServices(SplashServices* services)
{
    s_Installed = services;
}
