/*
 * Forwards screenshot queries and captures to the shell's own functions by default; the link is
 * consulted at each lookup, so a linked object takes over immediately.
 */
#include "Classes/Nexil/ScreenshotServices.h"

#include "Classes/Nexil/ScreenshotCapture.h"

namespace
{
ScreenshotServices s_Defaults;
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
    ScreenshotServices* linked = ScreenshotLink::Current();
    return linked != nullptr ? *linked : s_Defaults;
}
