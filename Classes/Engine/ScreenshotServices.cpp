/*
 * Holds one replaceable screenshot service: the setter stores a bare pointer, so the object must
 * stay alive until another or null replaces it.
 */
#include "Classes/Engine/ScreenshotServices.h"

namespace
{
ScreenshotServices s_Defaults;
// Main thread only.
ScreenshotServices* s_Installed = nullptr;
} // namespace

bool ScreenshotServices::isScreenshotPending()
{
    return false;
}

void ScreenshotServices::captureScreenshot() {}

ScreenshotServices& GetScreenshotServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetScreenshotServices(ScreenshotServices* services)
{
    s_Installed = services;
}
