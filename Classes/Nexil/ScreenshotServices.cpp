#include "Classes/Nexil/ScreenshotServices.h"

#include "Classes/Nexil/ScreenshotCapture.h"

namespace
{
ScreenshotServices s_Defaults;
// Main thread only.
ScreenshotServices* s_Installed = nullptr;
} // namespace

bool ScreenshotServices::isScreenshotPending()
{
    return IsScreenshotPending();
}

void ScreenshotServices::captureScreenshot()
{
    CaptureScreenshotNow();
}

ScreenshotServices& GetScreenshotServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetScreenshotServices(ScreenshotServices* services)
{
    s_Installed = services;
}
