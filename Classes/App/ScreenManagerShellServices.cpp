/*
 * Forwards the shell's screen requests to the engine's screen manager, which is looked up again on
 * each call and not kept. Resolution requests and allowed orientations work with the general
 * screen manager; the sizes and the requested orientation need the iOS class. With no suitable
 * manager, queries fall back to the base class's answers and commands do nothing. The pending
 * setters bypass the manager and go to the deferred shell events.
 */
#include "Classes/App/ScreenManagerShellServices.h"

#include "Classes/Engine/RenderManagerServices.h"
#include "Runtime/PlatformIOS/DeferredShellEvents.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

namespace
{
ScreenManagerIPhone* PlatformScreenManager()
{
    // The cast yields null both when there is no screen manager and when it is of another class,
    // so callers need just one check.
    return dynamic_cast<ScreenManagerIPhone*>(GetScreenManagerPtr());
}

// The drawable's size is the window the render manager's cameras render into.
void TellRenderManagerWindowSize(int width, int height)
{
    GetRenderManagerServices().setWindowRect(0.0f, 0.0f, float(width), float(height));
}
} // namespace

void ScreenManagerShellServices::requestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(width, height, fullScreen, refreshRate);
}

void ScreenManagerShellServices::getRequestedSize(int* width, int* height)
{
    const ScreenManagerIPhone* screen = PlatformScreenManager();
    if (screen == nullptr)
        return ScreenManagerServices::getRequestedSize(width, height);
    *width = screen->GetState().requestedWidth;
    *height = screen->GetState().requestedHeight;
}

void ScreenManagerShellServices::getSurfaceSize(int* width, int* height)
{
    const ScreenManagerIPhone* screen = PlatformScreenManager();
    if (screen == nullptr)
        return ScreenManagerServices::getSurfaceSize(width, height);
    *width = screen->GetState().surfaceWidth;
    *height = screen->GetState().surfaceHeight;
}

void ScreenManagerShellServices::updateSurfaceSize(int width, int height, int orientation)
{
    if (ScreenManagerIPhone* screen = PlatformScreenManager())
        screen->UpdateSurfaceSize(width, height, orientation);
}

void ScreenManagerShellServices::setSurfaceSize(int width, int height)
{
    if (ScreenManagerIPhone* screen = PlatformScreenManager())
        screen->SetSurfaceSize(width, height);
}

bool ScreenManagerShellServices::isOrientationAllowed(int orientationBit)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return ScreenManagerServices::isOrientationAllowed(orientationBit);
    // The argument is a bit mask, not an orientation number: with allowed orientations 6 (binary
    // 110), bit 2 answers true and bit 1 answers false.
    return (screen->GetAllowedOrientations() & orientationBit) != 0;
}

int ScreenManagerShellServices::requestedOrientation()
{
    const ScreenManagerIPhone* screen = PlatformScreenManager();
    return screen != nullptr ? screen->GetState().requestedOrientation : ScreenManagerServices::requestedOrientation();
}

void ScreenManagerShellServices::setDisplaysUpdatedPending()
{
    // The free function differs from this member only in its capital first letter; calling the
    // member's own name here would recurse without end.
    SetDisplaysUpdatedPending();
}

void ScreenManagerShellServices::setBannerClickedPending()
{
    SetBannerClickedPending();
}

void ScreenManagerShellServices::setBannerLoadedPending()
{
    SetBannerLoadedPending();
}

void ScreenManagerShellServices::setInterstitialLoadedPending()
{
    SetInterstitialLoadedPending();
}

void InstallScreenWindowSizeListener()
{
    // A free function is registered, so the listener depends on no object's lifetime; it fetches
    // the render manager services anew each time it runs.
    SetWindowSizeListener(&TellRenderManagerWindowSize);
}
