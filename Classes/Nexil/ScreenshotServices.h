#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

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

// The shell's link to other services (ServiceLink.h); only tests make one, the
// linked object theirs and outliving the link. Main thread only.
using ScreenshotLink = ServiceLink<ScreenshotServices*>;
// The linked services, or the defaults.
ScreenshotServices& GetScreenshotServices();
