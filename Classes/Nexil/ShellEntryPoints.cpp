/*
 * Translates the shell's plain function calls into calls on the engine's service objects, fetched
 * anew each time, so no state is kept here. Most functions simply forward; the rest apply a
 * default, a limit or a fallback before answering. Surface calls first turn the API number into a
 * graphics device through GfxDeviceForAPI. Frame presentation goes the other way, back to the
 * shell through ShellPresent.
 */
#include "Classes/Nexil/ShellEntryPoints.h"

#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Engine/RenderManagerServices.h"
#include "Classes/Engine/ScreenManagerServices.h"
#include "Classes/Nexil/ScreenshotServices.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Platform/GlesContext.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>

namespace
{
constexpr int kDefaultFrameRate = 30;
constexpr int kMaximumFrameRate = 60;
constexpr int kMaximumMSAASamples = 4;
// targetGlesGraphics -1 asks for the best API available.
constexpr int kTargetGlesGraphicsBest = -1;
constexpr int kRefreshRateUnchanged = -1;
} // namespace

int ShellGetTargetFrameRate()
{
    const int rate = GetPlayerLoopServices().targetFrameRate();
    // The default is chosen before the upper limit applies: -1 gives 30, 45 stays 45 and 120 gives
    // 60. The engine's own target is only read, not changed.
    if (rate <= 0)
        return kDefaultFrameRate;
    return std::min(rate, kMaximumFrameRate);
}

void ShellRequestResolution(int width, int height)
{
    // The casts match %u, so a negative side would print as a large number, though the request
    // below receives the signed value.
    PrintConsole("Requesting Resolution: %ux%u\n", static_cast<unsigned>(width), static_cast<unsigned>(height));
    GetScreenManagerServices().requestResolution(width, height, true, kRefreshRateUnchanged);
}

void ShellGetRenderingResolution(int* width, int* height)
{
    // Starting from zero makes the fallback below apply if the call leaves the sizes untouched.
    int requestedWidth = 0;
    int requestedHeight = 0;
    GetScreenManagerServices().getRequestedSize(&requestedWidth, &requestedHeight);
    // Both sides must be set, so a request of 1280 × 0 yields the whole surface size, not a mix of
    // the two sources.
    if (requestedWidth > 0 && requestedHeight > 0)
    {
        *width = requestedWidth;
        *height = requestedHeight;
        return;
    }
    GetScreenManagerServices().getSurfaceSize(width, height);
}

void ShellGetSystemResolution(int* width, int* height)
{
    // Ignores any requested size: with 640 × 360 requested on a 1280 × 720 surface, this gives
    // 1280 × 720 while ShellGetRenderingResolution gives 640 × 360.
    GetScreenManagerServices().getSurfaceSize(width, height);
}

void ShellOnViewSizeChanged(int width, int height, int orientation)
{
    GetScreenManagerServices().updateSurfaceSize(width, height, orientation);
}

void ShellOnSurfaceRecreated(int width, int height)
{
    // Uses a different service call from ShellOnViewSizeChanged and carries no orientation.
    GetScreenManagerServices().setSurfaceSize(width, height);
}

bool IsOrientationAllowed(int orientationBit)
{
    return GetScreenManagerServices().isOrientationAllowed(orientationBit);
}

int ShellGetRequestedOrientation()
{
    return GetScreenManagerServices().requestedOrientation();
}

bool ShellUse32BitColor()
{
    // Read from the player settings at each call, as are the getters below; a caller that needs a
    // stable value has to keep it.
    return GetPlayerSettingsServices().use32BitDisplayBuffer();
}

bool ShellUse24BitDepth()
{
    return GetPlayerSettingsServices().use24BitDepthBuffer();
}

bool ShellUseOSAutorotation()
{
    return GetPlayerSettingsServices().useOSAutorotation();
}

int ShellGetTargetResolutionSetting()
{
    return GetPlayerSettingsServices().targetResolution();
}

int ShellGetAccelerometerFrequency()
{
    return GetPlayerSettingsServices().accelerometerFrequency();
}

int ShellGetMSAASamples(int defaultSamples)
{
    int samples = 0;
    // On false, whatever the call may have written to samples is replaced by the caller's default.
    if (!GetPlayerSettingsServices().currentAntiAliasing(&samples))
        samples = defaultSamples;
    // The limit covers the default too: 8 becomes 4 and -1 becomes 0.
    return std::clamp(samples, 0, kMaximumMSAASamples);
}

bool ShellIsScreenshotPending()
{
    // Goes through the service lookup, not straight to the capture code, so a linked object can
    // answer; ShellCaptureScreenshot does the same.
    return GetScreenshotServices().isScreenshotPending();
}

void ShellCaptureScreenshot()
{
    GetScreenshotServices().captureScreenshot();
}

void ShellBannerWasClicked()
{
    GetScreenManagerServices().setBannerClickedPending();
}

void ShellBannerWasLoaded()
{
    GetScreenManagerServices().setBannerLoadedPending();
}

void ShellInterstitialWasLoaded()
{
    GetScreenManagerServices().setInterstitialLoadedPending();
}

void ShellPresentFrame()
{
    // The frame statistics the device would pass are not read by the shell.
    ShellPresent(nullptr);
}

void ShellUpdateInput()
{
    // Nothing here ties input to ShellRunFrame, so the order of the two calls is the caller's to
    // keep.
    GetPlayerLoopServices().updateInput();
}

void ShellRunFrame()
{
    GetPlayerLoopServices().runFrame();
}

bool IsGraphicsApiAllowed(int api)
{
    // Answered before the settings are read, so API 2 stays available whatever they hold.
    if (api == kGlesRenderingAPI2)
        return true;
    if (api == kGlesRenderingAPI3)
    {
        const int target = GetPlayerSettingsServices().targetGlesGraphics();
        // A target of 2 or -1 admits API 3, while 0 and 1 refuse it.
        return target > 1 || target == kTargetGlesGraphicsBest;
    }
    return false;
}

bool ShellHasGLExtension(const char* name)
{
    return GetGraphicsDeviceServices().queryGLExtension(name);
}

void ShellFinishRendering()
{
    GetGraphicsDeviceServices().finishRendering();
}

// Passes the existing handle through and returns the service's handle, which the caller must keep
// for later calls; nothing is recorded here.
RenderSurfaceHandle CreateEngineColorSurface(int api, RenderSurfaceHandle existing, unsigned texture,
                                             unsigned renderbuffer, int width, int height, bool use32bitColor,
                                             int samples, int flags)
{
    return GetGraphicsDeviceServices().createColorSurface(GfxDeviceForAPI(api), existing, texture, renderbuffer, width,
                                                          height, use32bitColor, samples, flags);
}

RenderSurfaceHandle CreateEngineDepthSurface(int api, RenderSurfaceHandle existing, unsigned texture,
                                             unsigned renderbuffer, int width, int height, bool use24bitDepth,
                                             int samples, int flags)
{
    return GetGraphicsDeviceServices().createDepthSurface(GfxDeviceForAPI(api), existing, texture, renderbuffer, width,
                                                          height, use24bitDepth, samples, flags);
}

// The API number is needed again because this layer does not remember which device a surface was
// created on.
void DestroyEngineColorSurface(int api, RenderSurfaceHandle surface)
{
    GetGraphicsDeviceServices().destroyColorSurface(GfxDeviceForAPI(api), surface);
}

void DestroyEngineDepthSurface(int api, RenderSurfaceHandle surface)
{
    GetGraphicsDeviceServices().destroyDepthSurface(GfxDeviceForAPI(api), surface);
}

void RegisterEngineFramebuffer(int api, RenderSurfaceHandle color, RenderSurfaceHandle depth, unsigned framebuffer)
{
    GetGraphicsDeviceServices().registerFramebuffer(GfxDeviceForAPI(api), color, depth, framebuffer);
}

void SetBackBufferSurfaces(int api, RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    GetGraphicsDeviceServices().setBackBufferSurfaces(GfxDeviceForAPI(api), color, depth);
}

void BlitTargetToSystemBuffer(unsigned texture, int targetWidth, int targetHeight, int systemWidth, int systemHeight)
{
    // Takes no API number, so unlike the surface calls it names no device to the service.
    GetGraphicsDeviceServices().blitTargetToSystemBuffer(texture, targetWidth, targetHeight, systemWidth, systemHeight);
}

void ReleaseCamerasOfSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    // Asks the render manager, not the graphics device, so destroying a surface through the
    // functions above does not include this step.
    GetRenderManagerServices().releaseCamerasOfSurface(color, depth);
}
