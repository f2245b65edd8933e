#pragma once

#include "Classes/Engine/GraphicsDeviceServices.h"

// The engine library's plain C entry points that the shell calls for frames,
// views, displays and rendering surfaces. They answer from the engine's
// subsystems through the *Services seams, and reach nothing else of the shell
// but the bridge ShellPresentFrame presents through; the two that need the
// display manager are declared with it (DisplayManager.h).

extern "C"
{
    // The scripts' target frame rate, with 0 or less replaced by 30 and more than 60 by 60.
    int ShellGetTargetFrameRate();
    // Prints "Requesting Resolution: %ux%u\n" and asks for that size, full screen, refresh rate -1.
    void ShellRequestResolution(int width, int height);
    // The requested rendering size when both sides are positive, else the view's size.
    void ShellGetRenderingResolution(int* width, int* height);
    // The view's size in pixels.
    void ShellGetSystemResolution(int* width, int* height);
    void ShellOnViewSizeChanged(int width, int height, int orientation);
    void ShellOnSurfaceRecreated(int width, int height);
    // Engine orientation bits 1, 2, 4, 8.
    bool IsOrientationAllowed(int orientationBit);
    // 1 to 4, or 5 for auto-rotation.
    int ShellGetRequestedOrientation();
    bool ShellUse32BitColor();
    bool ShellUse24BitDepth();
    bool ShellUseOSAutorotation();
    int ShellGetTargetResolutionSetting();
    int ShellGetAccelerometerFrequency();
    // The quality settings' anti-aliasing, or defaultSamples without quality settings; clamped to 0..4.
    int ShellGetMSAASamples(int defaultSamples);
    bool ShellIsScreenshotPending();
    void ShellCaptureScreenshot();
    void ShellBannerWasClicked();
    void ShellBannerWasLoaded();
    void ShellInterstitialWasLoaded();
    // The graphics device's present operation on this platform.
    void ShellPresentFrame();
    void ShellUpdateInput();
    void ShellRunFrame();

    // API 2 always; API 3 when the player settings' targetGlesGraphics is above 1 or -1.
    bool IsGraphicsApiAllowed(int api);
    bool ShellHasGLExtension(const char* name);
    void ShellFinishRendering();
    RenderSurfaceHandle CreateEngineColorSurface(int api, RenderSurfaceHandle existing, unsigned texture,
                                                 unsigned renderbuffer, int width, int height, bool use32bitColor,
                                                 int samples, int flags);
    RenderSurfaceHandle CreateEngineDepthSurface(int api, RenderSurfaceHandle existing, unsigned texture,
                                                 unsigned renderbuffer, int width, int height, bool use24bitDepth,
                                                 int samples, int flags);
    void DestroyEngineColorSurface(int api, RenderSurfaceHandle surface);
    void DestroyEngineDepthSurface(int api, RenderSurfaceHandle surface);
    void RegisterEngineFramebuffer(int api, RenderSurfaceHandle color, RenderSurfaceHandle depth, unsigned framebuffer);
    void SetBackBufferSurfaces(int api, RenderSurfaceHandle color, RenderSurfaceHandle depth);
    void BlitTargetToSystemBuffer(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                  int systemHeight);
    void ReleaseCamerasOfSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth);
}
