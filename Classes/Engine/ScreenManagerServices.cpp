#include "Classes/Engine/ScreenManagerServices.h"

namespace
{
ScreenManagerServices s_Defaults;
// Main thread only.
ScreenManagerServices* s_Installed = nullptr;
} // namespace

void ScreenManagerServices::requestResolution(int, int, bool, int) {}

void ScreenManagerServices::getRequestedSize(int* width, int* height)
{
    *width = -1;
    *height = -1;
}

void ScreenManagerServices::getSurfaceSize(int* width, int* height)
{
    *width = 0;
    *height = 0;
}

void ScreenManagerServices::updateSurfaceSize(int, int, int) {}

void ScreenManagerServices::setSurfaceSize(int, int) {}

bool ScreenManagerServices::isOrientationAllowed(int)
{
    return false;
}

int ScreenManagerServices::requestedOrientation()
{
    return 0;
}

void ScreenManagerServices::setDisplaysUpdatedPending() {}

void ScreenManagerServices::setBannerClickedPending() {}

void ScreenManagerServices::setBannerLoadedPending() {}

void ScreenManagerServices::setInterstitialLoadedPending() {}

ScreenManagerServices& GetScreenManagerServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetScreenManagerServices(ScreenManagerServices* services)
{
    s_Installed = services;
}
