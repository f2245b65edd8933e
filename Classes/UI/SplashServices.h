#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

class View;
class Window;

// What the view hierarchy needs of the launch splash and the activity
// indicator. The defaults show the launch splash and the indicator
// (SplashScreen.h); tests install their own.
class SplashServices
{
public:
    virtual ~SplashServices() = default;

    virtual void showSplashScreen(Window& window);
    virtual void hideSplashScreen();
    // The splash view shown, or null.
    virtual View* splashView();
    // A style below 0 shows no indicator. The parent is the splash view, or null when there is none.
    virtual void showActivityIndicator(View* parent, int style);
    virtual void hideActivityIndicator();
};

// The application controller's link to other services (ServiceLink.h); only tests make one, the
// linked object theirs and outliving the link. Main thread only.
using SplashLink = ServiceLink<SplashServices*>;
// The linked services, or the defaults.
SplashServices& GetSplashServices();
