/*
 * Stands in for the screen manager when the link supplies none. Nothing reported is stored: after
 * updateSurfaceSize or setSurfaceSize, getSurfaceSize still gives 0 x 0.
 */
#include "Classes/Engine/ScreenManagerServices.h"
#include "Classes/Engine/ShellEngineServices.h"

namespace
{
ScreenManagerServices s_Defaults;
} // namespace

void ScreenManagerServices::requestResolution(int, int, bool, int) {}

// Both sides are -1, below the smallest real side of 1, so callers read this as no request. Both
// pointers are written without a test and must not be null.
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
    ScreenManagerServices* linked = GetShellEngineServices().screenManager;
    return linked != nullptr ? *linked : s_Defaults;
}
