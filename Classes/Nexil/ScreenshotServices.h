#pragma once

// What the shell needs of the screenshot capture. The defaults answer from
// the shell's own capture (ScreenshotCapture.h): pending after a
// QueueScreenshot, captured from the bound framebuffer.
class ScreenshotServices
{
public:
    virtual ~ScreenshotServices() = default;

    virtual bool isScreenshotPending();
    // Reads the currently bound framebuffer for the pending capture.
    virtual void captureScreenshot();
};

ScreenshotServices& GetScreenshotServices();
// Null restores the defaults. The caller keeps ownership.
void SetScreenshotServices(ScreenshotServices* services);
