/*
 * Forwards each default splash service to the matching function or instance accessor of
 * SplashScreen.h, and gives callers the object linked through SplashLink when there is one,
 * otherwise the one shared default instance.
 */
#include "Classes/UI/SplashServices.h"

#include "Classes/UI/SplashScreen.h"

namespace
{
SplashServices s_Defaults;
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
    SplashServices* linked = SplashLink::Current();
    return linked != nullptr ? *linked : s_Defaults;
}
