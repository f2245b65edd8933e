#include "Classes/UI/SplashServices.h"

namespace
{
SplashServices s_Defaults;
// Main thread only.
SplashServices* s_Installed = nullptr;
} // namespace

void SplashServices::showSplashScreen(Window&) {}

void SplashServices::hideSplashScreen() {}

View* SplashServices::splashView()
{
    return nullptr;
}

void SplashServices::showActivityIndicator(View*, int) {}

void SplashServices::hideActivityIndicator() {}

SplashServices& GetSplashServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetSplashServices(SplashServices* services)
{
    s_Installed = services;
}
