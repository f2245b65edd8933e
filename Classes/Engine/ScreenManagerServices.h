#pragma once

// What the shell needs of the engine's screen manager and its deferred
// platform events. The defaults answer as a screen manager that has seen
// nothing yet: no requested size, a zero surface, orientation 0, no rotation
// allowed; the reports and events are dropped.
class ScreenManagerServices
{
public:
    virtual ~ScreenManagerServices() = default;

    virtual void requestResolution(int width, int height, bool fullScreen, int refreshRate);
    // The requested rendering size; sides below 1 mean none.
    virtual void getRequestedSize(int* width, int* height);
    // The game view's drawable size as last reported.
    virtual void getSurfaceSize(int* width, int* height);
    // The view laid out its surface (pixels, engine orientation).
    virtual void updateSurfaceSize(int width, int height, int orientation);
    // The view recreated its drawable at this rendering size.
    virtual void setSurfaceSize(int width, int height);
    // Whether auto-rotation to the engine orientation bit (1, 2, 4 or 8) is allowed.
    virtual bool isOrientationAllowed(int orientationBit);
    // 1 to 4, 5 for auto-rotation, 0 before any request.
    virtual int requestedOrientation();

    virtual void setDisplaysUpdatedPending();
    virtual void setBannerClickedPending();
    virtual void setBannerLoadedPending();
    virtual void setInterstitialLoadedPending();
};

// The shell engine link's (ShellEngineServices.h), or the defaults.
ScreenManagerServices& GetScreenManagerServices();
